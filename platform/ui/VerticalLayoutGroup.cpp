#include "platform/ui/VerticalLayoutGroup.h"

#include <algorithm>

#include "platform/engine/Scene.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/HorizontalLayoutGroup.h"
#include "platform/ui/LayoutElement.h"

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

float HeightOf(const SceneObject& child) {
    float h = child.transform().rectSize().y;
    if (const LayoutElement* e = ElementOf(child)) {
        if (e->preferredHeight >= 0.0f) h = e->preferredHeight;
        if (e->minHeight >= 0.0f) h = std::max(h, e->minHeight);
    }
    return h;
}

float WidthOf(const SceneObject& child) {
    float w = child.transform().rectSize().x;
    if (const LayoutElement* e = ElementOf(child)) {
        if (e->preferredWidth >= 0.0f) w = e->preferredWidth;
        if (e->minWidth >= 0.0f) w = std::max(w, e->minWidth);
    }
    return w;
}

}  // namespace

float VerticalLayoutGroup::ContentHeight() const {
    const SceneObject& self = gameObject();
    float total = paddingTop + paddingBottom;
    int count = 0;
    for (size_t i = 0; i < self.childCount(); ++i) {
        const SceneObject& child = *self.child(i);
        if (!TakesPart(child)) continue;
        total += HeightOf(child);
        ++count;
    }
    if (count > 1) total += spacing * static_cast<float>(count - 1);
    return total;
}

void VerticalLayoutGroup::LayoutNow() {
    SceneObject& self = gameObject();
    // Nested fitting groups first, so their heights are known here.
    for (size_t i = 0; i < self.childCount(); ++i) {
        SceneObject& child = *self.child(i);
        if (!TakesPart(child)) continue;
        if (auto* inner = child.GetComponent<VerticalLayoutGroup>();
            inner && inner->enabled() && inner->fitHeight)
            inner->LayoutNow();
        if (auto* inner = child.GetComponent<HorizontalLayoutGroup>(); inner && inner->enabled() && inner->fitWidth)
            inner->LayoutNow();
    }

    Transform& t = transform();
    if (fitHeight) {
        const float wanted = ContentHeight();
        const float now = t.rectSize().y;
        if (wanted != now) t.SetSizeDelta({t.sizeDelta().x, t.sizeDelta().y + (wanted - now)});
    }

    const float groupWidth = t.rectSize().x;
    const float available = groupWidth - paddingLeft - paddingRight;
    float y = paddingTop;
    bool first = true;
    for (size_t i = 0; i < self.childCount(); ++i) {
        SceneObject& child = *self.child(i);
        if (!TakesPart(child)) continue;
        if (!first) y += spacing;
        first = false;
        Transform& c = child.transform();
        const float h = HeightOf(child);
        const float w = childForceExpandWidth ? available : WidthOf(child);
        float left = paddingLeft;
        if (childAlignment == Alignment::Center) left += (available - w) * 0.5f;
        if (childAlignment == Alignment::Right) left += available - w;
        // Children hang from the group's top-left corner, so the group's own height and pivot
        // do not move them.
        const Vector2 topLeft{0.0f, 1.0f};
        if (c.anchorMin() != topLeft || c.anchorMax() != topLeft) c.SetAnchors(topLeft, topLeft);
        const Vector2 size{w, h};
        if (c.sizeDelta() != size) c.SetSizeDelta(size);
        const Vector2 pos{left + c.pivot().x * w, -(y + (1.0f - c.pivot().y) * h)};
        if (c.anchoredPosition() != pos) c.SetAnchoredPosition(pos);
        y += h;
    }
}

}  // namespace veredicto
