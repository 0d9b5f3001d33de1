/*
 * Handle turns SDL events into pointer events, typed text, held keys and scene notifications, and
 * hands back what only the loop can do. BeginFrame must run once per frame, after the events and
 * before the scene steps: it carries out postponed key releases and plays the left and right
 * arrows as a swipe. Mouse and swipe share one pointer id, so each refuses to start while the
 * other is active.
 */
#include "platform/render/InputMapper.h"

#include "platform/engine/Scene.h"
#include "platform/input/EventSystem.h"
#include "platform/input/Input.h"
#include "platform/ui/Screen.h"

namespace veredicto {

// The window position is scaled to output pixels first, because the letterbox works in those;
// SetView therefore has to be current before events are handled.
Vector2 InputMapper::ToDesign(int windowX, int windowY) const {
    return letterbox_.ToDesign(
        Vector2{static_cast<float>(windowX) * pixelRatio_, static_cast<float>(windowY) * pixelRatio_});
}

InputMapper::Request InputMapper::Handle(const SDL_Event& event) {
    switch (event.type) {
        case SDL_QUIT:
            return Request::Quit;
        case SDL_MOUSEBUTTONDOWN:
            // A key swipe in progress owns pointer 0 until it lifts.
            if (event.button.button != SDL_BUTTON_LEFT || mouseDown_ || swiping()) break;
            mouseDown_ = true;
            events_.PointerDown(kPointer, ToDesign(event.button.x, event.button.y));
            break;
        case SDL_MOUSEMOTION:
            // Without a press there is no pointer to move, so plain hovering sends nothing.
            if (mouseDown_) events_.PointerMove(kPointer, ToDesign(event.motion.x, event.motion.y));
            break;
        case SDL_MOUSEBUTTONUP:
            // A release whose press was refused, for instance during a swipe, is dropped here;
            // passing it on would lift the swipe's pointer early.
            if (event.button.button != SDL_BUTTON_LEFT || !mouseDown_) break;
            mouseDown_ = false;
            events_.PointerUp(kPointer, ToDesign(event.button.x, event.button.y));
            break;
        case SDL_KEYDOWN:
            return HandleKey(event.key, true);
        case SDL_KEYUP:
            return HandleKey(event.key, false);
        case SDL_TEXTINPUT:
            if (events_.FocusedField()) events_.TypeText(event.text.text);
            break;
        case SDL_WINDOWEVENT:
            HandleWindow(event.window);
            break;
        default:
            break;
    }
    return Request::None;
}

InputMapper::Request InputMapper::HandleKey(const SDL_KeyboardEvent& key, bool down) {
    switch (key.keysym.sym) {
        case SDLK_ESCAPE:
            SetHeldKey(KeyCode::Escape, down);
            break;
        case SDLK_BACKSPACE:
            // While a field is focused the key only edits text and is not marked held, so deleting
            // a character does not also count as going back.
            if (down && events_.FocusedField()) {
                events_.Backspace();  // repeats delete one character each, as a phone keyboard does
                break;
            }
            // Releases come here even with a field focused, so a key pressed before the field got
            // the focus is still let go.
            SetHeldKey(KeyCode::Backspace, down);
            SetHeldKey(KeyCode::Escape, down);
            break;
        case SDLK_LEFT:
            // Auto-repeat must not start a swipe, or holding the arrow would begin another one as
            // soon as the last had lifted.
            if (down && !key.repeat) StartSwipe(-1.0f);
            SetArrowKey(KeyCode::LeftArrow, down);
            break;
        case SDLK_RIGHT:
            if (down && !key.repeat) StartSwipe(1.0f);
            SetArrowKey(KeyCode::RightArrow, down);
            break;
        case SDLK_UP:
            SetHeldKey(KeyCode::UpArrow, down);
            break;
        case SDLK_DOWN:
            SetHeldKey(KeyCode::DownArrow, down);
            break;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            SetHeldKey(KeyCode::Return, down);
            break;
        case SDLK_F3:
            if (down && !key.repeat) return Request::ToggleOverlay;
            break;
        case SDLK_F2:
            if (down && !key.repeat) return Request::ToggleNames;
            break;
        default:
            break;
    }
    return Request::None;
}

void InputMapper::HandleWindow(const SDL_WindowEvent& window) {
    switch (window.event) {
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            scene_.ApplicationFocus(true);
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            // Keys let go while another window has the keyboard never report their release.
            Input::ReleaseAll();
            scene_.ApplicationFocus(false);
            break;
        case SDL_WINDOWEVENT_MINIMIZED:
            // The flag makes notifications come in pairs: several window events can report the
            // return of one minimised window, and only the first of them resumes the scene.
            if (!paused_) {
                paused_ = true;
                scene_.ApplicationPause(true);
            }
            break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
        case SDL_WINDOWEVENT_SHOWN:
            if (paused_) {
                paused_ = false;
                scene_.ApplicationPause(false);
            }
            break;
        default:
            break;
    }
}

void InputMapper::SetArrowKey(KeyCode key, bool down) {
    // The key of a running swipe stays held until the swipe lifts, so the game can tell a key's
    // drag from the mouse's even when the key came and went within one frame.
    if (!down && swiping() && swipeKey_ == key) {
        swipeKeyReleased_ = true;
        return;
    }
    SetHeldKey(key, down);
}

void InputMapper::SetHeldKey(KeyCode key, bool down) {
    const size_t k = static_cast<size_t>(key);
    if (down) {
        Input::SetKey(key, true);
        downThisFrame_[k] = true;
        // Pressing again cancels a release still waiting from an earlier tap, which would
        // otherwise let go of a key that is down.
        upAfterStep_[k] = upAtNextFrame_[k] = false;
        return;
    }
    // Game code polls keys once a frame: a tap shorter than a frame would otherwise never be seen.
    if (downThisFrame_[k]) {
        // A press and release between two steps leaves the key held. The coming BeginFrame moves
        // the release to upAtNextFrame_, the step sees the key down, and the BeginFrame after that
        // lets it go. A key pressed in an earlier frame is released at once.
        upAfterStep_[k] = true;
        return;
    }
    Input::SetKey(key, false);
}

// The swipe starts in the middle of the design screen and ends at its left or right edge at the
// same height. Only the press is sent here; BeginFrame sends the moves and the release.
void InputMapper::StartSwipe(float direction) {
    if (swiping() || mouseDown_) return;
    swipeKey_ = direction > 0.0f ? KeyCode::RightArrow : KeyCode::LeftArrow;
    swipeKeyReleased_ = false;
    const float w = static_cast<float>(Screen::kDesignWidth), h = static_cast<float>(Screen::kDesignHeight);
    swipeFrom_ = Vector2{w * 0.5f, h * 0.5f};
    swipeTo_ = Vector2{direction > 0.0f ? w : 0.0f, h * 0.5f};
    swipeStep_ = 0;
    events_.PointerDown(kPointer, swipeFrom_);
}

void InputMapper::BeginFrame() {
    for (size_t k = 0; k < kKeys; ++k) {
        if (upAtNextFrame_[k]) Input::SetKey(static_cast<KeyCode>(k), false);
        // The order matters: due releases are carried out first, then this frame's are queued for
        // the next call, and only then are the marks cleared for new events.
        upAtNextFrame_[k] = upAfterStep_[k];
        upAfterStep_[k] = downThisFrame_[k] = false;
    }
    if (!swiping()) return;
    ++swipeStep_;
    const float t = static_cast<float>(swipeStep_) / static_cast<float>(kSwipeFrames);
    if (swipeStep_ < kSwipeFrames) {
        events_.PointerMove(kPointer, Vector2::Lerp(swipeFrom_, swipeTo_, t));
        return;
    }
    // The last move brings the drag to the exact end point before the pointer lifts, so a drag
    // handler gets the full distance before its end event.
    events_.PointerMove(kPointer, swipeTo_);
    events_.PointerUp(kPointer, swipeTo_);
    swipeStep_ = -1;
    // A key let go during the swipe is released now. One still down stays held, and its later
    // release takes the normal path because no swipe is running.
    if (swipeKeyReleased_) Input::SetKey(swipeKey_, false);
    swipeKeyReleased_ = false;
}

}  // namespace veredicto
