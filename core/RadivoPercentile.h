/*
 * Numbers the score bands and pairs each with its spelling in EnumNames, so a new band needs an
 * entry in both places. From 1 to 6 the percentage falls from 99 to 1, so a larger value is a
 * narrower band, the reverse of RadivoPorcentaje.
 */
#pragma once

#include <cstdint>

#include "core/EnumNames.h"

namespace veredicto {

// The percentile band of a guardian score.
enum class RadivoPercentile : int32_t {
    RadivoNone = 0,
    Radivo99Percent = 1,
    Radivo50Percent = 2,
    Radivo30Percent = 3,
    Radivo15Percent = 4,
    Radivo5Percent = 5,
    Radivo1Percent = 6,
};

template <>
struct EnumNames<RadivoPercentile> {
    static constexpr EnumEntry<RadivoPercentile> entries[] = {
        {RadivoPercentile::RadivoNone, "RadivoNone"},
        {RadivoPercentile::Radivo99Percent, "Radivo99Percent"},
        {RadivoPercentile::Radivo50Percent, "Radivo50Percent"},
        {RadivoPercentile::Radivo30Percent, "Radivo30Percent"},
        {RadivoPercentile::Radivo15Percent, "Radivo15Percent"},
        {RadivoPercentile::Radivo5Percent, "Radivo5Percent"},
        {RadivoPercentile::Radivo1Percent, "Radivo1Percent"},
    };
};

}  // namespace veredicto
