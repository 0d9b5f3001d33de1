/*
 * Slides a notice panel in over a darkened background and out again when its button is pressed.
 * Both directions take the shared input lock first and give it back when the panel arrives, so a
 * press during a slide is ignored.
 */
#include "home/ComingSoonPanelHandler.h"

#include "core/GlobalVars.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Tween.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"

namespace veredicto {

void ComingSoonPanelHandler::Awake() {
    if (DismissBtn != nullptr)
        if (auto* button = DismissBtn->GetComponentInChildren<Button>(true))
            button->onClick.Subscribe([this] { OnDismissBtnPressed(); });
}

void ComingSoonPanelHandler::AnimPanelIn() {
    if (GlobalVars::OnAnimLock) return;
    GlobalVars::OnAnimLock = true;
    gameObject().SetActive(true);
    if (ShadowBG != nullptr) {
        ShadowBG->gameObject().SetActive(true);
        Tween::Alpha(*ShadowBG, 0.6f, 0.35f);
    }
    // The lock is tied to the panel's 0.4 s slide, which outlasts the 0.35 s fade. Without a panel
    // it is released at once, or input would stay locked.
    auto arrived = [] { GlobalVars::OnAnimLock = false; };
    if (Panel == nullptr) return arrived();
    Panel->SetActive(true);
    Tween::MoveAnchoredY(*Panel, kRestY, 0.4f).SetEase(Ease::OutQuart).SetOnComplete(arrived);
}

void ComingSoonPanelHandler::OnDismissBtnPressed() {
    if (GlobalVars::OnAnimLock) return;
    GlobalVars::OnAnimLock = true;
    if (ShadowBG != nullptr) Tween::Alpha(*ShadowBG, 0.0f, 0.35f);
    // The objects are switched off only on arrival; doing it earlier would cut off the slide and
    // the fade, which both take 0.35 s.
    auto left = [this] {
        if (Panel != nullptr) Panel->SetActive(false);
        if (ShadowBG != nullptr) ShadowBG->gameObject().SetActive(false);
        GlobalVars::OnAnimLock = false;
    };
    if (Panel == nullptr) return left();
    Tween::MoveAnchoredY(*Panel, kOutY, 0.35f).SetEase(Ease::InCubic).SetOnComplete(left);
}

}  // namespace veredicto
