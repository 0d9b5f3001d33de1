/*
 * Turns object paths into pointer events for a scene under test. A path becomes a screen point
 * through the harness and the point goes to the event system, while the back key is set directly
 * in the shared Input state, which the constructor clears.
 */
#include "tests/support/SceneInput.h"

#include <gtest/gtest.h>

#include "platform/input/Input.h"
#include "platform/ui/Screen.h"
#include "platform/ui/UiSpace.h"

namespace veredicto {

SceneInput::SceneInput(SceneHarness& harness) : harness_(harness), events_(harness.scene()) {
    Screen::ResetToDesignSize();
    Input::ReleaseAll();
}

Vector2 SceneInput::PointOf(std::string_view path) const {
    const SceneObject* object = harness_.Find(path);
    // Find has already recorded the failure; a point off the screen lets the test run on without
    // using the null object.
    if (!object) return Vector2{-1.0f, -1.0f};
    const auto point = UiSpace::ScreenCenter(*object);
    EXPECT_TRUE(point.has_value()) << "\"" << path
                                   << "\" is not on screen (a world object with no main camera)";
    return point.value_or(Vector2{-1.0f, -1.0f});
}

void SceneInput::Tap(std::string_view path, int pointerId) {
    TapAt(PointOf(path), pointerId);
}

// No frame runs between press and release, unlike in DragAt.
void SceneInput::TapAt(Vector2 screen, int pointerId) {
    events_.PointerDown(pointerId, screen);
    events_.PointerUp(pointerId, screen);
}

void SceneInput::Drag(std::string_view path, Vector2 delta, int steps, int pointerId) {
    DragAt(PointOf(path), delta, steps, pointerId);
}

void SceneInput::DragAt(Vector2 from, Vector2 delta, int steps, int pointerId) {
    if (steps < 1) steps = 1;
    events_.PointerDown(pointerId, from);
    harness_.Step();
    for (int i = 1; i <= steps; ++i) {
        // Each move is measured from the start point, so rounding does not add up: 300 px in 6
        // steps visits 50, 100 and so on to 300.
        events_.PointerMove(pointerId, from + delta * (static_cast<float>(i) / static_cast<float>(steps)));
        harness_.Step();
    }
    events_.PointerUp(pointerId, from + delta);
}

void SceneInput::HoldBack() {
    Input::SetKey(KeyCode::Escape, true);
}

void SceneInput::ReleaseBack() {
    Input::SetKey(KeyCode::Escape, false);
}

}  // namespace veredicto
