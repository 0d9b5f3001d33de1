#pragma once
// A fixed device clock (UTC) installed as the Clock service for its lifetime.

#include "platform/services/ManualClock.h"
#include "platform/services/Services.h"

namespace veredicto::test {

class DeviceClock {
  public:
    explicit DeviceClock(double utcSeconds) : scope_(&clock_) {
        clock_.Set(utcSeconds);
        clock_.SetTimeZone("UTC");
    }

    void Set(double utcSeconds) { clock_.Set(utcSeconds); }
    void Advance(double seconds) { clock_.Advance(seconds); }
    int64_t NowUnix() { return clock_.NowUnixSeconds(); }

  private:
    ManualClock clock_;
    ServiceScope<Clock> scope_;
};

}  // namespace veredicto::test
