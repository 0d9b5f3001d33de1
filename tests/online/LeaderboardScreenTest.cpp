// The leaderboard screen on the game's scene: its eleven rows made once, and what a filled board
// shows (ranks, aliases as plain text, the player's row and highlight, the best score, the band).
#include <gtest/gtest.h>

#include <ctime>
#include <filesystem>
#include <fstream>

#include "app/GameSceneSetup.h"
#include "challenges/Reta.h"
#include "core/GlobalVars.h"
#include "core/HomeManager.h"
#include "core/LangDataManager.h"
#include "core/ScreenManager.h"
#include "core/SpriteRefs.h"
#include "core/UserData.h"
#include "engagement/ShareableMomentManager.h"
#include "gameplay/RadivoBarHandler.h"
#include "home/AndroidBackBtnManager.h"
#include "home/CameraSlide.h"
#include "online/AccountPopupPanelHandler.h"
#include "online/LeaderboardEntryHandler.h"
#include "online/LeaderboardUIHandler.h"
#include "online/PlayFabSingleton.h"
#include "online/TournamentManager.h"
#include "online/TournamentUIHandler.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"
#include "platform/services/Clock.h"
#include "platform/services/FolderResources.h"
#include "platform/services/Log.h"
#include "platform/services/MemoryKeyValueStore.h"
#include "platform/services/ScreenCapture.h"
#include "platform/services/Services.h"
#include "platform/services/ShareSheet.h"
#include "platform/services/SilentAudio.h"
#include "platform/ui/Camera.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/ParticleSystem.h"
#include "platform/ui/RichText.h"
#include "platform/ui/Text.h"
#include "tests/support/SceneHarness.h"
#include "tests/support/SceneInput.h"
#include "tests/support/SceneScreenshots.h"
#include "tests/support/SceneServices.h"

namespace veredicto {
namespace {

// Builds the real game scene for each test and drives it on the harness clock. The player is "Ana"
// throughout, and the tests act on the board through its public methods or through simulated
// input. The fixtures for the results sequence and for sharing derive from this one and reuse its
// set-up.
class LeaderboardScreenTest : public ::testing::Test, protected test::SceneServices {
  protected:
    // The hub switches logging off once started; later tests read log lines.
    void TearDown() override { Log::SetEnabled(logging_); }
    void SetUp() override {
        // The logging state has to be read before the scene starts, because starting it can change
        // the value that TearDown puts back.
        logging_ = Log::Enabled();
        // A player past the first-run guide, whose overlay would cover the boards.
        UserData record;
        record.Onboarded = true;
        record.ExtendedOnboardingFinished = true;
        store.SetString(HomeManager::kSaveDataKey, record.ToJson());
        store.Flush();
        // The saved player is already in the store at this point, so the scene comes up with the
        // guide finished. Building comes before starting, and the singletons checked below are
        // looked up after both. A failed ASSERT in SetUp keeps the test body from running with a
        // null board.
        GameSceneSetup::Build(harness.scene(), GameSceneSetup::SceneDirectory());
        harness.Start();
        ASSERT_NE(TournamentManager::Instance, nullptr);
        board = TournamentManager::Instance->leaderboardUIHandler;
        ASSERT_NE(board, nullptr);
        PlayFabSingleton::instance->userDisplayName = "Ana";
    }
    // The splash covers the screen and holds the input lock until the home screen is up.
    void PastSplash() {
        // Both flags have to clear: the intro may be over while an animation still holds the input
        // lock, and a tap sent then would be refused. The wait is limited to 20 seconds of harness
        // time. Calling this again once the home screen is up costs little, as FilledResults does
        // for a second game.
        harness.StepUntil(
            [] { return HomeManager::Instance && !HomeManager::Instance->OnIntroSequence && !GlobalVars::OnAnimLock; },
            20.0f);
    }
    // Indexes 0 to 9 are the board's rows and 10 is the player's own row below them. The at() call
    // makes a wrong index throw instead of reading past the end.
    const LeaderboardEntryHandler& Row(size_t i) const { return *board->LeaderboardEntries.at(i); }
    static std::string Name(const LeaderboardEntryHandler& r) { return r.PlayerNameTxt->text; }
    static std::string Score(const LeaderboardEntryHandler& r) { return r.PlayerScoreTxt->text; }

    SceneHarness harness;
    // Borrowed from the TournamentManager of the scene, so it is valid only while the harness
    // keeps that scene alive.
    LeaderboardUIHandler* board = nullptr;
    bool logging_ = true;
};

// The rows are 89 apart, so row 9 stands at 594 - 801 = -207. The own row at -332 is 125 lower, a
// wider gap than between two ranked rows. Before any board is filled, a row already has its rank,
// index plus one, and a dash for its name.
TEST_F(LeaderboardScreenTest, ElevenRowsStandFromTheTopAndTheOwnRowBelow) {
    ASSERT_EQ(board->LeaderboardEntries.size(), 11u);
    EXPECT_FLOAT_EQ(Row(0).PosY(), 594.0f);
    EXPECT_FLOAT_EQ(Row(9).PosY(), 594.0f - 89.0f * 9);
    EXPECT_FLOAT_EQ(Row(10).PosY(), -332.0f);
    EXPECT_EQ(Row(3).RankingTxt->text, "4");
    EXPECT_EQ(Name(Row(3)), "-");
}

TEST_F(LeaderboardScreenTest, AGameThatBeatsTheLastRowTakesItsPlaceInThePlayersColours) {
    // The score given here is the game that SetLeaderboardRanks later puts into the loaded rows,
    // so the mode has to be set before the ranks. A menu board passes -1 instead, and then nothing
    // is inserted.
    board->SetLeaderboardForMode(GameSection::LeaderboardResults, 15, nullptr, false);
    std::vector<PlayerScore> rows;
    // Scores run from 100 down to 10, so a game of 15 beats only the row at index 9. P9 gives up
    // its place to "Ana" and the row above keeps its usual white.
    for (int i = 0; i < 10; ++i) rows.push_back({"P" + std::to_string(i), 100 - 10 * i});
    rows[2].displayName = "<size=200>Eve";
    board->SetLeaderboardRanks(rows, -1, -1, RadivoPorcentaje::NoParticipation);

    EXPECT_EQ(Name(Row(2)), RichText::Escape("<size=200>Eve")) << "an alias is shown as the text it is";
    EXPECT_NE(Name(Row(2)), "<size=200>Eve");
    EXPECT_EQ(Name(Row(9)), RichText::Escape("Ana"));
    EXPECT_EQ(Score(Row(9)), "15");
    EXPECT_EQ(Row(9).PlayerNameTxt->color, Color::Black());
    EXPECT_EQ(Row(8).PlayerNameTxt->color, Color::White());
    // The highlight is a separate object that is moved to the row, here to -207, so its position
    // has to be compared with the row's own.
    EXPECT_FLOAT_EQ(board->LeaderboardPlayerPosBG->transform().anchoredPosition().y, Row(9).PosY());
    EXPECT_FALSE(Row(10).gameObject().activeSelf()) << "on the board: no own row below";
    EXPECT_FALSE(board->LeaderboardBottomLine->activeSelf());
    EXPECT_EQ(board->BestScoreValueTxt->text, "15");
    EXPECT_FALSE(board->BestScoreTop10Banner->activeSelf()) << "the banner is the menu board's";
    // No title data: an inserted place is the lowest band.
    EXPECT_EQ(board->radivo, RadivoPorcentaje::Bellow50);
}

TEST_F(LeaderboardScreenTest, AMenuBoardWithoutThePlayerShowsTheOwnRowAndTheLowestBand) {
    board->SetLeaderboardForMode(GameSection::LeaderboardSubmenu, -1, nullptr, false);
    // The second argument is the player's zero-based place and the third the best score. With -1
    // and 0 the own row shows a dash for the rank and "0" for the score. The NoParticipation
    // passed in is shown as the lowest band, with the icon at -270 and no trophy.
    board->SetLeaderboardRanks({{"Beto", 9}, {"Eva", 6}}, -1, 0, RadivoPorcentaje::NoParticipation);
    EXPECT_EQ(Name(Row(0)), RichText::Escape("Beto"));
    EXPECT_EQ(Name(Row(2)), "-") << "rows past the board are cleared";
    ASSERT_TRUE(Row(10).gameObject().activeSelf());
    EXPECT_EQ(Row(10).RankingTxt->text, "-");
    EXPECT_EQ(Name(Row(10)), RichText::Escape("Ana"));
    EXPECT_EQ(Score(Row(10)), "0");
    EXPECT_EQ(board->BestScoreValueTxt->text, "0");
    EXPECT_EQ(board->radivo, RadivoPorcentaje::Bellow50);
    EXPECT_EQ(board->RadivoTxt->text, LangDataManager::GetLangTxt("SubmenuRankingRosa"));
    EXPECT_FLOAT_EQ(board->RadivoIcon->transform().anchoredPosition().x, -270.0f);
    EXPECT_FALSE(board->RadivoIconTrophy->enabled());

    // Placed 38th outside the ten, in the top band.
    board->SetLeaderboardRanks({{"Beto", 9}}, 37, 4, RadivoPorcentaje::Top5);
    // The place is zero-based, so 37 reads as "38". This is a second fill of the same open board,
    // so the trophy that the lowest band had switched off must be switched on again and given the
    // new band's picture.
    EXPECT_EQ(Row(10).RankingTxt->text, "38");
    EXPECT_TRUE(board->RadivoIconTrophy->enabled());
    EXPECT_EQ(board->RadivoIconTrophy->sprite, SpriteRefs::Instance->PlatinumRadivoTrophy);
}

TEST_F(LeaderboardScreenTest, AMenuBoardLoadsBehindTheIconRevealsTheRowsAndClosingGivesTheBackKeyBack) {
    PastSplash();
    // The board remembers the section that was current when it opened and gives it back on
    // closing. Setting it here stands in for opening the board from the sub-menu, and the checks
    // at the end rely on it.
    AndroidBackBtnManager::curGameSection = GameSection::SubMenu;
    board->SetLeaderboardForMode(GameSection::GuardianLeaderboardSubmenu, -1, nullptr, false);
    EXPECT_TRUE(board->LeaderboardRect->activeSelf());
    EXPECT_TRUE(board->LoadingIcon->activeInHierarchy()) << "the icon bobs while the rows load";
    EXPECT_FLOAT_EQ(board->MaskCanvasGroup->alpha, 0.0f);
    EXPECT_FALSE(board->RadivoGroup->activeSelf()) << "the tournament band is the tournament board's";
    ASSERT_TRUE(board->GuardianRadivoGroup->gameObject().activeSelf()) << "the deck's board has the guardian bar";
    EXPECT_FLOAT_EQ(board->GuardianRadivoGroup->gameObject().transform().anchoredPosition().y, -795.0f);
    EXPECT_TRUE(board->SubmenuShareBtn->activeSelf());
    EXPECT_TRUE(board->LeaderboardEntriesTopBarGroup->activeInHierarchy()) << "the columns are named";
    EXPECT_EQ(board->LeaderboardUIBG->color, LeaderboardUIHandler::kGuardianBoardBg);
    EXPECT_EQ(board->LeaderboardTopBarThemeTxt->text, GlobalVars::GetThemeTitleTxt(HomeManager::Instance->curThemeSelected));
    EXPECT_EQ(AndroidBackBtnManager::curGameSection, GameSection::GuardianLeaderboardSubmenu);
    // The rest height is read before any time passes, while the bob is still at its start. Half a
    // second later the icon is at the top of its movement, kLoadingBob higher. A later reading of
    // the rest height would already include part of the movement.
    const float rest = board->LoadingIcon->transform().anchoredPosition().y;
    harness.StepSeconds(0.5f);
    EXPECT_NEAR(board->LoadingIcon->transform().anchoredPosition().y, rest + LeaderboardUIHandler::kLoadingBob, 1.0f);

    // Filling the rows ends the loading state: the icon goes and the mask starts to fade from 0 to
    // 1, which is done within the 0.2 seconds stepped below. Place 0 also puts the player among
    // the ten, so the best score box moves to its top-ten height and gets its particles.
    board->SetLeaderboardRanks({{"Ana", 7}, {"Beto", 5}}, 0, 7, RadivoPorcentaje::Top5);
    EXPECT_FALSE(board->LoadingIcon->activeSelf());
    EXPECT_EQ(board->GuardianRadivoGroup->RadivoTxt->text, LangDataManager::GetLangTxt("RankingGuardianTorneo_5"));
    EXPECT_TRUE(board->BestScoreParticles->activeSelf());
    EXPECT_FLOAT_EQ(board->BestScoreGroup->transform().anchoredPosition().y, LeaderboardUIHandler::kBestScoreTop10Y);
    harness.StepSeconds(0.2f);
    EXPECT_FLOAT_EQ(board->MaskCanvasGroup->alpha, 1.0f) << "the rows fade in";

    // Closed from its back button (the whole screen's, clickable while it loads too).
    SceneInput input(harness);
    input.Tap(std::string(LeaderboardUIHandler::kScreenPath) + "/BackBtn");
    harness.Step();
    EXPECT_TRUE(board->LeaderboardRect->activeSelf()) << "it goes out with the camera";
    // Closing is not immediate. The board stays active under the input lock until the slide ends,
    // and only then is it hidden and the section given back, so the checks below have to wait for
    // the lock.
    ASSERT_TRUE(harness.StepUntil([] { return !GlobalVars::OnAnimLock; }, 2.0f));
    EXPECT_FALSE(board->LeaderboardRect->activeSelf());
    EXPECT_EQ(AndroidBackBtnManager::curGameSection, GameSection::SubMenu)
        << "the next back key leaves the sub-menu, not the hidden board";
    board->OnBackBtnPressed();
    EXPECT_EQ(AndroidBackBtnManager::curGameSection, GameSection::SubMenu) << "a second close changes nothing";
}

// Opens the board through the card's button instead of calling the board directly, so that the
// camera slide runs. The board is first placed one canvas width to the right, then the camera
// travels one screen width to reach it, which brings the board's x from the canvas width to 0.
TEST_F(LeaderboardScreenTest, TheCardsRankingButtonBringsTheBoardInWithTheCameraAndTheBackKeyTakesItOut) {
    PastSplash();
    AndroidBackBtnManager::curGameSection = GameSection::SubMenu;
    const float world = ScreenManager::ScreenWorldSize.x;
    const float canvas = ScreenManager::CanvasPixelSize.x;
    auto boardX = [&] { return board->LeaderboardRect->transform().anchoredPosition().x; };
    auto cameraX = [&] { return CameraSlide::CameraX(harness.scene()); };
    TournamentManager::Instance->tournamentUIHandler->OnLeaderboardBtnPressed();
    ASSERT_TRUE(board->LeaderboardRect->activeSelf());
    EXPECT_EQ(board->curMode, GameSection::LeaderboardSubmenu);
    EXPECT_TRUE(GlobalVars::OnAnimLock);
    EXPECT_NEAR(boardX(), canvas, 0.5f) << "a screen to the right of the card";
    harness.StepSeconds(0.05f);
    EXPECT_NEAR(cameraX(), 0.0f, 0.01f) << "the slide waits a moment";
    // This close comes while the opening slide holds the lock and must be ignored. If it were
    // accepted, the board would be hidden or the camera sent back, and the checks after the wait
    // would find the camera somewhere other than one screen to the right.
    board->OnBackBtnPressed();
    ASSERT_TRUE(harness.StepUntil([] { return !GlobalVars::OnAnimLock; }, 2.0f));
    EXPECT_TRUE(board->LeaderboardRect->activeSelf()) << "no close while it slides";
    EXPECT_NEAR(cameraX(), world, 0.01f);
    EXPECT_NEAR(boardX(), 0.0f, 0.5f);

    SceneInput input(harness);
    // The back key is held for one frame and released in the next, so that the scene sees a press
    // and a release as two separate states. The lock checked afterwards shows that the closing
    // slide has begun.
    input.HoldBack();
    harness.Step();
    input.ReleaseBack();
    harness.Step();
    EXPECT_TRUE(GlobalVars::OnAnimLock);
    harness.StepSeconds(CameraSlide::kSlideSecs * 0.5f);
    // The camera's world position is converted to canvas units and taken from the canvas width.
    // With the camera a full screen over, this gives 0, and with the camera back home it gives the
    // full width. Comparing halfway through catches a board that jumps at the end or moves at its
    // own pace.
    EXPECT_NEAR(boardX(), canvas - cameraX() * CameraSlide::CanvasPerWorld(), 2.0f) << "out with the camera";
    EXPECT_EQ(AndroidBackBtnManager::curGameSection, GameSection::LeaderboardSubmenu)
        << "still the board's while it slides";
    ASSERT_TRUE(harness.StepUntil([] { return !GlobalVars::OnAnimLock; }, 2.0f));
    EXPECT_FALSE(board->LeaderboardRect->activeSelf());
    EXPECT_NEAR(cameraX(), 0.0f, 0.01f) << "the card is where it was";
    EXPECT_EQ(AndroidBackBtnManager::curGameSection, GameSection::SubMenu);
}

// --- The results sequence after a tournament game, on the test clock ---

class LeaderboardResultsTest : public LeaderboardScreenTest {
  protected:
    // Anchored positions, in canvas units rather than world units, so they compare directly with
    // the layout constants of the board.
    float Y(const SceneObject* o) const { return o->transform().anchoredPosition().y; }
    float X(const SceneObject* o) const { return o->transform().anchoredPosition().x; }
    // A board where the player stands first with 12, beaten by a game of `score`.
    void FilledResults(int score, int best, RadivoPorcentaje band) {
        // The order matters. The mode stores the game's score, the ranks fill the rows and choose
        // a band, the layout call replaces that band, and showing the results starts the sequence
        // from this state. Showing them without ranks leads to the failure message instead. A
        // score above best, such as 30 over 12, plays the new-best version, while 7 under 40 plays
        // the other one.
        PastSplash();
        board->SetLeaderboardForMode(GameSection::LeaderboardResults, score, nullptr, false);
        board->SetLeaderboardRanks({{"Ana", best}, {"Beto", 9}}, 0, best, band);
        board->SetRadivoLayout(band);  // the band as the service counted it, whatever place the game took
        board->ShowLeaderboardForResults(score);
    }
    std::string Continue() const { return std::string(LeaderboardUIHandler::kScreenPath) + "/Body/ContinueBtn"; }
};

TEST_F(LeaderboardResultsTest, ANewBestInAGoodBandRisesGlowsAndEndsAboveTheRowsWithItsButtons) {
    // The title and its icon are taken from the current tournament, so it is chosen before the
    // results are filled and shown.
    TournamentManager::Instance->CurTournament = DeckTheme::Ciencia;
    FilledResults(30, 12, RadivoPorcentaje::Top15);
    EXPECT_TRUE(board->LeaderboardRect->activeSelf());
    EXPECT_EQ(AndroidBackBtnManager::curGameSection, GameSection::LeaderboardResults);
    EXPECT_TRUE(board->resultsAnimNewScore);
    EXPECT_TRUE(board->canSkipResultsAnim);
    EXPECT_FALSE(board->LeaderboardEntriesParent->activeSelf()) << "the rows wait for the end";
    EXPECT_EQ(board->ResultsScoreValueTxt->text, "30");
    EXPECT_EQ(board->BottomScoreTxt->text, "+30");
    EXPECT_EQ(board->ResultsTopTitleGroup->GetComponentInChildren<Text>()->text,
              GlobalVars::GetTournamentThemeTitleTxt(DeckTheme::Ciencia));
    EXPECT_EQ(board->ResultsTopBarThemeIcon->sprite,
              SpriteRefs::Instance->GetTournamentThemeDeckIcon(DeckTheme::Ciencia));
    EXPECT_FALSE(board->GuardianTopTitleGroup->activeSelf());

    // The new score rises for 2 s, then the record: corner bursts at 0.4, the centre's at 0.71,
    // the flash at its brightest as the box takes the band's colour.
    harness.StepSeconds(2.1f);
    EXPECT_NEAR(Y(board->ResultsScoreGroup), LeaderboardUIHandler::kTopBoxY, 0.5f) << "the new score takes the top";
    EXPECT_FALSE(board->ResultsCornerParticleL->isPlaying());
    // The clock now reads 2.45 seconds. The corner bursts are due at 2.0 + 0.4 = 2.4, while the
    // centre's is due at 2.71, so this moment tells the two apart.
    harness.StepSeconds(0.35f);
    for (ParticleSystem* corner : {board->ResultsCornerParticleL, board->ResultsCornerParticleR,
                                   board->ResultsCornerParticleTL, board->ResultsCornerParticleTR})
        EXPECT_TRUE(corner->isPlaying());
    EXPECT_FALSE(board->ResultsCenterParticle->isPlaying());
    // At 2.75 seconds the centre burst has just started and the flash is still near its peak. A
    // larger step would miss the peak, because the flash is back at zero by the next check.
    harness.StepSeconds(0.3f);
    EXPECT_TRUE(board->ResultsCenterParticle->isPlaying());
    EXPECT_GT(board->GuardianRecordBaseFlash->alpha, 0.8f) << "the flash lights up behind the box";
    // At 3.15 seconds the record step is over: the flash is out, the box wears the band's picture
    // and the band itself is on screen.
    harness.StepSeconds(0.4f);
    EXPECT_FLOAT_EQ(board->GuardianRecordBaseFlash->alpha, 0.0f);
    EXPECT_EQ(board->ResultsScoreGroupBg->sprite,
              SpriteRefs::Instance->GetTallGuardianRecordBgForPorcentajeRadivo(RadivoPorcentaje::Top15));
    EXPECT_TRUE(board->RadivoGroup->activeSelf()) << "then the band";

    // Brings the clock to 12.1 seconds, by which time the band has left, the rows have slid up to
    // 0 and the buttons are in place. Changing the length of an earlier step of the sequence moves
    // this total too.
    harness.StepSeconds(8.95f);
    EXPECT_FALSE(board->canSkipResultsAnim);
    EXPECT_TRUE(board->LeaderboardEntriesParent->activeSelf());
    EXPECT_NEAR(Y(board->LeaderboardEntriesParent), 0.0f, 0.5f);
    // With a new best there is one box left at the end, the game's own, since it now holds the
    // best score. A game below the best ends the other way round, with the best score box kept in
    // the same spot.
    EXPECT_NEAR(Y(board->ResultsScoreGroup), LeaderboardUIHandler::kFinalBoxTop10Y, 0.5f);
    EXPECT_FALSE(board->BestScoreGroup->activeSelf());
    EXPECT_TRUE(board->ResultsScoreTop10Banner->activeSelf());
    EXPECT_FALSE(board->RadivoGroup->activeSelf());
    EXPECT_NEAR(Y(board->ContinueBtn), LeaderboardUIHandler::kButtonsY, 0.5f);
    EXPECT_NEAR(X(board->ContinueBtn), LeaderboardUIHandler::kContinueX, 0.01f);
    EXPECT_TRUE(board->ResultsShareBtn->activeSelf()) << "the share button beside continue";
    EXPECT_NEAR(X(board->ResultsShareBtn), LeaderboardUIHandler::kShareX, 0.01f);
    EXPECT_NEAR(Y(board->ResultsShareBtn), LeaderboardUIHandler::kButtonsY, 0.5f);
    EXPECT_TRUE(board->AdBtnRect->activeSelf());
    EXPECT_FALSE(GlobalVars::OnAnimLock);
    EXPECT_FALSE(board->TopCoinBar->activeSelf());

    // Continue pays the coins at once and leaves the results, behind the cover, for the menu.
    const int32_t coins = HomeManager::Instance->CurUserData.Pigcoins;
    SceneInput input(harness);
    input.Tap(Continue());
    harness.Step();
    // The 30 coins are in the player's data after a single frame, before the flight has run.
    // Leaving or closing the game during the animation therefore cannot lose them.
    EXPECT_EQ(HomeManager::Instance->CurUserData.Pigcoins, coins + 30);
    EXPECT_EQ(AndroidBackBtnManager::curGameSection, GameSection::MainMenu);
    EXPECT_TRUE(board->TopCoinBar->activeSelf()) << "the counter the coins fly to";
    harness.StepSeconds(0.4f);
    EXPECT_NEAR(X(board->TopCoinBar), LeaderboardUIHandler::kTopCoinBarInX, 0.01f);
    harness.StepSeconds(1.5f);
    EXPECT_FALSE(board->LeaderboardRect->activeSelf());
    // Waits for the flight to finish and checks the total again. If the animation also added coins
    // to the player's data, the sum would be 60 by now.
    harness.StepSeconds(2.0f);
    EXPECT_EQ(HomeManager::Instance->CurUserData.Pigcoins, coins + 30) << "the flight only counts them up";
}

TEST_F(LeaderboardResultsTest, AGameBelowTheBestInTheLowBandLeavesTheBestScoreBoxOnScreen) {
    // A score of 7 under a best of 40 is not a new record, and Bellow50 is the band without the
    // record effect. The best score box therefore keeps its usual picture and stays, while the
    // game's box slides off past -500.
    FilledResults(7, 40, RadivoPorcentaje::Bellow50);
    EXPECT_FALSE(board->resultsAnimNewScore);
    harness.StepSeconds(2.2f);
    EXPECT_LT(X(board->ResultsScoreGroup), -500.0f) << "the game's box leaves to the left";
    EXPECT_EQ(board->BestScoreGroupBg->sprite, SpriteRefs::Instance->GuardianRecordBgHighscoreTall)
        << "no record effect in the low band";
    // The clock reaches 12.2 seconds, past the end of the sequence, so these are the final
    // positions rather than a passing state.
    harness.StepSeconds(10.0f);
    EXPECT_TRUE(board->BestScoreGroup->activeSelf());
    EXPECT_FALSE(board->ResultsScoreGroup->activeSelf());
    EXPECT_NEAR(Y(board->BestScoreGroup), LeaderboardUIHandler::kFinalBoxTop10Y, 0.5f);
    EXPECT_EQ(board->BestScoreValueTxt->text, "40");
}

TEST_F(LeaderboardResultsTest, SkipInTheBandJumpsToTheEndAndIsRefusedOnceTheRowsSlide) {
    FilledResults(30, 12, RadivoPorcentaje::Top15);
    // At 3.5 seconds the record is done and the band is on screen, so the skip cuts the sequence
    // in the middle of a step. The band has to disappear and everything else has to take its final
    // place at once.
    harness.StepSeconds(3.5f);
    ASSERT_TRUE(board->RadivoGroup->activeSelf());
    SceneInput input(harness);
    input.Tap(std::string(LeaderboardUIHandler::kScreenPath) + "/SkipBtn");
    harness.StepSeconds(0.3f);
    EXPECT_FALSE(board->canSkipResultsAnim);
    EXPECT_FALSE(board->RadivoGroup->activeSelf());
    EXPECT_NEAR(Y(board->LeaderboardEntriesParent), 0.0f, 0.01f);
    EXPECT_NEAR(Y(board->ContinueBtn), LeaderboardUIHandler::kButtonsY, 0.01f);
    EXPECT_EQ(board->ResultsScoreGroupBg->sprite,
              SpriteRefs::Instance->GetTallGuardianRecordBgForPorcentajeRadivo(RadivoPorcentaje::Top15));
    // Lets the clock run on to 11.8 seconds, over most of the time the cut steps would have taken.
    // A step or movement left running after the skip would show the band again or push the box
    // away from its final height.
    harness.StepSeconds(8.0f);
    EXPECT_NEAR(Y(board->ResultsScoreGroup), LeaderboardUIHandler::kFinalBoxTop10Y, 0.01f)
        << "nothing of the cut sequence moves later";
    EXPECT_FALSE(board->RadivoGroup->activeSelf());
    EXPECT_FALSE(GlobalVars::OnAnimLock);

    // Skipped just before the record's bursts: they never come.
    FilledResults(30, 12, RadivoPorcentaje::Top15);
    // At 2.2 seconds the score has risen but the corner bursts, due at 2.4, have not started. The
    // two seconds after the skip go past both burst times, so one that was still scheduled would
    // be seen playing.
    harness.StepSeconds(2.2f);
    board->OnSkipBtnPressed();
    harness.StepSeconds(2.0f);
    EXPECT_FALSE(board->ResultsCornerParticleL->isPlaying());
    EXPECT_FALSE(board->ResultsCenterParticle->isPlaying());
    EXPECT_FALSE(board->GuardianRecordBaseFlash->gameObject().activeSelf());
    EXPECT_TRUE(board->ResultsShareBtn->activeSelf());
    EXPECT_FALSE(GlobalVars::OnAnimLock);

    // A second game, skipped after the rows started sliding: nothing happens.
    FilledResults(30, 12, RadivoPorcentaje::Top15);
    // The flag turns false when the rows begin their slide, and from then on a skip is refused.
    // Waiting for the flag, and not for a fixed time, keeps this at the start of the slide if the
    // earlier steps change length.
    harness.StepUntil([&] { return !board->canSkipResultsAnim; }, 12.0f);
    harness.StepSeconds(0.1f);
    const float rows = Y(board->LeaderboardEntriesParent);
    board->OnSkipBtnPressed();
    harness.Step();
    // An accepted skip would have put the rows straight at 0. Being still above 0.5, and no higher
    // than before, shows that they simply carried on with their slide.
    EXPECT_GT(Y(board->LeaderboardEntriesParent), 0.5f);
    EXPECT_LE(Y(board->LeaderboardEntriesParent), rows);
    EXPECT_FALSE(GlobalVars::OnAnimLock);
}

TEST_F(LeaderboardResultsTest, TheVideoDoublesTheCoinsOnceGranted) {
    FilledResults(7, 40, RadivoPorcentaje::Bellow50);
    board->OnSkipBtnPressed();
    harness.StepSeconds(1.0f);
    ASSERT_TRUE(board->AdBtnRect->activeSelf());
    // The result of the video is passed in directly, so no ad has to run. A refusal leaves the
    // score and the button as they are, so the player can try again.
    board->OnResultsAdRewarded(false);
    EXPECT_EQ(board->gameScore, 7) << "a refused video changes nothing";
    EXPECT_TRUE(board->AdBtnRect->activeSelf());
    board->OnResultsAdRewarded(true);
    EXPECT_FALSE(board->AdBtnRect->activeSelf());
    // The grant doubles the stored game score, 7 to 14, and hides the button so that it cannot be
    // doubled again. The text follows over the next moments, which is why "+14" and the normal
    // scale are checked after 0.8 seconds.
    EXPECT_EQ(board->gameScore, 14);
    harness.StepSeconds(0.8f);
    EXPECT_EQ(board->BottomScoreTxt->text, "+14");
    EXPECT_FLOAT_EQ(board->BottomScoreTxt->gameObject().transform().localScale().x, 1.0f);
    const int32_t coins = HomeManager::Instance->CurUserData.Pigcoins;
    // In the results, going back pays just as the continue button does, and it pays the doubled
    // amount because the payment reads the stored score.
    board->OnBackBtnPressed();
    EXPECT_EQ(HomeManager::Instance->CurUserData.Pigcoins, coins + 14);
}

TEST_F(LeaderboardResultsTest, ABoardThatNeverArrivedShowsTheFailurePopupThenOnlyTheButtonsAndStillPays) {
    PastSplash();
    TournamentUIHandler* card = TournamentManager::Instance->tournamentUIHandler;
    ASSERT_NE(card->AccountPopup(), nullptr);
    AccountPopupPanelHandler& popup = *card->AccountPopup();
    SceneInput input(harness);
    // The same open screen goes through both scores in turn. With 5 there are coins to pay and to
    // double, while 0 covers the case with neither. The second pass also shows that nothing of the
    // first message or its buttons is left behind.
    for (int score : {5, 0}) {
        SCOPED_TRACE(score);
        board->SetLeaderboardForMode(GameSection::GuardianLeaderboardResults, score, nullptr, false);
        // No ranks were set after the mode, which is how the board knows that its rows never
        // arrived. It then skips the whole sequence and shows the message.
        board->ShowLeaderboardForResults(score);
        EXPECT_EQ(board->shownMessageKey, LeaderboardUIHandler::kLoadFailedKey);
        EXPECT_FALSE(board->SkipBtnRect->activeSelf());
        EXPECT_FALSE(board->canSkipResultsAnim);
        EXPECT_FALSE(board->ResultsScoreParticles->activeSelf());
        harness.StepSeconds(0.5f);
        ASSERT_TRUE(popup.gameObject().activeSelf());
        EXPECT_EQ(popup.PanelDesc->text, LangDataManager::GetLangTxt("ConexionRankingFallaServidores"));
        EXPECT_EQ(popup.TopTitle->text, LangDataManager::GetLangTxt("TituloError"));
        EXPECT_EQ(popup.BtnTxt->text, LangDataManager::GetLangTxt("Entendido_Sin_Exclamacion"));
        EXPECT_NEAR(popup.transform().anchoredPosition().y, 0.0f, 0.5f);
        ASSERT_TRUE(card->BackPanel->gameObject().activeSelf());
        EXPECT_NEAR(card->BackPanel->alpha, TournamentUIHandler::kBackPanelAlpha, 0.01f);
        // While the message is open, the current section is the card's panel, so the back key
        // closes the message and not the results beneath it. The results' section returns once it
        // is read.
        EXPECT_EQ(AndroidBackBtnManager::curGameSection, GameSection::TournamentPanel);
        EXPECT_FALSE(board->ContinueBtn->activeSelf()) << "nothing but the message until it is read";

        // Read through its button, or closed by the card's close button (the back key's way):
        // either way its follow-up runs.
        if (score > 0)
            input.Tap("OnlinePopupsCanvas/AccountPopupPanel/BottomBtn");
        else
            card->OnCloseBtnPressed();
        // Allows for both the message leaving and the button sliding in, because the buttons come
        // in only as the follow-up of the message.
        harness.StepSeconds(1.2f);
        EXPECT_FALSE(popup.gameObject().activeSelf());
        EXPECT_FALSE(card->BackPanel->gameObject().activeSelf()) << "the dark panel leaves with the message";
        EXPECT_EQ(card->curPanelShown, nullptr);
        EXPECT_EQ(AndroidBackBtnManager::curGameSection, GameSection::GuardianLeaderboardResults);
        EXPECT_NEAR(X(board->ContinueBtn), 0.0f, 0.01f) << "alone in the middle";
        EXPECT_NEAR(Y(board->ContinueBtn), LeaderboardUIHandler::kButtonsY, 0.5f);
        EXPECT_FALSE(board->ResultsShareBtn->activeSelf()) << "no board, nothing to share";
        EXPECT_EQ(board->AdBtnRect->activeSelf(), score > 0) << "no coins, no video to double them";
        // A late board fills only what stays hidden.
        board->SetLeaderboardRanks({{"Beto", 9}}, -1, -1, RadivoPorcentaje::NoParticipation);
        // Time has to pass after the late ranks: a fill that wrongly started the rows' slide or
        // moved the button would not show in the same frame.
        harness.StepSeconds(0.5f);
        EXPECT_FALSE(board->LeaderboardEntriesParent->activeSelf());
        EXPECT_NEAR(Y(board->ContinueBtn), LeaderboardUIHandler::kButtonsY, 0.5f);
        EXPECT_EQ(board->ResultsScoreValueTxt->text, std::to_string(score));
        const int32_t coins = HomeManager::Instance->CurUserData.Pigcoins;
        input.Tap(Continue());
        harness.Step();
        EXPECT_EQ(HomeManager::Instance->CurUserData.Pigcoins, coins + score) << "paid even without the board";
        // With no coins to pay there is no flight, so the counter it flies to is not shown either.
        EXPECT_EQ(board->TopCoinBar->activeSelf(), score > 0);
        harness.StepSeconds(2.0f);
        EXPECT_FALSE(board->LeaderboardRect->activeSelf());
        // A lock left on here would block the taps of the next pass.
        EXPECT_FALSE(GlobalVars::OnAnimLock);
    }
}

TEST_F(LeaderboardResultsTest, AGuardianGameShowsItsPercentileBarSlidingToTheBand) {
    PastSplash();
    // The guardian board takes its title and icon from the theme selected in the hub, so the theme
    // is chosen before the mode is set.
    HomeManager::Instance->curThemeSelected = DeckTheme::Ciencia;
    board->SetLeaderboardForMode(GameSection::GuardianLeaderboardResults, 30, nullptr, false);
    board->SetLeaderboardRanks({{"Ana", 12}, {"Beto", 9}}, 0, 12, RadivoPorcentaje::Top30);
    // Replaces the band that the inserted place would give. The game of 30 goes in first, and a
    // first place alone would not lead to the Top30 that this test follows along the bar.
    board->SetRadivoLayout(RadivoPorcentaje::Top30);
    board->ShowLeaderboardForResults(30);
    // Titled by the deck played, with its icon, not by the tournament.
    EXPECT_EQ(board->curTopTitleGroup, board->GuardianTopTitleGroup);
    EXPECT_TRUE(board->GuardianTopTitleGroup->activeSelf());
    EXPECT_FALSE(board->ResultsTopTitleGroup->activeSelf());
    EXPECT_EQ(board->GuardianTopTitleTxt->text, GlobalVars::GetThemeTitleTxt(DeckTheme::Ciencia));
    EXPECT_EQ(board->GuardianTopTitleIcon->sprite,
              SpriteRefs::Instance->GetThemeDeckIcon(DeckTheme::Ciencia));
    RadivoBarHandler& bar = *board->GuardianRadivoGroup;
    // New score (2 s) and record (0.9 s), then the band step.
    harness.StepSeconds(3.0f);
    ASSERT_TRUE(bar.gameObject().activeSelf());
    EXPECT_FALSE(board->RadivoGroup->activeSelf()) << "the tournament band is the tournament's";
    // The band step begins at 2.0 + 0.9 = 2.9 seconds and the clock reads 3.0, so the bar is
    // visible but its mark has not left the NotEnoughInfo position yet.
    EXPECT_NEAR(bar.RadivoIcon->transform().anchoredPosition().x,
                RadivoBarHandler::GetRadivoPosFromPorecntajeRadivo(RadivoPorcentaje::NotEnoughInfo), 0.01f)
        << "the mark starts neutral";
    // At 6.2 seconds the bar has reached its height and the mark has finished its slide to Top30,
    // so both can be compared with their resting positions.
    harness.StepSeconds(3.2f);
    EXPECT_NEAR(bar.gameObject().transform().anchoredPosition().y, -397.0f, 0.5f);
    EXPECT_NEAR(bar.RadivoIcon->transform().anchoredPosition().x,
                RadivoBarHandler::GetRadivoPosFromPorecntajeRadivo(RadivoPorcentaje::Top30), 0.01f);
    EXPECT_EQ(bar.RadivoTxt->text, LangDataManager::GetLangTxt("RankingGuardianTorneo_30"));
    // The time the bar stays is not fixed here, only limited to 6 seconds. The two seconds that
    // follow leave room for the rows to slide in and the lock to open.
    harness.StepUntil([&] { return !bar.gameObject().activeSelf(); }, 6.0f);
    EXPECT_FALSE(bar.gameObject().activeSelf()) << "it leaves for the rows";
    harness.StepSeconds(2.0f);
    EXPECT_TRUE(board->LeaderboardEntriesParent->activeSelf());
    EXPECT_FALSE(GlobalVars::OnAnimLock);
}

TEST_F(LeaderboardResultsTest, ScreenshotOfTournamentResults) {
    SceneScreenshots shots;
    ASSERT_TRUE(shots.ok()) << shots.error();
    TournamentManager::Instance->CurTournament = DeckTheme::Ciencia;
    FilledResults(30, 12, RadivoPorcentaje::Top15);
    harness.StepSeconds(0.5f);  // the game's score under the best
    shots.Shot(harness, "leaderboard_results_start");
    // The clock reads 4.2 seconds, well after the record effect ends at 2.9 and long before the
    // rows appear. The last picture is taken at 13.2, when the sequence is over.
    harness.StepSeconds(3.7f);  // the band on screen
    shots.Shot(harness, "leaderboard_results_band");
    harness.StepSeconds(9.0f);
    shots.Shot(harness, "leaderboard_results_final");
}

TEST_F(LeaderboardScreenTest, ScreenshotOfAMenuBoard) {
    SceneScreenshots shots;
    ASSERT_TRUE(shots.ok()) << shots.error();
    PastSplash();
    TournamentManager::Instance->CurTournament = DeckTheme::Ciencia;
    board->SetLeaderboardForMode(GameSection::LeaderboardSubmenu, -1, nullptr, false);
    std::vector<PlayerScore> rows;
    const char* names[] = {"Lucía", "Mateo", "Ana", "Beto", "Sofía", "Iker", "Valeria", "Hugo", "Noa", "Leo"};
    // Scores go from 48 down to 12. "Ana" is at index 2 with 48 - 8 = 40, and the place and best
    // score given to SetLeaderboardRanks must agree with that row.
    for (int i = 0; i < 10; ++i) rows.push_back({names[i], 48 - 4 * i});
    board->SetLeaderboardRanks(rows, 2, 40, RadivoPorcentaje::Top15);
    harness.StepSeconds(0.6f);  // in with the camera
    shots.Shot(harness, "leaderboard_menu_board");
}

// --- Sharing a board as a picture ---

TEST(LeaderboardShareTexts, EachModeSharesItsOwnLines) {
    struct Case {
        GameSection mode;
        DeckTheme tournament;
        const char* top;
        const char* bottom;
        bool brontal;
        bool decorations;
    };
    // The special picture needs two things together: a tournament mode and the MundialBrontal
    // tournament. The guardian case with that same tournament expects false, which catches a check
    // that looks at the tournament alone. The last mode has empty keys and no decorations.
    const Case cases[] = {
        {GameSection::LeaderboardSubmenu, DeckTheme::Ciencia, "ShareDelTorneoDe", "SharePodrasSuperarme", false, true},
        {GameSection::LeaderboardResults, DeckTheme::MundialBrontal, "ShareDelTorneoDe", "SharePodrasSuperarme", true, true},
        {GameSection::LeaderboardSubmenu, DeckTheme::MundialBrontal, "ShareDelTorneoDe", "SharePodrasSuperarme", true, true},
        {GameSection::GuardianLeaderboardResults, DeckTheme::MundialBrontal, "ShareInGame_Score_ModoGuardian2",
         "SharePodrasSuperarme", false, true},
        {GameSection::GuardianLeaderboardSubmenu, DeckTheme::Ciencia, "ShareInGame_Score_ModoGuardian2",
         "SharePodrasSuperarme", false, true},
        {GameSection::RetasLeaderboardResults, DeckTheme::Ciencia, "ShareInGame_Reta_Result", "", false, true},
        {GameSection::RetaLeaderboardSubmenu, DeckTheme::Ciencia, "", "", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        const auto texts = LeaderboardUIHandler::ShareTextsFor(c.mode, c.tournament);
        EXPECT_EQ(texts.topKey, c.top);
        EXPECT_EQ(texts.bottomKey, c.bottom);
        EXPECT_EQ(texts.brontal, c.brontal) << "only the tournament's boards wear the sponsor's picture";
        EXPECT_EQ(texts.decorations, c.decorations);
    }
}

// Stands in for the system's share sheet. It keeps the file and the text of each share for the
// tests to read and reports itself closed at once, so whatever waits for the sheet can go on
// without a user.
struct RecordingSheet : ShareSheet {
    void Share(const std::filesystem::path& file, const std::string&, const std::string& text,
               std::function<void()> closed) override {
        files.push_back(file);
        texts.push_back(text);
        if (closed) closed();
    }
    std::vector<std::filesystem::path> files;
    std::vector<std::string> texts;
};

// Adds a capture service and a recording share sheet to the results fixture. They are members, so
// they are registered before SetUp builds the scene. No frame is really drawn: a test steps the
// scene, looks at the state prepared for the picture, and then calls ServeCaptures to let the
// share go on.
class LeaderboardShareTest : public LeaderboardResultsTest {
  protected:
    // Captures answered at once, as the frame loop does after drawing the frame.
    void ServeCaptures() {
        for (ScreenCapture::Request& r : capture.TakeRequests()) {
            // Opening a file for writing does not create its folders, so they are made first. The
            // stream is a temporary that closes at the end of its statement, which means the file
            // is complete on disk before done reports success.
            std::filesystem::create_directories(r.file.parent_path());
            std::ofstream(r.file) << "png";
            r.done(true);
        }
    }
    std::string Path(const char* relative) const { return std::string(LeaderboardUIHandler::kScreenPath) + "/" + relative; }
    void OpenMenuBoard(GameSection mode) {
        PastSplash();
        // Sets the section that the board will give back on closing, as if it had been opened from
        // the sub-menu.
        AndroidBackBtnManager::curGameSection = GameSection::SubMenu;
        board->SetLeaderboardForMode(mode, -1, nullptr, false);
        board->SetLeaderboardRanks({{"Beto", 9}, {"Ana", 6}}, 1, 6, RadivoPorcentaje::Top15);
        harness.StepSeconds(0.6f);  // in with the camera, the input lock free again
    }
    // Each service is declared before the scope that registers its address. Members are destroyed
    // in reverse order, so the registration ends while the service still exists.
    ScreenCapture capture;
    ServiceScope<ScreenCapture> captureScope{&capture};
    RecordingSheet sheet;
    ServiceScope<ShareSheet> sheetScope{&sheet};
};

TEST_F(LeaderboardShareTest, TheSponsorsTournamentBoardSharesForOneFrameThenComesBackAsItWas) {
    ASSERT_NE(ShareableMomentManager::Instance, nullptr);
    TournamentManager::Instance->CurTournament = DeckTheme::MundialBrontal;
    OpenMenuBoard(GameSection::LeaderboardSubmenu);
    ASSERT_TRUE(board->SubmenuShareBtn->activeSelf());
    ASSERT_TRUE(board->RadivoGroup->activeSelf());
    SceneInput input(harness);
    input.Tap(Path("Body/SubmenuShareBtn"));
    // One frame handles the tap and leaves the screen dressed for the picture: the share texts are
    // on, and the buttons and the band are off. These checks must come before the next step, which
    // undoes it.
    harness.Step();
    // The frame the share sheet captures.
    EXPECT_TRUE(board->ShareableMomentGroup->activeSelf());
    EXPECT_EQ(board->ShareableTopTxt->text, std::string(LeaderboardUIHandler::kBrontalTopTxtPrefix) +
                                                LangDataManager::GetLangTxt("ShareDelTorneoDe") + " " +
                                                GlobalVars::GetTournamentThemeTitleTxt(DeckTheme::MundialBrontal));
    EXPECT_EQ(board->ShareableBottomTxt->text, LangDataManager::GetLangTxt("SharePodrasSuperarme"));
    EXPECT_EQ(board->BottomShareImg->sprite, SpriteRefs::Instance->TournamentShareBrontalImg);
    for (SceneObject* away : {board->SubmenuShareBtn, board->BackBtnRect, board->RadivoGroup})
        EXPECT_FALSE(away->activeSelf()) << away->name();
    ASSERT_TRUE(capture.HasRequests()) << "the capture is of this frame";
    // Answering the capture is what leads to the share sheet, so the text and file recorded there
    // can be checked straight away, with no further frame.
    ServeCaptures();
    ASSERT_EQ(sheet.texts.size(), 1u);
    EXPECT_EQ(sheet.texts[0], LangDataManager::GetLangTxt("ShareRankingTorneo"));
    EXPECT_EQ(sheet.files[0], ShareableMomentManager::ScreenshotPath());

    harness.Step();
    EXPECT_FALSE(board->ShareableMomentGroup->activeSelf());
    for (SceneObject* back : {board->SubmenuShareBtn, board->BackBtnRect, board->RadivoGroup})
        EXPECT_TRUE(back->activeSelf()) << back->name();
    // Coming back restores what was visible before and does not just switch everything on. The
    // guardian bar and the coins were hidden on this tournament board, so they have to stay
    // hidden.
    EXPECT_FALSE(board->GuardianRadivoGroup->gameObject().activeSelf());
    EXPECT_FALSE(board->CoinsGroup->activeSelf());

    // Any other tournament: the generic picture and the plain title.
    TournamentManager::Instance->CurTournament = DeckTheme::Ciencia;
    // Shares the same open board a second time. The texts are set within the call, so they can be
    // read before a frame passes, and the prefix and picture of the first share must be gone.
    board->OnShareBtnPressed();
    EXPECT_EQ(board->ShareableTopTxt->text,
              LangDataManager::GetLangTxt("ShareDelTorneoDe") + " " + GlobalVars::GetTournamentThemeTitleTxt(DeckTheme::Ciencia));
    EXPECT_EQ(board->BottomShareImg->sprite, SpriteRefs::Instance->TournamentShareGenericImg);
    harness.Step();
    ServeCaptures();
    harness.Step();

    // The back key closes the board once; the next one is the sub-menu's.
    input.HoldBack();
    harness.Step();
    input.ReleaseBack();
    harness.Step();
    ASSERT_TRUE(harness.StepUntil([] { return !GlobalVars::OnAnimLock; }, 2.0f));
    EXPECT_FALSE(board->LeaderboardRect->activeSelf());
    EXPECT_EQ(AndroidBackBtnManager::curGameSection, GameSection::SubMenu);
    board->OnBackBtnPressed();
    EXPECT_EQ(AndroidBackBtnManager::curGameSection, GameSection::SubMenu);
}

TEST_F(LeaderboardShareTest, AGuardianResultSharesItsLinesAndGetsItsButtonsAndCoinsBack) {
    HomeManager::Instance->curThemeSelected = DeckTheme::Ciencia;
    PastSplash();
    board->SetLeaderboardForMode(GameSection::GuardianLeaderboardResults, 30, nullptr, false);
    board->SetLeaderboardRanks({{"Ana", 12}, {"Beto", 9}}, 0, 12, RadivoPorcentaje::Top15);
    board->ShowLeaderboardForResults(30);
    // Skipping brings the board to its final state, where the share button exists, without playing
    // the whole sequence. The lock has to be free before the button can be used.
    board->OnSkipBtnPressed();
    harness.StepSeconds(1.0f);
    ASSERT_FALSE(GlobalVars::OnAnimLock);
    ASSERT_TRUE(board->ResultsShareBtn->activeSelf());
    // The lock is set by hand to stand for a running animation. Nothing else would release it, so
    // it is cleared again before the real tap.
    GlobalVars::OnAnimLock = true;
    board->OnShareBtnPressed();
    EXPECT_FALSE(board->ShareableMomentGroup->activeSelf()) << "refused under the input lock";
    GlobalVars::OnAnimLock = false;

    SceneInput input(harness);
    input.Tap(Path("Body/ResultsShareBtn"));
    harness.Step();
    EXPECT_TRUE(board->ShareableMomentGroup->activeSelf());
    EXPECT_EQ(board->ShareableTopTxt->text, LangDataManager::GetLangTxt("ShareInGame_Score_ModoGuardian2"));
    EXPECT_EQ(board->ShareableBottomTxt->text, LangDataManager::GetLangTxt("SharePodrasSuperarme"));
    for (SceneObject* away : {board->ResultsShareBtn, board->ContinueBtn, board->CoinsGroup, board->BackBtnRect})
        EXPECT_FALSE(away->activeSelf()) << away->name();
    ServeCaptures();
    ASSERT_EQ(sheet.texts.size(), 1u);
    EXPECT_EQ(sheet.texts[0], LangDataManager::GetLangTxt("ShareExternal_ModoGuardian"));
    harness.Step();
    for (SceneObject* back : {board->ResultsShareBtn, board->ContinueBtn, board->CoinsGroup, board->BackBtnRect})
        EXPECT_TRUE(back->activeSelf()) << back->name();
    EXPECT_FALSE(board->ShareableMomentGroup->activeSelf());
    EXPECT_FALSE(board->SubmenuShareBtn->activeSelf());
    EXPECT_FALSE(board->GuardianRadivoGroup->gameObject().activeSelf()) << "the bar is the deck board's";
    // The continue button was hidden for the picture and must return to its place beside the share
    // button, not to the middle where it stands when there is nothing to share.
    EXPECT_NEAR(X(board->ContinueBtn), LeaderboardUIHandler::kContinueX, 0.01f);

    // The continue still pays after a share.
    const int32_t coins = HomeManager::Instance->CurUserData.Pigcoins;
    input.Tap(Continue());
    harness.Step();
    EXPECT_EQ(HomeManager::Instance->CurUserData.Pigcoins, coins + 30);
}

TEST_F(LeaderboardShareTest, AChallengeRankingSharedFromTheOverallResultsStandsWhereTheCameraLooks) {
    PastSplash();
    // The overall results lie two screens to the right of the home screen.
    Camera* cam = Camera::Main(harness.scene());
    ASSERT_NE(cam, nullptr);
    Vector3 at = cam->transform().localPosition();
    // Moves only the camera, since no slide leads to the overall results here. The board must then
    // place itself by where the camera is: at its usual spot it would be outside the picture.
    at.x = 2.0f * ScreenManager::ScreenWorldSize.x;
    cam->transform().SetLocalPosition(at);
    Clock* clock = Services::TryGet<Clock>();
    // Uses the scene's clock when one is registered and the system time otherwise, so that the
    // number in the challenge's name lies a minute before the time the game itself sees.
    const int64_t now = clock != nullptr ? clock->NowUnixSeconds() : static_cast<int64_t>(std::time(nullptr));
    Reta reta("B1", "Copa-" + std::to_string(now - 60), "group");
    // The configuration is optional and starts empty, so it has to be created before its theme can
    // be set.
    reta.configuration.emplace();
    reta.configuration->DeckTheme = DeckTheme::Ciencia;
    board->StartRetaRankingShare(&reta);
    harness.Step();
    ASSERT_TRUE(capture.HasRequests());
    EXPECT_TRUE(board->LeaderboardRect->activeSelf());
    EXPECT_NEAR(board->LeaderboardRect->transform().anchoredPosition().x, 0.0f, 0.5f)
        << "the picture is of the ranking";
    EXPECT_FALSE(board->LeaderboardEntriesTopBarGroup->activeSelf())
        << "the ranking's frame has its own title";
    ServeCaptures();
    // The capture is answered first, then two frames pass for the board to be put away. The camera
    // must still be two screens over, because the player never left the overall results.
    harness.Step();
    harness.Step();
    EXPECT_FALSE(board->LeaderboardRect->activeSelf());
    EXPECT_NEAR(CameraSlide::CameraX(harness.scene()), 2.0f * ScreenManager::ScreenWorldSize.x, 0.01f);
}

TEST_F(LeaderboardShareTest, ScreenshotOfAShareAndOfTheFailurePopup) {
    SceneScreenshots shots;
    ASSERT_TRUE(shots.ok()) << shots.error();

    TournamentManager::Instance->CurTournament = DeckTheme::Ciencia;
    PastSplash();
    board->SetLeaderboardForMode(GameSection::LeaderboardSubmenu, -1, nullptr, false);
    std::vector<PlayerScore> rows;
    const char* names[] = {"Lucía", "Mateo", "Ana", "Beto", "Sofía", "Iker", "Valeria", "Hugo", "Noa", "Leo"};
    for (int i = 0; i < 10; ++i) rows.push_back({names[i], 48 - 4 * i});
    board->SetLeaderboardRanks(rows, 2, 40, RadivoPorcentaje::Top15);
    harness.StepSeconds(0.6f);
    // The screen is dressed for sharing within this call, so the shot comes right after it. The
    // steps and the served capture below then complete the share and bring the controls back, and
    // the board is closed before the second half begins.
    board->OnShareBtnPressed();
    shots.Shot(harness, "leaderboard_share");
    harness.Step();
    ServeCaptures();
    harness.Step();
    board->OnBackBtnPressed();
    harness.StepSeconds(0.6f);

    HomeManager::Instance->curThemeSelected = DeckTheme::Ciencia;
    board->SetLeaderboardForMode(GameSection::GuardianLeaderboardResults, 6, nullptr, false);
    // Shown without ranks on purpose, which brings up the failure message. The last shot, after
    // the message is dismissed, shows the buttons that remain.
    board->ShowLeaderboardForResults(6);
    harness.StepSeconds(0.6f);
    shots.Shot(harness, "leaderboard_failure_popup");
    SceneInput input(harness);
    input.Tap("OnlinePopupsCanvas/AccountPopupPanel/BottomBtn");
    harness.StepSeconds(1.5f);
    shots.Shot(harness, "leaderboard_failure_buttons");
}

TEST_F(LeaderboardResultsTest, ScreenshotOfGuardianResults) {
    SceneScreenshots shots;
    ASSERT_TRUE(shots.ok()) << shots.error();
    PastSplash();
    HomeManager::Instance->curThemeSelected = DeckTheme::Ciencia;
    board->SetLeaderboardForMode(GameSection::GuardianLeaderboardResults, 30, nullptr, false);
    board->SetLeaderboardRanks({{"Ana", 12}, {"Beto", 9}, {"Eva", 7}}, 0, 12, RadivoPorcentaje::Top30);
    board->SetRadivoLayout(RadivoPorcentaje::Top30);
    board->ShowLeaderboardForResults(30);
    // Stops at 2.72 seconds, just after the centre burst starts at 2.71, while the flash is
    // bright. The next stop, at 6.22, finds the bar at rest on its band, and the last, at 14.22,
    // shows the finished screen.
    harness.StepSeconds(2.72f);  // the record's flash and bursts
    shots.Shot(harness, "leaderboard_guardian_record");
    harness.StepSeconds(3.5f);  // the guardian bar at the band
    shots.Shot(harness, "leaderboard_guardian_band");
    harness.StepSeconds(8.0f);
    shots.Shot(harness, "leaderboard_guardian_final");
}

}  // namespace
}  // namespace veredicto
