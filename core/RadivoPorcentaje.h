/*
 * Numbers the rank bands, narrowest first, and pairs each with its name for EnumNames. Zero is
 * Top5, so a zero-initialised variable already reads as the top band; the states without a rank
 * are 5 and 6.
 */
#pragma once

#include <cstdint>

#include "core/EnumNames.h"

namespace veredicto {

// The rank band of a tournament or guardian position.
enum class RadivoPorcentaje : int32_t {
    Top5 = 0,
    Top15 = 1,
    Top30 = 2,
    Top50 = 3,
    Bellow50 = 4,
    NotEnoughInfo = 5,
    NoParticipation = 6,
};

template <>
struct EnumNames<RadivoPorcentaje> {
    static constexpr EnumEntry<RadivoPorcentaje> entries[] = {
        {RadivoPorcentaje::Top5, "Top5"},
        {RadivoPorcentaje::Top15, "Top15"},
        {RadivoPorcentaje::Top30, "Top30"},
        {RadivoPorcentaje::Top50, "Top50"},
        {RadivoPorcentaje::Bellow50, "Bellow50"},
        {RadivoPorcentaje::NotEnoughInfo, "NotEnoughInfo"},
        {RadivoPorcentaje::NoParticipation, "NoParticipation"},
    };
};

}  // namespace veredicto
