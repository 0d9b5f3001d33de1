#pragma once

#include <cstdint>

#include "platform/engine/Component.h"

namespace veredicto {

// Spins a decorative object about its forward axis for exactly as long as it is enabled.
class TransformRotationEffect : public Component {
  public:
    float DegPerSec = 5.0f;
    int32_t RotTweenID = -1;

    void OnEnable() override { SetRotation(true); }
    void OnDisable() override { SetRotation(false); }

    // On: a full turn every 360 / DegPerSec seconds from rotation zero, without end. Off: the turn
    // stops where it is.
    void SetRotation(bool on);
};

}  // namespace veredicto
