// The mascot bar's message box, continue offer and game-over head, in the least form game play
// needs: what the game loop waits for happens, and the boxes themselves are logged.

#include "core/GlobalVars.h"
#include "core/HomeManager.h"
#include "engagement/AwardDispatcherManager.h"
#include "engagement/GreatGameShareableMomentHandler.h"
#include "gameplay/GameLoopManager.h"
#include "gameplay/RazBarHandler.h"
#include "home/AndroidBackBtnManager.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Tween.h"
#include "platform/services/Log.h"
#include "platform/ui/Image.h"

namespace veredicto {

namespace {

// The meter lesson.
constexpr int32_t kEnergyFillLesson = 204;
// How long the game-over head stays before the home screen is back.
constexpr float kGameOverHeadSecs = 1.0f;

}  // namespace

void RazBarHandler::ShowTutoBoxStep(int32_t step, bool /*isSubmenu*/, bool /*fromHome*/) {
    lastTutoBoxStep = step;
    Log::Info("Caja de Raz: paso " + std::to_string(step));
    // The box releases the input lock once it is up; the home flow's callers rely on it.
    if (step == -1) GlobalVars::OnAnimLock = false;
    if (step != kEnergyFillLesson) return;
    // Read at once: the lesson's flag is set, the game runs on and swipes come back.
    if (HomeManager* hub = HomeManager::Instance) hub->CurUserData.EnergyFillOnboarded = true;
    scene().time().SetTimeScale(1.0f);
    if (GameLoopManager* loop = GameLoopManager::Instance)
        if (loop->SwipeZoneImg != nullptr) loop->SwipeZoneImg->raycastTarget = true;
}

void RazBarHandler::ShowEnergyDepletedPanel() {
    // Without the offer the player gives up: the game ends as lost.
    OnEnergyDepletedPanel = true;
    Log::Info("Oferta de continuar: se rinde");
    OnEnergyDepletedPanel = false;
    if (GameLoopManager* loop = GameLoopManager::Instance) loop->OnEnergyDepletedPanelHidden(false, false);
}

void RazBarHandler::AnimGameoverRazHead() {
    Tween::DelayedCall(&gameObject(), kGameOverHeadSecs, [this] {
        GameLoopManager* loop = GameLoopManager::Instance;
        HomeManager* hub = HomeManager::Instance;
        if (loop == nullptr || hub == nullptr) return;
        hub->OnBackToMainMenuFromGameOver();
        loop->ClearQuestionCards();
        loop->UiTransitionOut();
        CheckRazBarIsShown(false);
        AndroidBackBtnManager::curGameSection = GameSection::MainMenu;
        const bool tenCards = loop->curGameMode == GameMode::DiezDeDiez || loop->curGameMode == GameMode::News;
        if (tenCards && loop->Answers.size() < 10 && !GlobalVars::OnOnboarding) hub->ChargeEnergyFromGame();
        // A finished classic, daily or news game and a timed game end on the results panel, which
        // starts the queue when it closes; the leaderboard opens here once it exists.
        const bool toResults = !GlobalVars::OnOnboarding && ((tenCards && loop->Answers.size() >= 10) ||
                                                             loop->curGameMode == GameMode::Timeout);
        if (toResults && hub->greatGameShareableHandler != nullptr) {
            hub->greatGameShareableHandler->SetShareablePanel(loop->aciertos);
            return;
        }
        Log::Info("Resultados: " + std::to_string(loop->GameOverScore()));
        if (AwardDispatcherManager* awards = AwardDispatcherManager::Instance)
            awards->CheckForUnlockSequences(false);
        else
            loop->EndGameOverAndCheckRazReactions(false);
    }).SetIgnoreTimeScale();
}

void RazBarHandler::HideGreatGameShareable(float delay) {
    // The cover's fade comes with the game-over head; the panel leaves and the queue starts when
    // the cover would be opaque.
    // On the hub's object: the bar itself is down (inactive) once the home screen is back.
    HomeManager* owner = HomeManager::Instance;
    Tween::DelayedCall(owner != nullptr ? &owner->gameObject() : &gameObject(), delay + 0.35f, [] {
        if (HomeManager* hub = HomeManager::Instance)
            if (hub->greatGameShareableHandler != nullptr) hub->greatGameShareableHandler->gameObject().SetActive(false);
        if (AwardDispatcherManager* awards = AwardDispatcherManager::Instance) awards->CheckForUnlockSequences(false);
    }).SetIgnoreTimeScale();
}

}  // namespace veredicto
