#include "platform/ui/HorizontalLayoutGroup.h"

#include <algorithm>

#include "platform/engine/Scene.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/VerticalLayoutGroup.h"

namespace veredicto {

namespace {

const LayoutElement* ElementOf(const SceneObject& child) {
    const LayoutElement* e = child.GetComponent<LayoutElement>();
    return e && e->enabled() ? e : nullptr;
}

bool TakesPart(const SceneObject& child) {
    if (!child.activeSelf() || child.isDestroyed()) return false;
    const LayoutElement* e = ElementOf(child);
    return !(e && e->ignoreLayout);
}

float WidthOf(const SceneObject& child) {
    float w = child.transform().rectSize().x;
    if (const LayoutElement* e = ElementOf(child)) {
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

}  // namespace

float HorizontalLayoutGroup::ContentWidth() const {
    const SceneObject& self = gameObject();
    float total = paddingLeft + paddingRight;
    int count = 0;
    for (size_t i = 0; i < self.childCount(); ++i) {
        const SceneObject& child = *self.child(i);
        if (!TakesPart(child)) continue;
        total += WidthOf(child);
        ++count;
    }
    if (count > 1) total += spacing * static_cast<float>(count - 1);
    return total;
}

void HorizontalLayoutGroup::LayoutNow() {
    SceneObject& self = gameObject();
    // Nested fitting groups first, so their sizes are known here.
    for (size_t i = 0; i < self.childCount(); ++i) {
        SceneObject& child = *self.child(i);
        if (!TakesPart(child)) continue;
        if (auto* inner = child.GetComponent<HorizontalLayoutGroup>(); inner && inner->enabled() && inner->fitWidth)
            inner->LayoutNow();
        if (auto* inner = child.GetComponent<VerticalLayoutGroup>(); inner && inner->enabled() && inner->fitHeight)
            inner->LayoutNow();
    }

    Transform& t = transform();
    if (fitWidth) {
        const float wanted = ContentWidth();
        const float now = t.rectSize().x;
        if (wanted != now) t.SetSizeDelta({t.sizeDelta().x + (wanted - now), t.sizeDelta().y});
    }

    const float groupHeight = t.rectSize().y;
    const float available = groupHeight - paddingTop - paddingBottom;
    float x = paddingLeft;
    bool first = true;
    for (size_t i = 0; i < self.childCount(); ++i) {
        SceneObject& child = *self.child(i);
        if (!TakesPart(child)) continue;
        if (!first) x += spacing;
        first = false;
        Transform& c = child.transform();
        const float w = WidthOf(child);
        const float h = childForceExpandHeight ? available : HeightOf(child);
        float top = paddingTop;
        if (childAlignment == Alignment::Middle) top += (available - h) * 0.5f;
        if (childAlignment == Alignment::Bottom) top += available - h;
        // Children hang from the group's top-left corner, as in the vertical group.
        const Vector2 topLeft{0.0f, 1.0f};
        if (c.anchorMin() != topLeft || c.anchorMax() != topLeft) c.SetAnchors(topLeft, topLeft);
        const Vector2 size{w, h};
        if (c.sizeDelta() != size) c.SetSizeDelta(size);
        const Vector2 pos{x + c.pivot().x * w, -(top + (1.0f - c.pivot().y) * h)};
        if (c.anchoredPosition() != pos) c.SetAnchoredPosition(pos);
        x += w;
    }
}

}  // namespace veredicto
