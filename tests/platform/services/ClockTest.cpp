#include "platform/services/Clock.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

#include "platform/services/ManualClock.h"
#include "platform/services/SystemClock.h"

namespace veredicto {
namespace {

TEST(Clock, LocalDatesFollowTheTimeZoneSet) {
    struct Case {
        const char* zone;
        int64_t stamp;
        LocalDateTime local;
    } cases[] = {
        {"UTC", 0, {1970, 1, 1, 0, 0, 0, 1, 4, 0}},
        {"America/Mexico_City", 1704088799, {2023, 12, 31, 23, 59, 59, 365, 0, -21600}},
        {"America/Mexico_City", 1704088800, {2024, 1, 1, 0, 0, 0, 1, 1, -21600}},
        {"Europe/Madrid", 1719792000, {2024, 7, 1, 2, 0, 0, 183, 1, 7200}},
        {"<-06>6", 1709251200, {2024, 2, 29, 18, 0, 0, 60, 4, -21600}},
        {"UTC", -1, {1969, 12, 31, 23, 59, 59, 365, 3, 0}},
    };
    for (const auto& c : cases) {
        ManualClock clock(static_cast<double>(c.stamp));
        clock.SetTimeZone(c.zone);
        EXPECT_EQ(clock.LocalNow(), c.local) << c.zone << " " << c.stamp;
        EXPECT_EQ(clock.FromLocal(c.local.year, c.local.month, c.local.day, c.local.hour, c.local.minute,
                                  c.local.second),
                  c.stamp)
            << c.zone << " " << c.stamp;
    }
}

TEST(Clock, SettingAZoneLeavesTheProcessZoneAlone) {
    const char* before = std::getenv("TZ");
    const std::string saved = before ? before : "";
    const bool had = before != nullptr;
    ManualClock clock(0);
    clock.SetTimeZone("Asia/Tokyo");
    EXPECT_EQ(clock.LocalNow().hour, 9);
    const char* after = std::getenv("TZ");
    EXPECT_EQ(after != nullptr, had);
    if (had && after) {
        EXPECT_EQ(saved, after);
    }
}

TEST(Clock, WholeSecondsDropTheFractionTowardZero) {
    ManualClock clock(1700000000.999);
    EXPECT_EQ(clock.NowUnixSeconds(), 1700000000);
    clock.Set(-1.5);
    EXPECT_EQ(clock.NowUnixSeconds(), -1);
    SystemClock system;
    EXPECT_NEAR(system.NowSeconds(), static_cast<double>(time(nullptr)), 2.0);
}

TEST(Clock, SteppedClockMovesOnEveryRead) {
    ManualClock clock(100, 0.25);
    EXPECT_EQ(clock.NowSeconds(), 100);
    EXPECT_EQ(clock.NowSeconds(), 100.25);
    clock.SetStep(0);
    clock.Advance(10);
    EXPECT_EQ(clock.NowSeconds(), 110.5);
    EXPECT_EQ(clock.NowSeconds(), 110.5);
}

TEST(Clock, DaysFromCivilCountsWholeDaysFromTheEpoch) {
    EXPECT_EQ(Clock::DaysFromCivil(1970, 1, 1), 0);
    EXPECT_EQ(Clock::DaysFromCivil(1969, 12, 31), -1);
    EXPECT_EQ(Clock::DaysFromCivil(2000, 3, 1), 11017);
    EXPECT_EQ(Clock::DaysFromCivil(2024, 3, 1) - Clock::DaysFromCivil(2024, 2, 28), 2);  // leap day
    EXPECT_EQ(Clock::DaysFromCivil(2025, 9, 1) - Clock::DaysFromCivil(2024, 9, 1), 365);
}

}  // namespace
}  // namespace veredicto
