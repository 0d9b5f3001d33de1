/*
 * Runs queued jobs on a fixed set of threads. Enqueue adds a job and wakes one thread, and Loop
 * takes jobs in order and executes them outside the lock; the destructor lets the queue run dry
 * before it joins.
 */
#include "server/PasswordHasher.h"

#include <algorithm>

namespace veredicto::server {

PasswordHasher::PasswordHasher(int threads) {
    if (threads <= 0) threads = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    for (int i = 0; i < threads; ++i) threads_.emplace_back([this] { Loop(); });
}

PasswordHasher::~PasswordHasher() {
    {
        std::lock_guard lock(mutex_);
        // Set under the mutex, or a thread between its test and its wait could miss the wake-up.
        stopping_ = true;
    }
    wake_.notify_all();
    for (auto& t : threads_) t.join();
}

void PasswordHasher::Enqueue(Job* job) {
    {
        std::lock_guard lock(mutex_);
        queue_.push_back(job);
    }
    wake_.notify_one();
}

void PasswordHasher::Loop() {
    for (;;) {
        Job* job;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [&] { return stopping_ || !queue_.empty(); });
            if (queue_.empty()) return;  // stopping, and every waiting hash is done
            job = queue_.front();
            queue_.pop_front();
            ++running_;
            mostAtOnce_ = std::max(mostAtOnce_.load(), running_);
        }
        ++started_;
        job->Execute();  // the job may be gone once this returns
        std::lock_guard lock(mutex_);
        --running_;
    }
}

}  // namespace veredicto::server
