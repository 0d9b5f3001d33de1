/*
 * Combines the live groups from an object up to the root. The three queries share one walk and
 * start from neutral values, so an object under no group is opaque, interactable and blocks
 * raycasts.
 */
#include "platform/ui/CanvasGroup.h"

#include <algorithm>

#include "platform/engine/Scene.h"
#include "platform/engine/SceneObject.h"

namespace veredicto {

namespace {

// Every live group on `object`, the object itself included (a group may sit beside an image).
template <typename Fn>
void ForEachGroup(const SceneObject& object, Fn fn) {
    for (const SceneObject* o = &object; o; o = o->parent())
        for (size_t i = 0; i < o->componentCount(); ++i)
            if (auto* group = dynamic_cast<const CanvasGroup*>(o->component(i)))
                if (group->enabled() && !group->isDestroyed()) fn(*group);
}

}  // namespace

float CanvasGroup::EffectiveAlpha(const SceneObject& object) {
    float alpha = 1.0f;
    // Each alpha is clamped before it multiplies: 0.5 under 0.5 gives 0.25, and a group at 1.2
    // counts as 1 and cannot brighten the others.
    ForEachGroup(object, [&](const CanvasGroup& g) { alpha *= std::clamp(g.alpha, 0.0f, 1.0f); });
    return alpha;
}

bool CanvasGroup::InteractableAt(const SceneObject& object) {
    bool on = true;
    // One group switched off decides the result, whatever the groups above it say.
    ForEachGroup(object, [&](const CanvasGroup& g) { on = on && g.interactable; });
    return on;
}

bool CanvasGroup::BlocksRaycastsAt(const SceneObject& object) {
    bool on = true;
    ForEachGroup(object, [&](const CanvasGroup& g) { on = on && g.blocksRaycasts; });
    return on;
}

}  // namespace veredicto
