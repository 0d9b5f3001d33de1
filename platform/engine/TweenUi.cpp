// The tween kinds of the interface elements, kept apart so the engine's headers do not depend on
// the elements'.

#include "platform/engine/Tween.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Image.h"
#include "platform/ui/SpriteRenderer.h"

namespace veredicto {
namespace {

// Ties the tween to the element's object, so it waits while that object is inactive, and points it
// straight at the field.
TweenBuilder BoundFloat(Component& element, float* field, float to, float duration) {
    SceneObject& owner = element.gameObject();
    TweenManager& m = owner.scene().tweens();
    TweenManager::Ref r = m.Add(TweenKind::Float, &owner, duration);
    // Lets the tween end when only this component is destroyed, before anything is written through
    // field.
    r.hot->part = &element;
    r.hot->target = field;
    r.hot->to[0] = to;
    return TweenBuilder(m, r.hot->id);
}

TweenBuilder BoundColor(Component& element, Color* field, const Color& to, float duration) {
    SceneObject& owner = element.gameObject();
    // Both lambdas hold the raw field pointer, so the element must stay in memory as long as they
    // can be called.
    TweenBuilder b = Tween::Custom<Color>(
        &owner, [field] { return *field; }, [field](const Color& c) { *field = c; }, to, duration);
    owner.scene().tweens().Find(b.id()).hot->part = &element;
    return b;
}

}  // namespace

TweenBuilder Tween::Alpha(CanvasGroup& group, float to, float duration) {
    return BoundFloat(group, &group.alpha, to, duration);
}

TweenBuilder Tween::Alpha(Graphic& graphic, float to, float duration) {
    // Targets the alpha channel alone, leaving r, g and b to other writers.
    return BoundFloat(graphic, &graphic.color.a, to, duration);
}

TweenBuilder Tween::Alpha(SpriteRenderer& sprite, float to, float duration) {
    return BoundFloat(sprite, &sprite.color.a, to, duration);
}

// Writes the whole colour each step, alpha included. If an Alpha tween runs on the same graphic,
// the one with the higher id writes last and its alpha stays.
TweenBuilder Tween::Tint(Graphic& graphic, const Color& to, float duration) {
    return BoundColor(graphic, &graphic.color, to, duration);
}

TweenBuilder Tween::Tint(SpriteRenderer& sprite, const Color& to, float duration) {
    return BoundColor(sprite, &sprite.color, to, duration);
}

TweenBuilder Tween::Fill(Image& image, float to, float duration) {
    return BoundFloat(image, &image.fillAmount, to, duration);
}

}  // namespace veredicto
