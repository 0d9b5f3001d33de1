#pragma once
// Name <-> value helpers for the game's enums.
//
// Stored records key maps by member name (a value without a member by its decimal number) and
// analytics sends member names, so every shared enum declares its table right beside it as a
// specialisation of EnumNames<E> (platform/services/EnumNames.h). This header adds what the game
// needs on top: values, key texts and checked conversions from numbers.

#include "platform/services/EnumNames.h"

#include <charconv>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

namespace veredicto {

template <NamedEnum E>
constexpr int32_t EnumValue(E v) {
    return static_cast<int32_t>(v);
}

template <NamedEnum E>
constexpr bool IsEnumMember(E v) {
    return EnumName(v).has_value();
}

// Only values that name a member.
template <NamedEnum E>
constexpr std::optional<E> EnumFromValue(int64_t v) {
    for (const auto& e : EnumNames<E>::entries)
        if (EnumValue(e.value) == v) return e.value;
    return std::nullopt;
}

// The member name, or the empty text for a value without one (log lines, analytics).
template <NamedEnum E>
constexpr std::string_view EnumNameOrEmpty(E v) {
    return EnumName(v).value_or(std::string_view{});
}

// The text a dictionary key takes in a stored record: the member name, else the decimal value.
template <NamedEnum E>
std::string EnumKeyText(E v) {
    if (auto name = EnumName(v)) return std::string(*name);
    return std::to_string(EnumValue(v));
}

// Reads a key written by EnumKeyText. A number outside the 32-bit range, or any other text, is
// refused rather than truncated.
template <NamedEnum E>
std::optional<E> EnumFromKeyText(std::string_view text) {
    if (auto byName = EnumFromName<E>(text)) return byName;
    if (text.empty()) return std::nullopt;
    int64_t v = 0;
    const char* last = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), last, v);
    if (ec != std::errc() || ptr != last) return std::nullopt;
    if (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max())
        return std::nullopt;
    return static_cast<E>(static_cast<int32_t>(v));
}

}  // namespace veredicto
