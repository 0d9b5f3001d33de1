#include "server/WriteQueue.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <span>
#include <stdexcept>
#include <thread>
#include <vector>

namespace veredicto::server {
namespace {

class WriteQueueTest : public ::testing::Test {
  protected:
    void SetUp() override {
        char pattern[] = "/tmp/veredicto-writes-XXXXXX";
        folder_ = mkdtemp(pattern);
        path_ = folder_ + "/db.sqlite";
    }
    void TearDown() override { std::filesystem::remove_all(folder_); }

    static int64_t Count(Database& db) {
        auto& q = db.Prepare("SELECT COUNT(*) FROM t");
        q.Step();
        return q.Int(0);
    }

    std::string folder_;
    std::string path_;
};

TEST_F(WriteQueueTest, AFailingJobUndoesOnlyItselfAmongConcurrentOnes) {
    WriteQueue writes(path_);
    writes.Connection().Exec("CREATE TABLE t (n INTEGER PRIMARY KEY)");
    writes.Start();
    std::atomic<int> refused{0};
    std::vector<std::thread> callers;
    for (int i = 0; i < 32; ++i)
        callers.emplace_back([&, i] {
            try {
                writes.Run([i](Database& db) {
                    db.Prepare("INSERT INTO t (n) VALUES (?1)").Bind(1, int64_t{i}).Run();
                    if (i % 4 == 0) throw std::invalid_argument("refused");
                });
            } catch (const std::invalid_argument&) {
                ++refused;
            }
        });
    for (auto& c : callers) c.join();
    EXPECT_EQ(refused, 8);
    EXPECT_EQ(writes.Run([](Database& db) { return Count(db); }), 24);
    writes.Stop();

    // What Run reported as done is in the file.
    Database reopened(path_, Database::Mode::ReadOnly);
    EXPECT_EQ(Count(reopened), 24);
}

// A busy stretch of many callers sharing transactions, then a lone one: each is served and all
// of it is in the file after Stop.
TEST_F(WriteQueueTest, ServesTheCallerLeftAfterABusyStretch) {
    WriteQueue writes(path_);
    writes.Connection().Exec("CREATE TABLE t (n INTEGER PRIMARY KEY)");
    writes.Start();
    std::vector<std::thread> callers;
    for (int i = 0; i < 16; ++i)
        callers.emplace_back([&, i] {
            for (int k = 0; k < 20; ++k)
                writes.Run([&](Database& db) {
                    db.Prepare("INSERT INTO t (n) VALUES (?1)").Bind(1, int64_t{i * 100 + k}).Run();
                });
        });
    for (auto& c : callers) c.join();
    for (int k = 0; k < 3; ++k)
        writes.Run([k](Database& db) {
            db.Prepare("INSERT INTO t (n) VALUES (?1)").Bind(1, int64_t{5000 + k}).Run();
        });
    EXPECT_EQ(writes.Run([](Database& db) { return Count(db); }), 323);
    writes.Stop();

    Database reopened(path_, Database::Mode::ReadOnly);
    EXPECT_EQ(Count(reopened), 323);
}

// A writer that never pauses, with readers beside it: the log is checkpointed between batches
// and kept near its limit instead of growing with everything ever written.
TEST_F(WriteQueueTest, TheLogStaysBoundedUnderAConstantWriter) {
    constexpr int64_t kLimit = 512 * 1024;
    WriteQueue writes(path_, {/*checkpointPages=*/128, kLimit});
    writes.Connection().Exec("CREATE TABLE t (n INTEGER PRIMARY KEY, pad BLOB)");
    writes.Start();
    std::atomic<bool> writing{true};
    std::thread reader([&] {  // short reads one after another, as requests make them
        Database db(path_, Database::Mode::ReadOnly);
        for (int64_t k = 0; writing; ++k) {
            db.Prepare("SELECT pad FROM t WHERE n = ?1").Bind(1, k % 1000).Step();
            db.ResetBusyStatements();
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
    });
    std::vector<std::thread> writers;
    std::atomic<int64_t> largest{0};
    for (int w = 0; w < 4; ++w)
        writers.emplace_back([&, w] {
            for (int k = 0; k < 1000; ++k) {
                writes.Run([&](Database& db) {
                    db.Prepare("INSERT INTO t (n, pad) VALUES (?1, zeroblob(2000))")
                        .Bind(1, int64_t{w * 10000 + k})
                        .Run();
                });
                std::error_code ec;
                const auto size = static_cast<int64_t>(std::filesystem::file_size(path_ + "-wal", ec));
                if (!ec && size > largest) largest = size;
            }
        });
    for (auto& t : writers) t.join();
    writing = false;
    reader.join();
    // 8 MB went through the log; it never held much more than a checkpoint's worth.
    EXPECT_LT(largest, 4 * kLimit);
    EXPECT_EQ(writes.Run([](Database& db) { return Count(db); }), 4000);
}

// Holds the writer inside its first job until released, so the callers meanwhile pile up.
class Gate {
  public:
    void Wait() {
        std::unique_lock lock(mutex_);
        entered_ = true;
        changed_.notify_all();
        changed_.wait(lock, [&] { return open_; });
    }
    void AwaitEntered() {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [&] { return entered_; });
    }
    void Open() {
        std::lock_guard lock(mutex_);
        open_ = true;
        changed_.notify_all();
    }

  private:
    std::mutex mutex_;
    std::condition_variable changed_;
    bool entered_ = false;
    bool open_ = false;
};

// The callers queued behind a busy writer share one transaction; each is told only after a log
// flush that came after its own change, and one refused among them undoes only itself.
TEST_F(WriteQueueTest, CallersQueuedBehindACommitShareTheNextAndHearAfterItsFlush) {
    WriteQueue writes(path_);
    writes.Connection().Exec("CREATE TABLE t (n INTEGER PRIMARY KEY)");
    writes.Start();
    Gate gate;
    std::thread first([&] { writes.Run([&](Database&) { gate.Wait(); }); });
    gate.AwaitEntered();
    const uint64_t commitsBefore = writes.Commits();
    constexpr int kCallers = 32;
    std::atomic<int> queued{0};
    std::atomic<int> answeredBeforeFlush{0};
    std::atomic<int> refused{0};
    std::vector<std::thread> callers;
    for (int i = 0; i < kCallers; ++i)
        callers.emplace_back([&, i] {
            uint64_t flushesAtApply = 0;
            ++queued;
            try {
                writes.Run([&](Database& db) {
                    flushesAtApply = writes.Flushes();
                    db.Prepare("INSERT INTO t (n) VALUES (?1)").Bind(1, int64_t{i}).Run();
                    if (i == 7) throw std::invalid_argument("refused");
                });
            } catch (const std::invalid_argument&) {
                ++refused;
            }
            if (writes.Flushes() <= flushesAtApply) ++answeredBeforeFlush;
        });
    while (queued < kCallers) std::this_thread::yield();
    std::this_thread::sleep_for(std::chrono::milliseconds(50));  // into the queue, past the counter
    gate.Open();
    first.join();
    for (auto& c : callers) c.join();
    EXPECT_EQ(refused, 1);
    EXPECT_EQ(answeredBeforeFlush, 0);
    // The held transaction, then the 32 together (a caller late into the queue may need one more).
    EXPECT_LE(writes.Commits() - commitsBefore, 3u);
    EXPECT_EQ(writes.Run([](Database& db) { return Count(db); }), kCallers - 1);
    writes.Stop();
    Database reopened(path_, Database::Mode::ReadOnly);
    EXPECT_EQ(Count(reopened), kCallers - 1);
}

Task<int64_t> Insert(WriteQueue& writes, int64_t n) {
    co_await writes.Write([n](Database& db) { db.Prepare("INSERT INTO t (n) VALUES (?1)").Bind(1, n).Run(); });
    co_return n;
}

// Coroutines answered by one flush are handed back together, not one by one.
TEST_F(WriteQueueTest, HandsTheCoroutinesOfAFlushBackTogether) {
    WriteQueue writes(path_);
    writes.Connection().Exec("CREATE TABLE t (n INTEGER PRIMARY KEY)");
    std::mutex mutex;
    std::vector<size_t> handovers;
    writes.SetBatchResumer([&](std::vector<WriteQueue::Waiting>&& waiting) {
        {
            std::lock_guard lock(mutex);
            handovers.push_back(waiting.size());
        }
        for (const auto& w : waiting) w.handle.resume();
    });
    writes.Start();
    Gate gate;
    std::thread first([&] { writes.Run([&](Database&) { gate.Wait(); }); });
    gate.AwaitEntered();
    constexpr int kCallers = 24;
    std::atomic<int> done{0};
    for (int i = 0; i < kCallers; ++i)
        Spawn(Insert(writes, i), [&](std::exception_ptr error, std::optional<int64_t> n) {
            EXPECT_FALSE(error);
            EXPECT_TRUE(n);
            ++done;
        });
    gate.Open();
    first.join();
    while (done < kCallers) std::this_thread::yield();
    writes.Stop();
    size_t resumed = 0;
    for (size_t n : handovers) resumed += n;
    EXPECT_EQ(resumed, size_t{kCallers});
    EXPECT_LE(handovers.size(), 2u);
}

// Each coroutine is handed back with the serving loop it waited on, so its reply goes out on its
// own connection's loop; a caller on no loop comes back with none.
TEST_F(WriteQueueTest, HandsEachCoroutineBackWithTheLoopItWaitedOn) {
    WriteQueue writes(path_);
    writes.Connection().Exec("CREATE TABLE t (n INTEGER PRIMARY KEY)");
    std::mutex mutex;
    std::vector<std::pair<int64_t, int>> resumed;  // (what the job wrote, the loop it came back with)
    writes.SetBatchResumer([&](std::vector<WriteQueue::Waiting>&& waiting) {
        for (const auto& w : waiting) {
            // The loop the job was queued from, which the coroutine reads on resuming.
            ServingLoop() = w.loop;
            w.handle.resume();
            ServingLoop() = -1;
        }
    });
    writes.Start();
    constexpr int kCallers = 12;
    std::atomic<int> done{0};
    std::vector<std::thread> callers;
    for (int i = 0; i < kCallers; ++i)
        callers.emplace_back([&, i] {
            // Callers 0-3 wait on no loop; the others on loop i % 3.
            ServingLoop() = i < 4 ? -1 : i % 3;
            Spawn(Insert(writes, i), [&](std::exception_ptr error, std::optional<int64_t> n) {
                EXPECT_FALSE(error);
                std::lock_guard lock(mutex);
                resumed.emplace_back(n.value_or(-1), ServingLoop());
                ++done;
            });
            ServingLoop() = -1;
        });
    for (auto& c : callers) c.join();
    while (done < kCallers) std::this_thread::yield();
    writes.Stop();
    ASSERT_EQ(resumed.size(), size_t{kCallers});
    for (const auto& [n, loop] : resumed)
        EXPECT_EQ(loop, n < 4 ? -1 : static_cast<int>(n % 3)) << "job " << n;
}

// Items applied together: every call's run of items, in order, and a refusal of item 7.
struct Numbers {
    static inline std::mutex mutex;
    static inline std::vector<std::vector<int64_t>> runs;
    static void Apply(Database& db, std::span<const int64_t* const> items) {
        {
            std::lock_guard lock(mutex);
            runs.emplace_back();
            for (const int64_t* n : items) runs.back().push_back(*n);
        }
        for (const int64_t* n : items) {
            db.Prepare("INSERT INTO t (n) VALUES (?1)").Bind(1, *n).Run();
            if (*n == 7) throw std::invalid_argument("refused");
        }
    }
};

Task<int64_t> InsertInBatch(WriteQueue& writes, int64_t n) {
    co_await writes.WriteInBatch<Numbers::Apply>(n);
    co_return n;
}

// Neighbouring items of one kind share one call; one that fails undoes its run, whose items are
// then applied one by one, so only it is refused; a job of another kind between them splits the
// run and sees exactly what was queued before it.
TEST_F(WriteQueueTest, NeighboursOfOneKindShareOneApplyAndOnlyABadOneFails) {
    WriteQueue writes(path_);
    writes.Connection().Exec("CREATE TABLE t (n INTEGER PRIMARY KEY)");
    writes.Start();
    Numbers::runs.clear();
    Gate gate;
    std::thread first([&] { writes.Run([&](Database&) { gate.Wait(); }); });
    gate.AwaitEntered();
    std::atomic<int> done{0};
    std::atomic<int> refused{0};
    auto add = [&](int64_t n) {
        Spawn(InsertInBatch(writes, n), [&](std::exception_ptr error, std::optional<int64_t>) {
            if (error) ++refused;
            ++done;
        });
    };
    for (int64_t n : {1, 2, 3}) add(n);
    int64_t countBetween = -1;
    std::thread between([&] { countBetween = writes.Run([](Database& db) { return Count(db); }); });
    std::this_thread::sleep_for(std::chrono::milliseconds(50));  // queued after 1-3
    for (int64_t n : {5, 6, 7, 8}) add(n);
    gate.Open();
    first.join();
    between.join();
    while (done < 7) std::this_thread::yield();
    EXPECT_EQ(refused, 1);
    EXPECT_EQ(countBetween, 3);
    EXPECT_EQ(writes.Run([](Database& db) { return Count(db); }), 6);
    writes.Stop();
    const std::vector<std::vector<int64_t>> expected = {{1, 2, 3}, {5, 6, 7, 8}, {5}, {6}, {7}, {8}};
    EXPECT_EQ(Numbers::runs, expected);
}

TEST_F(WriteQueueTest, RefusesWorkOnceStopped) {
    WriteQueue writes(path_);
    writes.Start();
    writes.Stop();
    EXPECT_THROW(writes.Run([](Database&) {}), std::runtime_error);
}

}  // namespace
}  // namespace veredicto::server
