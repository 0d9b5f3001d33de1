#pragma once

#include <cstdint>

#include "core/CivilDate.h"

namespace veredicto {

// A calendar date and time of day with no time zone attached; the caller knows whether it is a UTC
// or a local reading.
struct CivilDateTime {
    CivilDate Date;
    int32_t Hour = 0;
    int32_t Minute = 0;
    int32_t Second = 0;
    int32_t Millisecond = 0;

    constexpr CivilDateTime() = default;
    constexpr explicit CivilDateTime(CivilDate date, int32_t hour = 0, int32_t minute = 0, int32_t second = 0,
                                     int32_t millisecond = 0)
        : Date(date), Hour(hour), Minute(minute), Second(second), Millisecond(millisecond) {}

    // Seconds from 1970-01-01 00:00 of the same reading, fraction dropped.
    constexpr int64_t SecondsSinceEpoch() const {
        return Date.DaysSinceEpoch() * 86400 + Hour * 3600 + Minute * 60 + Second;
    }

    static constexpr CivilDateTime FromMillisecondsSinceEpoch(int64_t ms) {
        int64_t days = ms / 86400000;
        int64_t rest = ms % 86400000;
        if (rest < 0) {
            rest += 86400000;
            --days;
        }
        return CivilDateTime(CivilDate::FromDaysSinceEpoch(days), static_cast<int32_t>(rest / 3600000),
                             static_cast<int32_t>(rest / 60000 % 60), static_cast<int32_t>(rest / 1000 % 60),
                             static_cast<int32_t>(rest % 1000));
    }

    friend constexpr bool operator==(const CivilDateTime&, const CivilDateTime&) = default;
};

}  // namespace veredicto
