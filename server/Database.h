#pragma once
// One SQLite connection in WAL mode with synchronous=FULL: a commit that returned is on disk
// (the write queue's own connection syncs the log itself, on another thread; see WriteQueue).
// A connection is used by one thread at a time (the writer, or a reader holding a lease).
// A writing connection never checkpoints inside a commit: its log hook replaces SQLite's
// automatic checkpoint, and the owner checkpoints when it suits it (the write queue, between
// batches).

#include "server/Statement.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

struct sqlite3;

namespace veredicto::server {

class Database {
  public:
    enum class Mode { ReadWrite, ReadOnly };
    // How long a statement waits for a lock another connection holds.
    static constexpr int kBusyMilliseconds = 5000;

    Database(const std::string& path, Mode mode);
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    // A prepared statement cached by its text, reset and ready for binding.
    Statement& Prepare(std::string_view sql);

    // Runs fixed SQL with no parameters (schema, pragmas, transaction control).
    void Exec(const char* sql);

    int64_t Changes() const;
    // Pages the write-ahead log held after this connection's last commit.
    int WalPages() const { return walPages_; }

    // For the few calls that have no wrapper here (checkpoints).
    sqlite3* Handle() const { return db_; }

    // Ends every statement left part-way through its rows, so no read snapshot outlives its use.
    void ResetBusyStatements();

  private:
    // Looked up by the text as given, with no copy of it made for the lookup.
    struct TextHash {
        using is_transparent = void;
        size_t operator()(std::string_view text) const noexcept { return std::hash<std::string_view>{}(text); }
    };

    sqlite3* db_ = nullptr;
    int walPages_ = 0;
    std::unordered_map<std::string, std::unique_ptr<Statement>, TextHash, std::equal_to<>> cache_;
};

}  // namespace veredicto::server
