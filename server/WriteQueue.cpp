#include "server/WriteQueue.h"

#include <stdexcept>
#include <vector>

namespace veredicto::server {

namespace {
// Bounds the latency of the first job in a batch when the queue never empties.
constexpr size_t kMaxBatch = 512;
// The log is copied back into the database by a thread of its own once it holds this many
// pages, so no commit waits for a checkpoint's fsync.
constexpr int kCheckpointPages = 1000;
}  // namespace

WriteQueue::WriteQueue(const std::string& path) : path_(path), db_(path, Database::Mode::ReadWrite) {
    db_.Exec("PRAGMA wal_autocheckpoint=0");
}

WriteQueue::~WriteQueue() {
    Stop();
}

void WriteQueue::Start() {
    std::lock_guard lock(mutex_);
    if (thread_.joinable()) return;
    stopping_ = false;
    thread_ = std::thread([this] { Loop(); });
    checkpointer_ = std::thread([this] { CheckpointLoop(); });
}

void WriteQueue::CheckpointLoop() {
    Database db(path_, Database::Mode::ReadWrite);
    for (;;) {
        {
            std::unique_lock lock(mutex_);
            checkpointWake_.wait(lock, [&] { return stopping_ || checkpointWanted_; });
            if (stopping_) return;
            checkpointWanted_ = false;
        }
        try {
            // Passive: copies what no reader still needs and never blocks the writer.
            db.Exec("PRAGMA wal_checkpoint(PASSIVE)");
        } catch (...) {
        }
    }
}

void WriteQueue::Stop() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    checkpointWake_.notify_all();
    if (thread_.joinable()) thread_.join();
    if (checkpointer_.joinable()) checkpointer_.join();
}

void WriteQueue::Submit(std::function<void(Database&)> fn) {
    Job job;
    job.fn = std::move(fn);
    std::unique_lock lock(mutex_);
    if (stopping_ || !thread_.joinable()) throw std::runtime_error("the service is stopping");
    queue_.push_back(&job);
    wake_.notify_one();
    job.finished.wait(lock, [&] { return job.done; });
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
            db_.Prepare("BEGIN IMMEDIATE").Run();
            for (Job* job : batch) {
                db_.Prepare("SAVEPOINT job").Run();
                try {
                    job->fn(db_);
                    db_.Prepare("RELEASE job").Run();
                } catch (...) {
                    job->error = std::current_exception();
                    db_.ResetBusyStatements();
                    db_.Prepare("ROLLBACK TO job").Run();
                    db_.Prepare("RELEASE job").Run();
                }
            }
            db_.ResetBusyStatements();
            db_.Prepare("COMMIT").Run();
        } catch (...) {
            const auto error = std::current_exception();
            try {
                db_.ResetBusyStatements();
                db_.Exec("ROLLBACK");
            } catch (...) {
            }
            for (Job* job : batch)
                if (!job->error) job->error = error;
        }
        if (db_.WalPages() >= kCheckpointPages) {
            std::lock_guard lock(mutex_);
            checkpointWanted_ = true;
            checkpointWake_.notify_one();
        }
        {
            // Under the lock: a caller that sees its job done returns, and its job goes with it.
            std::lock_guard lock(mutex_);
            for (Job* job : batch) {
                job->done = true;
                job->finished.notify_one();
            }
        }
        batch.clear();
    }
}

}  // namespace veredicto::server
