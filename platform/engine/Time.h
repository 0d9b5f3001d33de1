#pragma once
// Frame time, sampled once at the start of each frame so every update, timer, routine and tween
// of the frame sees the same values. Game time moves by the real delta times the time scale;
// real time ignores the scale. Absolute times are kept in double so a long session does not
// lose precision; deltas and the scale are 32-bit as everywhere else.

#include <cstdint>

namespace veredicto {

class Time {
  public:
    // Game time since the scene started, in seconds.
    float time() const { return static_cast<float>(gameTime_); }
    double timeAsDouble() const { return gameTime_; }
    // Real time since the scene started, unaffected by the time scale.
    float realtimeSinceStartup() const { return static_cast<float>(realTime_); }
    double realtimeAsDouble() const { return realTime_; }

    float deltaTime() const { return deltaTime_; }
    float unscaledDeltaTime() const { return unscaledDeltaTime_; }

    float timeScale() const { return timeScale_; }
    // 0 freezes game time and everything that runs on it. Takes effect from the next frame.
    void SetTimeScale(float scale) { timeScale_ = scale > 0.0f ? scale : 0.0f; }

    // The frame rate the presenter paces itself to; 0 or less means as fast as possible.
    int targetFrameRate() const { return targetFrameRate_; }
    void SetTargetFrameRate(int fps) { targetFrameRate_ = fps; }

    // The longest real delta one frame may take (0: no limit), so a stall does not jump the game.
    float maximumDeltaTime() const { return maximumDeltaTime_; }
    void SetMaximumDeltaTime(float seconds) { maximumDeltaTime_ = seconds; }

    uint64_t frameCount() const { return frameCount_; }

    // Scene use: start of the clock, and the sample at the start of each frame.
    void Reset(double clockNow);
    void BeginFrame(double clockNow);

  private:
    double clockStart_ = 0.0;
    double lastClock_ = 0.0;
    double gameTime_ = 0.0;
    double realTime_ = 0.0;
    float deltaTime_ = 0.0f;
    float unscaledDeltaTime_ = 0.0f;
    float timeScale_ = 1.0f;
    float maximumDeltaTime_ = 0.0f;
    int targetFrameRate_ = -1;
    uint64_t frameCount_ = 0;
};

}  // namespace veredicto
