#pragma once
// Worker threads (web requests, back-end calls) hand their completions to the main thread
// through this queue; the frame loop drains it before the updates, so game logic never locks.

#include <functional>
#include <mutex>
#include <vector>

namespace veredicto {

class MainThreadQueue {
  public:
    using Task = std::function<void()>;

    // The process-wide queue the frame loop drains.
    static MainThreadQueue& Main();

    // Any thread.
    void Post(Task task);

    // Main thread only. Runs what was posted before the call; tasks posted while draining
    // wait for the next drain, so a completion that posts again cannot starve the frame.
    // Returns the number of tasks run.
    size_t Drain();

    size_t PendingCount() const;

  private:
    mutable std::mutex mutex_;
    std::vector<Task> pending_;
    std::vector<Task> running_;  // reused between drains
};

}  // namespace veredicto
