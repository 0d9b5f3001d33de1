/*
 * Runs at most one spin tween, tracked by its id; -1 means none.
 */
#include "core/TransformRotationEffect.h"

#include "platform/engine/Tween.h"

namespace veredicto {

void TransformRotationEffect::SetRotation(bool on) {
    if (on) {
        // Otherwise a repeated On would leave two tweens running.
        if (RotTweenID != -1 && Tween::IsTweening(RotTweenID)) Tween::Cancel(RotTweenID);
        transform().SetLocalEulerAngles(Vector3::Zero());
        // The default 5 gives 72 seconds a turn.
        RotTweenID = Tween::RotateAroundZ(gameObject(), 360.0f, 360.0f / DegPerSec).SetLoops(0).id();
    } else if (RotTweenID != -1) {
        if (Tween::IsTweening(RotTweenID)) Tween::Cancel(RotTweenID);
        RotTweenID = -1;
    }
}

}  // namespace veredicto
