/*
 * Runs the screen side of the daily news: a press either reports that today's deck was already
 * played or asks NewsDeckManager for it and raises the downloading panel over a dimmed background.
 * The manager later calls back with success or an error, which hides that panel and goes on to the
 * game or the popup. AndroidBackBtnManager::curGameSection decides whether the player is still
 * there to see the result, and GlobalVars::OnAnimLock keeps presses out during animations.
 * Follow-up steps hang on the callbacks of panels and tweens.
 */
#include "engagement/NewsDeckHandler.h"

#include "core/GlobalVars.h"
#include "core/HomeManager.h"
#include "engagement/NewsPopupPanelHandler.h"
#include "engagement/NewsUpdatePanelHandler.h"
#include "gameplay/GameLoopManager.h"
#include "gameplay/RazBarHandler.h"
#include "home/AndroidBackBtnManager.h"
#include "home/SubMenuCardHandler.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Transform.h"
#include "platform/engine/Tween.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"

namespace veredicto {

void NewsDeckHandler::Awake() {
    if (BackBtn == nullptr) return;
    if (Button* button = BackBtn->gameObject().GetComponent<Button>())
        button->onClick.Subscribe([this] { OnPanelBackBtnPressed(); });
}

// NewsDeckManager::Awake calls this once it has claimed its instance, so the panels are not
// initialised here when the news deck is switched off.
void NewsDeckHandler::Init() {
    if (newsUpdatePanelHandler) newsUpdatePanelHandler->Init();
    if (newsPopupPanelHandler) newsPopupPanelHandler->Init();
}

void NewsDeckHandler::OnPlayNewsDeckBtnPressed() {
    if (HomeManager::Instance && HomeManager::Instance->CurUserData.PlayedNewsDeckToday()) {
        ShowNewsPlayedTodayPanel();
        return;
    }
    // During a running download this call returns without sending a second request, but the panel
    // below is still shown to wait for the first one.
    if (NewsDeckManager::Instance) NewsDeckManager::Instance->ReloadCurDayNews();
    ShowNewsDownloadingPanel();
}

void NewsDeckHandler::ShowNewsPlayedTodayPanel() {
    if (GlobalVars::OnAnimLock) return;
    GlobalVars::OnAnimLock = true;
    // The mascot bar shows the message and releases the lock when it closes.
    RazBarHandler* bar = GameLoopManager::Instance ? GameLoopManager::Instance->razBarHandler : nullptr;
    // With no bar there is nobody to release the lock just taken, so it is given back at once;
    // otherwise every press that checks it would stay ignored.
    if (bar)
        bar->ShowNewsDeckPlayedTodayPanel();
    else
        GlobalVars::OnAnimLock = false;
}

void NewsDeckHandler::ShowNewsDownloadingPanel() {
    if (newsUpdatePanelHandler == nullptr) return;
    SetBackPanel(true);
    NewsUpdatePanelHandler* panel = newsUpdatePanelHandler;
    panel->ShowPanel(true, [panel] { panel->SetWaitingForResponseAnim(true); });
}

// Fades the dim layer and slides the back button together. Showing activates the objects before
// the tweens start; hiding deactivates them only after the button has slid out, so the exit stays
// visible.
void NewsDeckHandler::SetBackPanel(bool set) {
    if (set) {
        if (BackPanel) BackPanel->gameObject().SetActive(true);
        if (BackBtn) BackBtn->gameObject().SetActive(true);
    }
    // A hide still in progress carries a completion that switches the objects off and clears
    // curPanelShown. Cancelling it first keeps it from undoing a show begun in the middle of the
    // slide.
    if (BackPanelTweenId != -1) Tween::Cancel(BackPanelTweenId);
    if (BackBtnTweenId != -1) Tween::Cancel(BackBtnTweenId);
    BackPanelTweenId = BackPanel ? Tween::Alpha(*BackPanel, set ? kBackPanelAlpha : 0.0f, kBackSecs).id() : -1;
    if (BackBtn == nullptr) {
        // The hide cleanup normally runs when the button's slide completes. Without a button there
        // is no such moment, so it runs immediately.
        if (!set) {
            if (BackPanel) BackPanel->gameObject().SetActive(false);
            curPanelShown = nullptr;
        }
        return;
    }
    BackBtnTweenId = Tween::MoveAnchoredX(BackBtn->gameObject(), set ? 0.0f : kBackBtnOutX, kBackSecs)
                         .SetEase(set ? Ease::OutQuart : Ease::InQuart)
                         .SetOnComplete([this, set] {
                             BackBtnTweenId = -1;
                             if (set) return;
                             if (BackPanel) BackPanel->gameObject().SetActive(false);
                             BackBtn->gameObject().SetActive(false);
                             curPanelShown = nullptr;
                         })
                         .id();
}

void NewsDeckHandler::OnNewsDownloadFinished() {
    // The player may have backed out meanwhile: then the deck only waits for the next press.
    if (AndroidBackBtnManager::curGameSection != GameSection::NewsTournamentPanel) return;
    SetBackPanel(false);
    if (newsUpdatePanelHandler == nullptr) return;
    // Entering the game waits for the panel's callback, and the hub is looked up only then, not
    // when the download ended.
    newsUpdatePanelHandler->ShowPanel(false, [] {
        // The sub-menu's object may never have been active, so it is reached through the hub.
        HomeManager* hub = HomeManager::Instance;
        if (hub != nullptr && hub->subMenuHandler != nullptr) hub->subMenuHandler->OnGoToPlayAfterNewsLoaded();
    });
}

// The text is chosen before the slide starts. Only the two failure states set it; any other state
// would show what the popup last held.
void NewsDeckHandler::ShowPopupFor(DeckState state) {
    if (newsPopupPanelHandler == nullptr) return;
    if (state == DeckState::DeckFailedToLoad) newsPopupPanelHandler->SetPopupForDownloadFailed();
    if (state == DeckState::DeckNotYetAvailable) newsPopupPanelHandler->SetPopupForNewsNotYetAvailable();
    newsPopupPanelHandler->ShowPanel(true, nullptr);
}

void NewsDeckHandler::OnNewsDownloadError(DeckState state, bool ForceShowGenericError) {
    // The dim layer from the download stays up here, as the popup replaces the downloading panel.
    // If the player has left, the error is dropped unless forced, and a forced one uses the
    // download-failed text whatever the state.
    if (AndroidBackBtnManager::curGameSection == GameSection::NewsTournamentPanel) {
        if (newsUpdatePanelHandler == nullptr) return;
        newsUpdatePanelHandler->ShowPanel(false, [this, state] { ShowPopupFor(state); });
    } else if (ForceShowGenericError) {
        SetBackPanel(true);
        ShowPopupFor(DeckState::DeckFailedToLoad);
    }
}

void NewsDeckHandler::OnPanelBackBtnPressed() {
    if (GlobalVars::OnAnimLock || curPanelShown == nullptr) return;
    // The pointer is copied first because SetBackPanel(false) can clear curPanelShown before it
    // returns, when there is no back button.
    TournamentPanelBase* panel = curPanelShown;
    SetBackPanel(false);
    panel->ShowPanel(false, nullptr);
}

void NewsDeckHandler::HideCurShownPanel() {
    OnPanelBackBtnPressed();
}

}  // namespace veredicto
