#pragma once
// Fixes TimeStepManager's clock and the process time zone for one test.

#include <stdlib.h>
#include <time.h>

#include <string>

#include "core/CivilDateTime.h"
#include "core/LangDataManager.h"
#include "core/TimeStepManager.h"

namespace veredicto::test {

class CalendarClock {
  public:
    // Six hours behind UTC all year, so a local day starts at 06:00 UTC.
    static constexpr int kUtcOffsetHours = -6;

    CalendarClock() {
        const char* tz = getenv("TZ");
        hadTz_ = tz != nullptr;
        if (hadTz_) oldTz_ = tz;
        setenv("TZ", "VRD6", 1);
        tzset();
        TimeStepManager::nowOverrideForTests = [this] { return now_; };
        oldLang_ = LangDataManager::CurLang;
    }
    ~CalendarClock() {
        TimeStepManager::nowOverrideForTests = nullptr;
        if (hadTz_)
            setenv("TZ", oldTz_.c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
        LangDataManager::CurLang = oldLang_;
    }

    void SetUtc(double secs) { now_ = secs; }
    // A local reading of the device clock.
    void SetLocal(CivilDate date, int hour = 12, int minute = 0, int second = 0) {
        now_ = static_cast<double>(CivilDateTime(date, hour, minute, second).SecondsSinceEpoch() -
                                   kUtcOffsetHours * 3600);
    }
    void SetLang(Language lang) { LangDataManager::CurLang = lang; }

  private:
    double now_ = 0;
    bool hadTz_ = false;
    std::string oldTz_;
    Language oldLang_ = Language::ES;
};

}  // namespace veredicto::test
