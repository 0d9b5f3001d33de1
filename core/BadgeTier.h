#pragma once

#include <cstdint>

#include "core/EnumNames.h"

namespace veredicto {

// The medal of a game and the badge of a calendar day.
enum class BadgeTier : int32_t {
    None = 0,
    Bronze = 1,
    Silver = 2,
    Gold = 3,
    Participation = 4,
};

template <>
struct EnumNames<BadgeTier> {
    static constexpr EnumEntry<BadgeTier> entries[] = {
        {BadgeTier::None, "None"},
        {BadgeTier::Bronze, "Bronze"},
        {BadgeTier::Silver, "Silver"},
        {BadgeTier::Gold, "Gold"},
        {BadgeTier::Participation, "Participation"},
    };
};

}  // namespace veredicto
