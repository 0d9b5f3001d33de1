#pragma once
// Group commit: every change runs on one writer thread, and the changes that arrive while a
// commit is being made durable share the next transaction, so many concurrent players pay for
// one fsync. A job runs in its own savepoint: when it throws, only its own changes are undone and
// the exception reaches its caller. A caller hears back only once the transaction holding its
// job is on disk.
//
// The writer and the flush overlap: the writer commits into the write-ahead log without syncing
// it and hands the transaction to a syncing thread, which fsyncs the log and only then answers
// the transaction's callers; meanwhile the writer already applies the jobs that arrive, in the
// next transaction, and commits that one as soon as a syncing thread is free to flush it. A few
// syncing threads flush at once: a flush that starts while another runs covers everything
// written before it started, and the file system serves overlapping flushes of one file far
// faster than one after another (on a busy disk a lone fdatasync took 4 ms, two at once 0.2 ms
// each). The disk is kept busy and the jobs' own work is not added to it. When no other job
// waits and nothing is being flushed, the writer flushes and answers by itself, sparing the
// caller a wake-up.
// Other connections may read a transaction before its flush ends; nobody is told it is done
// until then. If a flush fails, nothing after it can be promised to be on disk, so the queue
// refuses every later job.
//
// Request handlers `co_await Write(fn)`: the coroutine is suspended while the job waits and
// carries on through the resumer once the commit is on disk, so no request thread blocks.
// Run(fn) blocks instead, for threads that serve no requests (start-up, the scheduler, tests).
//
// The hottest changes (score submissions) can share one statement: `co_await
// WriteInBatch<ApplyItems>(item)` queues an item that the writer applies together with the items
// of the same ApplyItems queued right beside it, in one savepoint. Should that run fail, it is
// undone and each of its items applied alone, so a bad one still fails only its own caller. Only
// neighbours are joined: a change queued between two of them still sees the first and is seen by
// the second.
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
#include <functional>
#include <mutex>
#include <optional>
#include <span>
#include <stdexcept>
#include <thread>
#include <type_traits>
#include <vector>

namespace veredicto::server {

class WriteQueue {
  public:
    struct Options {
        int checkpointPages = 1000;
        int64_t journalSizeLimit = 16 * 1024 * 1024;
        int flushThreads = 3;  // flushes that may run at once
    };

    explicit WriteQueue(const std::string& path) : WriteQueue(path, Options()) {}
    WriteQueue(const std::string& path, Options options);
    ~WriteQueue();
    WriteQueue(const WriteQueue&) = delete;
    WriteQueue& operator=(const WriteQueue&) = delete;

    // One unit of work for the writer. Finish runs once its transaction is durable (or failed)
    // and returns the coroutine to carry on, if any; the job may be gone as soon as Finish
    // returns when there is none, and once that coroutine is resumed otherwise.
    class Job {
      public:
        virtual void Apply(Database& db) = 0;
        virtual std::coroutine_handle<> Finish(std::exception_ptr error) = 0;
        // Jobs of one non-null kind may be applied together: the first of a run applies them all.
        virtual const void* BatchKind() const { return nullptr; }
        virtual void ApplyBatch(Database&, std::span<Job* const>) {}
        // The serving loop the job was queued from (ServingLoop), where its coroutine carries on.
        int loop = -1;

      protected:
        ~Job() = default;
    };

    class Awaiting;
    template <class F>
    class WriteAwaiter;

    // co_await Write([&](Database& db) { ... }): the job's result once it is on disk.
    template <class F>
    WriteAwaiter<F> Write(F fn) {
        return WriteAwaiter<F>(*this, std::move(fn));
    }

    template <auto ApplyItems, class Item>
    class BatchAwaiter;

    // co_await WriteInBatch<ApplyItems>(item), where ApplyItems is
    // void(Database&, std::span<const Item* const>): done once the item is on disk. The item is
    // the caller's (a local of its coroutine), read by the writer while the caller waits.
    template <auto ApplyItems, class Item>
    BatchAwaiter<ApplyItems, Item> WriteInBatch(const Item& item) {
        return BatchAwaiter<ApplyItems, Item>(*this, item);
    }

    // Blocks until the job is on disk. Never from a request thread: it would hold it for an fsync.
    template <class F>
    auto Run(F&& fn) -> std::invoke_result_t<F, Database&>;

    // Where the coroutines waiting for a commit carry on (default: on the syncing thread).
    void SetResumer(Resumer resumer) { resumer_ = std::move(resumer); }
    // Takes all the coroutines one flush answered at once, each with the serving loop it waited
    // on, so they can be handed over in a few pieces rather than one by one; when set, it is used
    // instead of the resumer.
    struct Waiting {
        std::coroutine_handle<> handle;
        int loop = -1;
    };
    using BatchResumer = std::function<void(std::vector<Waiting>&&)>;
    void SetBatchResumer(BatchResumer resumer) { batchResumer_ = std::move(resumer); }

    // The writer's own connection, for set-up before any job runs (schema).
    Database& Connection() { return db_; }

    // Starts the writer and syncing threads.
    void Start();
    // Finishes the queued jobs, then stops the threads.
    void Stop();

    // Transactions committed, jobs they held and log flushes that answered them, for the
    // benchmarks' jobs-per-commit figure and the tests.
    uint64_t Commits() const { return commits_; }
    uint64_t JobsCommitted() const { return jobsCommitted_; }
    uint64_t Flushes() const { return flushes_; }
    // Time spent in log flushes, and log pages the commits wrote, for the benchmarks: how a
    // commit's flush compares with a bare fsync, and how much each commit writes.
    uint64_t FlushNanoseconds() const { return flushNanoseconds_; }
    uint64_t LogPagesWritten() const { return logPagesWritten_; }

  private:
    // A committed transaction's jobs and their outcomes, waiting for the flush.
    struct Batch {
        std::vector<Job*> jobs;
        std::vector<std::exception_ptr> errors;
    };

    // False when the writer is stopping; the job was not queued.
    bool Enqueue(Job* job);
    void WriterLoop();
    // Applies each job in its own savepoint (a run of one kind in one); false once the
    // transaction itself failed.
    bool ApplyAll(Batch& batch, size_t from);
    // Runs `apply` in a savepoint of its own: kept when it returns, undone when it throws, and
    // then what it threw.
    template <class F>
    std::exception_ptr InSavepoint(F&& apply);
    void Checkpoint();
    // Makes every commit so far durable through `fd` (the writer's or a syncing thread's own
    // descriptor of the log); an empty string, or what went wrong. Several threads may flush at
    // once, each through its own descriptor.
    std::string FlushLog(int& fd);
    // Flushes, then tells the batches' callers (all refused if the flush failed).
    void FlushAndAnswer(std::vector<Batch>& batches, int& fd);
    void SyncLoop(int& fd);

    std::string path_;
    Options options_;
    Database db_;
    // The log, opened by the queue itself so another thread can fsync it while the writer goes
    // on; -1 when that cannot be done, and then every commit syncs by itself.
    std::string walPath_;
    bool logHeld_ = false;  // the log could be opened at start; false: commits sync themselves
    int walFd_ = -1;
    // Each syncing thread flushes through a descriptor of its own: a write-back error is then
    // reported to every flush that could have covered the lost pages, not just to the first.
    std::vector<int> syncFds_;
    Resumer resumer_;
    BatchResumer batchResumer_;
    std::mutex mutex_;
    std::condition_variable wake_;      // the writer: a job queued, the flush done, or stopping
    std::condition_variable syncWake_;  // the syncing thread: a transaction committed, or stopping
    std::deque<Job*> queue_;
    std::vector<Batch> committed_;  // committed, and the flush that will cover them not started
    int flushing_ = 0;              // flushes running (on any thread) and not answered yet
    bool stopping_ = false;
    bool writerDone_ = false;
    std::string broken_;  // why the log could not be flushed; every later job is refused
    std::thread writer_;
    std::vector<std::thread> syncers_;
    std::atomic<uint64_t> commits_{0};
    std::atomic<uint64_t> jobsCommitted_{0};
    std::atomic<uint64_t> flushes_{0};
    std::atomic<uint64_t> flushNanoseconds_{0};
    std::atomic<uint64_t> logPagesWritten_{0};
};

// What every job a coroutine awaits does: it queues itself as the coroutine suspends, and hands
// the coroutine back with the outcome once its transaction is on disk.
class WriteQueue::Awaiting : public WriteQueue::Job {
  public:
    bool await_ready() noexcept { return false; }
    bool await_suspend(std::coroutine_handle<> waiting) {
        waiting_ = waiting;
        loop = ServingLoop();
        if (queue_.Enqueue(this)) return true;
        error_ = std::make_exception_ptr(std::runtime_error("the service is stopping"));
        return false;
    }
    std::coroutine_handle<> Finish(std::exception_ptr error) override {
        error_ = error;
        return waiting_;
    }

  protected:
    explicit Awaiting(WriteQueue& queue) : queue_(queue) {}
    ~Awaiting() = default;
    void RethrowIfFailed() const {
        if (error_) std::rethrow_exception(error_);
    }

  private:
    WriteQueue& queue_;
    std::exception_ptr error_;
    std::coroutine_handle<> waiting_;
};

template <class F>
class WriteQueue::WriteAwaiter final : public WriteQueue::Awaiting {
  public:
    using Result = std::invoke_result_t<F&, Database&>;

    WriteAwaiter(WriteQueue& queue, F fn) : Awaiting(queue), fn_(std::move(fn)) {}

    Result await_resume() {
        RethrowIfFailed();
        if constexpr (!std::is_void_v<Result>) return std::move(*result_);
    }

    void Apply(Database& db) override {
        if constexpr (std::is_void_v<Result>)
            fn_(db);
        else
            result_.emplace(fn_(db));
    }

  private:
    struct Nothing {};
    F fn_;
    std::conditional_t<std::is_void_v<Result>, Nothing, std::optional<Result>> result_;
};

template <auto ApplyItems, class Item>
class WriteQueue::BatchAwaiter final : public WriteQueue::Awaiting {
  public:
    BatchAwaiter(WriteQueue& queue, const Item& item) : Awaiting(queue), item_(&item) {}

    void await_resume() { RethrowIfFailed(); }

    void Apply(Database& db) override {
        ApplyItems(db, std::span<const Item* const>(&item_, 1));
    }
    const void* BatchKind() const override { return &kKind; }
    void ApplyBatch(Database& db, std::span<Job* const> run) override {
        std::vector<const Item*> items;
        items.reserve(run.size());
        // Every job of this kind is a BatchAwaiter of these ApplyItems and Item.
        for (Job* job : run) items.push_back(static_cast<BatchAwaiter*>(job)->item_);
        ApplyItems(db, std::span<const Item* const>(items));
    }

  private:
    static constexpr char kKind = 0;  // one address per ApplyItems and Item
    const Item* item_;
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
        std::coroutine_handle<> Finish(std::exception_ptr e) override {
            // Under the lock: the caller returns once it sees done, and the job goes with it.
            std::lock_guard lock(mutex);
            error = e;
            done = true;
            finished.notify_one();
            return {};
        }
    } job(fn);
    if (!Enqueue(&job)) throw std::runtime_error("the service is stopping");
    std::unique_lock lock(job.mutex);
    job.finished.wait(lock, [&] { return job.done; });
    if (job.error) std::rethrow_exception(job.error);
    if constexpr (!std::is_void_v<R>) return std::move(*job.result);
}

}  // namespace veredicto::server
