#pragma once
// The key-value store held in memory, for tests: it keeps what was last flushed apart from the
// live values, so a test can restart from the flushed state or make flushes fail.

#include <map>
#include <string>

#include "platform/services/KeyValueStore.h"
#include "platform/services/StoreEntry.h"

namespace veredicto {

class MemoryKeyValueStore final : public KeyValueStore {
  public:
    int32_t GetInt(std::string_view key, int32_t defaultValue = 0) const override;
    void SetInt(std::string_view key, int32_t value) override;
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const override;
    void SetString(std::string_view key, std::string_view value) override;
    bool HasKey(std::string_view key) const override;
    void DeleteKey(std::string_view key) override;
    bool Flush() override;
    std::string LastError() const override { return error_; }

    int FlushCount() const { return flushCount_; }
    // While set, Flush fails and keeps the changes pending, as a full disk would.
    void SetFlushFails(bool fails) { flushFails_ = fails; }
    // Drops unflushed changes: what a restart after a crash would find.
    void Restart() { values_ = flushed_; }
    bool IsDirty() const { return values_ != flushed_; }

  private:
    std::map<std::string, StoreEntry, std::less<>> values_;
    std::map<std::string, StoreEntry, std::less<>> flushed_;
    int flushCount_ = 0;
    bool flushFails_ = false;
    std::string error_;
};

}  // namespace veredicto
