#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Vector3.h"

namespace veredicto {

// Jitters the camera briefly. It idles disabled; a shake sets shakeDuration and enables it, and it
// disables itself with the camera back exactly where it was.
class CameraShake : public Component {
  public:
    Transform* camTransform = nullptr;  // its own transform unless the scene sets one
    float shakeDuration = 0.0f;         // seconds left
    float shakeAmount = 0.3f;
    float decreaseFactor = 1.0f;
    Vector3 originalPos;

    void Awake() override;
    void OnEnable() override;
    void Update() override;
};

}  // namespace veredicto
