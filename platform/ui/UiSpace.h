#pragma once
// Where an element is on the screen, for hit-testing, scrolling and the test harness. An element
// under a screen canvas maps through the reference canvas; anything else (world canvases,
// sprites) through the main camera.

#include <optional>

#include "platform/engine/Vector2.h"
#include "platform/engine/Vector3.h"
#include "platform/ui/Rect.h"

namespace veredicto {

class SceneObject;
class Transform;

class UiSpace {
  public:
    // The rect in the object's own space: (-pivot x size) to ((1 - pivot) x size).
    static Rect LocalRect(const Transform& transform);

    // The world point under a screen point, in the space of `object`'s root canvas or camera;
    // nothing when a world object has no main camera to be seen through.
    static std::optional<Vector3> ScreenToWorld(const SceneObject& object, Vector2 screen);
    static std::optional<Vector2> WorldToScreen(const SceneObject& object, Vector3 world);

    static std::optional<Vector2> ScreenToLocal(const SceneObject& object, Vector2 screen);
    static std::optional<Vector2> LocalToScreen(const SceneObject& object, Vector2 local);

    static bool ContainsScreenPoint(const SceneObject& object, Vector2 screen);
    // The screen point at the centre of the object's rect (where a tap on it lands).
    static std::optional<Vector2> ScreenCenter(const SceneObject& object);
};

}  // namespace veredicto
