#pragma once
// Where the scene reads the time at the start of each frame. The app uses SteadyClock; tests
// use ManualClock and step frames deterministically.

namespace veredicto {

class Clock {
  public:
    virtual ~Clock() = default;
    // Seconds on a monotonic scale; only differences matter.
    virtual double Now() const = 0;
};

}  // namespace veredicto
