/*
 * Polls the back key each frame and turns it into the close action of the section in front. Update
 * holds the key back during the input lock and onboarding, then ProcessBackBtn switches on
 * curGameSection, a static that the screens write, and calls the matching screen's own method. The
 * router does not change the section itself; that is left to the screens. When the manager or
 * handler for a section is null, the key does nothing there.
 */
#include "home/AndroidBackBtnManager.h"

#include <string>

#include "challenges/RetasManager.h"
#include "challenges/RetasUIHandler.h"
#include "challenges/RetaResultadosGeneralesUIHandler.h"
#include "core/EnumNames.h"
#include "core/GlobalVars.h"
#include "core/HomeManager.h"
#include "engagement/GreatGameShareableMomentHandler.h"
#include "engagement/NewsDeckHandler.h"
#include "engagement/NewsDeckManager.h"
#include "gameplay/GameLoopManager.h"
#include "gameplay/RateMePanelHandler.h"
#include "home/DailyDeckCalendarHandler.h"
#include "home/HomeMenuHandler.h"
#include "home/NewDeckPanelHandler.h"
#include "online/LeaderboardUIHandler.h"
#include "online/TournamentManager.h"
#include "online/TournamentRewardPanelHandler.h"
#include "online/TournamentUIHandler.h"
#include "platform/input/Input.h"
#include "platform/services/Device.h"
#include "platform/services/Log.h"
#include "platform/services/Services.h"

namespace veredicto {

namespace {

// Null while the manager or its screens are absent; the callers test the result before using it.
RetasUIHandler* RetaScreens() {
    return RetasManager::Instance != nullptr ? RetasManager::Instance->retasUIHandler : nullptr;
}

}  // namespace

void AndroidBackBtnManager::Update() {
    const bool held = Input::GetKey(KeyCode::Escape);
    // True only in the frame the key goes down. A key held for three frames gives true, false,
    // false.
    const bool fresh = held && !heldLastFrame_;
    // Stored before the early return below, so frames under the lock count too. A key pressed
    // during a transition and still down when the lock clears is then held but not fresh, and
    // cannot quit the game.
    heldLastFrame_ = held;
    // Both flags are read in each frame, so a key still held acts in the first frame after they
    // clear.
    if (!held || GlobalVars::OnAnimLock || GlobalVars::OnOnboarding) return;
    ProcessBackBtn(fresh);
}

void AndroidBackBtnManager::ProcessBackBtn(bool freshPress) {
    // One copy serves both the log and the switch, since the action called below may write a new
    // section.
    const GameSection section = curGameSection;
    Log::Info("procesando android back para seccion: " + std::string(EnumKeyText(section)));
    HomeManager* hub = HomeManager::Instance;
    HomeMenuHandler* menu = hub != nullptr ? hub->homeMenuHandlerRef : nullptr;

    switch (section) {
        case GameSection::MainMenu:
            // Holding back on the calendar shows why this test is here: its close sets MainMenu at
            // once, and when the lock clears the held key arrives here with freshPress false, so
            // the game stays open.
            if (!freshPress) return;
            if (Device* device = Services::TryGet<Device>()) device->Quit();
            return;
        case GameSection::Trophies:
        case GameSection::Store:
        case GameSection::Settings:
            if (menu != nullptr) menu->OnBackBtnPressed(false);
            return;
        case GameSection::CardCollection:
            if (hub != nullptr) hub->FadeBackToMainMenu(false);
            return;
        case GameSection::MainMenuNoEnergy:
            if (hub != nullptr) hub->OnHideRazTxtBoxBtnPressed();
            return;
        case GameSection::SubMenu:
            // Until the extended onboarding is finished the submenu cannot be left with the back
            // key; the press is dropped.
            if (hub != nullptr && hub->CurUserData.ExtendedOnboardingFinished) hub->OnBackToMainMenuPressedFromSubmenu();
            return;
        case GameSection::RetasInstructionCard:
            // The same exit as the submenu's, but without the onboarding condition.
            if (hub != nullptr) hub->OnBackToMainMenuPressedFromSubmenu();
            return;
        case GameSection::RetaTournamentPanel:
            if (RetasUIHandler* screens = RetaScreens()) screens->HideCurShownPanel();
            return;
        case GameSection::RetaResultsPanel:
            if (RetasUIHandler* screens = RetaScreens()) screens->OnHideResultsPanelBtnPressed();
            return;
        case GameSection::RetasPickThemePanel:
            if (RetasUIHandler* screens = RetaScreens()) screens->AnimPickThemePanel(false);
            return;
        case GameSection::OnNewDeckPanel:
            // The panel in front, which is the update request when that one opened last.
            if (NewDeckPanelHandler* panel = NewDeckPanelHandler::PanelInFront())
                panel->DismissNewDeckPanel(false);
            else if (hub != nullptr && hub->newDeckPanelHandler != nullptr)
                hub->newDeckPanelHandler->DismissNewDeckPanel(false);
            return;
        case GameSection::OnDailyDeckCalendar:
            if (hub != nullptr && hub->dailyDeckCalendarhandler != nullptr) hub->dailyDeckCalendarhandler->OnBackBtnPressed();
            return;
        case GameSection::OnSeasonalTrophies:
            if (menu != nullptr) menu->ShowSpecialTrophiesGroup(false, false);
            return;
        case GameSection::TournamentPanel:
            if (TournamentManager::Instance != nullptr && TournamentManager::Instance->tournamentUIHandler != nullptr)
                TournamentManager::Instance->tournamentUIHandler->OnCloseBtnPressed();
            return;
        case GameSection::TournamentRewardPanel:
            if (TournamentManager::Instance != nullptr && TournamentManager::Instance->tournamentRewardPanelHandler != nullptr)
                TournamentManager::Instance->tournamentRewardPanelHandler->OnBottomBtnPressed();
            return;
        case GameSection::NewsTournamentPanel:
            if (NewsDeckManager::Instance != nullptr && NewsDeckManager::Instance->newsDeckHandler != nullptr)
                NewsDeckManager::Instance->newsDeckHandler->HideCurShownPanel();
            return;
        // All six leaderboard sections go to one handler, which is not told which of them was in
        // front.
        case GameSection::LeaderboardSubmenu:
        case GameSection::LeaderboardResults:
        case GameSection::RetasLeaderboardResults:
        case GameSection::RetaLeaderboardSubmenu:
        case GameSection::GuardianLeaderboardResults:
        case GameSection::GuardianLeaderboardSubmenu:
            if (TournamentManager::Instance != nullptr && TournamentManager::Instance->leaderboardUIHandler != nullptr)
                TournamentManager::Instance->leaderboardUIHandler->OnBackBtnPressed();
            return;
        case GameSection::RetaResultadosGenerales:
            if (RetaResultadosGeneralesUIHandler::Instance != nullptr)
                RetaResultadosGeneralesUIHandler::Instance->OnBackBtnPressed();
            return;
        // The key works as a toggle over a game: it pauses from OnGame and continues from OnPause.
        case GameSection::OnGame:
            if (GameLoopManager::Instance != nullptr) GameLoopManager::Instance->OnPauseBtnPressed();
            return;
        case GameSection::OnPause:
            if (GameLoopManager::Instance != nullptr) GameLoopManager::Instance->OnContinueBtnPressed();
            return;
        case GameSection::OnResults:
            if (hub != nullptr && hub->greatGameShareableHandler != nullptr) hub->greatGameShareableHandler->OnbackBtnPressed();
            return;
        // Both answer pages, whether reached from the results or from the submenu, leave through
        // the game loop's one back method.
        case GameSection::NewsResultsAnswers:
        case GameSection::NewsSubmenuAnswers:
            if (GameLoopManager::Instance != nullptr) GameLoopManager::Instance->OnNewsResultsBackBtnPressed();
            return;
        case GameSection::OnRateMePanel:
            if (RateMePanelHandler::Instance != nullptr) RateMePanelHandler::Instance->DismissRateMePanel();
            return;
        // These sections have no back action, so the key is swallowed.
        case GameSection::BrontalWebRegistrationPanel:
        case GameSection::None:
            return;
        default:
            // Every section has its case above; a value outside the list (a corrupt write) does
            // nothing.
            return;
    }
}

}  // namespace veredicto
