/*
 * Gives the standard library's monotonic clock as seconds; only differences between readings carry
 * meaning.
 */
#include "platform/engine/SteadyClock.h"

#include <chrono>

namespace veredicto {

double SteadyClock::Now() const {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

}  // namespace veredicto
