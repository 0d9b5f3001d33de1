#include "server/WriteQueue.h"

#include <stdexcept>
#include <vector>

namespace veredicto::server {

namespace {
// Bounds the latency of the first job in a batch when the queue never empties.
constexpr size_t kMaxBatch = 512;
}  // namespace

WriteQueue::WriteQueue(const std::string& path) : db_(path, Database::Mode::ReadWrite) {}

WriteQueue::~WriteQueue() {
    Stop();
}

void WriteQueue::Start() {
    std::lock_guard lock(mutex_);
    if (thread_.joinable()) return;
    stopping_ = false;
    thread_ = std::thread([this] { Loop(); });
}

void WriteQueue::Stop() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    if (thread_.joinable()) thread_.join();
}

void WriteQueue::Submit(std::function<void(Database&)> fn) {
    Job job{std::move(fn), nullptr, false};
    std::unique_lock lock(mutex_);
    if (stopping_ || !thread_.joinable()) throw std::runtime_error("the service is stopping");
    queue_.push_back(&job);
    wake_.notify_one();
    finished_.wait(lock, [&] { return job.done; });
    if (job.error) std::rethrow_exception(job.error);
}

void WriteQueue::Loop() {
    std::vector<Job*> batch;
    for (;;) {
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [&] { return stopping_ || !queue_.empty(); });
            if (queue_.empty()) return;  // stopping, and nothing left to write
            while (!queue_.empty() && batch.size() < kMaxBatch) {
                batch.push_back(queue_.front());
                queue_.pop_front();
            }
        }
        try {
            db_.Exec("BEGIN IMMEDIATE");
            for (Job* job : batch) {
                db_.Exec("SAVEPOINT job");
                try {
                    job->fn(db_);
                    db_.ResetBusyStatements();
                    db_.Exec("RELEASE job");
                } catch (...) {
                    job->error = std::current_exception();
                    db_.ResetBusyStatements();
                    db_.Exec("ROLLBACK TO job");
                    db_.Exec("RELEASE job");
                }
            }
            db_.Exec("COMMIT");
        } catch (...) {
            const auto error = std::current_exception();
            try {
                db_.Exec("ROLLBACK");
            } catch (...) {
            }
            for (Job* job : batch)
                if (!job->error) job->error = error;
        }
        {
            std::lock_guard lock(mutex_);
            for (Job* job : batch) job->done = true;
        }
        finished_.notify_all();
        batch.clear();
    }
}

}  // namespace veredicto::server
