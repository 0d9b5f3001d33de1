#pragma once

#include <cstdint>

#include "core/EnumNames.h"

namespace veredicto {

// The game's language; as a look-up argument None means the current language.
enum class Language : int32_t {
    None = 0,
    ES = 1,
    EN = 2,
};

template <>
struct EnumNames<Language> {
    static constexpr EnumEntry<Language> entries[] = {
        {Language::None, "None"},
        {Language::ES, "ES"},
        {Language::EN, "EN"},
    };
};

}  // namespace veredicto
