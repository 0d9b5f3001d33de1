// The deck sub-menu's board button on the real scene: it opens the deck's guardian board, which
// comes in and goes out with the camera; the back key closes that board first and then the
// sub-menu, and a running board load refuses it.
#include <gtest/gtest.h>

#include <memory>

#include "core/GlobalVars.h"
#include "core/HomeManager.h"
#include "core/ScreenManager.h"
#include "home/AndroidBackBtnManager.h"
#include "home/CameraSlide.h"
#include "home/SubMenuCardHandler.h"
#include "online/AliasPanelHandler.h"
#include "online/LeaderboardUIHandler.h"
#include "online/PlayFabSingleton.h"
#include "online/TournamentManager.h"
#include "online/TournamentUIHandler.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"
#include "platform/input/Input.h"
#include "platform/ui/Text.h"
#include "tests/core/hub/HubFixture.h"
#include "tests/support/SceneInput.h"

namespace veredicto {
namespace {

// The tap is aimed at the label inside the button, while SetUp checks the active state of its
// parent, the button object itself.
constexpr const char* kBoardBtn = "SubMenu/Card/LeaderboardModeBtn/Txt";

// Each test starts inside the Musica sub-menu with the input lock free, an alias set and the board
// still closed. From there the tests press the button or the back key and read three things
// together: the board's visibility, the camera position and the current game section.
class SubMenuBoard : public HubFixture {
  protected:
    // The record has to be in the store before StartGame, so that the game comes up past
    // onboarding and with experience in the Musica theme. Without that experience the board button
    // would not be active, and the check below would fail.
    void SetUp() override {
        HubFixture::SetUp();
        StoreRecord([](UserData& r) {
            r.Onboarded = true;
            r.ExtendedOnboardingFinished = true;
            r.GameCount = 2;
            r.ThemeExp[DeckTheme::Musica] = 10;  // the guardian mode and its board are open
        });
        StartGame();
        StepSeconds(8.0f);
        input = std::make_unique<SceneInput>(harness());
        hub().OnHomeCardSelected(DeckTheme::Musica);
        // Entering the sub-menu holds the lock, and a press on the board button is refused while
        // it is held, so the tests must not begin before it is released.
        ASSERT_TRUE(WaitForLock());
        ASSERT_TRUE(Find("SubMenu/Card/LeaderboardModeBtn")->activeSelf());
        board = TournamentManager::Instance->leaderboardUIHandler;
        ASSERT_NE(board, nullptr);
        // Without an alias the button brings up the alias panel in place of the board; the last
        // test clears this name to show it.
        PlayFabSingleton::instance->userDisplayName = "Ana";
    }
    // The operation flag is static and outlives the scene, so a value left by one test would make
    // the next one's presses fail. The keys are let go while the fixture's scene still exists.
    void TearDown() override {
        TournamentManager::OnOperation = false;
        Input::ReleaseAll();
        HubFixture::TearDown();
    }
    // This says something about a slide only when an action has taken the lock first; with the
    // lock already free the condition holds from the start.
    bool WaitForLock(float seconds = 6.0f) {
        return harness().StepUntil([] { return !GlobalVars::OnAnimLock; }, seconds);
    }
    // One step sees the key down and the next sees it up, so two calls in a row count as two
    // separate presses and not as one long hold.
    void PressBack() {
        input->HoldBack();
        harness().Step();
        input->ReleaseBack();
        harness().Step();
    }
    bool BoardShown() const { return board->LeaderboardRect->activeInHierarchy(); }
    // Canvas units: about one canvas width while the board waits to the right, 0 when it fills the
    // screen.
    float BoardX() const { return board->LeaderboardRect->transform().anchoredPosition().x; }
    float CameraX() { return CameraSlide::CameraX(harness().scene()); }

    std::unique_ptr<SceneInput> input;
    LeaderboardUIHandler* board = nullptr;
};

TEST_F(SubMenuBoard, TheBoardSlidesInWithTheCameraAndTheBackKeySlidesItOutBeforeLeavingTheSubMenu) {
    ASSERT_FALSE(BoardShown());
    const float world = ScreenManager::ScreenWorldSize.x;
    const float canvas = ScreenManager::CanvasPixelSize.x;
    input->Tap(kBoardBtn);
    harness().Step();
    ASSERT_TRUE(BoardShown());
    EXPECT_EQ(board->curMode, GameSection::GuardianLeaderboardSubmenu);
    EXPECT_EQ(AndroidBackBtnManager::curGameSection, GameSection::GuardianLeaderboardSubmenu);
    EXPECT_EQ(board->LeaderboardTopBarThemeTxt->text, GlobalVars::GetThemeTitleTxt(DeckTheme::Musica));
    EXPECT_TRUE(board->LoadingIcon->activeInHierarchy()) << "no rows yet: the board waits behind its icon";
    EXPECT_TRUE(GlobalVars::OnAnimLock) << "nothing is pressed while the board comes in";
    EXPECT_GT(BoardX(), canvas * 0.9f) << "it starts a screen to the right";

    // Half way in, the back key is refused; the card beneath stands where the camera left it.
    harness().StepSeconds(0.1f + CameraSlide::kSlideSecs * 0.5f);
    EXPECT_GT(CameraX(), 0.1f * world);
    EXPECT_LT(CameraX(), 0.9f * world);
    // The camera moves in world units and the board in canvas units, so the camera's way is
    // converted before it is subtracted. With the camera at 0 this gives a full canvas width, the
    // board's starting place.
    EXPECT_NEAR(BoardX(), canvas - CameraX() * CameraSlide::CanvasPerWorld(), 2.0f)
        << "the board moves with the camera";
    PressBack();
    ASSERT_TRUE(WaitForLock());
    EXPECT_TRUE(BoardShown()) << "a key during the slide is not a close";
    EXPECT_NEAR(CameraX(), world, 0.01f);
    EXPECT_NEAR(BoardX(), 0.0f, 0.5f) << "the board fills the screen";
    EXPECT_EQ(AndroidBackBtnManager::curGameSection, GameSection::GuardianLeaderboardSubmenu);

    // The first key after the slide closes the board: out with the camera, the lock held.
    PressBack();
    EXPECT_TRUE(GlobalVars::OnAnimLock);
    EXPECT_TRUE(BoardShown()) << "it slides out before it goes";
    harness().StepSeconds(CameraSlide::kSlideSecs * 0.5f);
    PressBack();  // refused while it slides
    ASSERT_TRUE(WaitForLock());
    EXPECT_FALSE(BoardShown());
    EXPECT_NEAR(CameraX(), 0.0f, 0.01f);
    EXPECT_EQ(AndroidBackBtnManager::curGameSection, GameSection::SubMenu);
    EXPECT_TRUE(Find("SubMenu")->activeInHierarchy()) << "the first key only closes the board";
    // The icon's own flag is read here, because under a hidden board activeInHierarchy would be
    // false even if the icon had been left on.
    EXPECT_FALSE(board->LoadingIcon->activeSelf());

    PressBack();
    ASSERT_TRUE(WaitForLock());
    EXPECT_NE(AndroidBackBtnManager::curGameSection, GameSection::SubMenu) << "the second key leaves the sub-menu";
    EXPECT_FALSE(BoardShown());
}

TEST_F(SubMenuBoard, TheButtonWaitsForARunningBoardLoadAndForTheInputLock) {
    TournamentManager::OnOperation = true;
    input->Tap(kBoardBtn);
    harness().Step();
    EXPECT_FALSE(BoardShown());

    TournamentManager::OnOperation = false;
    GlobalVars::OnAnimLock = true;
    // The handler is called directly, so the refusal has to come from its own check of the lock
    // and not from how a tap is delivered. The operation flag is cleared first, to leave the lock
    // as the one reason.
    hub().subMenuHandler->OnLeaderboardBtnPressed();
    EXPECT_FALSE(BoardShown());
    GlobalVars::OnAnimLock = false;
    EXPECT_EQ(AndroidBackBtnManager::curGameSection, GameSection::SubMenu);
}

TEST_F(SubMenuBoard, APlayerWithoutAnAliasIsAskedForOneUnlessOfflineWithACachedAlias) {
    PlayFabSingleton::instance->userDisplayName.reset();
    TournamentUIHandler* card = TournamentManager::Instance->tournamentUIHandler;
    ASSERT_NE(card->aliasPanelHandler, nullptr);
    input->Tap(kBoardBtn);
    harness().Step();
    EXPECT_FALSE(BoardShown()) << "a board would show a nameless row";
    EXPECT_TRUE(card->aliasPanelHandler->gameObject().activeSelf()) << "the alias panel comes in";
    ASSERT_TRUE(WaitForLock());
    // This takes the alias panel away again. The wait after it matters, since the next tap would
    // be refused while the lock is held.
    card->CheckHidePanelOrGoToGame();
    ASSERT_TRUE(WaitForLock());

    // Offline (no tournament state from the service) with an alias from an earlier run.
    ASSERT_FALSE(TournamentManager::Instance->IsConnectedToPlayfab());
    store.SetString("CachedAlias", "Ana");
    // The bypass is tested with both of its conditions met: the manager is not connected and an
    // alias is cached. The display name is still unset, so it cannot be what lets the second tap
    // through.
    EXPECT_TRUE(SubMenuCardHandler::WillBypassMissingAlias());
    input->Tap(kBoardBtn);
    harness().Step();
    EXPECT_TRUE(BoardShown());
    EXPECT_EQ(board->curMode, GameSection::GuardianLeaderboardSubmenu);
}

}  // namespace
}  // namespace veredicto
