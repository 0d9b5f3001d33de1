#include "server/WriteQueue.h"

#include <fcntl.h>
#include <pthread.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace veredicto::server {

namespace {
// Bounds the latency of the first job in a batch when the queue never empties.
constexpr size_t kMaxBatch = 512;
// The longest the writer waits for running reads to leave the log before it starts it over.
constexpr int kCheckpointWaitMilliseconds = 50;

// A file's name is on disk only once its folder is synced.
void SyncFolderOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    const std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
    const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    fsync(fd);
    close(fd);
}
}  // namespace

WriteQueue::WriteQueue(const std::string& path, Options options)
    : path_(path), options_(options), db_(path, Database::Mode::ReadWrite) {
    // The connection's own log hook (Database) already stands in for SQLite's automatic
    // checkpoint, which would run inside a commit; the writer checkpoints between batches.
    db_.Exec(("PRAGMA journal_size_limit=" + std::to_string(options_.journalSizeLimit)).c_str());
    // A savepoint keeps the pages it changes for its undo; a run of jobs in one savepoint would
    // otherwise spill them into a temporary file, written on every run.
    db_.Exec("PRAGMA temp_store=MEMORY");
    // The log is there once the connection has read in WAL mode; it stays the same file for as
    // long as this connection is open. Where it cannot be opened (no log: a database in memory),
    // each commit stays synced by SQLite itself.
    db_.Exec("SELECT 1 FROM sqlite_master LIMIT 1");
    if (const char* main = sqlite3_db_filename(db_.Handle(), "main"); main && *main)
        if (const char* wal = sqlite3_filename_wal(main); wal && *wal) walPath_ = wal;
    if (!walPath_.empty()) walFd_ = open(walPath_.c_str(), O_RDONLY | O_CLOEXEC);
    if (walFd_ >= 0) {
        logHeld_ = true;
        SyncFolderOf(walPath_);
        // Commits go to the log unsynced; the syncing thread fsyncs it before anyone is answered.
        // SQLite still syncs the log before each checkpoint and the database after it.
        db_.Exec("PRAGMA synchronous=NORMAL");
    }
}

WriteQueue::~WriteQueue() {
    Stop();
    if (walFd_ >= 0) close(walFd_);
}

void WriteQueue::Start() {
    std::lock_guard lock(mutex_);
    if (writer_.joinable()) return;
    // What was set up through Connection() is on disk before any job is answered.
    if (const std::string failed = FlushLog(walFd_); !failed.empty()) broken_ = failed;
    stopping_ = false;
    writerDone_ = false;
    // Where no log can be opened (a database in memory) every commit syncs by itself.
    syncFds_.assign(static_cast<size_t>(std::max(1, options_.flushThreads)), -1);
    if (logHeld_)
        for (int& fd : syncFds_) {
            fd = open(walPath_.c_str(), O_RDONLY | O_CLOEXEC);
            if (fd < 0 && broken_.empty())
                broken_ = std::string("cannot open the log: ") + std::strerror(errno);
        }
    writer_ = std::thread([this] {
        pthread_setname_np(pthread_self(), "veredicto-write");
        WriterLoop();
    });
    for (int& fd : syncFds_)
        syncers_.emplace_back([this, &fd] {
            pthread_setname_np(pthread_self(), "veredicto-sync");
            SyncLoop(fd);
        });
}

void WriteQueue::Stop() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    syncWake_.notify_all();
    // The writer first: the syncing thread answers what it committed last.
    if (writer_.joinable()) writer_.join();
    for (auto& syncer : syncers_) syncer.join();
    syncers_.clear();
    for (int fd : syncFds_)
        if (fd >= 0) close(fd);
    syncFds_.clear();
}

bool WriteQueue::Enqueue(Job* job) {
    {
        std::lock_guard lock(mutex_);
        if (stopping_ || !writer_.joinable()) return false;
        queue_.push_back(job);
    }
    wake_.notify_one();
    return true;
}

void WriteQueue::Checkpoint() {
    if (options_.checkpointPages <= 0 || db_.WalPages() < options_.checkpointPages) return;
    int logPages = 0;
    int copied = 0;
    // RESTART copies the log back and starts it over, so the next commit overwrites it from its
    // start. While it runs nothing new is written, so readers that begin meanwhile read the
    // database alone; it waits only for the reads already running, and for a short while at
    // most: a checkpoint that gives up has still copied what it could and is tried again later.
    // It syncs the log before copying it, so the commits still waiting for their flush are in
    // the database before the log is overwritten.
    sqlite3* db = db_.Handle();
    sqlite3_busy_timeout(db, kCheckpointWaitMilliseconds);
    const int rc = sqlite3_wal_checkpoint_v2(db, nullptr, SQLITE_CHECKPOINT_RESTART, &logPages, &copied);
    sqlite3_busy_timeout(db, Database::kBusyMilliseconds);
    if (rc != SQLITE_OK && rc != SQLITE_BUSY)
        std::fprintf(stderr, "veredicto-server: checkpoint failed: %s\n", sqlite3_errstr(rc));
}

template <class F>
std::exception_ptr WriteQueue::InSavepoint(F&& apply) {
    db_.Prepare("SAVEPOINT job").Run();
    try {
        apply();
        db_.Prepare("RELEASE job").Run();
        return nullptr;
    } catch (...) {
        const auto error = std::current_exception();
        db_.ResetBusyStatements();
        db_.Prepare("ROLLBACK TO job").Run();
        db_.Prepare("RELEASE job").Run();
        return error;
    }
}

bool WriteQueue::ApplyAll(Batch& batch, size_t from) {
    batch.errors.resize(batch.jobs.size());
    try {
        for (size_t i = from; i < batch.jobs.size();) {
            size_t end = i + 1;
            if (const void* kind = batch.jobs[i]->BatchKind())
                while (end < batch.jobs.size() && batch.jobs[end]->BatchKind() == kind) ++end;
            const std::span<Job* const> run(batch.jobs.data() + i, end - i);
            if (run.size() > 1 && !InSavepoint([&] { run.front()->ApplyBatch(db_, run); })) {
                i = end;
                continue;
            }
            // Alone, or again one by one after the run failed together.
            for (; i < end; ++i) batch.errors[i] = InSavepoint([&] { batch.jobs[i]->Apply(db_); });
        }
        return true;
    } catch (...) {
        // The transaction itself failed: none of its jobs is kept.
        const auto error = std::current_exception();
        try {
            db_.ResetBusyStatements();
            db_.Exec("ROLLBACK");
        } catch (...) {
        }
        for (auto& e : batch.errors)
            if (!e) e = error;
        return false;
    }
}

void WriteQueue::WriterLoop() {
    for (;;) {
        Batch batch;
        std::string broken;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [&] { return stopping_ || !queue_.empty(); });
            if (queue_.empty()) break;  // stopping, and nothing left to write
            while (!queue_.empty() && batch.jobs.size() < kMaxBatch) {
                batch.jobs.push_back(queue_.front());
                queue_.pop_front();
            }
            broken = broken_;
        }
        bool open = broken.empty();
        if (!open) {
            batch.errors.assign(
                batch.jobs.size(),
                std::make_exception_ptr(std::runtime_error("the database cannot be written: " + broken)));
        } else {
            try {
                db_.Prepare("BEGIN IMMEDIATE").Run();
            } catch (...) {
                batch.errors.assign(batch.jobs.size(), std::current_exception());
                open = false;
            }
        }
        for (size_t applied = 0; open;) {
            open = ApplyAll(batch, applied);
            applied = batch.jobs.size();
            if (!open) break;
            // While the transaction before still waits for a flush to start (every syncing
            // thread is busy), the jobs that arrive meanwhile join this one: they could not be
            // flushed any sooner. Once it has started this one is committed, to be flushed by the
            // next syncing thread that is free.
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [&] { return committed_.empty() || !queue_.empty() || stopping_; });
            if (committed_.empty() || batch.jobs.size() >= kMaxBatch || queue_.empty()) break;
            while (!queue_.empty() && batch.jobs.size() < kMaxBatch) {
                batch.jobs.push_back(queue_.front());
                queue_.pop_front();
            }
        }
        if (open) {
            try {
                db_.ResetBusyStatements();
                const int logBefore = db_.WalPages();
                db_.Prepare("COMMIT").Run();
                // The log hook reports the log's length; after a checkpoint it starts again.
                const int logAfter = db_.WalPages();
                logPagesWritten_.fetch_add(
                    static_cast<uint64_t>(logAfter >= logBefore ? logAfter - logBefore : logAfter),
                    std::memory_order_relaxed);
                commits_.fetch_add(1, std::memory_order_relaxed);
                jobsCommitted_.fetch_add(batch.jobs.size(), std::memory_order_relaxed);
            } catch (...) {
                const auto error = std::current_exception();
                try {
                    db_.ResetBusyStatements();
                    db_.Exec("ROLLBACK");
                } catch (...) {
                }
                for (auto& e : batch.errors)
                    if (!e) e = error;
            }
        }
        {
            // With nobody else waiting there is nothing to overlap the flush with, and handing it
            // over would only add a thread's wake-up to the caller's wait.
            std::unique_lock lock(mutex_);
            if (queue_.empty() && committed_.empty() && flushing_ == 0) {
                ++flushing_;
                lock.unlock();
                std::vector<Batch> alone;
                alone.push_back(std::move(batch));
                FlushAndAnswer(alone, walFd_);
            } else {
                committed_.push_back(std::move(batch));
                lock.unlock();
                syncWake_.notify_one();
            }
        }
        Checkpoint();
    }
    {
        std::lock_guard lock(mutex_);
        writerDone_ = true;
    }
    syncWake_.notify_all();
}

std::string WriteQueue::FlushLog(int& fd) {
    flushes_.fetch_add(1, std::memory_order_relaxed);
    if (!logHeld_) return {};  // each commit synced by itself
    if (fd < 0) return "cannot open the log";
    // Were the log ever replaced, the commits would be in the new file.
    struct stat named {};
    struct stat held {};
    if (stat(walPath_.c_str(), &named) == 0 && fstat(fd, &held) == 0 &&
        (named.st_ino != held.st_ino || named.st_dev != held.st_dev)) {
        const int opened = open(walPath_.c_str(), O_RDONLY | O_CLOEXEC);
        if (opened < 0) return std::string("cannot open the log: ") + std::strerror(errno);
        close(fd);
        fd = opened;
        SyncFolderOf(walPath_);
    }
    const auto start = std::chrono::steady_clock::now();
    const int rc = fdatasync(fd);
    flushNanoseconds_.fetch_add(static_cast<uint64_t>(std::chrono::duration_cast<std::chrono::nanoseconds>(
                                                          std::chrono::steady_clock::now() - start)
                                                          .count()),
                                std::memory_order_relaxed);
    if (rc != 0) return std::string("cannot flush the log: ") + std::strerror(errno);
    return {};
}

void WriteQueue::SyncLoop(int& fd) {
    std::vector<Batch> batches;
    for (;;) {
        {
            std::unique_lock lock(mutex_);
            syncWake_.wait(lock, [&] { return writerDone_ || !committed_.empty(); });
            if (committed_.empty()) return;  // the writer is done and everything is answered
            batches.swap(committed_);
            ++flushing_;
        }
        wake_.notify_one();  // the writer may commit what it gathered meanwhile
        FlushAndAnswer(batches, fd);
        batches.clear();
    }
}

void WriteQueue::FlushAndAnswer(std::vector<Batch>& batches, int& fd) {
    // One flush makes every transaction committed before it started durable.
    const std::string failed = FlushLog(fd);
    if (!failed.empty()) {
        {
            std::lock_guard lock(mutex_);
            if (broken_.empty()) {
                broken_ = failed;
                std::fprintf(stderr, "veredicto-server: %s; no further change is accepted\n", failed.c_str());
            }
        }
        const auto error =
            std::make_exception_ptr(std::runtime_error("the database cannot be written: " + failed));
        for (auto& batch : batches)
            for (auto& e : batch.errors)
                if (!e) e = error;
    }
    std::vector<Waiting> waiting;
    // A job may be gone once told, so nothing touches it after Finish.
    for (auto& batch : batches)
        for (size_t i = 0; i < batch.jobs.size(); ++i) {
            const int loop = batch.jobs[i]->loop;
            if (auto h = batch.jobs[i]->Finish(batch.errors[i])) waiting.push_back({h, loop});
        }
    {
        std::lock_guard lock(mutex_);
        --flushing_;
    }
    if (batchResumer_) {
        if (!waiting.empty()) batchResumer_(std::move(waiting));
    } else {
        for (const auto& w : waiting) ResumeOn(resumer_, w.handle);
    }
}

}  // namespace veredicto::server
