/*
 * Turns JSON request fields into checked C++ values and tests text held as UTF-8 bytes. The
 * required readers call their optional counterparts, which check type and upper bounds, and then
 * refuse an absent value. A failed field check throws ApiError::InvalidInput, while the text tests
 * return true or false and leave the reaction to the caller. No state is kept between calls.
 */
#include "server/Input.h"

#include "server/ApiError.h"

namespace veredicto::server {

// With the default minUnits of 1 an empty string is refused as too short, whereas OptionalString
// lets it through. Passing 0 accepts it but still refuses a missing or null field.
std::string Input::String(const Json& body, const char* field, size_t maxUnits, size_t minUnits) {
    auto value = OptionalString(body, field, maxUnits);
    if (!value) throw ApiError::InvalidInput(field, std::string(field) + " is required");
    if (Utf16Units(*value) < minUnits)
        throw ApiError::InvalidInput(field, std::string(field) + " is too short");
    return *value;
}

std::optional<std::string> Input::OptionalString(const Json& body, const char* field, size_t maxUnits) {
    // An explicit null counts as absent. The contains test must come first, because operator[] on
    // a const Json with a missing key is undefined behaviour; a body that is not an object
    // contains no fields.
    if (!body.contains(field) || body[field].is_null()) return std::nullopt;
    if (!body[field].is_string())
        throw ApiError::InvalidInput(field, std::string(field) + " must be a string");
    std::string value = body[field].get<std::string>();
    if (Utf16Units(value) > maxUnits)
        throw ApiError::InvalidInput(field, std::string(field) + " is too long");
    return value;
}

int64_t Input::Integer(const Json& body, const char* field, int64_t min, int64_t max) {
    auto value = OptionalInteger(body, field, min, max);
    if (!value) throw ApiError::InvalidInput(field, std::string(field) + " is required");
    return *value;
}

std::optional<int64_t> Input::OptionalInteger(const Json& body, const char* field, int64_t min, int64_t max) {
    if (!body.contains(field) || body[field].is_null()) return std::nullopt;
    const Json& v = body[field];
    // Booleans and fractions are refused rather than read as numbers.
    if (!v.is_number_integer())
        throw ApiError::InvalidInput(field, std::string(field) + " must be an integer");
    // Has to precede the signed read: 18446744073709551615 would otherwise turn into -1 and could
    // pass a range that includes it.
    if (v.is_number_unsigned() && v.get<uint64_t>() > static_cast<uint64_t>(INT64_MAX))
        throw ApiError::InvalidInput(field, std::string(field) + " is out of range");
    const int64_t n = v.get<int64_t>();
    if (n < min || n > max) throw ApiError::InvalidInput(field, std::string(field) + " is out of range");
    return n;
}

bool Input::Boolean(const Json& body, const char* field, bool fallback) {
    if (!body.contains(field) || body[field].is_null()) return fallback;
    if (!body[field].is_boolean())
        throw ApiError::InvalidInput(field, std::string(field) + " must be a boolean");
    return body[field].get<bool>();
}

size_t Input::Utf16Units(std::string_view text) {
    size_t units = 0;
    for (unsigned char c : text) {
        if ((c & 0xC0) == 0x80) continue;  // continuation byte
        // The lead byte decides: C3 A9 (U+00E9) adds 1, F0 9F 98 80 (U+1F600) adds 2.
        units += (c >= 0xF0) ? 2 : 1;      // four-byte sequences are surrogate pairs
    }
    return units;
}

bool Input::HasControlCharacters(std::string_view text) {
    for (size_t i = 0; i < text.size(); ++i) {
        // Plain char may be signed, which would make bytes from 0x80 up negative and so less than
        // 0x20; the cast keeps accented letters from counting as controls.
        const auto c = static_cast<unsigned char>(text[i]);
        if (c < 0x20 || c == 0x7F) return true;
        // U+0080-U+009F are C2 80 - C2 9F.
        if (c == 0xC2 && i + 1 < text.size() && static_cast<unsigned char>(text[i + 1]) <= 0x9F) return true;
    }
    return false;
}

bool Input::HasBidiControls(std::string_view text) {
    // The characters sought take three bytes each. Adding 2 to i, rather than subtracting it from
    // size(), avoids unsigned wrap-around on text shorter than that.
    for (size_t i = 0; i + 2 < text.size(); ++i) {
        if (static_cast<unsigned char>(text[i]) != 0xE2) continue;
        const auto b1 = static_cast<unsigned char>(text[i + 1]);
        const auto b2 = static_cast<unsigned char>(text[i + 2]);
        if (b1 == 0x80 && b2 >= 0xAA && b2 <= 0xAE) return true;  // U+202A-U+202E
        if (b1 == 0x81 && b2 >= 0xA6 && b2 <= 0xA9) return true;  // U+2066-U+2069
    }
    return false;
}

bool Input::IsEmailAddress(std::string_view text) {
    if (text.size() > 254 || HasControlCharacters(text)) return false;
    const auto at = text.find('@');
    if (at == std::string_view::npos || at == 0 || at > 64 ||
        text.find('@', at + 1) != std::string_view::npos)
        return false;
    const std::string_view local = text.substr(0, at);
    const std::string_view domain = text.substr(at + 1);
    for (char c : local)
        if (c == ' ' || c == '"' || c == '(' || c == ')' || c == ',' || c == ':' || c == ';' || c == '<' ||
            c == '>' || c == '[' || c == ']' || c == '\\')
            return false;
    if (local.front() == '.' || local.back() == '.' || local.find("..") != std::string_view::npos)
        return false;
    const auto dot = domain.rfind('.');
    // At least one character must follow the last dot: "a.b" has dot 1 and size 3 and passes,
    // while "a." has size 2, which 1 + 2 exceeds.
    if (dot == std::string_view::npos || dot == 0 || dot + 2 > domain.size()) return false;
    for (char c : domain) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                        c == '-' || c == '.' || static_cast<unsigned char>(c) >= 0x80;
        if (!ok) return false;
    }
    return domain.find("..") == std::string_view::npos;
}

bool Input::IsName(std::string_view text) {
    if (text.empty() || text.size() > 64) return false;
    for (char c : text)
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_'))
            return false;
    return true;
}

std::string Input::Trim(std::string_view text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    // Without this return, text made only of blanks would reach substr with npos, which throws
    // std::out_of_range.
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(" \t\r\n");
    return std::string(text.substr(first, last - first + 1));
}

}  // namespace veredicto::server
