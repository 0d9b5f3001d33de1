/*
 * Carries six score bounds as a plain value that can be built at compile time and compared field
 * by field. The constructor takes them from 99 down to 1; all are the same integer type, so
 * swapped arguments still compile, and nothing here checks their order. A default object holds
 * zeros.
 */
#pragma once

#include <cstdint>

namespace veredicto {

// Guardian scores (right answers in one guardian game) that bound a theme's percentile bands.
struct RadivoThemePercentileValues {
    int32_t Radivo_99_Percentile = 0;
    int32_t Radivo_50_Percentile = 0;
    int32_t Radivo_30_Percentile = 0;
    int32_t Radivo_15_Percentile = 0;
    int32_t Radivo_5_Percentile = 0;
    int32_t Radivo_1_Percentile = 0;

    constexpr RadivoThemePercentileValues() = default;
    constexpr RadivoThemePercentileValues(int32_t p99, int32_t p50, int32_t p30, int32_t p15, int32_t p5,
                                          int32_t p1)
        : Radivo_99_Percentile(p99),
          Radivo_50_Percentile(p50),
          Radivo_30_Percentile(p30),
          Radivo_15_Percentile(p15),
          Radivo_5_Percentile(p5),
          Radivo_1_Percentile(p1) {}

    friend constexpr bool operator==(const RadivoThemePercentileValues&,
                                     const RadivoThemePercentileValues&) = default;
};

}  // namespace veredicto
