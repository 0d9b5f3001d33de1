// The back key on the real scene, section by section, and the announcement panels it closes:
// the new-deck announcement (once per version, only after the guide, only in its season) and the
// app-update request.
#include <gtest/gtest.h>

#include "core/TimeStepManager.h"
#include "engagement/GreatGameShareableMomentHandler.h"
#include "gameplay/GameLoopManager.h"
#include "home/AndroidBackBtnManager.h"
#include "home/ComingSoonPanelHandler.h"
#include "home/DailyDeckCalendarHandler.h"
#include "home/MenuCarouselHandler.h"
#include "home/ThemeCardHandler.h"
#include "home/HomeMenuHandler.h"
#include "home/NewDeckPanelHandler.h"
#include "home/SubMenuCardHandler.h"
#include "platform/input/Input.h"
#include "tests/home/HomeScreenFixture.h"

namespace veredicto {
namespace {

using State = HomeMenuHandler::HomeMenuState;

// 2025-06-24 12:00 UTC: inside the national-team deck's season (Spanish).
constexpr double kInSeason = 1750766400.0;

// Tests put one section in front, wait until the animation lock is free, press, and wait again
// before looking at the router's section, the page's own state and quitRequested. The section, the
// lock and the guide flag are static, so tests can set them by hand, but what they leave behind
// can reach the next game.
class BackKey : public HomeScreenFixture {
  protected:
    void TearDown() override {
        // A test may end with the key still down, as the repeat test does, and that hold must not
        // reach the next game.
        Input::ReleaseAll();
        HomeScreenFixture::TearDown();
    }
    AndroidBackBtnManager& router() const {
        return *Find("BackKeyRouter")->GetComponent<AndroidBackBtnManager>();
    }
    // One press: down for a frame, then up.
    void Press() {
        // Both frames matter: the router sees the key down in the first and up in the second, so a
        // following Press counts as fresh even on the main menu, where a held key does nothing.
        input->HoldBack();
        harness().Step();
        input->ReleaseBack();
        harness().Step();
    }
    HomeMenuHandler& menu() const { return *hub().homeMenuHandlerRef; }
};

TEST_F(BackKey, EachSectionRunsItsOwnCloseAction) {
    struct Row {
        const char* what;
        std::function<void(HomeManager&)> open;  // brings the section to the front
        std::function<bool(HomeManager&)> closed;  // after one press and the transition
    };
    const Row rows[] = {
        {"settings", [](HomeManager& h) { h.homeMenuHandlerRef->OnMenuOptionPressed(0); },
         [](HomeManager& h) { return h.homeMenuHandlerRef->curState == State::Collapsed; }},
        {"store", [](HomeManager& h) { h.homeMenuHandlerRef->OnMenuOptionPressed(1); },
         [](HomeManager& h) { return h.homeMenuHandlerRef->curState == State::Collapsed; }},
        {"trophies", [](HomeManager& h) { h.homeMenuHandlerRef->OnMenuOptionPressed(2); },
         [](HomeManager& h) { return h.homeMenuHandlerRef->curState == State::Collapsed; }},
        {"language page: straight home",
         [](HomeManager& h) {
             h.homeMenuHandlerRef->OnMenuOptionPressed(0);
             // The settings page is still sliding in and holds the lock. No frame runs inside this
             // function, so the lock is freed by hand to let the language button be accepted.
             GlobalVars::OnAnimLock = false;
             h.homeMenuHandlerRef->OnLangButtonPressed();
         },
         [](HomeManager& h) { return h.homeMenuHandlerRef->curState == State::Collapsed && !h.homeMenuHandlerRef->MenuLanguagesGroup->activeSelf(); }},
        {"calendar", [](HomeManager& h) { h.dailyDeckCalendarhandler->OnCalendarBtnPressed(); },
         [](HomeManager& h) { return !h.dailyDeckCalendarhandler->myRect->activeSelf(); }},
        {"sub-menu", [](HomeManager& h) { h.OnHomeCardSelected(DeckTheme::CulturaGeneral); },
         [](HomeManager& h) { return !h.subMenuHandler->gameObject().activeSelf(); }},
        {"no-energy box",
         [](HomeManager& h) {
             h.CurUserData.CurEnergy = 0;
             h.OnHomeCardSelected(DeckTheme::CulturaGeneral);
         },
         [](HomeManager& h) { return !h.showingNoEnergyPanel; }},
        {"announcement", [](HomeManager& h) { h.newDeckPanelHandler->ShowNewDeckPanel(); },
         [](HomeManager& h) { return !h.newDeckPanelHandler->NewDeckPanelGroup->activeSelf(); }},
        {"results panel of a finished game",
         [](HomeManager& h) {
             GameLoopManager& game = *GameLoopManager::Instance;
             // No game is played: the fields are filled as ten right answers out of ten would
             // leave them, with aciertos matching the number of true entries.
             game.curGameMode = GameMode::DiezDeDiez;
             game.Answers.assign(10, true);
             game.aciertos = 10;
             game.SpecialCardTurnIndex = -1;
             h.greatGameShareableHandler->SetShareablePanel(3);
         },
         [](HomeManager& h) { return !h.greatGameShareableHandler->gameObject().activeSelf(); }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        // A new game for each row keeps one section's state out of the next. The onboarded flags
        // hold back first-visit lessons; the calendar's would take the lock and wait to be read.
        StartHome([](UserData& r) {
            r.CalendarOnboarded = true;
            r.TrophyOnboarded = true;
        });
        row.open(hub());
        ASSERT_TRUE(WaitForLock());
        // With the main menu still in front, the press would ask to quit and say nothing about the
        // section.
        ASSERT_NE(AndroidBackBtnManager::curGameSection, GameSection::MainMenu);
        Press();
        ASSERT_TRUE(WaitForLock());
        StepSeconds(0.5f);
        EXPECT_TRUE(row.closed(hub()));
        EXPECT_EQ(AndroidBackBtnManager::curGameSection, GameSection::MainMenu);
        EXPECT_FALSE(fakeDevice.quitRequested) << "closing a page never quits";
        EndGame();
    }
}

TEST_F(BackKey, TheMainMenuQuitsOnAFreshPressOnly) {
    StartHome();
    Press();
    EXPECT_TRUE(fakeDevice.quitRequested);
    EndGame();

    // Held down to close the settings page: the key is still down when the home screen is back,
    // and nothing quits until it is pressed again.
    fakeDevice.quitRequested = false;
    StartHome();
    menu().OnMenuOptionPressed(0);
    ASSERT_TRUE(WaitForLock());
    input->HoldBack();
    // Long enough for the closing slide to end and for frames to pass on the home screen with the
    // key still down. Taking that hold for a press would set quitRequested.
    StepSeconds(1.5f);
    EXPECT_EQ(menu().curState, State::Collapsed);
    EXPECT_FALSE(fakeDevice.quitRequested);
    input->ReleaseBack();
    harness().Step();
    Press();
    EXPECT_TRUE(fakeDevice.quitRequested);
}

// Away from the main menu, a held key acts again whenever the lock is free. One hold takes the
// language page back to Collapsed, and the same hold later closes the store. The main menu in
// between ignores it, so the game is still running.
TEST_F(BackKey, HoldingTheKeyRepeatsEachTimeTheLockIsFree) {
    StartHome();
    menu().OnMenuOptionPressed(0);
    ASSERT_TRUE(WaitForLock());
    menu().OnLangButtonPressed();
    ASSERT_TRUE(WaitForLock());
    input->HoldBack();
    StepSeconds(1.0f);
    EXPECT_EQ(menu().curState, State::Collapsed);
    menu().OnMenuOptionPressed(1);  // held on: the store opens and closes again
    StepSeconds(1.5f);
    EXPECT_EQ(menu().curState, State::Collapsed);
}

TEST_F(BackKey, NothingHappensDuringTheGuideATransitionOrOnQuietSections) {
    StartHome();
    menu().OnMenuOptionPressed(0);
    ASSERT_TRUE(GlobalVars::OnAnimLock);
    Press();  // mid-slide
    ASSERT_TRUE(WaitForLock());
    // Read after the slide has ended: a press made during it is dropped, not kept until the lock
    // comes free.
    EXPECT_EQ(menu().curState, State::OnSettings);

    GlobalVars::OnOnboarding = true;
    Press();
    StepSeconds(0.5f);
    EXPECT_EQ(menu().curState, State::OnSettings);
    GlobalVars::OnOnboarding = false;

    for (GameSection quiet : {GameSection::BrontalWebRegistrationPanel, GameSection::None, static_cast<GameSection>(31)}) {
        // The router's section is overwritten while the settings page stays on screen. A section
        // with no close action must neither close that page nor fall through to the main menu's
        // quit.
        AndroidBackBtnManager::curGameSection = quiet;
        Press();
        StepSeconds(0.5f);
        EXPECT_EQ(menu().curState, State::OnSettings);
        EXPECT_FALSE(fakeDevice.quitRequested);
    }
}

// While ExtendedOnboardingFinished is false, the key leaves the section at SubMenu even with the
// lock free. The second half shows that the same unfinished guide does not hold back
// RetasInstructionCard.
TEST_F(BackKey, TheSubMenuWaitsForTheEndOfTheExtendedGuide) {
    StartHome([](UserData& r) {
        r.ExtendedOnboardingFinished = false;
        r.ChallengeOnboarded = false;  // else the start-up finishes the extended guide
    });
    hub().OnHomeCardSelected(DeckTheme::CulturaGeneral);
    ASSERT_TRUE(WaitForLock());
    Press();
    StepSeconds(1.5f);
    EXPECT_EQ(AndroidBackBtnManager::curGameSection, GameSection::SubMenu);
    // The challenge rules card goes back either way.
    AndroidBackBtnManager::curGameSection = GameSection::RetasInstructionCard;
    Press();
    ASSERT_TRUE(WaitForLock());
    StepSeconds(0.5f);
    EXPECT_EQ(AndroidBackBtnManager::curGameSection, GameSection::MainMenu);
}

// The announcement and the update request are two NewDeckPanelHandler objects that share the
// section OnNewDeckPanel, so the section alone cannot tell which one has to close.
TEST_F(BackKey, ClosesTheUpdateRequestWhenThatIsThePanelInFront) {
    StartHome();
    NewDeckPanelHandler* update = hub().AppNeedsUpdatePanelHandler;
    ASSERT_NE(update, nullptr);
    ASSERT_NE(update, hub().newDeckPanelHandler);
    update->ShowNewDeckPanel();
    ASSERT_TRUE(WaitForLock());
    ASSERT_EQ(AndroidBackBtnManager::curGameSection, GameSection::OnNewDeckPanel);
    Press();
    ASSERT_TRUE(WaitForLock());
    EXPECT_FALSE(update->NewDeckPanelGroup->activeSelf());
    EXPECT_EQ(AndroidBackBtnManager::curGameSection, GameSection::MainMenu);
    EXPECT_TRUE(fakeDevice.opened.empty());
}

// --- The announcement panels ---

class Announcement : public BackKey {};

// Opening takes three conditions together: a stored number older than 59, a clock in season and a
// finished guide. Each of the last three rows breaks one of them and expects the panel to stay
// shut.
TEST_F(Announcement, ShowsOncePerVersionAfterTheGuideAndInItsSeason) {
    struct Row {
        const char* what;
        double now;
        bool onboarded;
        int32_t shown;  // stored "NewDeckPanelShown"
        bool opens;
    };
    const Row rows[] = {
        {"in season, older version", kInSeason, true, 58, true},
        {"already shown", kInSeason, true, 59, false},
        {"out of season", kToday, true, 0, false},
        {"guide not finished", kInSeason, false, 0, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        // Clock, stored number and player record are in place before StartGame, because the panel
        // is decided on during start-up.
        device->Set(row.now);
        store.SetInt("NewDeckPanelShown", row.shown);
        store.Flush();
        StoreRecord([&](UserData& r) {
            r.Onboarded = row.onboarded;
            r.ExtendedOnboardingFinished = row.onboarded;
        });
        StartGame();
        StepSeconds(8.5f);
        EXPECT_EQ(hub().newDeckPanelHandler->NewDeckPanelGroup->activeSelf(), row.opens);
        // A stored 58 becomes 59 once the panel has opened. Out of season 0 must stay 0, or the
        // announcement would count as seen before its season came.
        EXPECT_EQ(store.GetInt("NewDeckPanelShown", 0), row.opens ? 59 : row.shown) << "stored only when shown";
        EndGame();
        // The flag is static and outlives EndGame, so the unfinished-guide row could otherwise
        // pass it on to a later test.
        GlobalVars::OnOnboarding = false;
    }
}

TEST_F(Announcement, TheMainButtonGoesToTheDeckAndTheBackKeyStaysHome) {
    device->Set(kInSeason);
    store.SetInt("NewDeckPanelShown", 59);  // seen already: the splash leaves it shut
    StartHome();
    NewDeckPanelHandler& panel = *hub().newDeckPanelHandler;
    EXPECT_EQ(NewDeckPanelHandler::GetLastDeckAdded(), DeckTheme::SeleccionMexicana);
    MenuCarouselHandler& carousel = *hub().menuCarouselRef;
    const DeckTheme before = carousel.curSelectedCard->myTheme;
    // The starting card must be another deck, or finding SeleccionMexicana in front later would
    // prove nothing.
    ASSERT_NE(before, DeckTheme::SeleccionMexicana);
    panel.ShowNewDeckPanel();
    ASSERT_TRUE(WaitForLock());
    Press();
    ASSERT_TRUE(WaitForLock());
    StepSeconds(1.5f);
    EXPECT_EQ(carousel.curSelectedCard->myTheme, before) << "the back key leaves the carousel where it is";

    panel.ShowNewDeckPanel();
    ASSERT_TRUE(WaitForLock());
    input->Tap("PanelsCanvas/NewDeckPanel/NewDeckPanelGroup/MainBtn");
    ASSERT_TRUE(WaitForLock());
    StepSeconds(1.5f);
    EXPECT_EQ(carousel.curSelectedCard->myTheme, DeckTheme::SeleccionMexicana);
    EXPECT_FALSE(panel.NewDeckPanelGroup->activeSelf());
    EndGame();

    // The answer follows the clock and needs no running game: the same call gave SeleccionMexicana
    // in season and gives Anime at kToday.
    device->Set(kToday);
    EXPECT_EQ(NewDeckPanelHandler::GetLastDeckAdded(), DeckTheme::Anime) << "after the season";
}

// The handler class is the new-deck panel's, but here the main button opens one address, the
// default store page followed by the default id, and leaves the carousel alone.
TEST_F(Announcement, TheUpdateRequestOpensTheStorePageAndStaysHome) {
    StartHome();
    NewDeckPanelHandler& update = *hub().AppNeedsUpdatePanelHandler;
    const DeckTheme before = hub().menuCarouselRef->curSelectedCard->myTheme;
    update.ShowNewDeckPanel();
    ASSERT_TRUE(WaitForLock());
    input->Tap("SidePagesCanvas/AppUpdatePanel/NewDeckPanelGroup/MainBtn");
    ASSERT_TRUE(WaitForLock());
    ASSERT_EQ(fakeDevice.opened.size(), 1u);
    EXPECT_EQ(fakeDevice.opened[0], std::string(Device::kDefaultStorePage) + NewDeckPanelHandler::kDefaultStoreId);
    StepSeconds(1.5f);
    EXPECT_EQ(hub().menuCarouselRef->curSelectedCard->myTheme, before);
    EXPECT_FALSE(update.NewDeckPanelGroup->activeSelf());
}

}  // namespace
}  // namespace veredicto

namespace veredicto {
namespace {

// The notice comes to rest at kRestY without registering a section, so curGameSection still reads
// MainMenu while it is up. Its own button dismisses it, and the panel object is inactive once the
// lock is free.
TEST_F(Announcement, TheComingSoonNoticeComesInAndLeavesWithoutASection) {
    StartHome();
    hub().OnLockedThemeSelected();
    ASSERT_TRUE(WaitForLock());
    SceneObject* panel = Find("SidePagesCanvas/ComingSoonPanel/Panel");
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_FLOAT_EQ(panel->transform().anchoredPosition().y, ComingSoonPanelHandler::kRestY);
    EXPECT_EQ(AndroidBackBtnManager::curGameSection, GameSection::MainMenu);
    input->Tap("SidePagesCanvas/ComingSoonPanel/Panel/DismissBtn");
    ASSERT_TRUE(WaitForLock());
    EXPECT_FALSE(panel->activeSelf());
}

}  // namespace
}  // namespace veredicto

namespace veredicto {
namespace {

TEST_F(BackKey, InAGameItPausesAndInThePauseMenuItResumes) {
    StartHome();
    hub().OnHomeCardSelected(DeckTheme::CulturaGeneral);
    ASSERT_TRUE(WaitForLock());
    hub().OnPlayBtnPressed(GameMode::DiezDeDiez);
    // Both conditions are needed: a press made while a transition still holds the lock would be
    // ignored, even with the section already at OnGame.
    ASSERT_TRUE(harness().StepUntil([] { return AndroidBackBtnManager::curGameSection == GameSection::OnGame && !GlobalVars::OnAnimLock; }, 8.0f));
    Press();
    ASSERT_TRUE(WaitForLock());
    EXPECT_EQ(AndroidBackBtnManager::curGameSection, GameSection::OnPause);
    Press();
    ASSERT_TRUE(harness().StepUntil([] { return AndroidBackBtnManager::curGameSection == GameSection::OnGame; }, 3.0f));
}

}  // namespace
}  // namespace veredicto
