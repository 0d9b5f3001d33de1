// The deck sub-menu's board button on the real scene: it opens the deck's guardian board, the
// back key closes that board first and then the sub-menu, and a running board load refuses it.
#include <gtest/gtest.h>

#include <memory>

#include "core/GlobalVars.h"
#include "core/HomeManager.h"
#include "home/AndroidBackBtnManager.h"
#include "home/SubMenuCardHandler.h"
#include "online/LeaderboardUIHandler.h"
#include "online/PlayFabSingleton.h"
#include "online/TournamentManager.h"
#include "online/AliasPanelHandler.h"
#include "online/TournamentUIHandler.h"
#include "platform/engine/SceneObject.h"
#include "platform/input/Input.h"
#include "platform/ui/Text.h"
#include "tests/core/hub/HubFixture.h"
#include "tests/support/SceneInput.h"

namespace veredicto {
namespace {

constexpr const char* kBoardBtn = "SubMenu/Card/LeaderboardModeBtn/Txt";

class SubMenuBoard : public HubFixture {
  protected:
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
        ASSERT_TRUE(WaitForLock());
        ASSERT_TRUE(Find("SubMenu/Card/LeaderboardModeBtn")->activeSelf());
        board = TournamentManager::Instance->leaderboardUIHandler;
        ASSERT_NE(board, nullptr);
        PlayFabSingleton::instance->userDisplayName = "Ana";
    }
    void TearDown() override {
        TournamentManager::OnOperation = false;
        Input::ReleaseAll();
        HubFixture::TearDown();
    }
    bool WaitForLock(float seconds = 6.0f) {
        return harness().StepUntil([] { return !GlobalVars::OnAnimLock; }, seconds);
    }
    void PressBack() {
        input->HoldBack();
        harness().Step();
        input->ReleaseBack();
        harness().Step();
    }
    bool BoardShown() const { return board->LeaderboardRect->activeInHierarchy(); }

    std::unique_ptr<SceneInput> input;
    LeaderboardUIHandler* board = nullptr;
};

TEST_F(SubMenuBoard, TheButtonOpensTheDecksGuardianBoardAndTheBackKeyClosesItBeforeTheSubMenu) {
    ASSERT_FALSE(BoardShown());
    input->Tap(kBoardBtn);
    harness().Step();
    ASSERT_TRUE(BoardShown());
    EXPECT_EQ(board->curMode, GameSection::GuardianLeaderboardSubmenu);
    EXPECT_EQ(AndroidBackBtnManager::curGameSection, GameSection::GuardianLeaderboardSubmenu);
    EXPECT_EQ(board->LeaderboardTopBarThemeTxt->text, GlobalVars::GetThemeTitleTxt(DeckTheme::Musica));
    EXPECT_TRUE(board->LoadingIcon->activeInHierarchy()) << "no rows yet: the board waits behind its icon";

    PressBack();
    EXPECT_FALSE(BoardShown());
    EXPECT_EQ(AndroidBackBtnManager::curGameSection, GameSection::SubMenu);
    EXPECT_TRUE(Find("SubMenu")->activeInHierarchy()) << "the first key only closes the board";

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
    card->CheckHidePanelOrGoToGame();
    ASSERT_TRUE(WaitForLock());

    // Offline (no tournament state from the service) with an alias from an earlier run.
    ASSERT_FALSE(TournamentManager::Instance->IsConnectedToPlayfab());
    store.SetString("CachedAlias", "Ana");
    EXPECT_TRUE(SubMenuCardHandler::WillBypassMissingAlias());
    input->Tap(kBoardBtn);
    harness().Step();
    EXPECT_TRUE(BoardShown());
    EXPECT_EQ(board->curMode, GameSection::GuardianLeaderboardSubmenu);
}

}  // namespace
}  // namespace veredicto
