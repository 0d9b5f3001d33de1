#pragma once
// The sideways camera slide of the side pages and the calendar. The pages are screen canvases,
// so the objects that stand beside the home screen follow the camera: each frame their anchored
// x is moved by the camera's x in canvas units, and the home screen moves the other way.

#include <functional>

#include "core/ScreenManager.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Tween.h"
#include "platform/ui/Camera.h"
#include "platform/ui/Canvas.h"

namespace veredicto::CameraSlide {

constexpr float kSlideSecs = 0.35f;

// Canvas units per world unit across the screen.
inline float CanvasPerWorld() {
    const float world = ScreenManager::ScreenWorldSize.x;
    return world > 0.0f ? Canvas::ScreenCanvasSize().x / world : 0.0f;
}

inline float CameraX(const Scene& scene) {
    const Camera* cam = Camera::Main(scene);
    return cam != nullptr ? cam->transform().localPosition().x : 0.0f;
}

// Moves the main camera's x to `x` in 0.35 s (ease-in-out-quart); `done` runs on arrival, at
// once when there is no camera. Answers the tween's id, -1 when none ran.
inline int SlideTo(Scene& scene, SceneObject* owner, float x, std::function<void()> done) {
    Camera* cam = Camera::Main(scene);
    if (cam == nullptr) {
        if (done) done();
        return -1;
    }
    TweenBuilder tween = Tween::MoveLocalX(cam->gameObject(), x, kSlideSecs).SetEase(Ease::InOutQuart);
    if (done) tween.SetOnComplete(std::move(done));
    (void)owner;
    return tween.id();
}

// The same slide started after `delay` seconds (a board that comes in once its button's
// press has shown); `step` runs each frame right after the camera moved, so a page that follows
// it keeps to the camera in the same frame instead of one frame behind.
inline int SlideToAfter(Scene& scene, SceneObject* owner, float x, float delay, std::function<void()> done,
                        std::function<void()> step = nullptr) {
    Camera* cam = Camera::Main(scene);
    if (cam == nullptr) {
        if (done) done();
        return -1;
    }
    TweenBuilder tween =
        Tween::MoveLocalX(cam->gameObject(), x, kSlideSecs).SetEase(Ease::InOutQuart).SetDelay(delay);
    if (step) tween.SetOnUpdate([step = std::move(step)](float) { step(); });
    if (done) tween.SetOnComplete(std::move(done));
    (void)owner;
    return tween.id();
}

// Puts `object` where a page laid out at `baseX` (canvas units beside the home screen) shows
// with the camera where it is now.
inline void Follow(const Scene& scene, SceneObject* object, float baseX) {
    if (object == nullptr) return;
    Vector2 at = object->transform().anchoredPosition();
    at.x = baseX - CameraX(scene) * CanvasPerWorld();
    object->transform().SetAnchoredPosition(at);
}

}  // namespace veredicto::CameraSlide
