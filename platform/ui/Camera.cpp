/*
 * Maps between screen pixels and the world plane z = 0, and finds the main camera by a depth-first
 * walk. Both mappings go through u and v, the offset from the screen's centre as a fraction of its
 * size. They share the eye position and the aspect, so each undoes the other while the view has a
 * size and nothing changes in between.
 */
#include "platform/ui/Camera.h"

#include "platform/engine/Scene.h"
#include "platform/ui/Screen.h"

namespace veredicto {

namespace {

Camera* FindMain(const SceneObject& object) {
    // An inactive object ends the search for its whole subtree.
    if (!object.activeInHierarchy()) return nullptr;
    for (size_t i = 0; i < object.componentCount(); ++i)
        if (auto* camera = dynamic_cast<Camera*>(object.component(i)))
            if (camera->isMain && camera->enabled() && !camera->isDestroyed()) return camera;
    for (size_t i = 0; i < object.childCount(); ++i)
        if (Camera* found = FindMain(*object.child(i))) return found;
    return nullptr;
}

}  // namespace

float Camera::aspect() const {
    return aspectOverride > 0.0f ? aspectOverride : Screen::aspect();
}

Vector3 Camera::ScreenToWorldPoint(Vector2 screen) const {
    const Vector3 eye = transform().position();
    const float halfH = orthographicSize;
    const float halfW = orthographicSize * aspect();
    // On a screen 1000 wide, x = 750 gives u = 0.25, which lands half of halfW to the right of the
    // eye.
    const float u = screen.x / static_cast<float>(Screen::width()) - 0.5f;
    const float v = screen.y / static_cast<float>(Screen::height()) - 0.5f;
    return {eye.x + 2.0f * u * halfW, eye.y + 2.0f * v * halfH, 0.0f};
}

Vector2 Camera::WorldToScreenPoint(Vector3 world) const {
    const Vector3 eye = transform().position();
    const float halfH = orthographicSize;
    const float halfW = orthographicSize * aspect();
    // A view without size would divide by zero, so the point goes to the screen's centre.
    const float u = halfW > 0.0f ? (world.x - eye.x) / (2.0f * halfW) : 0.0f;
    const float v = halfH > 0.0f ? (world.y - eye.y) / (2.0f * halfH) : 0.0f;
    return {(u + 0.5f) * static_cast<float>(Screen::width()),
            (v + 0.5f) * static_cast<float>(Screen::height())};
}

Camera* Camera::Main(const Scene& scene) {
    for (size_t i = 0; i < scene.rootCount(); ++i)
        if (Camera* found = FindMain(*scene.root(i))) return found;
    return nullptr;
}

}  // namespace veredicto
