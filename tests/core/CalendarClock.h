#pragma once
// Fixes the device clock (and its time zone) for one test, and restores the language after it.
// Only for test files that do not see the engine's frame clock, whose class shares the name.

#include "core/CivilDateTime.h"
#include "core/LangDataManager.h"
#include "platform/services/Clock.h"
#include "platform/services/Services.h"

namespace veredicto::test {

class CalendarClock {
  public:
    // Six hours behind UTC all year, so a local day starts at 06:00 UTC.
    static constexpr int kUtcOffsetHours = -6;

    CalendarClock() : oldClock_(Services::TryGet<Clock>()), oldLang_(LangDataManager::CurLang) {
        clock_.SetTimeZone("<-06>6");
        Services::Set<Clock>(&clock_);
    }
    ~CalendarClock() {
        Services::Set<Clock>(oldClock_);
        LangDataManager::CurLang = oldLang_;
    }
    CalendarClock(const CalendarClock&) = delete;
    CalendarClock& operator=(const CalendarClock&) = delete;

    void SetUtc(double secs) { clock_.now = secs; }
    // A local reading of the device clock.
    void SetLocal(CivilDate date, int hour = 12, int minute = 0, int second = 0) {
        clock_.now = static_cast<double>(CivilDateTime(date, hour, minute, second).SecondsSinceEpoch() -
                                         kUtcOffsetHours * 3600);
    }
    void SetLang(Language lang) { LangDataManager::CurLang = lang; }

  private:
    struct FixedDeviceClock final : Clock {
        double now = 0;
        double NowSeconds() override { return now; }
    };
    FixedDeviceClock clock_;
    Clock* oldClock_;
    Language oldLang_;
};

}  // namespace veredicto::test
