// The device clock behind TimeStepManager.
#include <time.h>

#include <chrono>
#include <cmath>

#include "core/TimeStepManager.h"

namespace veredicto {

double TimeStepManager::UtcNowSeconds() {
    if (nowOverrideForTests) return nowOverrideForTests();
    using namespace std::chrono;
    return duration<double>(system_clock::now().time_since_epoch()).count();
}

CivilDateTime TimeStepManager::LocalNow() {
    const double now = UtcNowSeconds();
    const double whole = std::floor(now);
    const time_t t = static_cast<time_t>(whole);
    struct tm local {};
    localtime_r(&t, &local);
    return CivilDateTime(CivilDate(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday), local.tm_hour,
                         local.tm_min, local.tm_sec, static_cast<int32_t>((now - whole) * 1000.0));
}

}  // namespace veredicto
