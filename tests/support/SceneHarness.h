#pragma once
// Builds a scene on a manual clock and steps it frame by frame, so tests drive time exactly.
//
//   SceneHarness h;
//   auto* card = h.Create("Canvas/Card");
//   h.Start();
//   h.StepSeconds(0.5f);           // 30 frames of 1/60 s
//   EXPECT_EQ(h.Find("Canvas/Card")->activeSelf(), false);

#include <functional>
#include <string_view>

#include "platform/engine/ManualFrameClock.h"
#include "platform/engine/Scene.h"

namespace veredicto {

class SceneHarness {
  public:
    static constexpr float kFrame = 1.0f / 60.0f;

    SceneHarness() = default;

    Scene& scene() { return scene_; }
    ManualFrameClock& clock() { return clock_; }
    const Time& time() const { return scene_.time(); }

    // Creates the objects along "A/B/C" that do not exist yet and returns the last.
    SceneObject* Create(std::string_view path);
    // The object at the path; fails the test when it is missing.
    SceneObject* Find(std::string_view path) const;

    // Runs the start-up (creation and start steps) once.
    void Start();
    // Starts if needed, then runs `frames` frames of `dt` real seconds each.
    void Step(int frames = 1, float dt = kFrame);
    // Frames of `dt` until `seconds` of real time have passed (the last frame may be shorter).
    void StepSeconds(float seconds, float dt = kFrame);
    // Frames of `dt` until `done` holds (checked after each frame) or `maxSeconds` have passed;
    // tells whether it held. For waiting out a chain of animations without counting frames.
    bool StepUntil(const std::function<bool()>& done, float maxSeconds, float dt = kFrame);

  private:
    ManualFrameClock clock_;
    Scene scene_{clock_};
};

}  // namespace veredicto
