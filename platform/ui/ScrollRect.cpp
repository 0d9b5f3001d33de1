/*
 * Moves the content by working on edges in the viewport's space and turning the result into a
 * shift of the anchored position. GetBounds supplies both rectangles afresh for each calculation,
 * so nothing has to be told when a size changes. A drag records its start in OnBeginDrag, and
 * OnDrag places the content from that start through Clamped. Dragging and the normalized setters
 * both end in MoveContentTo, the one place that writes the position and raises the event.
 */
#include "platform/ui/ScrollRect.h"

#include <algorithm>

#include "platform/engine/CloneMap.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/UiSpace.h"

namespace veredicto {

// Listeners and drag state are not copied, so a copy starts idle with no subscribers. Its object
// pointers still name the original's objects until RemapReferences runs.
ScrollRect::ScrollRect(const ScrollRect& other)
    : Component(other),
      IBeginDragHandler(other),
      IDragHandler(other),
      IEndDragHandler(other),
      content(other.content),
      viewport(other.viewport),
      horizontal(other.horizontal),
      vertical(other.vertical) {}

SceneObject& ScrollRect::View() const {
    return viewport ? *viewport : gameObject();
}

bool ScrollRect::GetBounds(Bounds& out) const {
    if (!content) return false;
    const Transform& view = View().transform();
    const Rect viewRect = UiSpace::LocalRect(view);
    const Rect contentRect = UiSpace::LocalRect(content->transform());
    // The content's corners in the viewport's space (scale and placement included).
    const Vector3 a =
        view.InverseTransformPoint(content->transform().TransformPoint(Vector3(contentRect.min)));
    const Vector3 b =
        view.InverseTransformPoint(content->transform().TransformPoint(Vector3(contentRect.max)));
    out.viewMin = viewRect.min;
    out.viewSize = viewRect.size();
    // A negative scale or a rotation can swap the transformed corners, so the low edge is picked
    // on each axis.
    out.contentMin = {std::min(a.x, b.x), std::min(a.y, b.y)};
    out.contentSize = {std::max(a.x, b.x) - out.contentMin.x, std::max(a.y, b.y) - out.contentMin.y};
    return true;
}

Vector2 ScrollRect::normalizedPosition() const {
    Bounds b;
    if (!GetBounds(b)) return Vector2::Zero();
    auto axis = [](float viewMin, float viewSize, float contentMin, float contentSize) {
        const float room = contentSize - viewSize;
        // Content no bigger than the view: 0 or 1 by which side it overhangs, as the phone does.
        if (room <= 0.0f) return viewMin > contentMin ? 1.0f : 0.0f;
        // With a view from 0 to 100 and content from -50 to 250, room is 200 and the result is 50
        // / 200 = 0.25.
        return (viewMin - contentMin) / room;
    };
    return {axis(b.viewMin.x, b.viewSize.x, b.contentMin.x, b.contentSize.x),
            axis(b.viewMin.y, b.viewSize.y, b.contentMin.y, b.contentSize.y)};
}

void ScrollRect::SetNormalizedPosition(Vector2 position) {
    Bounds b;
    if (!GetBounds(b)) return;
    // The content is a direct child of the viewport, so a move in the viewport's space is the
    // same move of its anchored position.
    Vector2 anchored = content->transform().anchoredPosition();
    auto shift = [](float norm, float viewMin, float viewSize, float contentMin, float contentSize) {
        const float room = contentSize - viewSize;
        // Content that fits has nowhere to scroll, so it stays where it is.
        if (room <= 0.0f) return 0.0f;
        // With the view's low edge at 0, room 200 and norm 0.5, the content's low edge should be
        // at -100; from -50 that is a shift of -50.
        const float wantedMin = viewMin - std::clamp(norm, 0.0f, 1.0f) * room;
        return wantedMin - contentMin;
    };
    const float dx = shift(position.x, b.viewMin.x, b.viewSize.x, b.contentMin.x, b.contentSize.x);
    const float dy = shift(position.y, b.viewMin.y, b.viewSize.y, b.contentMin.y, b.contentSize.y);
    anchored.x += dx;
    anchored.y += dy;
    MoveContentTo(anchored);
}

void ScrollRect::SetVerticalNormalizedPosition(float value) {
    SetNormalizedPosition({normalizedPosition().x, value});
}

void ScrollRect::SetHorizontalNormalizedPosition(float value) {
    SetNormalizedPosition({value, normalizedPosition().y});
}

Vector2 ScrollRect::Clamped(Vector2 anchored) const {
    Bounds b;
    if (!GetBounds(b)) return anchored;
    const Vector2 current = content->transform().anchoredPosition();
    Vector2 out = anchored;
    auto clampAxis = [](float wanted, float now, float viewMin, float viewSize, float contentMin,
                        float contentSize) {
        // Where the content's low edge would be after the move, kept between the two extremes.
        const float room = std::max(0.0f, contentSize - viewSize);
        const float minAfter = contentMin + (wanted - now);
        const float clampedMin = std::clamp(minAfter, viewMin - room, viewMin);
        // The allowed move is added to the current anchor: with the low edge at -50, the view's at
        // 0 and a wanted move of 80, only 50 is applied.
        return now + (clampedMin - contentMin);
    };
    out.x = horizontal
                ? clampAxis(anchored.x, current.x, b.viewMin.x, b.viewSize.x, b.contentMin.x, b.contentSize.x)
                : current.x;
    out.y = vertical
                ? clampAxis(anchored.y, current.y, b.viewMin.y, b.viewSize.y, b.contentMin.y, b.contentSize.y)
                : current.y;
    return out;
}

void ScrollRect::MoveContentTo(Vector2 anchored) {
    if (!content) return;
    Transform& t = content->transform();
    // An unchanged position raises nothing, so a drag held against the limit does not keep
    // notifying listeners.
    if (t.anchoredPosition() == anchored) return;
    t.SetAnchoredPosition(anchored);
    onValueChanged.Raise(normalizedPosition());
}

void ScrollRect::OnBeginDrag(const PointerEventData& data) {
    if (!isActiveAndEnabled() || !content) return;
    // From where the finger went down, so the content stays under it past the drag threshold.
    const auto local = UiSpace::ScreenToLocal(View(), data.pressPosition);
    // Without a start point in the view no drag begins, and OnDrag then ignores the moves that
    // follow.
    if (!local) return;
    dragging_ = true;
    dragStartLocal_ = *local;
    contentStart_ = content->transform().anchoredPosition();
}

void ScrollRect::OnDrag(const PointerEventData& data) {
    if (!dragging_ || !isActiveAndEnabled() || !content) return;
    const auto local = UiSpace::ScreenToLocal(View(), data.position);
    if (!local) return;
    // Measured from the start of the drag, not from the last event, so overshoot past a limit does
    // not add up and the content meets the finger again on the way back.
    MoveContentTo(Clamped(contentStart_ + (*local - dragStartLocal_)));
}

void ScrollRect::OnEndDrag(const PointerEventData&) {
    dragging_ = false;
}

void ScrollRect::RemapReferences(const CloneMap& map) {
    map.Remap(content);
    map.Remap(viewport);
}

}  // namespace veredicto
