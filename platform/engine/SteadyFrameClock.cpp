/*
 * Reads std::chrono::steady_clock as double seconds, counted from an unspecified starting point.
 */
#include "platform/engine/SteadyFrameClock.h"

#include <chrono>

namespace veredicto {

double SteadyFrameClock::Now() const {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

}  // namespace veredicto
