/*
 * Reads single fields from a parsed JSON object without throwing when a key is missing or of
 * another kind. ParseObject comes first and yields the object that the three field readers take.
 */
#pragma once
// Lenient, kind-checked field reads shared by the news service's record readers.

#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace veredicto::azure_json {

using Json = nlohmann::json;

inline std::string TextOf(const Json& object, const char* key) {
    const auto it = object.find(key);
    return it != object.end() && it->is_string() ? it->get<std::string>() : std::string();
}

inline bool BoolOf(const Json& object, const char* key) {
    const auto it = object.find(key);
    return it != object.end() && it->is_boolean() && it->get<bool>();
}

inline int32_t IntOf(const Json& object, const char* key) {
    const auto it = object.find(key);
    if (it == object.end() || !it->is_number_integer()) return 0;
    const int64_t value = it->get<int64_t>();
    // Large unsigned values are refused before the range check, since reading them as int64_t can
    // wrap: 2^64 - 1 would become -1 and pass.
    if (it->is_number_unsigned() && it->get<uint64_t>() > uint64_t(std::numeric_limits<int32_t>::max())) return 0;
    if (value < std::numeric_limits<int32_t>::min() || value > std::numeric_limits<int32_t>::max()) return 0;
    return static_cast<int32_t>(value);
}

inline std::optional<Json> ParseObject(std::string_view text) {
    if (text.empty()) return std::nullopt;
    // With exceptions switched off, bad text gives a discarded value.
    Json json = Json::parse(text.begin(), text.end(), nullptr, false);
    if (json.is_discarded() || !json.is_object()) return std::nullopt;
    return json;
}

}  // namespace veredicto::azure_json
