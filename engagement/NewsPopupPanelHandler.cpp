/*
 * Shows the outcome of a failed news download with a single button whose effect depends on the
 * cause. A SetPopup call fills the widgets and stores chainedAction, and the press passes that
 * action to ShowPanel to run after the slide. It must therefore be set each time before the popup
 * is shown, as disabling the popup clears it.
 */
#include "engagement/NewsPopupPanelHandler.h"

#include "core/AudioManager.h"
#include "core/GlobalVars.h"
#include "core/LangDataManager.h"
#include "engagement/NewsDeckHandler.h"
#include "engagement/NewsDeckManager.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace veredicto {

void NewsPopupPanelHandler::Awake() {
    if (Button* button = GetComponentInChildren<Button>(true)) button->onClick.Subscribe([this] { OnBottomBtnPressed(); });
}

void NewsPopupPanelHandler::SetDefaultUI() {
    Transform& rect = myRect ? *myRect : transform();
    rect.SetAnchoredPosition(Vector2{0.0f, static_cast<float>(outPos)});
}

void NewsPopupPanelHandler::OnDisable() {
    TournamentPanelBase::OnDisable();
    chainedAction = nullptr;
}

// The icon is a sprite name used as it stands; the other three are language keys, translated at
// this moment.
void NewsPopupPanelHandler::Fill(const char* icon, const char* title, const char* desc, const char* button) {
    if (TopIcon) TopIcon->sprite = icon;
    if (Title) Title->text = LangDataManager::GetLangTxt(title);
    if (Desc) Desc->text = LangDataManager::GetLangTxt(desc);
    if (BtnTxt) BtnTxt->text = LangDataManager::GetLangTxt(button);
}

void NewsPopupPanelHandler::SetPopupForDownloadFailed() {
    Fill("TournamentPanelTopIconError", "TituloError", "News_UpdateFailedA", "News_UpdateRetryA");
    // Retrying repeats the whole button press, including the played-today check. OnError has
    // already left LoadingDeck, so a new request can start.
    chainedAction = [] {
        if (NewsDeckManager::Instance && NewsDeckManager::Instance->newsDeckHandler)
            NewsDeckManager::Instance->newsDeckHandler->OnPlayNewsDeckBtnPressed();
    };
}

void NewsPopupPanelHandler::SetPopupForNewsNotYetAvailable() {
    Fill("TournamentPanelTopIconYellowClock", "News_UpdateFailedBTitle", "News_UpdateFailedB", "News_UpdateRetryB");
    // Sends no request: it only takes away the dim layer and back button.
    chainedAction = [] {
        if (NewsDeckManager::Instance && NewsDeckManager::Instance->newsDeckHandler)
            NewsDeckManager::Instance->newsDeckHandler->SetBackPanel(false);
    };
}

void NewsPopupPanelHandler::OnBottomBtnPressed() {
    if (GlobalVars::OnAnimLock) return;
    if (AudioManager::Instance) AudioManager::Instance->PlayContinueBtnSFX(0.0f);
    // The action is handed over before the slide: the popup forgets its own when it turns off.
    ShowPanel(false, chainedAction);
}

}  // namespace veredicto
