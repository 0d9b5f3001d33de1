#include "server/WriteQueue.h"

#include <sqlite3.h>

#include <cstdio>
#include <string>
#include <vector>

namespace veredicto::server {

namespace {
// Bounds the latency of the first job in a batch when the queue never empties.
constexpr size_t kMaxBatch = 512;
// The longest the writer waits for running reads to leave the log before it starts it over.
constexpr int kCheckpointWaitMilliseconds = 50;
}  // namespace

WriteQueue::WriteQueue(const std::string& path, Options options)
    : path_(path), options_(options), db_(path, Database::Mode::ReadWrite) {
    // The connection's own log hook (Database) already stands in for SQLite's automatic
    // checkpoint, which would run inside a commit; the writer checkpoints between batches.
    db_.Exec(("PRAGMA journal_size_limit=" + std::to_string(options_.journalSizeLimit)).c_str());
}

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

bool WriteQueue::Enqueue(Job* job) {
    {
        std::lock_guard lock(mutex_);
        if (stopping_ || !thread_.joinable()) return false;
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
    sqlite3* db = db_.Handle();
    sqlite3_busy_timeout(db, kCheckpointWaitMilliseconds);
    const int rc = sqlite3_wal_checkpoint_v2(db, nullptr, SQLITE_CHECKPOINT_RESTART, &logPages, &copied);
    sqlite3_busy_timeout(db, Database::kBusyMilliseconds);
    if (rc != SQLITE_OK && rc != SQLITE_BUSY)
        std::fprintf(stderr, "veredicto-server: checkpoint failed: %s\n", sqlite3_errstr(rc));
}

void WriteQueue::Loop() {
    std::vector<Job*> batch;
    std::vector<std::exception_ptr> errors;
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
        errors.assign(batch.size(), nullptr);
        try {
            db_.Prepare("BEGIN IMMEDIATE").Run();
            for (size_t i = 0; i < batch.size(); ++i) {
                db_.Prepare("SAVEPOINT job").Run();
                try {
                    batch[i]->Apply(db_);
                    db_.Prepare("RELEASE job").Run();
                } catch (...) {
                    errors[i] = std::current_exception();
                    db_.ResetBusyStatements();
                    db_.Prepare("ROLLBACK TO job").Run();
                    db_.Prepare("RELEASE job").Run();
                }
            }
            db_.ResetBusyStatements();
            db_.Prepare("COMMIT").Run();
            commits_.fetch_add(1, std::memory_order_relaxed);
            jobsCommitted_.fetch_add(batch.size(), std::memory_order_relaxed);
        } catch (...) {
            const auto error = std::current_exception();
            try {
                db_.ResetBusyStatements();
                db_.Exec("ROLLBACK");
            } catch (...) {
            }
            for (auto& e : errors)
                if (!e) e = error;
        }
        // A job may be gone once told, so nothing touches it after Finish.
        for (size_t i = 0; i < batch.size(); ++i) batch[i]->Finish(errors[i]);
        batch.clear();
        Checkpoint();
    }
}

}  // namespace veredicto::server
