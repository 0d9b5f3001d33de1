/*
 * Places the downloading panel at its out position and starts or stops the waiting picture's
 * bounce.
 */
#include "engagement/NewsUpdatePanelHandler.h"

#include "platform/engine/SceneObject.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Transform.h"
#include "platform/engine/Tween.h"

namespace veredicto {

void NewsUpdatePanelHandler::SetDefaultUI() {
    Transform& rect = myRect ? *myRect : transform();
    rect.SetAnchoredPosition(Vector2{0.0f, static_cast<float>(outPos)});
}

void NewsUpdatePanelHandler::SetWaitingForResponseAnim(bool set) {
    if (WaitingResponseImg == nullptr) return;
    if (set) {
        // A repeated start leaves the running bounce alone instead of stacking another on it.
        if (waitingForResponseAnimId != -1 && Tween::IsTweening(waitingForResponseAnimId)) return;
        WaitingResponseImg->gameObject().SetActive(true);
        WaitResponseAnimUp();
        return;
    }
    CancelWaitingAnim();
    WaitingResponseImg->gameObject().SetActive(false);
    // The bounce may stop at any height, so y returns to its default while x is kept.
    const Vector2 at = WaitingResponseImg->anchoredPosition();
    WaitingResponseImg->SetAnchoredPosition(Vector2{at.x, defaultWaitingResponseImgPosY});
}

}  // namespace veredicto
