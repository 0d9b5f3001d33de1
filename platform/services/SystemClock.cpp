/*
 * Gives Unix time in fractional seconds, which can jump when the system clock is set.
 */
#include "platform/services/SystemClock.h"

#include <time.h>

namespace veredicto {

double SystemClock::NowSeconds() {
    struct timespec now {};
    clock_gettime(CLOCK_REALTIME, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

}  // namespace veredicto
