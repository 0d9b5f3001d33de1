// The device clock behind TimeStepManager: the app's installed clock, else the system's.
// Kept apart from the calendar so that only this file sees the services layer's Clock.
#include "core/TimeStepManager.h"
#include "platform/services/Clock.h"
#include "platform/services/Services.h"
#include "platform/services/SystemClock.h"

namespace veredicto {

namespace {

Clock& DeviceClock() {
    if (Clock* clock = Services::TryGet<Clock>()) return *clock;
    static SystemClock system;
    return system;
}

}  // namespace

double TimeStepManager::UtcNowSeconds() {
    return DeviceClock().NowSeconds();
}

CivilDateTime TimeStepManager::LocalNow() {
    const LocalDateTime local = DeviceClock().LocalNow();
    return CivilDateTime(CivilDate(local.year, local.month, local.day), local.hour, local.minute,
                         local.second);
}

}  // namespace veredicto
