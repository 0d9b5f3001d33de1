/*
 * While enabled, each frame offsets the camera around the position captured in OnEnable and counts
 * the time down; the first frame with none left restores that position.
 */
#include "core/CameraShake.h"

#include "platform/engine/Random.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"

namespace veredicto {

void CameraShake::Awake() {
    if (camTransform == nullptr) camTransform = &transform();
}

void CameraShake::OnEnable() {
    if (camTransform == nullptr) camTransform = &transform();
    originalPos = camTransform->localPosition();
}

void CameraShake::Update() {
    if (shakeDuration > 0.0f) {
        // Offsetting from originalPos rather than the current position keeps the jitter from
        // adding up to drift.
        camTransform->SetLocalPosition(originalPos + Random::Shared().InsideUnitSphere() * shakeAmount);
        shakeDuration -= time().deltaTime() * decreaseFactor;
    } else {
        shakeDuration = 0.0f;
        camTransform->SetLocalPosition(originalPos);
        SetEnabled(false);
    }
}

}  // namespace veredicto
