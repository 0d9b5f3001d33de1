/*
 * Gives a scale of levels from 0 to 10 and pairs each level with its name as text, through a
 * specialization of EnumNames that generic enum code can use.
 */
#pragma once

#include <cstdint>

#include "core/EnumNames.h"

namespace veredicto {

// A theme's knowledge level; level 10 opens guardian mode.
enum class KnowledgeTier : int32_t {
    Nivel_00 = 0,
    Nivel_01 = 1,
    Nivel_02 = 2,
    Nivel_03 = 3,
    Nivel_04 = 4,
    Nivel_05 = 5,
    Nivel_06 = 6,
    Nivel_07 = 7,
    Nivel_08 = 8,
    Nivel_09 = 9,
    Nivel_10 = 10,
};

template <>
struct EnumNames<KnowledgeTier> {
    // Written by hand: a level added to the enum needs its own pair here too, since nothing in
    // this header ties the two lists together.
    static constexpr EnumEntry<KnowledgeTier> entries[] = {
        {KnowledgeTier::Nivel_00, "Nivel_00"}, {KnowledgeTier::Nivel_01, "Nivel_01"},
        {KnowledgeTier::Nivel_02, "Nivel_02"}, {KnowledgeTier::Nivel_03, "Nivel_03"},
        {KnowledgeTier::Nivel_04, "Nivel_04"}, {KnowledgeTier::Nivel_05, "Nivel_05"},
        {KnowledgeTier::Nivel_06, "Nivel_06"}, {KnowledgeTier::Nivel_07, "Nivel_07"},
        {KnowledgeTier::Nivel_08, "Nivel_08"}, {KnowledgeTier::Nivel_09, "Nivel_09"},
        {KnowledgeTier::Nivel_10, "Nivel_10"},
    };
};

}  // namespace veredicto
