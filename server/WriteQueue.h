#pragma once
// Group commit: every change runs on one writer thread, and the changes that arrive while a
// commit is being made to disk share the next transaction, so many concurrent players pay for one
// fsync. A job runs in its own savepoint: when it throws, only its own changes are undone and
// the exception reaches its caller. Run returns once the transaction holding the job is durable.
// Checkpoints run on a thread of their own, so no commit waits for one.

#include "server/Database.h"

#include <condition_variable>
#include <deque>
#include <exception>
#include <functional>
#include <mutex>
#include <thread>
#include <type_traits>

namespace veredicto::server {

class WriteQueue {
  public:
    explicit WriteQueue(const std::string& path);
    ~WriteQueue();
    WriteQueue(const WriteQueue&) = delete;
    WriteQueue& operator=(const WriteQueue&) = delete;

    template <class F>
    auto Run(F&& fn) -> std::invoke_result_t<F, Database&> {
        using R = std::invoke_result_t<F, Database&>;
        if constexpr (std::is_void_v<R>) {
            Submit([&](Database& db) { fn(db); });
        } else {
            R result{};
            Submit([&](Database& db) { result = fn(db); });
            return result;
        }
    }

    // The writer's own connection, for set-up before any job runs (schema).
    Database& Connection() { return db_; }

    // Starts the writer thread.
    void Start();
    // Finishes the queued jobs, then stops the writer.
    void Stop();

  private:
    struct Job {
        std::function<void(Database&)> fn;
        std::exception_ptr error;
        bool done = false;
        // Its own, so a finished batch wakes only its callers, not every one still queued.
        std::condition_variable finished;
    };

    void Submit(std::function<void(Database&)> fn);
    void Loop();
    void CheckpointLoop();

    std::string path_;
    Database db_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<Job*> queue_;
    bool stopping_ = false;
    bool checkpointWanted_ = false;
    std::condition_variable checkpointWake_;
    std::thread thread_;
    std::thread checkpointer_;
};

}  // namespace veredicto::server
