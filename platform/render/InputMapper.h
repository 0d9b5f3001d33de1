#pragma once
// Turns SDL's window events into what the game sees on a phone:
//   - the left mouse button is a touch (pointer 0): press, drag and release, in design pixels;
//   - the left and right arrow keys swipe: a touch from the centre of the screen to its left or
//     right edge over kSwipeFrames frames, so the game sees an ordinary drag; the key reads as
//     held until its swipe has lifted;
//   - Escape and Backspace are the back key, held while pressed (Backspace edits a focused text
//     field instead); typed text goes to the focused field; a key tapped between two frames
//     reads as held for one frame;
//   - focus lost and gained are focus events, minimising and restoring are pause and resume;
//   - closing the window asks the loop to quit; F3 and F2 toggle the overlay and sprite names.

#include <SDL.h>

#include <array>
#include <cstddef>

#include "platform/engine/Vector2.h"
#include "platform/input/Input.h"
#include "platform/render/Letterbox.h"

namespace veredicto {

class EventSystem;
class Scene;

class InputMapper {
  public:
    static constexpr int kPointer = 0;
    static constexpr int kSwipeFrames = 8;

    enum class Request { None, Quit, ToggleOverlay, ToggleNames };

    InputMapper(Scene& scene, EventSystem& events) : scene_(scene), events_(events) {}

    // Where the design canvas sits in the output, and output pixels per window unit (more than
    // one on a high-density screen), for mapping mouse positions.
    void SetView(const Letterbox& letterbox, float pixelsPerWindowUnit = 1.0f) {
        letterbox_ = letterbox;
        pixelRatio_ = pixelsPerWindowUnit;
    }

    Request Handle(const SDL_Event& event);
    // Once per frame before the scene steps: moves a running key swipe on by one step.
    void BeginFrame();

    bool paused() const { return paused_; }
    bool swiping() const { return swipeStep_ >= 0; }
    Vector2 ToDesign(int windowX, int windowY) const;

  private:
    Request HandleKey(const SDL_KeyboardEvent& key, bool down);
    void HandleWindow(const SDL_WindowEvent& window);
    void StartSwipe(float direction);
    void SetArrowKey(KeyCode key, bool down);
    // A key that goes down and up between two frames still reads as held for the next frame.
    void SetHeldKey(KeyCode key, bool down);

    Scene& scene_;
    EventSystem& events_;
    Letterbox letterbox_;
    float pixelRatio_ = 1.0f;
    bool mouseDown_ = false;
    bool paused_ = false;
    int swipeStep_ = -1;  // -1: no swipe
    Vector2 swipeFrom_;
    Vector2 swipeTo_;
    KeyCode swipeKey_ = KeyCode::RightArrow;
    bool swipeKeyReleased_ = false;  // the swipe's key went up before the swipe ended
    static constexpr size_t kKeys = static_cast<size_t>(KeyCode::Backspace) + 1;
    std::array<bool, kKeys> downThisFrame_{};   // went down since the last BeginFrame
    std::array<bool, kKeys> upAfterStep_{};     // went up again: released after the coming step
    std::array<bool, kKeys> upAtNextFrame_{};   // its frame has been stepped: released now
};

}  // namespace veredicto
