/*
 * Checks the SQLite key-value store from both sides: through its own getters and by reading or
 * changing the database file with separate connections. Setters change what the store answers at
 * once, but the file changes only at Flush, so most tests close or reopen a store to see what
 * really lasted. The memory store is held to the same flush rule. The last part starts a helper
 * process on one shared file, kills it repeatedly, and compares the stored round with the last one
 * the helper printed.
 */
#include "platform/services/SqliteKeyValueStore.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <limits>
#include <random>
#include <sstream>
#include <string>

#include "platform/services/MemoryKeyValueStore.h"
#include "tests/platform/services/TempFolder.h"

// Handed to posix_spawn so the helper runs with this program's environment.
extern char** environ;

namespace veredicto {
namespace {

// Binary mode returns the exact bytes, which the comparison with the garbage file depends on.
std::string ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream content;
    content << in.rdbuf();
    return content.str();
}

// Rows as the sqlite3 shell would list them: key|kind|typeof(value)|value.
std::string Rows(const std::filesystem::path& file) {
    sqlite3* db = nullptr;
    // A separate read-only connection sees committed rows only and cannot alter the file under
    // test.
    sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* stmt = nullptr;
    std::string rows;
    // If the table cannot be read, the result is an empty string; finalizing a null statement is
    // harmless in SQLite.
    if (sqlite3_prepare_v2(db, "SELECT key, kind, typeof(value), value FROM prefs ORDER BY key", -1, &stmt,
                           nullptr) == SQLITE_OK) {
        while (sqlite3_step(stmt) == SQLITE_ROW) {
            for (int c = 0; c < 4; ++c) {
                rows += reinterpret_cast<const char*>(sqlite3_column_text(stmt, c));
                rows += c < 3 ? "|" : "\n";
            }
        }
    }
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    return rows;
}

// Gives each test its own folder. The folder is declared before the path because the path is built
// from it.
class SqliteKeyValueStoreTest : public ::testing::Test {
  protected:
    TempFolder folder;
    std::filesystem::path file = folder / SqliteKeyValueStore::kFileName;
};

TEST_F(SqliteKeyValueStoreTest, ChangesBecomeDurableOnlyAtFlushAsOneRowPerKey) {
    {
        SqliteKeyValueStore store(file);
        ASSERT_TRUE(store.IsOpen()) << store.LastError();
        store.SetInt("curLang", 1);
        store.SetString("JsonSaveData", "{\"a\":1}");
        store.SetInt("gone", 5);
        ASSERT_TRUE(store.Flush()) << store.LastError();
        // These three changes are never flushed. The getters below must see them, while the file
        // must keep the earlier state after the store is gone.
        store.SetInt("curLang", 2);
        store.DeleteKey("gone");
        store.SetInt("unflushed", 9);
        EXPECT_EQ(store.GetInt("curLang"), 2);
        EXPECT_FALSE(store.HasKey("gone"));
    }
    // Keys sort by byte value, so the capital J comes before the small letters. The value 1 and
    // the key "gone" are still there.
    EXPECT_EQ(Rows(file), "JsonSaveData|string|text|{\"a\":1}\ncurLang|int|integer|1\ngone|int|integer|5\n");

    SqliteKeyValueStore store(file);
    EXPECT_EQ(store.GetInt("curLang", -1), 1);
    EXPECT_FALSE(store.HasKey("unflushed"));
    store.DeleteKey("gone");
    store.SetInt("curLang", 2);
    ASSERT_TRUE(store.Flush());
    EXPECT_EQ(Rows(file), "JsonSaveData|string|text|{\"a\":1}\ncurLang|int|integer|2\n");
}

TEST_F(SqliteKeyValueStoreTest, ValuesKeepTheirKindAndEveryByte) {
    // The explicit length 8 counts two bytes for the accented letter and keeps the zero byte, so a
    // store that stops at zero would lose the rest.
    const std::string text = std::string("M\xc3\xa1s\0nul", 8) + std::string(200000, 'x');
    {
        SqliteKeyValueStore store(file);
        store.SetInt("min", std::numeric_limits<int32_t>::min());
        store.SetInt("max", std::numeric_limits<int32_t>::max());
        store.SetString("text", text);
        store.SetString("empty", "");
        // A key with a quote would break any statement that pasted it into the SQL text instead of
        // binding it.
        store.SetString("quote'; DROP TABLE prefs; --", "x");
        ASSERT_TRUE(store.Flush());
    }
    SqliteKeyValueStore store(file);
    EXPECT_EQ(store.GetInt("min"), std::numeric_limits<int32_t>::min());
    EXPECT_EQ(store.GetInt("max"), std::numeric_limits<int32_t>::max());
    EXPECT_EQ(store.GetString("text"), text);
    // An empty string is a stored value, distinct from a missing key.
    EXPECT_TRUE(store.HasKey("empty"));
    EXPECT_EQ(store.GetString("quote'; DROP TABLE prefs; --"), "x");
    // The other kind reads as absent: the default.
    EXPECT_EQ(store.GetInt("text", -1), -1);
    EXPECT_EQ(store.GetString("max", "d"), "d");
    EXPECT_EQ(store.GetInt("missing", 7), 7);
}

TEST_F(SqliteKeyValueStoreTest, RowsOfUnknownKindAreSkippedAndKeptInTheFile) {
    {
        SqliteKeyValueStore store(file);
        store.SetInt("good", 1);
        ASSERT_TRUE(store.Flush());
    }
    sqlite3* db = nullptr;
    sqlite3_open(file.c_str(), &db);
    // Three rows the store cannot use: an unknown kind, 2 to the power 32, which does not fit in
    // 32 bits, and text under the integer kind.
    sqlite3_exec(db,
                 "INSERT INTO prefs VALUES ('float', 'float', 1.5), ('big', 'int', 4294967296),"
                 " ('textint', 'int', 'abc')",
                 nullptr, nullptr, nullptr);
    sqlite3_close(db);

    SqliteKeyValueStore store(file);
    // Skipped rows do not count as an error.
    EXPECT_TRUE(store.LastError().empty());
    EXPECT_EQ(store.GetInt("good"), 1);
    EXPECT_FALSE(store.HasKey("float"));
    EXPECT_FALSE(store.HasKey("big"));
    EXPECT_FALSE(store.HasKey("textint"));
    // Flushing a change to another key must leave the foreign rows alone, so a flush may not
    // rewrite the table from memory.
    store.SetInt("good", 2);
    ASSERT_TRUE(store.Flush());
    EXPECT_NE(Rows(file).find("float|float|real|1.5"), std::string::npos);
}

TEST_F(SqliteKeyValueStoreTest, UnreadableFileIsReportedAndNeverWritten) {
    const std::string garbage =
        "this is not a database, but it is somebody's data\n" + std::string(5000, '\x7f');
    // The temporary stream closes at the end of this statement, so the bytes are on file before
    // the store opens it.
    std::ofstream(file, std::ios::binary) << garbage;

    SqliteKeyValueStore store(file);
    EXPECT_FALSE(store.IsOpen());
    EXPECT_NE(store.LastError().find(file.string()), std::string::npos) << store.LastError();
    store.SetInt("curLang", 1);
    EXPECT_EQ(store.GetInt("curLang"), 1);  // the session still works in memory
    EXPECT_FALSE(store.Flush());
    EXPECT_FALSE(store.LastError().empty());
    // Compares the whole file, so even an added header or a single changed byte would fail.
    EXPECT_EQ(ReadFile(file), garbage);
}

TEST_F(SqliteKeyValueStoreTest, FailedFlushKeepsChangesForTheNextOne) {
    SqliteKeyValueStore store(file);
    store.SetInt("a", 1);
    ASSERT_TRUE(store.Flush());

    // Another process holding the write lock: the flush times out and must lose nothing.
    sqlite3* other = nullptr;
    sqlite3_open(file.c_str(), &other);
    // The exclusive lock is held by a second connection, which blocks the store's write just as
    // another process would.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    store.SetInt("a", 2);
    store.SetString("b", "kept");
    EXPECT_FALSE(store.Flush());
    EXPECT_FALSE(store.LastError().empty());
    // Both changed keys stay pending after the failure, and the next flush needs no repeated
    // setter calls.
    EXPECT_EQ(store.PendingCount(), 2u);
    sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(other);

    ASSERT_TRUE(store.Flush()) << store.LastError();
    // A successful flush clears the error left by the failed one.
    EXPECT_TRUE(store.LastError().empty());
    SqliteKeyValueStore reopened(file);
    EXPECT_EQ(reopened.GetInt("a"), 2);
    EXPECT_EQ(reopened.GetString("b"), "kept");
}

// Restart returns to the last successful flush, so "a" goes back from 2 to 1. FlushCount includes
// the failed attempt, which makes it 2.
TEST(MemoryKeyValueStore, RestartKeepsOnlyWhatWasFlushed) {
    MemoryKeyValueStore store;
    store.SetInt("a", 1);
    ASSERT_TRUE(store.Flush());
    store.SetInt("a", 2);
    store.SetFlushFails(true);
    EXPECT_FALSE(store.Flush());
    EXPECT_TRUE(store.IsDirty());
    store.Restart();
    EXPECT_EQ(store.GetInt("a"), 1);
    EXPECT_EQ(store.FlushCount(), 2);
}

// --- Crash safety: a helper process writes and flushes in a loop and is killed at random points.

std::string RoundText(int round) {
    // Gives each round its own recognisable text: round 27 is 30000 times "b" followed by "27".
    // The stored text must equal this exactly.
    return std::string(30000, static_cast<char>('a' + round % 26)) + std::to_string(round);
}

// Helpers are built into BUILD/helpers, next to BUILD/tests where this program lives.
std::filesystem::path HelperProgram() {
    if (const char* build = std::getenv("VEREDICTO_TEST_BUILD_DIR"))
        return std::filesystem::path(build) / "helpers" / "StoreCrashHelper";
    // The error code form does not throw. From BUILD/tests/program, two steps up lead to BUILD,
    // then down to helpers.
    std::error_code ec;
    const auto self = std::filesystem::read_symlink("/proc/self/exe", ec);
    return self.parent_path().parent_path() / "helpers" / "StoreCrashHelper";
}

// Starts the helper, lets it report `flushes` rounds plus up to `extraMicros` more, kills it.
// Returns the last round it reported as flushed (0 when none), or -1 when it could not run.
int RunAndKill(const std::filesystem::path& file, int flushes, int extraMicros) {
    int pipeFds[2];
    if (pipe(pipeFds) != 0) return -1;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The child's standard output becomes the pipe's write end, so the rounds it prints arrive
    // here; it has no use for the read end.
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
    const std::string program = HelperProgram().string();
    const std::string fileArg = file.string();
    char* argv[] = {const_cast<char*>(program.c_str()), const_cast<char*>(fileArg.c_str()), nullptr};
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    // The parent must drop its own write end, or the reading loop after the kill would never meet
    // the end of the pipe.
    close(pipeFds[1]);
    if (spawned != 0) {
        close(pipeFds[0]);
        return -1;
    }
    FILE* out = fdopen(pipeFds[0], "r");
    int last = 0;
    int round = 0;
    // With zero flushes nothing is read and the kill follows after the delay alone. The loop also
    // ends early if the helper's output ends.
    for (int i = 0; i < flushes && std::fscanf(out, "%d", &round) == 1; ++i) last = round;
    usleep(static_cast<useconds_t>(extraMicros));
    // SIGKILL cannot be caught, so the helper gets no chance to finish or roll back its work.
    kill(pid, SIGKILL);
    // Rounds reported between our last read and the kill count as flushed too.
    while (std::fscanf(out, "%d", &round) == 1) last = round;
    std::fclose(out);
    int status = 0;
    // Reaps the child. Once it returns the process is gone, along with its file locks, so the test
    // can open the database.
    waitpid(pid, &status, 0);
    return last;
}

TEST(StoreCrashSafety, KillAtAnyPointLeavesExactlyTheLastFlushedState) {
    ASSERT_TRUE(std::filesystem::exists(HelperProgram())) << HelperProgram();
    TempFolder folder;
    const auto file = folder / SqliteKeyValueStore::kFileName;
    // A fixed seed repeats the same choices of flushes and delays, though the real timing still
    // varies.
    std::mt19937 random(20240601);
    // The round the file is known to hold, carried from run to run because all runs share one
    // file.
    int acknowledged = 0;
    for (int run = 0; run < 60; ++run) {
        const int flushes = static_cast<int>(random() % 4);
        const int extraMicros = static_cast<int>(random() % 20000);
        const int reported = RunAndKill(file, flushes, extraMicros);
        ASSERT_GE(reported, 0) << "helper did not start";
        if (reported > 0) acknowledged = reported;

        // Opening the store is part of the test: SQLite has to recover from a commit that was cut
        // short.
        SqliteKeyValueStore store(file);
        ASSERT_TRUE(store.IsOpen()) << "run " << run << ": " << store.LastError();
        const int round = store.GetInt("round", 0);
        // A commit may land just before the kill without its line getting out: one round ahead.
        ASSERT_TRUE(round == acknowledged || round == acknowledged + 1)
            << "run " << run << ": stored round " << round << ", last reported " << acknowledged;
        // The 64 keys must agree with "round", so a mix of two rounds shows up as a mismatch.
        for (int i = 0; i < 64; ++i)
            ASSERT_EQ(store.GetInt("key" + std::to_string(i), -1), round) << "torn state in run " << run;
        if (round > 0) {
            ASSERT_EQ(store.GetString("text"), RoundText(round)) << "run " << run;
        }
        // Covers deletion as well: round 4 must hold "odd" with the text "4", while round 5 must
        // have no such key.
        if (round > 0 && round % 2 == 0) {
            ASSERT_EQ(store.GetString("odd"), std::to_string(round)) << "run " << run;
        } else {
            ASSERT_FALSE(store.HasKey("odd")) << "run " << run;
        }
        // Takes over the stored round, so a commit whose line was lost becomes the base for the
        // next run.
        acknowledged = round;
    }
    EXPECT_GT(acknowledged, 10) << "the helper hardly flushed; the kills tested little";
}

}  // namespace
}  // namespace veredicto
