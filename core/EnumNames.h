#pragma once
// Name <-> value tables for the game's enums.
//
// Stored records write dictionary keys by member name (a value without a member by its decimal
// number) and analytics sends member names, so every shared enum carries one table, declared right
// beside it as a specialisation of EnumNames<E>.

#include <array>
#include <charconv>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

namespace veredicto {

template <class E>
struct EnumEntry {
    E value;
    std::string_view name;
};

// Specialised next to each enum with `static constexpr std::array<EnumEntry<E>, N> entries`.
template <class E>
struct EnumNames;

template <class E>
constexpr int32_t EnumValue(E v) {
    return static_cast<int32_t>(v);
}

// The member's name, or the empty text for a value that names no member.
template <class E>
constexpr std::string_view EnumName(E v) {
    for (const auto& e : EnumNames<E>::entries)
        if (e.value == v) return e.name;
    return {};
}

template <class E>
constexpr bool IsEnumMember(E v) {
    return !EnumName(v).empty();
}

// Exact, case-sensitive match of a member name.
template <class E>
constexpr std::optional<E> EnumFromName(std::string_view name) {
    for (const auto& e : EnumNames<E>::entries)
        if (e.name == name) return e.value;
    return std::nullopt;
}

// Only values that name a member.
template <class E>
constexpr std::optional<E> EnumFromValue(int64_t v) {
    for (const auto& e : EnumNames<E>::entries)
        if (EnumValue(e.value) == v) return e.value;
    return std::nullopt;
}

// The text a dictionary key takes in the stored record: the member name, else the decimal value.
template <class E>
std::string EnumKeyText(E v) {
    std::string_view name = EnumName(v);
    if (!name.empty()) return std::string(name);
    return std::to_string(EnumValue(v));
}

// Reads a key written by EnumKeyText (or by hand as a decimal number). A number outside the 32-bit
// range, or any other text, is refused rather than truncated.
template <class E>
std::optional<E> EnumFromKeyText(std::string_view text) {
    if (auto byName = EnumFromName<E>(text)) return byName;
    if (text.empty()) return std::nullopt;
    int64_t v = 0;
    const char* first = text.data();
    const char* last = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(first, last, v);
    if (ec != std::errc() || ptr != last) return std::nullopt;
    if (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max())
        return std::nullopt;
    return static_cast<E>(static_cast<int32_t>(v));
}

}  // namespace veredicto
