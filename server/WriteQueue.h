#pragma once
// Group commit: every change runs on one writer thread, and the changes that arrive while a
// commit is being made to disk share the next transaction, so many concurrent players pay for one
// fsync. A job runs in its own savepoint: when it throws, only its own changes are undone and
// the exception reaches its caller. A caller hears back only once the transaction holding its
// job is durable.
//
// Request handlers `co_await Write(fn)`: the coroutine is suspended while the job waits and
// carries on through the resumer once the commit is on disk, so no request thread blocks.
// Run(fn) blocks instead, for threads that serve no requests (start-up, the scheduler, tests).
//
// Between batches the writer copies the log back into the database (a RESTART checkpoint) once
// it holds `checkpointPages`, so the log is overwritten from its start rather than growing, and
// SQLite trims it back to `journalSizeLimit` bytes when it restarts.

#include "server/Database.h"
#include "server/Task.h"

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <exception>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <thread>
#include <type_traits>

namespace veredicto::server {

class WriteQueue {
  public:
    struct Options {
        int checkpointPages = 1000;
        int64_t journalSizeLimit = 16 * 1024 * 1024;
    };

    explicit WriteQueue(const std::string& path) : WriteQueue(path, Options()) {}
    WriteQueue(const std::string& path, Options options);
    ~WriteQueue();
    WriteQueue(const WriteQueue&) = delete;
    WriteQueue& operator=(const WriteQueue&) = delete;

    // One unit of work for the writer. Finish runs once its transaction is durable (or failed);
    // the job may be gone as soon as Finish returns.
    class Job {
      public:
        virtual void Apply(Database& db) = 0;
        virtual void Finish(std::exception_ptr error) = 0;

      protected:
        ~Job() = default;
    };

    template <class F>
    class WriteAwaiter;

    // co_await Write([&](Database& db) { ... }): the job's result once it is on disk.
    template <class F>
    WriteAwaiter<F> Write(F fn) {
        return WriteAwaiter<F>(*this, std::move(fn));
    }

    // Blocks until the job is on disk. Never from a request thread: it would hold it for an fsync.
    template <class F>
    auto Run(F&& fn) -> std::invoke_result_t<F, Database&>;

    // Where the coroutines waiting for a commit carry on (default: on the writer thread).
    void SetResumer(Resumer resumer) { resumer_ = std::move(resumer); }

    // The writer's own connection, for set-up before any job runs (schema).
    Database& Connection() { return db_; }

    // Starts the writer thread.
    void Start();
    // Finishes the queued jobs, then stops the writer.
    void Stop();

    // Transactions committed and jobs they held, for the benchmarks' jobs-per-commit figure.
    uint64_t Commits() const { return commits_; }
    uint64_t JobsCommitted() const { return jobsCommitted_; }

  private:
    // False when the writer is stopping; the job was not queued.
    bool Enqueue(Job* job);
    void Loop();
    void Checkpoint();

    std::string path_;
    Options options_;
    Database db_;
    Resumer resumer_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<Job*> queue_;
    bool stopping_ = false;
    std::thread thread_;
    std::atomic<uint64_t> commits_{0};
    std::atomic<uint64_t> jobsCommitted_{0};
};

template <class F>
class WriteQueue::WriteAwaiter final : public WriteQueue::Job {
  public:
    using Result = std::invoke_result_t<F&, Database&>;

    WriteAwaiter(WriteQueue& queue, F fn) : queue_(queue), fn_(std::move(fn)) {}

    bool await_ready() noexcept { return false; }
    bool await_suspend(std::coroutine_handle<> waiting) {
        waiting_ = waiting;
        if (queue_.Enqueue(this)) return true;
        error_ = std::make_exception_ptr(std::runtime_error("the service is stopping"));
        return false;
    }
    Result await_resume() {
        if (error_) std::rethrow_exception(error_);
        if constexpr (!std::is_void_v<Result>) return std::move(*result_);
    }

    void Apply(Database& db) override {
        if constexpr (std::is_void_v<Result>)
            fn_(db);
        else
            result_.emplace(fn_(db));
    }
    void Finish(std::exception_ptr error) override {
        error_ = error;
        ResumeOn(queue_.resumer_, waiting_);
    }

  private:
    struct Nothing {};
    WriteQueue& queue_;
    F fn_;
    std::conditional_t<std::is_void_v<Result>, Nothing, std::optional<Result>> result_;
    std::exception_ptr error_;
    std::coroutine_handle<> waiting_;
};

template <class F>
auto WriteQueue::Run(F&& fn) -> std::invoke_result_t<F, Database&> {
    using R = std::invoke_result_t<F, Database&>;
    if (ServingThread()) throw std::logic_error("a request thread must co_await Write, not Run");
    struct Blocking final : Job {
        F& fn;
        std::conditional_t<std::is_void_v<R>, bool, std::optional<R>> result{};
        std::exception_ptr error;
        std::mutex mutex;
        std::condition_variable finished;
        bool done = false;
        explicit Blocking(F& f) : fn(f) {}
        void Apply(Database& db) override {
            if constexpr (std::is_void_v<R>)
                fn(db);
            else
                result.emplace(fn(db));
        }
        void Finish(std::exception_ptr e) override {
            // Under the lock: the caller returns once it sees done, and the job goes with it.
            std::lock_guard lock(mutex);
            error = e;
            done = true;
            finished.notify_one();
        }
    } job(fn);
    if (!Enqueue(&job)) throw std::runtime_error("the service is stopping");
    std::unique_lock lock(job.mutex);
    job.finished.wait(lock, [&] { return job.done; });
    if (job.error) std::rethrow_exception(job.error);
    if constexpr (!std::is_void_v<R>) return std::move(*job.result);
}

}  // namespace veredicto::server
