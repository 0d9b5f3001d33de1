#pragma once
// Fades and gates a whole subtree: the alpha multiplies into every element below, and
// interactable / blocksRaycasts switch off buttons and hit-testing below. Groups nest: the values
// multiply (alpha) or all must hold (the two switches) from the element up to the root. A
// disabled group, or one on an inactive object, has no effect.

#include "platform/engine/Component.h"

namespace veredicto {

class CanvasGroup : public Component {
  public:
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;

    // Along the chain from `object` up to the root.
    static float EffectiveAlpha(const SceneObject& object);
    static bool InteractableAt(const SceneObject& object);
    static bool BlocksRaycastsAt(const SceneObject& object);
};

}  // namespace veredicto
