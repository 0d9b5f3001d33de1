#include "server/WriteQueue.h"

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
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

TEST_F(WriteQueueTest, RefusesWorkOnceStopped) {
    WriteQueue writes(path_);
    writes.Start();
    writes.Stop();
    EXPECT_THROW(writes.Run([](Database&) {}), std::runtime_error);
}

}  // namespace
}  // namespace veredicto::server
