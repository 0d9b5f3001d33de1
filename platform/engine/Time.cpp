/*
 * Turns clock readings into frame deltas and running totals, measured from the last Reset.
 */
#include "platform/engine/Time.h"

namespace veredicto {

void Time::Reset(double clockNow) {
    clockStart_ = clockNow;
    lastClock_ = clockNow;
    gameTime_ = 0.0;
    realTime_ = 0.0;
    deltaTime_ = 0.0f;
    unscaledDeltaTime_ = 0.0f;
    frameCount_ = 0;
}

void Time::BeginFrame(double clockNow) {
    double real = clockNow - lastClock_;
    if (real < 0.0) real = 0.0;
    lastClock_ = clockNow;
    realTime_ = clockNow - clockStart_;
    // Clamped after realTime_ is set: with a 0.1 limit, a 2 s stall adds 2 s of real time but 0.1
    // s of game time at scale 1.
    if (maximumDeltaTime_ > 0.0f && real > maximumDeltaTime_) real = maximumDeltaTime_;
    unscaledDeltaTime_ = static_cast<float>(real);
    const double scaled = real * timeScale_;
    deltaTime_ = static_cast<float>(scaled);
    gameTime_ += scaled;
    ++frameCount_;
}

}  // namespace veredicto
