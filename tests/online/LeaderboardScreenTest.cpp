// The leaderboard screen on the game's scene: its eleven rows made once, and what a filled board
// shows (ranks, aliases as plain text, the player's row and highlight, the best score, the band).
#include <gtest/gtest.h>

#include <filesystem>

#include "app/GameSceneSetup.h"
#include "core/GlobalVars.h"
#include "core/HomeManager.h"
#include "core/LangDataManager.h"
#include "core/SpriteRefs.h"
#include "online/LeaderboardEntryHandler.h"
#include "online/LeaderboardUIHandler.h"
#include "online/PlayFabSingleton.h"
#include "online/TournamentManager.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"
#include "platform/render/Presenter.h"
#include "platform/render/RenderTarget.h"
#include "platform/render/SdlSession.h"
#include "platform/services/FolderResources.h"
#include "platform/services/Png.h"
#include "platform/services/Log.h"
#include "platform/services/MemoryKeyValueStore.h"
#include "platform/services/Services.h"
#include "platform/services/SilentAudio.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RichText.h"
#include "platform/ui/Text.h"
#include "core/UserData.h"
#include "home/AndroidBackBtnManager.h"
#include "tests/support/SceneHarness.h"
#include "tests/support/SceneInput.h"

namespace veredicto {
namespace {

class LeaderboardScreenTest : public ::testing::Test {
  protected:
    // The hub switches logging off once started; later tests read log lines.
    void TearDown() override { Log::SetEnabled(logging_); }
    void SetUp() override {
        logging_ = Log::Enabled();
        // A player past the first-run guide, whose overlay would cover the boards.
        UserData record;
        record.Onboarded = true;
        record.ExtendedOnboardingFinished = true;
        store.SetString(HomeManager::kSaveDataKey, record.ToJson());
        store.Flush();
        GameSceneSetup::Build(harness.scene(), GameSceneSetup::SceneDirectory());
        harness.Start();
        ASSERT_NE(TournamentManager::Instance, nullptr);
        board = TournamentManager::Instance->leaderboardUIHandler;
        ASSERT_NE(board, nullptr);
        PlayFabSingleton::instance->userDisplayName = "Ana";
    }
    // The splash covers the screen and holds the input lock until the home screen is up.
    void PastSplash() {
        harness.StepUntil(
            [] { return HomeManager::Instance && !HomeManager::Instance->OnIntroSequence && !GlobalVars::OnAnimLock; },
            20.0f);
    }
    const LeaderboardEntryHandler& Row(size_t i) const { return *board->LeaderboardEntries.at(i); }
    static std::string Name(const LeaderboardEntryHandler& r) { return r.PlayerNameTxt->text; }
    static std::string Score(const LeaderboardEntryHandler& r) { return r.PlayerScoreTxt->text; }

    MemoryKeyValueStore store;
    ServiceScope<KeyValueStore> storeScope{&store};
    FolderResources resources{std::string(VEREDICTO_SOURCE_DIR) + "/resources"};
    ServiceScope<Resources> resourcesScope{&resources};
    SilentAudio audio{resources};
    ServiceScope<Audio> audioScope{&audio};
    SceneHarness harness;
    LeaderboardUIHandler* board = nullptr;
    bool logging_ = true;
};

TEST_F(LeaderboardScreenTest, ElevenRowsStandFromTheTopAndTheOwnRowBelow) {
    ASSERT_EQ(board->LeaderboardEntries.size(), 11u);
    EXPECT_FLOAT_EQ(Row(0).PosY(), 594.0f);
    EXPECT_FLOAT_EQ(Row(9).PosY(), 594.0f - 89.0f * 9);
    EXPECT_FLOAT_EQ(Row(10).PosY(), -332.0f);
    EXPECT_EQ(Row(3).RankingTxt->text, "4");
    EXPECT_EQ(Name(Row(3)), "-");
}

TEST_F(LeaderboardScreenTest, AGameThatBeatsTheLastRowTakesItsPlaceInThePlayersColours) {
    board->SetLeaderboardForMode(GameSection::LeaderboardResults, 15, nullptr, false);
    std::vector<PlayerScore> rows;
    for (int i = 0; i < 10; ++i) rows.push_back({"P" + std::to_string(i), 100 - 10 * i});
    rows[2].displayName = "<size=200>Eve";
    board->SetLeaderboardRanks(rows, -1, -1, RadivoPorcentaje::NoParticipation);

    EXPECT_EQ(Name(Row(2)), RichText::Escape("<size=200>Eve")) << "an alias is shown as the text it is";
    EXPECT_NE(Name(Row(2)), "<size=200>Eve");
    EXPECT_EQ(Name(Row(9)), RichText::Escape("Ana"));
    EXPECT_EQ(Score(Row(9)), "15");
    EXPECT_EQ(Row(9).PlayerNameTxt->color, Color::Black());
    EXPECT_EQ(Row(8).PlayerNameTxt->color, Color::White());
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
    EXPECT_EQ(Row(10).RankingTxt->text, "38");
    EXPECT_TRUE(board->RadivoIconTrophy->enabled());
    EXPECT_EQ(board->RadivoIconTrophy->sprite, SpriteRefs::Instance->PlatinumRadivoTrophy);
}

TEST_F(LeaderboardScreenTest, AMenuBoardLoadsBehindTheIconRevealsTheRowsAndClosingGivesTheBackKeyBack) {
    PastSplash();
    AndroidBackBtnManager::curGameSection = GameSection::SubMenu;
    board->SetLeaderboardForMode(GameSection::GuardianLeaderboardSubmenu, -1, nullptr, false);
    EXPECT_TRUE(board->LeaderboardRect->activeSelf());
    EXPECT_TRUE(board->LoadingIcon->activeInHierarchy()) << "the icon bobs while the rows load";
    EXPECT_FLOAT_EQ(board->MaskCanvasGroup->alpha, 0.0f);
    EXPECT_FALSE(board->RadivoGroup->activeSelf()) << "the tournament band is the tournament board's";
    EXPECT_EQ(board->LeaderboardUIBG->color, LeaderboardUIHandler::kGuardianBoardBg);
    EXPECT_EQ(board->LeaderboardTopBarThemeTxt->text, GlobalVars::GetThemeTitleTxt(HomeManager::Instance->curThemeSelected));
    EXPECT_EQ(AndroidBackBtnManager::curGameSection, GameSection::GuardianLeaderboardSubmenu);
    const float rest = board->LoadingIcon->transform().anchoredPosition().y;
    harness.StepSeconds(0.5f);
    EXPECT_NEAR(board->LoadingIcon->transform().anchoredPosition().y, rest + LeaderboardUIHandler::kLoadingBob, 1.0f);

    board->SetLeaderboardRanks({{"Ana", 7}, {"Beto", 5}}, 0, 7, RadivoPorcentaje::Top5);
    EXPECT_FALSE(board->LoadingIcon->activeSelf());
    EXPECT_FLOAT_EQ(board->BestScoreGroup->transform().anchoredPosition().y, LeaderboardUIHandler::kBestScoreTop10Y);
    harness.StepSeconds(0.2f);
    EXPECT_FLOAT_EQ(board->MaskCanvasGroup->alpha, 1.0f) << "the rows fade in";

    // Closed from its back button (the whole screen's, clickable while it loads too).
    SceneInput input(harness);
    input.Tap(std::string(LeaderboardUIHandler::kScreenPath) + "/BackBtn");
    harness.Step();
    EXPECT_FALSE(board->LeaderboardRect->activeSelf());
    EXPECT_EQ(AndroidBackBtnManager::curGameSection, GameSection::SubMenu)
        << "the next back key leaves the sub-menu, not the hidden board";
    board->OnBackBtnPressed();
    EXPECT_EQ(AndroidBackBtnManager::curGameSection, GameSection::SubMenu) << "a second close changes nothing";
}

// --- The results sequence after a tournament game, on the test clock ---

class LeaderboardResultsTest : public LeaderboardScreenTest {
  protected:
    float Y(const SceneObject* o) const { return o->transform().anchoredPosition().y; }
    float X(const SceneObject* o) const { return o->transform().anchoredPosition().x; }
    // A board where the player stands first with 12, beaten by a game of `score`.
    void FilledResults(int score, int best, RadivoPorcentaje band) {
        PastSplash();
        board->SetLeaderboardForMode(GameSection::LeaderboardResults, score, nullptr, false);
        board->SetLeaderboardRanks({{"Ana", best}, {"Beto", 9}}, 0, best, band);
        board->SetRadivoLayout(band);  // the band as the service counted it, whatever place the game took
        board->ShowLeaderboardForResults(score);
    }
    std::string Continue() const { return std::string(LeaderboardUIHandler::kScreenPath) + "/Body/ContinueBtn"; }
};

TEST_F(LeaderboardResultsTest, ANewBestInAGoodBandRisesGlowsAndEndsAboveTheRowsWithItsButtons) {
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

    harness.StepSeconds(2.1f);
    EXPECT_NEAR(Y(board->ResultsScoreGroup), LeaderboardUIHandler::kTopBoxY, 0.5f) << "the new score takes the top";
    harness.StepSeconds(1.0f);
    EXPECT_EQ(board->ResultsScoreGroupBg->sprite,
              SpriteRefs::Instance->GetTallGuardianRecordBgForPorcentajeRadivo(RadivoPorcentaje::Top15));
    EXPECT_TRUE(board->RadivoGroup->activeSelf()) << "then the band";

    harness.StepSeconds(9.0f);
    EXPECT_FALSE(board->canSkipResultsAnim);
    EXPECT_TRUE(board->LeaderboardEntriesParent->activeSelf());
    EXPECT_NEAR(Y(board->LeaderboardEntriesParent), 0.0f, 0.5f);
    EXPECT_NEAR(Y(board->ResultsScoreGroup), LeaderboardUIHandler::kFinalBoxTop10Y, 0.5f);
    EXPECT_FALSE(board->BestScoreGroup->activeSelf());
    EXPECT_TRUE(board->ResultsScoreTop10Banner->activeSelf());
    EXPECT_FALSE(board->RadivoGroup->activeSelf());
    EXPECT_NEAR(Y(board->ContinueBtn), LeaderboardUIHandler::kButtonsY, 0.5f);
    EXPECT_TRUE(board->AdBtnRect->activeSelf());
    EXPECT_FALSE(GlobalVars::OnAnimLock);

    // Continue pays the coins at once and leaves the results, behind the cover, for the menu.
    const int32_t coins = HomeManager::Instance->CurUserData.Pigcoins;
    SceneInput input(harness);
    input.Tap(Continue());
    harness.Step();
    EXPECT_EQ(HomeManager::Instance->CurUserData.Pigcoins, coins + 30);
    EXPECT_EQ(AndroidBackBtnManager::curGameSection, GameSection::MainMenu);
    harness.StepSeconds(1.5f);
    EXPECT_FALSE(board->LeaderboardRect->activeSelf());
    harness.StepSeconds(2.0f);
    EXPECT_EQ(HomeManager::Instance->CurUserData.Pigcoins, coins + 30) << "the flight only counts them up";
}

TEST_F(LeaderboardResultsTest, AGameBelowTheBestInTheLowBandLeavesTheBestScoreBoxOnScreen) {
    FilledResults(7, 40, RadivoPorcentaje::Bellow50);
    EXPECT_FALSE(board->resultsAnimNewScore);
    harness.StepSeconds(2.2f);
    EXPECT_LT(X(board->ResultsScoreGroup), -500.0f) << "the game's box leaves to the left";
    EXPECT_EQ(board->BestScoreGroupBg->sprite, SpriteRefs::Instance->GuardianRecordBgHighscoreTall)
        << "no record effect in the low band";
    harness.StepSeconds(10.0f);
    EXPECT_TRUE(board->BestScoreGroup->activeSelf());
    EXPECT_FALSE(board->ResultsScoreGroup->activeSelf());
    EXPECT_NEAR(Y(board->BestScoreGroup), LeaderboardUIHandler::kFinalBoxTop10Y, 0.5f);
    EXPECT_EQ(board->BestScoreValueTxt->text, "40");
}

TEST_F(LeaderboardResultsTest, SkipInTheBandJumpsToTheEndAndIsRefusedOnceTheRowsSlide) {
    FilledResults(30, 12, RadivoPorcentaje::Top15);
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
    harness.StepSeconds(8.0f);
    EXPECT_NEAR(Y(board->ResultsScoreGroup), LeaderboardUIHandler::kFinalBoxTop10Y, 0.01f)
        << "nothing of the cut sequence moves later";
    EXPECT_FALSE(board->RadivoGroup->activeSelf());
    EXPECT_FALSE(GlobalVars::OnAnimLock);

    // A second game, skipped after the rows started sliding: nothing happens.
    FilledResults(30, 12, RadivoPorcentaje::Top15);
    harness.StepUntil([&] { return !board->canSkipResultsAnim; }, 12.0f);
    harness.StepSeconds(0.1f);
    const float rows = Y(board->LeaderboardEntriesParent);
    board->OnSkipBtnPressed();
    harness.Step();
    EXPECT_GT(Y(board->LeaderboardEntriesParent), 0.5f);
    EXPECT_LE(Y(board->LeaderboardEntriesParent), rows);
    EXPECT_FALSE(GlobalVars::OnAnimLock);
}

TEST_F(LeaderboardResultsTest, TheVideoDoublesTheCoinsOnceGranted) {
    FilledResults(7, 40, RadivoPorcentaje::Bellow50);
    board->OnSkipBtnPressed();
    harness.StepSeconds(1.0f);
    ASSERT_TRUE(board->AdBtnRect->activeSelf());
    board->OnResultsAdRewarded(false);
    EXPECT_EQ(board->gameScore, 7) << "a refused video changes nothing";
    EXPECT_TRUE(board->AdBtnRect->activeSelf());
    board->OnResultsAdRewarded(true);
    EXPECT_FALSE(board->AdBtnRect->activeSelf());
    EXPECT_EQ(board->gameScore, 14);
    harness.StepSeconds(0.8f);
    EXPECT_EQ(board->BottomScoreTxt->text, "+14");
    EXPECT_FLOAT_EQ(board->BottomScoreTxt->gameObject().transform().localScale().x, 1.0f);
    const int32_t coins = HomeManager::Instance->CurUserData.Pigcoins;
    board->OnBackBtnPressed();
    EXPECT_EQ(HomeManager::Instance->CurUserData.Pigcoins, coins + 14);
}

TEST_F(LeaderboardResultsTest, ABoardThatNeverArrivedShowsTheMessageThenOnlyTheButtons) {
    PastSplash();
    for (int score : {5, 0}) {
        SCOPED_TRACE(score);
        board->SetLeaderboardForMode(GameSection::GuardianLeaderboardResults, score, nullptr, false);
        board->ShowLeaderboardForResults(score);
        EXPECT_EQ(board->shownMessageKey, LeaderboardUIHandler::kLoadFailedKey);
        EXPECT_FALSE(board->SkipBtnRect->activeSelf());
        EXPECT_FALSE(board->canSkipResultsAnim);
        board->OnLoadFailedMessageClosed();
        harness.StepSeconds(1.0f);
        EXPECT_NEAR(X(board->ContinueBtn), 0.0f, 0.01f) << "alone in the middle";
        EXPECT_NEAR(Y(board->ContinueBtn), LeaderboardUIHandler::kButtonsY, 0.5f);
        EXPECT_EQ(board->AdBtnRect->activeSelf(), score > 0) << "no coins, no video to double them";
        // A late board fills only what stays hidden.
        board->SetLeaderboardRanks({{"Beto", 9}}, -1, -1, RadivoPorcentaje::NoParticipation);
        harness.StepSeconds(0.5f);
        EXPECT_FALSE(board->LeaderboardEntriesParent->activeSelf());
        EXPECT_NEAR(Y(board->ContinueBtn), LeaderboardUIHandler::kButtonsY, 0.5f);
        EXPECT_EQ(board->ResultsScoreValueTxt->text, std::to_string(score));
        const int32_t coins = HomeManager::Instance->CurUserData.Pigcoins;
        board->OnBackBtnPressed();
        EXPECT_EQ(HomeManager::Instance->CurUserData.Pigcoins, coins + score) << "paid even without the board";
        harness.StepSeconds(2.0f);
        EXPECT_FALSE(board->LeaderboardRect->activeSelf());
        EXPECT_FALSE(GlobalVars::OnAnimLock);
    }
}

TEST_F(LeaderboardResultsTest, ScreenshotOfTournamentResults) {
    SdlSession sdl(false);
    ASSERT_TRUE(sdl.ok()) << sdl.error();
    TournamentManager::Instance->CurTournament = DeckTheme::Ciencia;
    FilledResults(30, 12, RadivoPorcentaje::Top15);
    const std::filesystem::path folder = std::filesystem::path(VEREDICTO_TEST_BUILD_DIR) / "screenshots";
    std::filesystem::create_directories(folder);
    std::string error;
    auto target = RenderTarget::Offscreen(563, 1218, &error);
    ASSERT_TRUE(target) << error;
    Presenter::Options options;
    options.fontsFolder = std::string(VEREDICTO_SOURCE_DIR) + "/resources/fonts";
    Presenter presenter(target->renderer(), &resources, options);
    harness.StepSeconds(0.5f);  // the game's score under the best
    presenter.Draw(harness.scene());
    EXPECT_TRUE(Png::WriteFile(target->ReadPixels(), folder / "leaderboard_results_start.png"));
    harness.StepSeconds(3.7f);  // the band on screen
    presenter.Draw(harness.scene());
    EXPECT_TRUE(Png::WriteFile(target->ReadPixels(), folder / "leaderboard_results_band.png"));
    harness.StepSeconds(9.0f);
    presenter.Draw(harness.scene());
    EXPECT_TRUE(Png::WriteFile(target->ReadPixels(), folder / "leaderboard_results_final.png"));
}

TEST_F(LeaderboardScreenTest, ScreenshotOfAMenuBoard) {
    SdlSession sdl(false);
    ASSERT_TRUE(sdl.ok()) << sdl.error();
    PastSplash();
    TournamentManager::Instance->CurTournament = DeckTheme::Ciencia;
    board->SetLeaderboardForMode(GameSection::LeaderboardSubmenu, -1, nullptr, false);
    std::vector<PlayerScore> rows;
    const char* names[] = {"Lucía", "Mateo", "Ana", "Beto", "Sofía", "Iker", "Valeria", "Hugo", "Noa", "Leo"};
    for (int i = 0; i < 10; ++i) rows.push_back({names[i], 48 - 4 * i});
    board->SetLeaderboardRanks(rows, 2, 40, RadivoPorcentaje::Top15);
    harness.StepSeconds(0.3f);
    std::string error;
    auto target = RenderTarget::Offscreen(563, 1218, &error);
    ASSERT_TRUE(target) << error;
    Presenter::Options options;
    options.fontsFolder = std::string(VEREDICTO_SOURCE_DIR) + "/resources/fonts";
    Presenter presenter(target->renderer(), &resources, options);
    presenter.Draw(harness.scene());
    const std::filesystem::path folder = std::filesystem::path(VEREDICTO_TEST_BUILD_DIR) / "screenshots";
    std::filesystem::create_directories(folder);
    EXPECT_TRUE(Png::WriteFile(target->ReadPixels(), folder / "leaderboard_menu_board.png"));
}

}  // namespace
}  // namespace veredicto
