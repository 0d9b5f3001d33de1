#pragma once
// The key-value store on one SQLite file (prefs.sqlite3 in the data folder): one row per key
// with its kind ('int' or 'string') and value, readable with the sqlite3 shell.
//
// Changes live in memory until Flush, which writes them all in one transaction (WAL with
// synchronous=FULL: one fsync per flush), so a kill at any moment leaves exactly the last
// flushed state. A file that cannot be opened or read is never written to: the store then runs
// in memory, reports why in LastError and refuses to flush, so whatever the file held survives.

#include <filesystem>
#include <map>
#include <optional>
#include <string>

#include "platform/services/KeyValueStore.h"
#include "platform/services/StoreEntry.h"

struct sqlite3;

namespace veredicto {

class SqliteKeyValueStore final : public KeyValueStore {
  public:
    static constexpr const char* kFileName = "prefs.sqlite3";

    // Opens (or creates) the file and reads every row; see LastError for the outcome.
    explicit SqliteKeyValueStore(std::filesystem::path file);
    // Unflushed changes are dropped, as a crash would drop them.
    ~SqliteKeyValueStore() override;
    SqliteKeyValueStore(const SqliteKeyValueStore&) = delete;
    SqliteKeyValueStore& operator=(const SqliteKeyValueStore&) = delete;

    int32_t GetInt(std::string_view key, int32_t defaultValue = 0) const override;
    void SetInt(std::string_view key, int32_t value) override;
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const override;
    void SetString(std::string_view key, std::string_view value) override;
    bool HasKey(std::string_view key) const override;
    void DeleteKey(std::string_view key) override;
    bool Flush() override;
    std::string LastError() const override { return error_; }

    bool IsOpen() const { return db_ != nullptr; }
    size_t PendingCount() const { return pending_.size(); }

  private:
    bool Open();
    bool Exec(const char* sql);
    bool WritePending();
    std::string DbError(const char* what) const;

    std::filesystem::path file_;
    sqlite3* db_ = nullptr;
    std::map<std::string, StoreEntry, std::less<>> values_;
    // Keys changed since the last flush; an empty entry is a deletion.
    std::map<std::string, std::optional<StoreEntry>, std::less<>> pending_;
    std::string error_;
};

}  // namespace veredicto
