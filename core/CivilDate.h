#pragma once

#include <cstdint>

namespace veredicto {

// A calendar date with no time zone: the compiled-in campaign windows and the device's local date.
struct CivilDate {
    int32_t Year = 1970;
    int32_t Month = 1;
    int32_t Day = 1;

    constexpr CivilDate() = default;
    constexpr CivilDate(int32_t year, int32_t month, int32_t day) : Year(year), Month(month), Day(day) {}

    // Days since 1970-01-01 in the proleptic Gregorian calendar (negative before it).
    constexpr int64_t DaysSinceEpoch() const {
        const int64_t y = static_cast<int64_t>(Year) - (Month <= 2 ? 1 : 0);
        const int64_t era = (y >= 0 ? y : y - 399) / 400;
        const int64_t yoe = y - era * 400;
        const int64_t mp = (Month + 9) % 12;  // March = 0
        const int64_t doy = (153 * mp + 2) / 5 + Day - 1;
        const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
        return era * 146097 + doe - 719468;
    }

    static constexpr CivilDate FromDaysSinceEpoch(int64_t days) {
        const int64_t z = days + 719468;
        const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
        const int64_t doe = z - era * 146097;
        const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
        const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
        const int64_t mp = (5 * doy + 2) / 153;
        const int64_t d = doy - (153 * mp + 2) / 5 + 1;
        const int64_t m = mp < 10 ? mp + 3 : mp - 9;
        const int64_t y = yoe + era * 400 + (m <= 2 ? 1 : 0);
        return CivilDate(static_cast<int32_t>(y), static_cast<int32_t>(m), static_cast<int32_t>(d));
    }

    // Whole days from `from` to this date.
    constexpr int64_t DaysSince(const CivilDate& from) const {
        return DaysSinceEpoch() - from.DaysSinceEpoch();
    }

    constexpr int32_t DayOfYear() const { return static_cast<int32_t>(DaysSince(CivilDate(Year, 1, 1)) + 1); }

    friend constexpr bool operator==(const CivilDate&, const CivilDate&) = default;
};

}  // namespace veredicto
