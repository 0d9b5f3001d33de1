#pragma once
// The player's key-value store of integers and texts. Changes are kept in memory and become
// durable together at Flush. A key holds one kind at a time: reading it as the other kind gives
// the default, as a key that is not there would. Main thread only.

#include <cstdint>
#include <string>
#include <string_view>

namespace veredicto {

class KeyValueStore {
  public:
    virtual ~KeyValueStore() = default;

    virtual int32_t GetInt(std::string_view key, int32_t defaultValue = 0) const = 0;
    virtual void SetInt(std::string_view key, int32_t value) = 0;
    virtual std::string GetString(std::string_view key, std::string_view defaultValue = {}) const = 0;
    virtual void SetString(std::string_view key, std::string_view value) = 0;
    virtual bool HasKey(std::string_view key) const = 0;
    virtual void DeleteKey(std::string_view key) = 0;

    // Makes every change since the last flush durable at once. On failure nothing of this
    // flush is written, the changes stay pending for the next one and LastError says why.
    virtual bool Flush() = 0;

    // Empty while the store is healthy; else why it could not be opened or flushed.
    virtual std::string LastError() const = 0;
};

}  // namespace veredicto
