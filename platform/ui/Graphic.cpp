/*
 * Multiplies the canvas groups' alpha into a copy, so the stored colour stays as it was set.
 */
#include "platform/ui/Graphic.h"

#include "platform/engine/Scene.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/CanvasGroup.h"

namespace veredicto {

Color Graphic::DrawColor() const {
    Color c = color;
    c.a *= CanvasGroup::EffectiveAlpha(gameObject());
    return c;
}

}  // namespace veredicto
