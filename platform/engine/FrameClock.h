#pragma once
// Where the scene reads the time at the start of each frame. The app uses SteadyFrameClock; tests
// use ManualFrameClock and step frames deterministically.

namespace veredicto {

class FrameClock {
  public:
    virtual ~FrameClock() = default;
    // Seconds on a monotonic scale; only differences matter.
    virtual double Now() const = 0;
};

}  // namespace veredicto
