#pragma once
// The orthographic camera: it shows 2 x orthographicSize world units from bottom to top, and the
// screen's aspect (unless set) across, centred on its object's world position.

#include "platform/engine/Component.h"
#include "platform/engine/Vector2.h"
#include "platform/engine/Vector3.h"

namespace veredicto {

class Camera : public Component {
  public:
    float orthographicSize = 20.0f;
    float aspectOverride = 0.0f;  // width / height; 0 or less: the screen's
    bool isMain = true;

    float aspect() const;
    // Screen pixels (origin bottom left) to the world plane z = 0, and back.
    Vector3 ScreenToWorldPoint(Vector2 screen) const;
    Vector2 WorldToScreenPoint(Vector3 world) const;

    // The first live main camera of the scene, in hierarchy order; nullptr when none.
    static Camera* Main(const Scene& scene);
};

}  // namespace veredicto
