#pragma once
// Finds the touch targets under a screen point: live images and texts with raycastTarget on,
// under a canvas, inside their rect and every mask above them, and not under a canvas group that
// lets touches through. The topmost comes first: higher sorting layer, then higher sorting order
// of the element's canvas, then later in the hierarchy (drawn later, so on top).

#include <cstddef>
#include <vector>

#include "platform/engine/Vector2.h"

namespace veredicto {

class Graphic;
class Scene;
class SceneObject;

struct RaycastHit {
    Graphic* graphic = nullptr;
    SceneObject* object = nullptr;
    int sortingLayer = 0;
    int sortingOrder = 0;
    size_t hierarchyIndex = 0;
};

class UiRaycaster {
  public:
    // Replaces `hits` (reusing its storage) with the targets under `screen`, topmost first.
    static void RaycastAll(const Scene& scene, Vector2 screen, std::vector<RaycastHit>& hits);
};

}  // namespace veredicto
