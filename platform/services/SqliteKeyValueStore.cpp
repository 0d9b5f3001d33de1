/*
 * Loads the whole prefs table into a map at construction and answers reads from that map, so after
 * loading only Flush touches the table. Setters and deletions change values_ and note the same
 * change in pending_; Flush writes pending_ in one transaction and empties it only once the commit
 * has succeeded. If opening fails, db_ stays null and the object goes on as a map in memory whose
 * Flush returns false.
 */
#include "platform/services/SqliteKeyValueStore.h"

#include <sqlite3.h>

#include <limits>

#include "platform/services/Log.h"

namespace veredicto {
namespace {

// Written into the kind column, so changing either word makes rows already on disk be skipped at
// load.
constexpr const char* kKindInt = "int";
constexpr const char* kKindString = "string";
constexpr int kBusyTimeoutMs = 2000;

// Finalises a statement on every path out of a function.
struct Statement {
    // sqlite3_finalize accepts null, so a prepare that failed or never ran needs no special case.
    sqlite3_stmt* stmt = nullptr;
    ~Statement() { sqlite3_finalize(stmt); }
};

}  // namespace

SqliteKeyValueStore::SqliteKeyValueStore(std::filesystem::path file) : file_(std::move(file)) {
    if (!Open()) {
        Log::Error("key-value store unusable, changes stay in memory: " + error_);
        // A failed open usually still leaves a handle that must be closed. Nulling db_ afterwards
        // is what IsOpen and Flush test for.
        if (db_) sqlite3_close(db_);
        db_ = nullptr;
    }
}

SqliteKeyValueStore::~SqliteKeyValueStore() {
    if (db_) sqlite3_close(db_);
}

std::string SqliteKeyValueStore::DbError(const char* what) const {
    // SQLite's message describes the latest call on the handle, so build the text before making
    // another one.
    return std::string(what) + " " + file_.string() + ": " + (db_ ? sqlite3_errmsg(db_) : "out of memory");
}

bool SqliteKeyValueStore::Exec(const char* sql) {
    if (sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) == SQLITE_OK) return true;
    error_ = DbError("cannot write");
    return false;
}

bool SqliteKeyValueStore::Open() {
    if (sqlite3_open_v2(file_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
        SQLITE_OK) {
        error_ = DbError("cannot open");
        return false;
    }
    sqlite3_busy_timeout(db_, kBusyTimeoutMs);
    // Reading first: a file that is no database fails here, before anything could be written.
    if (sqlite3_exec(db_, "SELECT count(*) FROM sqlite_schema", nullptr, nullptr, nullptr) != SQLITE_OK) {
        error_ = DbError("cannot read");
        return false;
    }
    // The value column has no declared type, so SQLite keeps the number 12 a number and the text
    // "12" a text. The primary key is what the upsert's ON CONFLICT(key) relies on.
    if (sqlite3_exec(db_,
                     "PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL;"
                     "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL,"
                     " kind TEXT NOT NULL, value NOT NULL)",
                     nullptr, nullptr, nullptr) != SQLITE_OK) {
        error_ = DbError("cannot prepare");
        return false;
    }
    Statement select;
    if (sqlite3_prepare_v2(db_, "SELECT key, kind, value FROM prefs", -1, &select.stmt, nullptr) !=
        SQLITE_OK) {
        error_ = DbError("cannot read");
        return false;
    }
    int rc;
    while ((rc = sqlite3_step(select.stmt)) == SQLITE_ROW) {
        auto text = [&](int column) {
            // The text is fetched before its byte count because SQLite may convert the value in
            // this call. A NULL column gives a null pointer and a count of 0, hence an empty
            // string.
            const auto* bytes = reinterpret_cast<const char*>(sqlite3_column_text(select.stmt, column));
            return std::string(bytes ? bytes : "", sqlite3_column_bytes(select.stmt, column));
        };
        std::string key = text(0);
        const std::string kind = text(1);
        if (kind == kKindInt && sqlite3_column_type(select.stmt, 2) == SQLITE_INTEGER) {
            const sqlite3_int64 number = sqlite3_column_int64(select.stmt, 2);
            // SQLite integers have 64 bits. A stored 2147483648 fails this test and its row is
            // skipped, where a bare cast would turn it into -2147483648.
            if (number >= std::numeric_limits<int32_t>::min() &&
                number <= std::numeric_limits<int32_t>::max()) {
                values_.emplace(std::move(key), static_cast<int32_t>(number));
                continue;
            }
        } else if (kind == kKindString) {
            values_.emplace(std::move(key), text(2));
            continue;
        }
        // Left in the file untouched (only changed keys are ever written), but not offered.
        Log::Warning("key-value store: skipping row of unknown kind for key " + key);
    }
    // The loop also ends on a read error; the rows gathered so far are dropped, so a damaged file
    // does not pass for one with fewer keys.
    if (rc != SQLITE_DONE) {
        values_.clear();
        error_ = DbError("cannot read");
        return false;
    }
    return true;
}

int32_t SqliteKeyValueStore::GetInt(std::string_view key, int32_t defaultValue) const {
    auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    // The kinds are not converted: after SetString("n", "5"), GetInt("n", 0) returns 0.
    const auto* number = std::get_if<int32_t>(&it->second);
    return number ? *number : defaultValue;
}

void SqliteKeyValueStore::SetInt(std::string_view key, int32_t value) {
    values_.insert_or_assign(std::string(key), StoreEntry(value));
    // One entry per key, so several changes between flushes cost one write, with the last value.
    pending_.insert_or_assign(std::string(key), StoreEntry(value));
}

std::string SqliteKeyValueStore::GetString(std::string_view key, std::string_view defaultValue) const {
    auto it = values_.find(key);
    if (it == values_.end()) return std::string(defaultValue);
    const auto* text = std::get_if<std::string>(&it->second);
    return text ? *text : std::string(defaultValue);
}

void SqliteKeyValueStore::SetString(std::string_view key, std::string_view value) {
    values_.insert_or_assign(std::string(key), StoreEntry(std::string(value)));
    pending_.insert_or_assign(std::string(key), StoreEntry(std::string(value)));
}

bool SqliteKeyValueStore::HasKey(std::string_view key) const {
    return values_.find(key) != values_.end();
}

void SqliteKeyValueStore::DeleteKey(std::string_view key) {
    auto it = values_.find(key);
    if (it == values_.end()) return;
    values_.erase(it);
    // Recorded even if the key was never flushed, which also replaces its pending write; a DELETE
    // that matches no row still succeeds.
    pending_.insert_or_assign(std::string(key), std::nullopt);
}

bool SqliteKeyValueStore::Flush() {
    if (!db_) {
        // error_ still says why the file could not be used.
        return false;
    }
    if (pending_.empty()) return true;
    // IMMEDIATE takes the write lock here, so waiting for another writer happens before the first
    // change and not halfway through.
    if (!Exec("BEGIN IMMEDIATE")) return false;
    if (!WritePending()) {
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        Log::Error("key-value store flush failed: " + error_);
        return false;
    }
    if (!Exec("COMMIT")) {
        // A failed commit can leave the transaction open, and the next BEGIN would then fail. The
        // rollback bypasses Exec so that error_ keeps the original cause; pending_ is kept for a
        // later Flush.
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        Log::Error("key-value store flush failed: " + error_);
        return false;
    }
    pending_.clear();
    error_.clear();
    return true;
}

bool SqliteKeyValueStore::WritePending() {
    Statement upsert;
    Statement remove;
    if (sqlite3_prepare_v2(db_,
                           "INSERT INTO prefs (key, kind, value) VALUES (?1, ?2, ?3)"
                           " ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value",
                           -1, &upsert.stmt, nullptr) != SQLITE_OK ||
        sqlite3_prepare_v2(db_, "DELETE FROM prefs WHERE key = ?1", -1, &remove.stmt, nullptr) != SQLITE_OK) {
        error_ = DbError("cannot write");
        return false;
    }
    for (const auto& [key, entry] : pending_) {
        sqlite3_stmt* stmt = entry ? upsert.stmt : remove.stmt;
        // Both statements are reused across keys, and SQLite refuses new bindings on one that has
        // been stepped but not reset.
        sqlite3_reset(stmt);
        // SQLITE_STATIC makes no copy: the bytes belong to pending_, which must not change until
        // the step is done.
        sqlite3_bind_text(stmt, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        if (entry) {
            if (const auto* number = std::get_if<int32_t>(&*entry)) {
                sqlite3_bind_text(stmt, 2, kKindInt, -1, SQLITE_STATIC);
                sqlite3_bind_int64(stmt, 3, *number);
            } else {
                const auto& text = std::get<std::string>(*entry);
                sqlite3_bind_text(stmt, 2, kKindString, -1, SQLITE_STATIC);
                sqlite3_bind_text(stmt, 3, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
            }
        }
        if (sqlite3_step(stmt) != SQLITE_DONE) {
            error_ = DbError("cannot write");
            return false;
        }
    }
    return true;
}

}  // namespace veredicto
