/*
 * Gives each place that offers a rewarded video a fixed 32-bit value and a matching text name.
 */
#pragma once

#include <cstdint>

#include "core/EnumNames.h"

namespace veredicto {

// Where a rewarded video is offered.
enum class AdSpace : int32_t {
    None = 0,
    InGame = 1,
    GameOver = 2,
    NoLivesMainMenu = 3,
    NoLivesStore = 4,
};

// The table is written by hand, so a new enumerator needs its own entry here.
template <>
struct EnumNames<AdSpace> {
    static constexpr EnumEntry<AdSpace> entries[] = {
        {AdSpace::None, "None"},
        {AdSpace::InGame, "InGame"},
        {AdSpace::GameOver, "GameOver"},
        {AdSpace::NoLivesMainMenu, "NoLivesMainMenu"},
        {AdSpace::NoLivesStore, "NoLivesStore"},
    };
};

}  // namespace veredicto
