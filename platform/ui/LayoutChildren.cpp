/*
 * Measures and places the children of a layout group. TakesPart decides who counts, WidthOf and
 * HeightOf give the size a child asks for, LineLength adds those sizes up, and Place writes a
 * result to a transform. LayoutFittingChildren has to run before measuring, because a nested
 * group's size is read from its rect unless its layout element overrides it.
 */
#include "platform/ui/LayoutChildren.h"

#include <algorithm>

#include "platform/engine/SceneObject.h"
#include "platform/ui/HorizontalLayoutGroup.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/VerticalLayoutGroup.h"

namespace veredicto::layout {

namespace {

// A disabled layout element counts as none, so neither its sizes nor its ignoreLayout have any
// effect.
const LayoutElement* ElementOf(const SceneObject& child) {
    const LayoutElement* e = child.GetComponent<LayoutElement>();
    return e && e->enabled() ? e : nullptr;
}

}  // namespace

bool TakesPart(const SceneObject& child) {
    if (!child.activeSelf() || child.isDestroyed()) return false;
    const LayoutElement* e = ElementOf(child);
    return !(e && e->ignoreLayout);
}

float WidthOf(const SceneObject& child) {
    float w = child.transform().rectSize().x;
    if (const LayoutElement* e = ElementOf(child)) {
        // A preferred width replaces the rect's even when smaller; with preferred 80 and minimum
        // 100 the result is 100.
        if (e->preferredWidth >= 0.0f) w = e->preferredWidth;
        if (e->minWidth >= 0.0f) w = std::max(w, e->minWidth);
    }
    return w;
}

float HeightOf(const SceneObject& child) {
    float h = child.transform().rectSize().y;
    if (const LayoutElement* e = ElementOf(child)) {
        if (e->preferredHeight >= 0.0f) h = e->preferredHeight;
        if (e->minHeight >= 0.0f) h = std::max(h, e->minHeight);
    }
    return h;
}

void LayoutFittingChildren(SceneObject& group) {
    for (size_t i = 0; i < group.childCount(); ++i) {
        SceneObject& child = *group.child(i);
        if (!TakesPart(child)) continue;
        if (auto* inner = child.GetComponent<VerticalLayoutGroup>(); inner && inner->enabled() && inner->fitHeight)
            inner->LayoutNow();
        if (auto* inner = child.GetComponent<HorizontalLayoutGroup>(); inner && inner->enabled() && inner->fitWidth)
            inner->LayoutNow();
    }
}

float LineLength(const SceneObject& group, float (*size)(const SceneObject&), float padding, float spacing) {
    float total = padding;
    int count = 0;
    for (size_t i = 0; i < group.childCount(); ++i) {
        const SceneObject& child = *group.child(i);
        if (!TakesPart(child)) continue;
        total += size(child);
        ++count;
    }
    // Spacing goes only between children: padding 20, three children of 100 and spacing 10 give
    // 340.
    if (count > 1) total += spacing * static_cast<float>(count - 1);
    return total;
}

void Place(Transform& c, Vector2 offset, Vector2 size) {
    const Vector2 topLeft{0.0f, 1.0f};
    if (c.anchorMin() != topLeft || c.anchorMax() != topLeft) c.SetAnchors(topLeft, topLeft);
    if (c.sizeDelta() != size) c.SetSizeDelta(size);
    // Offset (10, 20), size 100 by 40 and a centred pivot give (60, -40), since y points up.
    const Vector2 pos{offset.x + c.pivot().x * size.x, -(offset.y + (1.0f - c.pivot().y) * size.y)};
    if (c.anchoredPosition() != pos) c.SetAnchoredPosition(pos);
}

}  // namespace veredicto::layout
