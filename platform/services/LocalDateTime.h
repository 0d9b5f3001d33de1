#pragma once
// A moment as the player's wall clock shows it.

#include <cstdint>

namespace veredicto {

struct LocalDateTime {
    int32_t year = 1970;
    int32_t month = 1;      // 1-12
    int32_t day = 1;        // 1-31
    int32_t hour = 0;       // 0-23
    int32_t minute = 0;     // 0-59
    int32_t second = 0;     // 0-60
    int32_t dayOfYear = 1;  // 1-366
    int32_t dayOfWeek = 4;  // 0 Sunday - 6 Saturday
    int32_t utcOffsetSeconds = 0;

    bool operator==(const LocalDateTime&) const = default;
};

}  // namespace veredicto
