#pragma once
// Turns the presenter's raw pointer input into the events components handle (PointerHandlers.h):
// down, up, click, enter, exit, begin drag, drag and end drag, for several pointers at once.
// Each event goes to the topmost touch target under the pointer (UiRaycaster) or the nearest
// object above it that handles the event. A press that moves more than dragThreshold pixels
// begins a drag on the nearest drag handler and can no longer click; when that handler is not the
// pressed object, the pressed object gets its pointer up at once (a button inside a scroll view
// lets go when the view starts to scroll).
//
// It also keeps the text field being edited: a tap on a field selects it, a tap anywhere else
// ends the edit, and typed text goes to it.
//
// Objects remembered between events are checked against the scene before use, so a target
// destroyed in between is dropped rather than touched.

#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/engine/Vector2.h"
#include "platform/input/PointerEventData.h"
#include "platform/input/UiRaycaster.h"

namespace veredicto {

class InputField;
class Scene;
class SceneObject;

class EventSystem {
  public:
    explicit EventSystem(Scene& scene) : scene_(scene) {}

    float dragThreshold = 10.0f;  // screen pixels

    void PointerDown(int pointerId, Vector2 screen);
    void PointerMove(int pointerId, Vector2 screen);
    void PointerUp(int pointerId, Vector2 screen);
    bool IsPointerDown(int pointerId) const { return pointers_.count(pointerId) > 0; }

    void TypeText(std::string_view utf8);
    void Backspace();
    InputField* FocusedField();

  private:
    struct Pointer {
        PointerEventData data;
        SceneObject* clickTarget = nullptr;
        bool eligibleForClick = false;
        std::vector<SceneObject*> hovered;
    };

    SceneObject* Hit(Vector2 screen);
    bool Alive(const SceneObject* object) const;
    void UpdateHover(Pointer& pointer, SceneObject* hit);
    void ExitAll(Pointer& pointer);
    void FocusOnPress(SceneObject* hit);

    Scene& scene_;
    std::unordered_map<int, Pointer> pointers_;
    std::vector<RaycastHit> hits_;  // reused between events
    std::vector<SceneObject*> chainScratch_;
    SceneObject* focused_ = nullptr;
};

}  // namespace veredicto
