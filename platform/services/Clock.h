#pragma once
// The device clock: UTC now as Unix seconds with sub-second precision, and local dates in a time
// zone. The zone is the system's unless one is set ("America/Mexico_City", "UTC", "<-06>6"), which
// tests do to pin local dates. Main thread only.

#include <cstdint>
#include <string>

#include "platform/services/LocalDateTime.h"

namespace veredicto {

class Clock {
  public:
    virtual ~Clock() = default;

    // Unix seconds, UTC, with the fraction.
    virtual double NowSeconds() = 0;
    // Whole Unix seconds, the fraction dropped toward zero.
    int64_t NowUnixSeconds();

    LocalDateTime LocalNow() { return ToLocal(NowUnixSeconds()); }
    LocalDateTime ToLocal(int64_t unixSeconds) const;
    // The Unix seconds of a local wall-clock time (mktime's reading of skipped or repeated times).
    int64_t FromLocal(int32_t year, int32_t month, int32_t day, int32_t hour = 0, int32_t minute = 0,
                      int32_t second = 0) const;

    // Empty: the system's zone.
    void SetTimeZone(std::string zone) { zone_ = std::move(zone); }
    const std::string& TimeZone() const { return zone_; }

    // Days from 1970-01-01 to a calendar date (proleptic Gregorian), for whole-day counters.
    static int64_t DaysFromCivil(int32_t year, int32_t month, int32_t day);

  private:
    std::string zone_;
};

}  // namespace veredicto
