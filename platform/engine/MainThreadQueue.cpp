/*
 * Gathers tasks under a mutex and runs them in posting order on the draining thread by swapping
 * the pending list out.
 */
#include "platform/engine/MainThreadQueue.h"

namespace veredicto {

MainThreadQueue& MainThreadQueue::Main() {
    static MainThreadQueue queue;
    return queue;
}

void MainThreadQueue::Post(Task task) {
    std::lock_guard lock(mutex_);
    pending_.push_back(std::move(task));
}

size_t MainThreadQueue::Drain() {
    {
        std::lock_guard lock(mutex_);
        if (pending_.empty()) return 0;
        running_.swap(pending_);
    }
    const size_t count = running_.size();
    // The lock is released by now, so a task can call Post without deadlocking.
    for (auto& task : running_) task();
    running_.clear();
    return count;
}

size_t MainThreadQueue::PendingCount() const {
    std::lock_guard lock(mutex_);
    return pending_.size();
}

}  // namespace veredicto
