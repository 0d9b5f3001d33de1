/*
 * Converts points between screen pixels, world space and an object's own space, choosing the route
 * by the object's root canvas. Under a screen canvas the mapping uses that canvas's transform and
 * the shared scale factor; everything else goes through the main camera of the object's scene. The
 * local conversions and the hit test build on the two world conversions, so a missing camera
 * reaches their callers as an empty result or a miss.
 */
#include "platform/ui/UiSpace.h"

#include "platform/engine/Scene.h"
#include "platform/ui/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Screen.h"

namespace veredicto {

namespace {

// Null both without a root canvas and with one in another render mode, so either case falls
// through to the camera.
const Canvas* ScreenCanvasOf(const SceneObject& object) {
    const Canvas* root = Canvas::RootCanvasOf(object);
    return root && root->renderMode == Canvas::RenderMode::Screen ? root : nullptr;
}

}  // namespace

Rect UiSpace::LocalRect(const Transform& transform) {
    const Vector2 size = transform.rectSize();
    // With pivot (0.5, 0) and size (200, 80), min is (-100, 0) and max is (100, 80).
    const Vector2 min = -Vector2::Scale(transform.pivot(), size);
    return Rect{min, min + size};
}

std::optional<Vector3> UiSpace::ScreenToWorld(const SceneObject& object, Vector2 screen) {
    if (const Canvas* canvas = ScreenCanvasOf(object)) {
        // Screen pixels about the centre, in canvas units, placed by the canvas's own transform.
        const Vector2 centre{Screen::width() * 0.5f, Screen::height() * 0.5f};
        // With centre (960, 540) and scale factor 2, pixel (1160, 540) becomes local (100, 0).
        const Vector2 local = (screen - centre) / Canvas::ScreenScaleFactor();
        return canvas->transform().TransformPoint(Vector3(local));
    }
    const Camera* camera = Camera::Main(object.scene());
    if (!camera) return std::nullopt;
    return camera->ScreenToWorldPoint(screen);
}

std::optional<Vector2> UiSpace::WorldToScreen(const SceneObject& object, Vector3 world) {
    if (const Canvas* canvas = ScreenCanvasOf(object)) {
        const Vector2 local = canvas->transform().InverseTransformPoint(world).xy();
        const Vector2 centre{Screen::width() * 0.5f, Screen::height() * 0.5f};
        return centre + local * Canvas::ScreenScaleFactor();
    }
    const Camera* camera = Camera::Main(object.scene());
    if (!camera) return std::nullopt;
    return camera->WorldToScreenPoint(world);
}

std::optional<Vector2> UiSpace::ScreenToLocal(const SceneObject& object, Vector2 screen) {
    const auto world = ScreenToWorld(object, screen);
    if (!world) return std::nullopt;
    return object.transform().InverseTransformPoint(*world).xy();
}

std::optional<Vector2> UiSpace::LocalToScreen(const SceneObject& object, Vector2 local) {
    return WorldToScreen(object, object.transform().TransformPoint(Vector3(local)));
}

bool UiSpace::ContainsScreenPoint(const SceneObject& object, Vector2 screen) {
    const auto local = ScreenToLocal(object, screen);
    // Testing in the object's own space keeps the hit area right for a rotated or scaled element.
    return local && LocalRect(object.transform()).Contains(*local);
}

std::optional<Vector2> UiSpace::ScreenCenter(const SceneObject& object) {
    return LocalToScreen(object, LocalRect(object.transform()).center());
}

}  // namespace veredicto
