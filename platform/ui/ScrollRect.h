#pragma once
// A scroll view: dragging moves `content` inside `viewport` (its own object when unset), held
// within the content's bounds. The normalized position is 0..1 on each axis, (0, 0) at the
// bottom left: vertical 1 shows the top of the content, as the game's "scroll back to the top"
// means it. Every change of position raises onValueChanged with the normalized position.

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Vector2.h"
#include "platform/input/PointerHandlers.h"

namespace veredicto {

class ScrollRect : public Component, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
  public:
    ScrollRect() = default;
    ScrollRect(const ScrollRect& other);

    SceneObject* content = nullptr;
    SceneObject* viewport = nullptr;
    bool horizontal = false;
    bool vertical = true;
    Event<Vector2> onValueChanged;

    Vector2 normalizedPosition() const;
    void SetNormalizedPosition(Vector2 position);
    float verticalNormalizedPosition() const { return normalizedPosition().y; }
    void SetVerticalNormalizedPosition(float value);
    float horizontalNormalizedPosition() const { return normalizedPosition().x; }
    void SetHorizontalNormalizedPosition(float value);

    // Public so a touch that starts on another element can be passed on to the scroll view.
    void OnBeginDrag(const PointerEventData& data) override;
    void OnDrag(const PointerEventData& data) override;
    void OnEndDrag(const PointerEventData& data) override;

    void RemapReferences(const CloneMap& map) override;

  private:
    struct Bounds {
        Vector2 viewMin, viewSize, contentMin, contentSize;
    };
    SceneObject& View() const;
    bool GetBounds(Bounds& out) const;
    // Puts the content at `anchored`; raises the event when it moved.
    void MoveContentTo(Vector2 anchored);
    Vector2 Clamped(Vector2 anchored) const;

    bool dragging_ = false;
    Vector2 dragStartLocal_;
    Vector2 contentStart_;
};

}  // namespace veredicto
