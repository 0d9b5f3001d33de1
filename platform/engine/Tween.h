#pragma once
// Making and controlling tweens, in the phone engine's manner: a tween belongs to a scene object
// (it waits while the object is inactive and ends quietly when it is destroyed) and is known by
// an integer id. Start values are read when the tween starts, after its delay.
//
// Sections: transform kinds; value kinds and accessors; interface elements (alpha, colour,
// fill); delayed calls; control.

#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

#include "platform/engine/Scene.h"
#include "platform/engine/Spline.h"
#include "platform/engine/TweenBuilder.h"
#include "platform/engine/TweenValue.h"

namespace veredicto {

class CanvasGroup;
class Graphic;
class Image;
class SpriteRenderer;
struct Color;

class Tween {
  public:
    // ---- transform kinds ----
    static TweenBuilder Move(SceneObject& object, Vector3 to, float duration);  // world position
    static TweenBuilder MoveX(SceneObject& object, float to, float duration);
    static TweenBuilder MoveY(SceneObject& object, float to, float duration);
    static TweenBuilder MoveZ(SceneObject& object, float to, float duration);
    static TweenBuilder MoveLocal(SceneObject& object, Vector3 to, float duration);
    static TweenBuilder MoveLocalX(SceneObject& object, float to, float duration);
    static TweenBuilder MoveLocalY(SceneObject& object, float to, float duration);
    static TweenBuilder MoveLocalZ(SceneObject& object, float to, float duration);
    static TweenBuilder MoveAnchored(SceneObject& object, Vector2 to, float duration);
    static TweenBuilder MoveAnchoredX(SceneObject& object, float to, float duration);
    static TweenBuilder MoveAnchoredY(SceneObject& object, float to, float duration);
    static TweenBuilder Scale(SceneObject& object, Vector3 to, float duration);
    static TweenBuilder Scale(SceneObject& object, float uniform, float duration);
    static TweenBuilder ScaleX(SceneObject& object, float to, float duration);
    static TweenBuilder ScaleY(SceneObject& object, float to, float duration);
    static TweenBuilder Rotate(SceneObject& object, Vector3 eulerTo, float duration);  // local Euler
    static TweenBuilder RotateZ(SceneObject& object, float angleTo, float duration);
    // Turns by `degrees` from wherever it is; with SetLoops(0) a +360 spin runs endlessly.
    static TweenBuilder RotateAroundZ(SceneObject& object, float degrees, float duration);
    static TweenBuilder Size(SceneObject& object, Vector2 to, float duration);  // rect size delta
    // Along a path built earlier (the points are read when the Spline is built).
    static TweenBuilder MoveSpline(SceneObject& object, std::shared_ptr<const Spline> path, float duration);
    static TweenBuilder MoveSplineLocal(SceneObject& object, std::shared_ptr<const Spline> path,
                                        float duration);

    // ---- value kinds ----
    // `owner` (may be null) ties the tween's life and active state to an object.
    static TweenBuilder Value(SceneObject* owner, float from, float to, float duration,
                              std::function<void(float)> onUpdate);
    // The same for any value TweenValue knows, e.g. a colour or a point.
    template <class T>
    requires requires(const float* in) { TweenValue<T>::Read(in); }
    static TweenBuilder Value(SceneObject* owner, const T& from, const T& to, float duration,
                              std::type_identity_t<std::function<void(const T&)>> onStep) {
        TweenManager& m = ManagerFor(owner);
        TweenManager::Ref r = m.Add(TweenKind::Custom, owner, duration);
        TweenValue<T>::Write(from, r.hot->from);
        TweenValue<T>::Write(to, r.hot->to);
        r.hot->fromSet = true;
        r.cold->set = [onStep = std::move(onStep)](const float* in) {
            if (onStep) onStep(TweenValue<T>::Read(in));
        };
        return TweenBuilder(m, r.hot->id);
    }
    static TweenBuilder Float(SceneObject* owner, float* target, float to, float duration);
    static TweenBuilder Float(SceneObject* owner, std::function<float()> get, std::function<void(float)> set,
                              float to, float duration) {
        return Custom<float>(owner, std::move(get), std::move(set), to, duration);
    }
    // Any value TweenValue knows (float, Vector2, Vector3, colours) through a getter and setter:
    //   Tween::Custom<Color>(&obj, [img] { return img->color(); },
    //                        [img](const Color& c) { img->SetColor(c); }, target, 0.3f);
    template <class T>
    static TweenBuilder Custom(SceneObject* owner, std::function<T()> get, std::function<void(const T&)> set,
                               const T& to, float duration) {
        TweenManager& m = ManagerFor(owner);
        TweenManager::Ref r = m.Add(TweenKind::Custom, owner, duration);
        TweenValue<T>::Write(to, r.hot->to);
        r.cold->get = [get = std::move(get)](float* out) { TweenValue<T>::Write(get(), out); };
        r.cold->set = [set = std::move(set)](const float* in) { set(TweenValue<T>::Read(in)); };
        return TweenBuilder(m, r.hot->id);
    }

    // ---- interface elements (defined with the elements, TweenUi.cpp) ----
    // Each belongs to the element's object and ends quietly if the element itself is removed.
    static TweenBuilder Alpha(CanvasGroup& group, float to, float duration);
    static TweenBuilder Alpha(Graphic& imageOrText, float to, float duration);
    static TweenBuilder Alpha(SpriteRenderer& sprite, float to, float duration);
    // The whole colour, alpha included.
    static TweenBuilder Tint(Graphic& imageOrText, const Color& to, float duration);
    static TweenBuilder Tint(SpriteRenderer& sprite, const Color& to, float duration);
    static TweenBuilder Fill(Image& image, float to, float duration);

    // ---- delayed calls ----
    static TweenBuilder DelayedCall(SceneObject* owner, float delay, std::function<void()> fn);

    // ---- control ----
    static void Cancel(int id);
    static bool IsTweening(int id);
    static void CancelAll(const SceneObject& object);  // the object's own tweens, not its children's
    static bool IsTweening(const SceneObject& object);

  private:
    static TweenManager& ManagerFor(const SceneObject* owner);
    static TweenBuilder Transform(TweenKind kind, SceneObject& object, const float* to, uint8_t axes,
                                  float duration, bool relative = false);
};

}  // namespace veredicto
