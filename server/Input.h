#pragma once
// Strict readers for request fields: the wrong kind, a missing required field or a value out
// of bounds becomes an "Invalid input parameters" refusal naming the field.

#include <nlohmann/json.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace veredicto::server {

class Input {
  public:
    using Json = nlohmann::ordered_json;

    static std::string String(const Json& body, const char* field, size_t maxUnits, size_t minUnits = 1);
    static std::optional<std::string> OptionalString(const Json& body, const char* field, size_t maxUnits);
    static int64_t Integer(const Json& body, const char* field, int64_t min, int64_t max);
    static std::optional<int64_t> OptionalInteger(const Json& body, const char* field, int64_t min,
                                                  int64_t max);
    static bool Boolean(const Json& body, const char* field, bool fallback);

    // Length as the game counts it: UTF-16 code units.
    static size_t Utf16Units(std::string_view text);
    // C0 and C1 controls and DEL (UTF-8 text).
    static bool HasControlCharacters(std::string_view text);
    // The bidirectional embeddings, overrides and isolates (U+202A-U+202E, U+2066-U+2069), which
    // make one name display as another.
    static bool HasBidiControls(std::string_view text);
    static bool IsEmailAddress(std::string_view text);
    // Statistic and title-data names: letters, digits and '_', 1 to 64 of them.
    static bool IsName(std::string_view text);
    static std::string Trim(std::string_view text);
};

}  // namespace veredicto::server
