/*
 * Holds integers and strings in one live map and copies that map whole on a successful flush, so a
 * restart can go back to the copy.
 */
#include "platform/services/MemoryKeyValueStore.h"

namespace veredicto {

int32_t MemoryKeyValueStore::GetInt(std::string_view key, int32_t defaultValue) const {
    auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    // A key that holds a string gives the default here, though HasKey still answers true for it.
    const auto* number = std::get_if<int32_t>(&it->second);
    return number ? *number : defaultValue;
}

void MemoryKeyValueStore::SetInt(std::string_view key, int32_t value) {
    // Replaces an entry of either type, so the last write decides the key's type.
    values_.insert_or_assign(std::string(key), StoreEntry(value));
}

std::string MemoryKeyValueStore::GetString(std::string_view key, std::string_view defaultValue) const {
    auto it = values_.find(key);
    if (it == values_.end()) return std::string(defaultValue);
    const auto* text = std::get_if<std::string>(&it->second);
    return text ? *text : std::string(defaultValue);
}

void MemoryKeyValueStore::SetString(std::string_view key, std::string_view value) {
    values_.insert_or_assign(std::string(key), StoreEntry(std::string(value)));
}

bool MemoryKeyValueStore::HasKey(std::string_view key) const {
    return values_.find(key) != values_.end();
}

void MemoryKeyValueStore::DeleteKey(std::string_view key) {
    auto it = values_.find(key);
    if (it != values_.end()) values_.erase(it);
}

bool MemoryKeyValueStore::Flush() {
    // Counted before the refusal, so failed flushes are included; a failed one leaves flushed_ as
    // it was.
    ++flushCount_;
    if (flushFails_) {
        error_ = "flush refused by the test";
        return false;
    }
    flushed_ = values_;
    error_.clear();
    return true;
}

}  // namespace veredicto
