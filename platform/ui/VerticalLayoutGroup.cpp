/*
 * Stacks the children that take part in the layout down a column, working from the sizes they ask
 * for. Nested fitting groups are settled first, then the group's own height, and only then are the
 * children placed, since each step reads sizes the previous one may change.
 */
#include "platform/ui/VerticalLayoutGroup.h"

#include "platform/engine/Scene.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/LayoutChildren.h"

namespace veredicto {

using layout::HeightOf;
using layout::TakesPart;
using layout::WidthOf;

float VerticalLayoutGroup::ContentHeight() const {
    return layout::LineLength(gameObject(), &HeightOf, paddingTop + paddingBottom, spacing);
}

void VerticalLayoutGroup::LayoutNow() {
    SceneObject& self = gameObject();
    layout::LayoutFittingChildren(self);

    Transform& t = transform();
    if (fitHeight) {
        const float wanted = ContentHeight();
        const float now = t.rectSize().y;
        // Adjusts by the difference because sizeDelta need not equal the size: at height 100 with
        // delta -20, wanting 130 gives delta 10.
        if (wanted != now) t.SetSizeDelta({t.sizeDelta().x, t.sizeDelta().y + (wanted - now)});
    }

    const float available = t.rectSize().x - paddingLeft - paddingRight;
    float y = paddingTop;
    bool first = true;
    for (size_t i = 0; i < self.childCount(); ++i) {
        SceneObject& child = *self.child(i);
        if (!TakesPart(child)) continue;
        // Skipped children add no gap.
        if (!first) y += spacing;
        first = false;
        const float h = HeightOf(child);
        const float w = childForceExpandWidth ? available : WidthOf(child);
        float left = paddingLeft;
        if (childAlignment == Alignment::Center) left += (available - w) * 0.5f;
        if (childAlignment == Alignment::Right) left += available - w;
        layout::Place(child.transform(), {left, y}, {w, h});
        y += h;
    }
}

}  // namespace veredicto
