#include "server/Database.h"

#include <sqlite3.h>

#include <stdexcept>

namespace veredicto::server {

namespace {
// SQLite counts every allocation under one process-wide lock unless told not to, and the writer
// allocates on every statement. This must be said before SQLite starts, hence at load time; where
// something started it first (the game's own store), the call is refused and nothing changes.
const int kNoMemoryStatistics = sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0);
}  // namespace

Database::Database(const std::string& path, Mode mode) {
    const int flags =
        (mode == Mode::ReadOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE) |
        SQLITE_OPEN_NOMUTEX;
    if (sqlite3_open_v2(path.c_str(), &db_, flags, nullptr) != SQLITE_OK) {
        const std::string message = db_ ? sqlite3_errmsg(db_) : "out of memory";
        sqlite3_close(db_);
        db_ = nullptr;
        throw std::runtime_error("cannot open database: " + message);
    }
    sqlite3_busy_timeout(db_, kBusyMilliseconds);
    Exec("PRAGMA foreign_keys=ON");
    if (mode == Mode::ReadWrite) {
        Exec("PRAGMA journal_mode=WAL");
        Exec("PRAGMA synchronous=FULL");
        sqlite3_wal_hook(
            db_,
            [](void* self, sqlite3*, const char*, int pages) {
                static_cast<Database*>(self)->walPages_ = pages;
                return SQLITE_OK;
            },
            this);
    }
}

Database::~Database() {
    cache_.clear();  // statements before the connection
    sqlite3_close(db_);
}

Statement& Database::Prepare(std::string_view sql) {
    auto it = cache_.find(sql);
    if (it == cache_.end())
        it = cache_.emplace(std::string(sql), std::make_unique<Statement>(db_, sql)).first;
    return it->second->Reset();
}

void Database::Exec(const char* sql) {
    char* error = nullptr;
    if (sqlite3_exec(db_, sql, nullptr, nullptr, &error) != SQLITE_OK) {
        const std::string message = error ? error : "unknown error";
        sqlite3_free(error);
        throw std::runtime_error("exec: " + message);
    }
}

int64_t Database::Changes() const {
    return sqlite3_changes64(db_);
}

void Database::ResetBusyStatements() {
    for (sqlite3_stmt* stmt = sqlite3_next_stmt(db_, nullptr); stmt; stmt = sqlite3_next_stmt(db_, stmt))
        if (sqlite3_stmt_busy(stmt)) sqlite3_reset(stmt);
}

}  // namespace veredicto::server
