/*
 * Places the children that take part in one row. LayoutNow has the fitting child groups laid out
 * first, because their widths feed this group's own, then fits its width if asked, and only then
 * places the children.
 */
#include "platform/ui/HorizontalLayoutGroup.h"

#include "platform/engine/Scene.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/LayoutChildren.h"

namespace veredicto {

using layout::HeightOf;
using layout::TakesPart;
using layout::WidthOf;

float HorizontalLayoutGroup::ContentWidth() const {
    return layout::LineLength(gameObject(), &WidthOf, paddingLeft + paddingRight, spacing);
}

void HorizontalLayoutGroup::LayoutNow() {
    SceneObject& self = gameObject();
    layout::LayoutFittingChildren(self);

    Transform& t = transform();
    if (fitWidth) {
        const float wanted = ContentWidth();
        const float now = t.rectSize().x;
        // The difference is added to the size delta, which also works with stretched anchors:
        // delta 100, width 300 and a wanted 340 give delta 140.
        if (wanted != now) t.SetSizeDelta({t.sizeDelta().x + (wanted - now), t.sizeDelta().y});
    }

    const float available = t.rectSize().y - paddingTop - paddingBottom;
    float x = paddingLeft;
    bool first = true;
    for (size_t i = 0; i < self.childCount(); ++i) {
        SceneObject& child = *self.child(i);
        if (!TakesPart(child)) continue;
        // Spacing goes only between children: widths 50 and 30 with padding 10 and spacing 5 start
        // at 10 and 65.
        if (!first) x += spacing;
        first = false;
        const float w = WidthOf(child);
        const float h = childForceExpandHeight ? available : HeightOf(child);
        // With 100 available and a child 40 high, Middle adds 30 and Bottom adds 60.
        float top = paddingTop;
        if (childAlignment == Alignment::Middle) top += (available - h) * 0.5f;
        if (childAlignment == Alignment::Bottom) top += available - h;
        layout::Place(child.transform(), {x, top}, {w, h});
        x += w;
    }
}

}  // namespace veredicto
