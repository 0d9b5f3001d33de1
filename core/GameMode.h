/*
 * Numbers the kinds of game and pairs each number with its member name for records and analytics.
 */
#pragma once

#include <cstdint>

#include "core/EnumNames.h"

namespace veredicto {

// The kind of game being played.
enum class GameMode : int32_t {
    None = 0,
    DiezDeDiez = 1,
    // GlobalVars::SecsToClockFormat puts "0:" before bare seconds in this mode alone.
    Timeout = 2,
    Arcade = 3,
    Tournament = 4,
    Reta = 5,
    News = 6,
};

template <>
struct EnumNames<GameMode> {
    static constexpr EnumEntry<GameMode> entries[] = {
        {GameMode::None, "None"},     {GameMode::DiezDeDiez, "DiezDeDiez"}, {GameMode::Timeout, "Timeout"},
        {GameMode::Arcade, "Arcade"}, {GameMode::Tournament, "Tournament"}, {GameMode::Reta, "Reta"},
        {GameMode::News, "News"},
    };
};

}  // namespace veredicto
