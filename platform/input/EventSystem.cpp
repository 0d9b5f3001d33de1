/*
 * Turns pointer presses, moves and releases into handler calls on scene objects, and sends typed
 * text to the focused input field. A press creates a Pointer record that remembers the press,
 * click and drag targets; moves update it and a release consumes it. Each event raycasts for the
 * object hit and walks up its parents to find handlers. Since handlers can destroy objects, stored
 * object pointers are checked with Alive before they are used again.
 */
#include "platform/input/EventSystem.h"

#include <algorithm>

#include "platform/engine/Scene.h"
#include "platform/input/PointerHandlers.h"
#include "platform/ui/InputField.h"

namespace veredicto {

namespace {

// Calls `fn` on every live component of `object` that implements H; true when there was one.
template <class H, class Fn>
bool Execute(SceneObject* object, Fn fn) {
    // A missing or inactive object counts as not handling the event, so callers can go on to its
    // parent.
    if (!object || !object->activeInHierarchy()) return false;
    bool handled = false;
    // By index and re-reading the count: a handler may add components.
    for (size_t i = 0; i < object->componentCount(); ++i) {
        Component* c = object->component(i);
        if (!c->isActiveAndEnabled()) continue;
        if (H* handler = dynamic_cast<H*>(c)) {
            fn(*handler);
            handled = true;
        }
    }
    return handled;
}

// Makes the same test as Execute without calling anything, so a target can be looked up without
// side effects.
template <class H>
bool Handles(const SceneObject* object) {
    if (!object->activeInHierarchy()) return false;
    for (size_t i = 0; i < object->componentCount(); ++i) {
        Component* c = object->component(i);
        if (c->isActiveAndEnabled() && dynamic_cast<H*>(c)) return true;
    }
    return false;
}

// The object from `object` up that handles H.
template <class H>
SceneObject* HandlerOf(SceneObject* object) {
    for (SceneObject* o = object; o; o = o->parent())
        if (Handles<H>(o)) return o;
    return nullptr;
}

// Compares addresses and never reads through wanted, so a pointer to a freed object can be looked
// up. An object still in the tree but marked destroyed is reported as absent.
bool Contains(const SceneObject& root, const SceneObject* wanted) {
    if (&root == wanted) return !root.isDestroyed();
    for (size_t i = 0; i < root.childCount(); ++i)
        if (Contains(*root.child(i), wanted)) return true;
    return false;
}

}  // namespace

// Walks the scene's object tree until it finds a match, so its cost grows with the size of the
// scene.
bool EventSystem::Alive(const SceneObject* object) const {
    if (!object) return false;
    for (size_t i = 0; i < scene_.rootCount(); ++i)
        if (Contains(*scene_.root(i), object)) return true;
    return false;
}

SceneObject* EventSystem::Hit(Vector2 screen) {
    UiRaycaster::RaycastAll(scene_, screen, hits_);
    return hits_.empty() ? nullptr : hits_.front().object;
}

// Compares the hit object and its parents with the previous chain. Moving from one child to its
// sibling leaves their parent in both chains, so the parent gets neither an exit nor an enter.
// Exits are sent before enters.
void EventSystem::UpdateHover(Pointer& pointer, SceneObject* hit) {
    std::vector<SceneObject*>& chain = chainScratch_;
    chain.clear();
    for (SceneObject* o = hit; o; o = o->parent()) chain.push_back(o);
    for (SceneObject* old : pointer.hovered)
        if (std::find(chain.begin(), chain.end(), old) == chain.end() && Alive(old))
            Execute<IPointerExitHandler>(old, [&](IPointerExitHandler& h) { h.OnPointerExit(pointer.data); });
    for (SceneObject* now : chain)
        if (std::find(pointer.hovered.begin(), pointer.hovered.end(), now) == pointer.hovered.end())
            Execute<IPointerEnterHandler>(now,
                                          [&](IPointerEnterHandler& h) { h.OnPointerEnter(pointer.data); });
    // Swapped, not copied: both lists keep their storage for the next move.
    pointer.hovered.swap(chain);
}

void EventSystem::ExitAll(Pointer& pointer) {
    for (SceneObject* old : pointer.hovered)
        if (Alive(old))
            Execute<IPointerExitHandler>(old, [&](IPointerExitHandler& h) { h.OnPointerExit(pointer.data); });
    pointer.hovered.clear();
}

// A press on the focused field or on something inside it keeps the focus; a press elsewhere, or on
// nothing, ends it.
void EventSystem::FocusOnPress(SceneObject* hit) {
    InputField* current = FocusedField();
    if (!current) return;
    for (SceneObject* o = hit; o; o = o->parent())
        if (o == &current->gameObject()) return;
    // Cleared before Deselect, so code that runs from there finds no focused field.
    focused_ = nullptr;
    current->Deselect();
}

void EventSystem::PointerDown(int pointerId, Vector2 screen) {
    // A second down without an up (a lost release) ends the first press quietly.
    pointers_.erase(pointerId);
    Pointer& p = pointers_[pointerId];
    SceneObject* hit = Hit(screen);
    p.data = PointerEventData{};
    p.data.pointerId = pointerId;
    p.data.position = screen;
    p.data.pressPosition = screen;
    p.data.pointerCurrentRaycast = hit;

    FocusOnPress(hit);
    UpdateHover(p, hit);

    SceneObject* pressed = nullptr;
    // Stops at the nearest object with a down handler; objects further up do not get the event.
    for (SceneObject* o = hit; o && !pressed; o = o->parent())
        if (Execute<IPointerDownHandler>(o, [&](IPointerDownHandler& h) { h.OnPointerDown(p.data); }))
            pressed = o;
    p.clickTarget = HandlerOf<IPointerClickHandler>(hit);
    // An object that handles only clicks still becomes the pressed one when nothing took the down
    // event.
    p.data.pointerPress = pressed ? pressed : p.clickTarget;
    p.data.pointerDrag = HandlerOf<IDragHandler>(hit);
    p.eligibleForClick = true;
}

void EventSystem::PointerMove(int pointerId, Vector2 screen) {
    auto it = pointers_.find(pointerId);
    // Moves without a press are ignored, so hover exists only between down and up.
    if (it == pointers_.end()) return;
    Pointer& p = it->second;
    p.data.delta = screen - p.data.position;
    p.data.position = screen;
    SceneObject* hit = Hit(screen);
    p.data.pointerCurrentRaycast = hit;
    UpdateHover(p, hit);

    // The hover handlers just called, or anything since the last event, may have destroyed these
    // objects.
    if (!Alive(p.data.pointerDrag)) p.data.pointerDrag = nullptr;
    if (!Alive(p.data.pointerPress)) p.data.pointerPress = nullptr;
    // Without a drag target the press stays eligible for a click however far the pointer travels.
    if (!p.data.pointerDrag) return;

    // Measured from the press point, not from the last move, so many small steps still add up to a
    // drag. Once begun, the press can no longer become a click.
    if (!p.data.dragging && (screen - p.data.pressPosition).Length() >= dragThreshold) {
        p.data.dragging = true;
        p.eligibleForClick = false;
        Execute<IBeginDragHandler>(p.data.pointerDrag, [&](IBeginDragHandler& h) { h.OnBeginDrag(p.data); });
        if (p.data.pointerPress && p.data.pointerPress != p.data.pointerDrag) {
            SceneObject* pressed = p.data.pointerPress;
            // Cleared before the call, so PointerUp does not send this object a second
            // OnPointerUp.
            p.data.pointerPress = nullptr;
            Execute<IPointerUpHandler>(pressed, [&](IPointerUpHandler& h) { h.OnPointerUp(p.data); });
        }
    }
    // Also runs on the move that began the drag, so OnBeginDrag is followed at once by a first
    // OnDrag. The begin handler may have destroyed the target, hence the new check.
    if (p.data.dragging && Alive(p.data.pointerDrag))
        Execute<IDragHandler>(p.data.pointerDrag, [&](IDragHandler& h) { h.OnDrag(p.data); });
}

void EventSystem::PointerUp(int pointerId, Vector2 screen) {
    auto it = pointers_.find(pointerId);
    if (it == pointers_.end()) return;
    // Taken out of the map before any handler runs, so a handler that starts a new press with the
    // same id gets its own record.
    Pointer p = std::move(it->second);
    pointers_.erase(it);
    p.data.delta = screen - p.data.position;
    p.data.position = screen;
    SceneObject* hit = Hit(screen);
    p.data.pointerCurrentRaycast = hit;

    if (Alive(p.data.pointerPress))
        Execute<IPointerUpHandler>(p.data.pointerPress, [&](IPointerUpHandler& h) { h.OnPointerUp(p.data); });
    // A click needs the release to resolve to the same click handler as the press. Sliding off and
    // back still clicks, as long as no drag began.
    if (p.eligibleForClick && p.clickTarget && Alive(p.clickTarget) &&
        HandlerOf<IPointerClickHandler>(hit) == p.clickTarget) {
        Execute<IPointerClickHandler>(p.clickTarget,
                                      [&](IPointerClickHandler& h) { h.OnPointerClick(p.data); });
        // Asked after the click handlers have run, so focus is recorded only if the field now
        // reports it.
        if (InputField* field = p.clickTarget->GetComponent<InputField>(); field && field->isFocused())
            focused_ = p.clickTarget;
    }
    if (p.data.dragging && Alive(p.data.pointerDrag))
        Execute<IEndDragHandler>(p.data.pointerDrag, [&](IEndDragHandler& h) { h.OnEndDrag(p.data); });
    // Exits go to the chain from the last down or move, since a release does not update the hover
    // first.
    ExitAll(p);
}

// Checks the stored focus on each use and forgets it when the object is gone or the field has lost
// focus by itself.
InputField* EventSystem::FocusedField() {
    if (!Alive(focused_)) {
        focused_ = nullptr;
        return nullptr;
    }
    InputField* field = focused_->GetComponent<InputField>();
    if (!field || !field->isFocused()) {
        focused_ = nullptr;
        return nullptr;
    }
    return field;
}

// Text that arrives with no focused field is dropped.
void EventSystem::TypeText(std::string_view utf8) {
    if (InputField* field = FocusedField()) field->Type(utf8);
}

void EventSystem::Backspace() {
    if (InputField* field = FocusedField()) field->Backspace();
}

}  // namespace veredicto
