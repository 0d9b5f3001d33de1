/*
 * Creates tweens by adding an entry to a scene's TweenManager and filling in what its kind needs.
 * Plain numbers and flags go in the hot part of the entry, while callbacks and paths go in the
 * cold part. The transform kinds share one helper that takes a target and an axis mask; splines,
 * values and delayed calls fill their entries themselves. Each factory hands back a TweenBuilder
 * that knows the tween by its id, and the control calls at the end pass through to the manager.
 */
#include "platform/engine/Tween.h"

namespace veredicto {
namespace {
constexpr uint8_t kX = TweenManager::kAxisX;
constexpr uint8_t kY = TweenManager::kAxisY;
constexpr uint8_t kZ = TweenManager::kAxisZ;
constexpr uint8_t kXY = kX | kY;
constexpr uint8_t kXYZ = TweenManager::kAllAxes;
}  // namespace

// An owned tween lives in its owner's scene, which need not be the current one; without an owner
// it goes to the current scene.
TweenManager& Tween::ManagerFor(const SceneObject* owner) {
    return owner ? owner->scene().tweens() : Scene::Current().tweens();
}

TweenBuilder Tween::Transform(TweenKind kind, SceneObject& object, const float* to, uint8_t axes,
                              float duration, bool relative) {
    TweenManager& m = object.scene().tweens();
    TweenManager::Ref r = m.Add(kind, &object, duration);
    // All three components are copied whatever the mask says, so `to` must point at three floats
    // even for a single-axis tween.
    for (int k = 0; k < 3; ++k) r.hot->to[k] = to[k];
    r.hot->axes = axes;
    r.hot->relative = relative;
    return TweenBuilder(m, r.hot->id);
}

TweenBuilder Tween::Move(SceneObject& o, Vector3 to, float d) {
    const float v[3] = {to.x, to.y, to.z};
    return Transform(TweenKind::MoveWorld, o, v, kXYZ, d);
}
// The zeros here and in the other single-axis calls are fillers: moving x to 5 passes (5, 0, 0)
// with kX, and the mask keeps y and z from counting as targets.
TweenBuilder Tween::MoveX(SceneObject& o, float to, float d) {
    const float v[3] = {to, 0, 0};
    return Transform(TweenKind::MoveWorld, o, v, kX, d);
}
TweenBuilder Tween::MoveY(SceneObject& o, float to, float d) {
    const float v[3] = {0, to, 0};
    return Transform(TweenKind::MoveWorld, o, v, kY, d);
}
TweenBuilder Tween::MoveZ(SceneObject& o, float to, float d) {
    const float v[3] = {0, 0, to};
    return Transform(TweenKind::MoveWorld, o, v, kZ, d);
}
TweenBuilder Tween::MoveLocal(SceneObject& o, Vector3 to, float d) {
    const float v[3] = {to.x, to.y, to.z};
    return Transform(TweenKind::MoveLocal, o, v, kXYZ, d);
}
TweenBuilder Tween::MoveLocalX(SceneObject& o, float to, float d) {
    const float v[3] = {to, 0, 0};
    return Transform(TweenKind::MoveLocal, o, v, kX, d);
}
TweenBuilder Tween::MoveLocalY(SceneObject& o, float to, float d) {
    const float v[3] = {0, to, 0};
    return Transform(TweenKind::MoveLocal, o, v, kY, d);
}
TweenBuilder Tween::MoveLocalZ(SceneObject& o, float to, float d) {
    const float v[3] = {0, 0, to};
    return Transform(TweenKind::MoveLocal, o, v, kZ, d);
}
TweenBuilder Tween::MoveAnchored(SceneObject& o, Vector2 to, float d) {
    const float v[3] = {to.x, to.y, 0};
    return Transform(TweenKind::MoveAnchored, o, v, kXY, d);
}
TweenBuilder Tween::MoveAnchoredX(SceneObject& o, float to, float d) {
    const float v[3] = {to, 0, 0};
    return Transform(TweenKind::MoveAnchored, o, v, kX, d);
}
TweenBuilder Tween::MoveAnchoredY(SceneObject& o, float to, float d) {
    const float v[3] = {0, to, 0};
    return Transform(TweenKind::MoveAnchored, o, v, kY, d);
}
TweenBuilder Tween::Scale(SceneObject& o, Vector3 to, float d) {
    const float v[3] = {to.x, to.y, to.z};
    return Transform(TweenKind::Scale, o, v, kXYZ, d);
}
TweenBuilder Tween::Scale(SceneObject& o, float uniform, float d) {
    return Scale(o, {uniform, uniform, uniform}, d);
}
TweenBuilder Tween::ScaleX(SceneObject& o, float to, float d) {
    const float v[3] = {to, 0, 0};
    return Transform(TweenKind::Scale, o, v, kX, d);
}
TweenBuilder Tween::ScaleY(SceneObject& o, float to, float d) {
    const float v[3] = {0, to, 0};
    return Transform(TweenKind::Scale, o, v, kY, d);
}
TweenBuilder Tween::Rotate(SceneObject& o, Vector3 to, float d) {
    const float v[3] = {to.x, to.y, to.z};
    return Transform(TweenKind::Rotate, o, v, kXYZ, d);
}
TweenBuilder Tween::RotateZ(SceneObject& o, float to, float d) {
    const float v[3] = {0, 0, to};
    return Transform(TweenKind::Rotate, o, v, kZ, d);
}
// The final true sets `relative`, so the number is an amount to turn and not a target angle: 90 on
// an object standing at 30 ends at 120.
TweenBuilder Tween::RotateAroundZ(SceneObject& o, float degrees, float d) {
    const float v[3] = {0, 0, degrees};
    return Transform(TweenKind::Rotate, o, v, kZ, d, true);
}
TweenBuilder Tween::Size(SceneObject& o, Vector2 to, float d) {
    const float v[3] = {to.x, to.y, 0};
    return Transform(TweenKind::Size, o, v, kXY, d);
}

TweenBuilder Tween::MoveSpline(SceneObject& o, std::shared_ptr<const Spline> path, float d) {
    TweenManager& m = o.scene().tweens();
    TweenManager::Ref r = m.Add(TweenKind::SplineWorld, &o, d);
    // The entry holds its own share of the path, so the caller may let go of its pointer while the
    // tween runs. No target or axes are set, because the path supplies the positions.
    r.cold->spline = std::move(path);
    return TweenBuilder(m, r.hot->id);
}

TweenBuilder Tween::MoveSplineLocal(SceneObject& o, std::shared_ptr<const Spline> path, float d) {
    TweenManager& m = o.scene().tweens();
    TweenManager::Ref r = m.Add(TweenKind::SplineLocal, &o, d);
    r.cold->spline = std::move(path);
    return TweenBuilder(m, r.hot->id);
}

TweenBuilder Tween::Value(SceneObject* owner, float from, float to, float d,
                          std::function<void(float)> onUpdate) {
    TweenManager& m = ManagerFor(owner);
    TweenManager::Ref r = m.Add(TweenKind::Value, owner, d);
    r.hot->from[0] = from;
    r.hot->to[0] = to;
    // The caller has given the start value, so there is nothing to read from the object when the
    // tween starts.
    r.hot->fromSet = true;
    // Tested before the move on the next line, since a moved-from std::function has unspecified
    // content.
    r.hot->hasUpdate = static_cast<bool>(onUpdate);
    r.cold->onUpdate = std::move(onUpdate);
    return TweenBuilder(m, r.hot->id);
}

// Only the address is stored, so the float must outlive the tween; naming the object that holds it
// as owner ties the two together. fromSet is not touched here, as the start value is read from the
// target once the delay is over.
TweenBuilder Tween::Float(SceneObject* owner, float* target, float to, float d) {
    TweenManager& m = ManagerFor(owner);
    TweenManager::Ref r = m.Add(TweenKind::Float, owner, d);
    r.hot->target = target;
    r.hot->to[0] = to;
    return TweenBuilder(m, r.hot->id);
}

// A delayed call is a Value tween of zero length: the delay does the waiting, and the completion
// callback is the call itself. It has no update callback, and fromSet is set because there is no
// start value to read.
TweenBuilder Tween::DelayedCall(SceneObject* owner, float delay, std::function<void()> fn) {
    TweenManager& m = ManagerFor(owner);
    TweenManager::Ref r = m.Add(TweenKind::Value, owner, 0.0f);
    r.hot->fromSet = true;
    // A negative delay becomes 0, and so does NaN, because the comparison fails for it.
    r.hot->delay = delay > 0.0f ? delay : 0.0f;
    r.hot->hasComplete = static_cast<bool>(fn);
    r.cold->onComplete = std::move(fn);
    return TweenBuilder(m, r.hot->id);
}

// An id carries no scene, so it is looked up in the current one; with no current scene the call
// does nothing.
void Tween::Cancel(int id) {
    if (Scene* s = Scene::CurrentOrNull()) s->tweens().Cancel(id);
}

bool Tween::IsTweening(int id) {
    Scene* s = Scene::CurrentOrNull();
    return s && s->tweens().IsRunning(id);
}

// Here the object names its own scene, so this works without a current scene, unlike the calls
// that take an id.
void Tween::CancelAll(const SceneObject& object) {
    object.scene().tweens().CancelAll(&object);
}

bool Tween::IsTweening(const SceneObject& object) {
    return object.scene().tweens().IsRunning(&object);
}

}  // namespace veredicto
