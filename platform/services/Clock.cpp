/*
 * Turns Unix seconds into wall-clock fields and back through the C library, with the zone chosen
 * anew for each conversion. Both conversions hold a ZoneScope around the library call that reads
 * TZ, so the process-wide switch is brief and serialized. The day count is plain arithmetic and
 * touches neither zone nor lock.
 */
#include "platform/services/Clock.h"

#include <time.h>

#include <cmath>
#include <cstdlib>
#include <mutex>
#include <optional>

namespace veredicto {
namespace {

// localtime_r and mktime read the zone from TZ, which is process-wide: switch it for the call
// and put it back, one caller at a time.
class ZoneScope {
  public:
    explicit ZoneScope(const std::string& zone) : lock_(Mutex()) {
        if (zone.empty()) {
            // localtime_r need not look at TZ by itself, so even the system's zone is refreshed
            // explicitly.
            tzset();
            return;
        }
        // Copied, because the setenv below may invalidate the pointer getenv returned.
        if (const char* old = std::getenv("TZ")) saved_ = old;
        setenv("TZ", zone.c_str(), 1);
        tzset();
        switched_ = true;
    }
    // The body runs before lock_ is destroyed, so TZ is back before the next caller gets in.
    ~ZoneScope() {
        if (!switched_) return;
        if (saved_)
            setenv("TZ", saved_->c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }

  private:
    static std::mutex& Mutex() {
        static std::mutex mutex;
        return mutex;
    }
    std::lock_guard<std::mutex> lock_;
    std::optional<std::string> saved_;
    bool switched_ = false;
};

}  // namespace

int64_t Clock::NowUnixSeconds() {
    return static_cast<int64_t>(std::trunc(NowSeconds()));
}

LocalDateTime Clock::ToLocal(int64_t unixSeconds) const {
    const time_t stamp = static_cast<time_t>(unixSeconds);
    struct tm parts {};
    {
        ZoneScope scope(zone_);
        localtime_r(&stamp, &parts);
    }
    LocalDateTime local;
    local.year = parts.tm_year + 1900;
    local.month = parts.tm_mon + 1;
    local.day = parts.tm_mday;
    local.hour = parts.tm_hour;
    local.minute = parts.tm_min;
    local.second = parts.tm_sec;
    local.dayOfYear = parts.tm_yday + 1;
    local.dayOfWeek = parts.tm_wday;
    local.utcOffsetSeconds = static_cast<int32_t>(parts.tm_gmtoff);
    return local;
}

int64_t Clock::FromLocal(int32_t year, int32_t month, int32_t day, int32_t hour, int32_t minute,
                         int32_t second) const {
    struct tm parts {};
    parts.tm_year = year - 1900;
    parts.tm_mon = month - 1;
    parts.tm_mday = day;
    parts.tm_hour = hour;
    parts.tm_min = minute;
    parts.tm_sec = second;
    // Negative lets mktime work out from the zone whether summer time applies.
    parts.tm_isdst = -1;
    ZoneScope scope(zone_);
    return static_cast<int64_t>(mktime(&parts));
}

int64_t Clock::DaysFromCivil(int32_t year, int32_t month, int32_t day) {
    // Howard Hinnant's days_from_civil.
    const int64_t y = static_cast<int64_t>(year) - (month <= 2 ? 1 : 0);
    // Rounds down for negative years too: y = -1 gives era -1 and yoe 399.
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const int64_t yoe = y - era * 400;
    // Counts months from March (March 0, February 11), which puts the leap day at the year's end.
    const int64_t mp = (month + 9) % 12;
    const int64_t doy = (153 * mp + 2) / 5 + day - 1;
    const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // 1970-01-01 gives era 4, yoe 369, doy 306 and doe 135080, so 584388 + 135080 - 719468 = 0.
    return era * 146097 + doe - 719468;
}

}  // namespace veredicto
