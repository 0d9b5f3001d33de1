/*
 * Slides a popup up from y -2000 to 0 over a backdrop that dims to 0.6, and back down when its
 * button is pressed. The global animation lock is held for the whole slide, so calls and presses
 * made meanwhile are dropped, not queued.
 */
#include "online/BrontalMailReminderPopupHandler.h"

#include "core/AudioManager.h"
#include "core/GlobalVars.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"
#include "platform/engine/Tween.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"

namespace veredicto {

void BrontalMailReminderPopupHandler::Awake() {
    if (BottomBtn)
        if (auto* b = BottomBtn->GetComponentInChildren<Button>(true)) b->onClick.Subscribe([this] { OnBottomBtnPressed(); });
}

void BrontalMailReminderPopupHandler::AnimPopup(bool animIn) {
    // Popup is tested before the lock is taken, because only the slide's completion releases the
    // lock.
    if (GlobalVars::OnAnimLock || Popup == nullptr) return;
    GlobalVars::OnAnimLock = true;
    if (animIn) {
        // Only an opening resets the start state; a closing slides and fades from the current one.
        Popup->SetAnchoredPosition(Vector2{0.0f, kOutY});
        if (BackPanel) BackPanel->alpha = 0.0f;
    }
    if (AudioManager::Instance) AudioManager::Instance->PlayCardDragShortSFX(0.0f);
    Popup->gameObject().SetActive(true);
    if (BackPanel) {
        BackPanel->gameObject().SetActive(true);
        Tween::Alpha(*BackPanel, animIn ? kDim : 0.0f, kSlideSecs);
    }
    Tween::MoveAnchoredY(Popup->gameObject(), animIn ? 0.0f : kOutY, kSlideSecs)
        .SetEase(animIn ? Ease::OutQuart : Ease::InQuart)
        .SetOnComplete([this, animIn] {
            GlobalVars::OnAnimLock = false;
            if (animIn) return;
            // The objects are switched off only after the closing slide, or it would not be seen.
            Popup->gameObject().SetActive(false);
            if (BackPanel) BackPanel->gameObject().SetActive(false);
        });
}

void BrontalMailReminderPopupHandler::OnBottomBtnPressed() {
    if (GlobalVars::OnAnimLock) return;
    if (AudioManager::Instance) AudioManager::Instance->PlayContinueBtnSFX(0.0f);
    AnimPopup(false);
}

}  // namespace veredicto
