#pragma once
// Member names of an enumeration, for stored forms that key maps by name ("CulturaGeneral").
// An enumeration opts in with a specialisation next to its declaration:
//
//   template <> struct EnumNames<DeckTheme> {
//       static constexpr EnumEntry<DeckTheme> entries[] = {{DeckTheme::None, "None"}, ...};
//   };
//
// Values without an entry are written and read as decimal numbers.

#include <optional>
#include <string_view>

namespace veredicto {

template <class E>
struct EnumEntry {
    E value;
    std::string_view name;
};

template <class E>
struct EnumNames;  // no names unless specialised

template <class E>
concept NamedEnum = std::is_enum_v<E> && requires {
    EnumNames<E>::entries;
};

template <NamedEnum E>
constexpr std::optional<std::string_view> EnumName(E value) {
    for (const auto& entry : EnumNames<E>::entries)
        if (entry.value == value) return entry.name;
    return std::nullopt;
}

template <NamedEnum E>
constexpr std::optional<E> EnumFromName(std::string_view name) {
    for (const auto& entry : EnumNames<E>::entries)
        if (entry.name == name) return entry.value;
    return std::nullopt;
}

}  // namespace veredicto
