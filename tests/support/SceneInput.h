#pragma once
// Taps, drags, typing and the back key by object path, for tests built on SceneHarness. A tap
// lands at the centre of the object's rect and goes through the real routing, so a tap on a
// covered or gated button reaches what the player would reach.
//
//   SceneHarness h;  SceneInput input(h);
//   input.Tap("UI/Panel/OkBtn");
//   input.Drag("UI/Card", {300, 0});     // a swipe to the right, frame by frame
//   input.HoldBack();  h.Step();  input.ReleaseBack();

#include <string_view>

#include "platform/engine/Vector2.h"
#include "platform/input/EventSystem.h"
#include "tests/support/SceneHarness.h"

namespace veredicto {

class SceneInput {
  public:
    // Puts the screen at the design size and releases every key, so tests start alike.
    explicit SceneInput(SceneHarness& harness);

    EventSystem& events() { return events_; }

    // The screen point a tap on `path` uses; fails the test when the object is missing.
    Vector2 PointOf(std::string_view path) const;

    void Tap(std::string_view path, int pointerId = 0);
    void TapAt(Vector2 screen, int pointerId = 0);
    // Presses at the object's centre, moves by `delta` screen pixels in `steps` moves with one
    // frame after each, and releases at the end.
    void Drag(std::string_view path, Vector2 delta, int steps = 6, int pointerId = 0);
    void DragAt(Vector2 from, Vector2 delta, int steps = 6, int pointerId = 0);

    void Type(std::string_view utf8) { events_.TypeText(utf8); }

    void HoldBack();
    void ReleaseBack();

  private:
    SceneHarness& harness_;
    EventSystem events_;
};

}  // namespace veredicto
