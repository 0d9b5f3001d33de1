// The leaderboard screen's challenge boards in the game's real scene: a challenge game's results
// rated by its right answers with its score put among the stored ones, the one-against-one
// result's flags and panel, and a challenge's ranking with its countdown, share line and
// overall-results button.

#include <gtest/gtest.h>

#include "challenges/Reta.h"
#include "challenges/RetaResults1v1Handler.h"
#include "challenges/RetaResultadosGeneralesUIHandler.h"
#include "challenges/RetasManager.h"
#include "core/GlobalVars.h"
#include "core/LangDataManager.h"
#include "gameplay/GameLoopManager.h"
#include "home/AndroidBackBtnManager.h"
#include "online/LeaderboardUIHandler.h"
#include "online/PlayFabSingleton.h"
#include "online/TournamentManager.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "tests/core/hub/HubFixture.h"
#include "tests/support/SceneInput.h"
#include "tests/support/SceneScreenshots.h"

namespace veredicto {
namespace {

using Board = LeaderboardUIHandler;

// Exercises the leaderboard screen's challenge boards, first through its static rules and then
// inside the running scene. The scene fixture plays as Ana: MakeReta builds a challenge, and
// GameOver hands it to the managers and fills the board. Filling and showing are separate steps,
// so rows and flags can be checked before ShowRetaLeaderboardForResults starts the entrance. The
// animations share the global GlobalVars::OnAnimLock, and tests step the scene until it is
// released before they go on.
TEST(RetaBoardRules, RatingByRightAnswers) {
    struct Case {
        int aciertos;
        const char* key;
        const char* sprite;
        RadivoPorcentaje band;
    } cases[] = {
        {8, "ShareInGame_JuegoMagico_Titulo", "RetasResultsTopTitleBronze", RadivoPorcentaje::Top50},
        {9, "ShareInGame_JuegoEpico_Titulo", "RetasResultsTopTitleSilver", RadivoPorcentaje::Top30},
        {10, "ShareInGame_JuegoPerfecto_Titulo", "RetasResultsTopTitleGold", RadivoPorcentaje::Top15},
        {7, "ShareInGame_JuegoBueno_Titulo", "RetasResultsTopTitleDefault", RadivoPorcentaje::Bellow50},
        {0, "ShareInGame_JuegoBueno_Titulo", "RetasResultsTopTitleDefault", RadivoPorcentaje::Bellow50},
    };
    // The rating has three exact steps, 8, 9 and 10 right answers, and everything tested below 8
    // shares the default. The values 7 and 0 check both ends of that default.
    for (const Case& c : cases) {
        const Board::RetaRating r = Board::RatingFor(c.aciertos);
        EXPECT_STREQ(r.titleKey, c.key) << c.aciertos;
        EXPECT_STREQ(r.iconSprite, c.sprite) << c.aciertos;
        EXPECT_EQ(r.band, c.band) << c.aciertos;
    }
    EXPECT_EQ(Board::RatingFor(7).barColor, Color::FromBytes(114, 114, 214));
    EXPECT_EQ(Board::RatingFor(10).barColor, Board::RatingFor(10).iconColor);
}

TEST(RetaBoardRules, ScoresBecomeTenRowsAndThePlaceOfAnAliasOutsideIsTheNext) {
    std::vector<PuntajeJugador> scores;
    // Scores run from 50 down to 26, and Ana at index 11 has 39, which makes her 12th. Only ten
    // rows survive the conversion, so PlaceOfAlias cannot find her and answers with the row count
    // plus one, 11.
    for (int i = 0; i < 25; ++i) scores.push_back({i == 11 ? "Ana" : "P" + std::to_string(i), 50 - i, 1000, i + 1});
    const std::vector<PlayerScore> rows = Board::ConvertRetaScoresToPlayerScores(scores);
    ASSERT_EQ(rows.size(), 10u);
    EXPECT_EQ(rows[0], (PlayerScore{"P0", 50}));
    EXPECT_EQ(Board::PlaceOfAlias(rows, "Ana"), 11) << "12th of 25 is outside the ten";
    // Places start at 1, so index 3 is place 4.
    EXPECT_EQ(Board::PlaceOfAlias(rows, "P3"), 4);
}

class RetaBoardsSceneTest : public HubFixture {
  protected:
    // The onboarded record is stored before StartGame so that the game starts with it. The display
    // name and the board are taken only after the splash, through the instances of the running
    // scene.
    void SetUp() override {
        HubFixture::SetUp();
        StoreRecord([](UserData& r) { r.Onboarded = true; });
        StartGame();
        input = std::make_unique<SceneInput>(harness());
        StepSeconds(8.0f);  // the splash
        PlayFabSingleton::instance->userDisplayName = "Ana";
        board = TournamentManager::Instance->leaderboardUIHandler;
        ASSERT_NE(board, nullptr);
    }
    void TearDown() override {
        // The lock is a global, so a test that stops in the middle of an animation would otherwise
        // leave it set for the next one.
        GlobalVars::OnAnimLock = false;
        HubFixture::TearDown();
    }
    // A challenge whose period started `agoSecs` ago, with this period's scores.
    std::shared_ptr<Reta> MakeReta(const std::vector<std::pair<std::string, int>>& scores, int64_t agoSecs = 60,
                                   bool is1v1 = false) {
        // The number after the dash is the period's start in seconds, so agoSecs decides how much
        // of the period has passed: 60 is a fresh challenge, and 13 * 3600 is one whose 12 hours
        // of play are over.
        auto reta = std::make_shared<Reta>("B1", "Copa-" + std::to_string(static_cast<int64_t>(kToday) - agoSecs), "group");
        reta->configuration.emplace();
        reta->configuration->DeckTheme = DeckTheme::CulturaGeneral;
        reta->configuration->Is1v1 = is1v1;
        // Without scores the two files stay unset, which stands for a group where nobody has
        // played, as opposed to a file with an empty list.
        if (scores.empty()) return reta;
        reta->puntajes.emplace();
        reta->puntajes->data.emplace();
        reta->duraciones.emplace();
        reta->duraciones->data.emplace();
        for (const auto& [who, score] : scores) {
            reta->puntajes->data->push_back({who, std::to_string(score)});
            // Every stored game gets the same 60000 ms, so a test about ties has to overwrite the
            // durations itself.
            reta->duraciones->data->push_back({who, "60000"});
        }
        return reta;
    }
    // The challenge game just played: `aciertos` right answers, scored `score`.
    void GameOver(const std::shared_ptr<Reta>& reta, int aciertos, int score) {
        // The manager state is set before the board is filled, since the board takes the answers
        // and the game's time from there and not from its arguments.
        RetasManager::Instance->CurActiveReta = reta;
        GameLoopManager::Instance->aciertos = aciertos;
        GameLoopManager::Instance->Answers.assign(10, false);
        // The right answers come first, so the last square, A9, is correct only when all ten are.
        for (int i = 0; i < aciertos; ++i) GameLoopManager::Instance->Answers[static_cast<size_t>(i)] = true;
        board->SetLeaderboardForMode(GameSection::RetasLeaderboardResults, score, reta.get(), false);
        // Runs after the board is filled and sets willShow1v1Results, which later decides whether
        // Continue leads to the duel panel.
        board->CheckIfCurRetaWillShow1v1Results();
    }
    // Steps the scene until the condition holds and returns false on timeout, so callers wrap it
    // in an assertion to stop at the stuck step.
    bool Until(const std::function<bool()>& done, float seconds = 8.0f) { return harness().StepUntil(done, seconds); }
    SceneObject* Screen() { return board->LeaderboardRect; }
    RetaResults1v1Handler* Panel() {
        return Find("LeaderboardCanvas/Leaderboard/Reta1v1Panel")->GetComponent<RetaResults1v1Handler>();
    }
    Text* TextAt(const std::string& path) { return Find(path)->GetComponent<Text>(); }

    std::unique_ptr<SceneInput> input;
    Board* board = nullptr;
};

constexpr const char* kBody = "LeaderboardCanvas/Leaderboard/Body";

TEST_F(RetaBoardsSceneTest, AGroupsFirstPlayerIsTheOnlyRowAtPlaceOne) {
    GameOver(MakeReta({}), 10, 14);
    EXPECT_FALSE(board->willShow1v1Results);
    EXPECT_FALSE(Screen()->activeSelf()) << "filled before it is shown";
    ASSERT_EQ(board->rows.size(), 1u);
    EXPECT_EQ(board->rows[0], (PlayerScore{"Ana", 14}));
    EXPECT_TRUE(board->playerOnTop10);
    // The band is recomputed from the place without a participant count; without title data
    // it is the lowest.
    EXPECT_EQ(board->radivo, RadivoPorcentaje::Bellow50);
    // The title and the ribbon follow the ten right answers, so they stay gold although the band
    // above has dropped to the lowest.
    EXPECT_EQ(TextAt(std::string(kBody) + "/RetaResultsTitle/Ribbon/Txt")->text,
              LangDataManager::GetLangTxt("ShareInGame_JuegoPerfecto_Titulo"));
    EXPECT_EQ(Find(std::string(kBody) + "/RetaResultsTitle/Ribbon")->GetComponent<Image>()->sprite,
              "RetasResultsTopTitleGold");
    EXPECT_EQ(Find(std::string(kBody) + "/RetaAnswers/A9")->GetComponent<Image>()->sprite, "CorrectSquareIcon");
    EXPECT_FLOAT_EQ(board->ResultsScoreGroup->transform().anchoredPosition().y, -555.0f);
    EXPECT_EQ(board->ResultsScoreValueTxt->text, "14");

    board->ShowRetaLeaderboardForResults(14);
    EXPECT_EQ(AndroidBackBtnManager::curGameSection, GameSection::RetasLeaderboardResults);
    // The lock is held during the entrance. Once it is released, the rows and the Continue button
    // have taken the place of the answer squares.
    ASSERT_TRUE(Until([] { return !GlobalVars::OnAnimLock; }));
    EXPECT_TRUE(board->ContinueBtn->activeSelf());
    EXPECT_TRUE(board->LeaderboardEntriesParent->activeSelf());
    EXPECT_FALSE(Find(std::string(kBody) + "/RetaAnswers")->activeSelf()) << "the answers went away";
}

TEST_F(RetaBoardsSceneTest, AScoreAmongStoredOnesTakesItsPlace) {
    // Ana's 12 falls between 20 and 9, so she lands at index 1. The title depends on the 8 right
    // answers and not on the score or the place.
    GameOver(MakeReta({{"Beto", 20}, {"Caro", 9}}), 8, 12);
    ASSERT_EQ(board->rows.size(), 3u);
    EXPECT_EQ(board->rows[1], (PlayerScore{"Ana", 12}));
    EXPECT_EQ(TextAt(std::string(kBody) + "/RetaResultsTitle/Ribbon/Txt")->text,
              LangDataManager::GetLangTxt("ShareInGame_JuegoMagico_Titulo"));
}

TEST_F(RetaBoardsSceneTest, EqualScoresGoToTheShorterGameAsInTheChallengesRanking) {
    // Durations in ms; a stored score without one counts as a 9 s game. The player is Ana.
    struct Case {
        const char* what;
        std::vector<std::pair<std::string, std::string>> stored;  // name, duration ("" none)
        int gameMs;
        std::vector<std::string> order;
    } cases[] = {
        {"the game just played is the shorter", {{"Beto", "50000"}}, 45000, {"Ana", "Beto"}},
        {"the game just played is the longer", {{"Beto", "45000"}}, 50000, {"Beto", "Ana"}},
        {"a stored score without a duration", {{"Beto", ""}}, 8000, {"Ana", "Beto"}},
        {"between stored ones", {{"Beto", "40000"}, {"Caro", "60000"}}, 50000, {"Beto", "Ana", "Caro"}},
    };
    for (const Case& c : cases) {
        // The files are built by hand here because MakeReta would give each stored score a
        // duration, and one case needs a score without any.
        auto reta = MakeReta({});
        reta->puntajes.emplace().data.emplace();
        reta->duraciones.emplace().data.emplace();
        for (const auto& [who, ms] : c.stored) {
            // Stored scores equal the 8 of the game just played, so only the time can decide the
            // order.
            reta->puntajes->data->push_back({who, "8"});
            if (!ms.empty()) reta->duraciones->data->push_back({who, ms});
        }
        // Has to be set before GameOver, which places the new row by this time. In the third case
        // 8000 ms is shorter than the assumed 9000, so Ana goes first; any game longer than 9 s
        // would go below Beto.
        GameLoopManager::Instance->gameTimeMsInt = c.gameMs;
        GameOver(reta, 6, 8);
        std::vector<std::string> names;
        for (const PlayerScore& row : board->rows) names.push_back(row.displayName);
        EXPECT_EQ(names, c.order) << c.what;
        EXPECT_TRUE(board->playerOnTop10) << c.what;
        // The board after the game agrees with the challenge's ranking once the game is saved.
        reta->puntajes->data->push_back({"Ana", "8"});
        reta->duraciones->data->push_back({"Ana", std::to_string(c.gameMs)});
        std::vector<std::string> ranked;
        for (const PuntajeJugador& row : reta->ObtenerPuntajesOrdenados()) ranked.push_back(row.nombre);
        EXPECT_EQ(ranked, c.order) << c.what;
    }
    // Stored rows alone, as the challenge's ranking shows them: file order Ana then Beto, Beto's
    // game shorter.
    PlayFabSingleton::instance->userDisplayName = "Caro";
    auto reta = MakeReta({{"Ana", 8}, {"Beto", 8}});
    // Replaces the equal 60000 ms from MakeReta, so that the order by time, Beto then Ana, differs
    // from the order in the file.
    reta->duraciones->data->at(0).duracion = "50000";
    reta->duraciones->data->at(1).duracion = "45000";
    GameOver(reta, 4, 5);
    ASSERT_EQ(board->rows.size(), 3u);
    EXPECT_EQ(board->rows[0], (PlayerScore{"Beto", 8}));
    EXPECT_EQ(board->rows[1], (PlayerScore{"Ana", 8}));
    EXPECT_EQ(board->rows[2], (PlayerScore{"Caro", 5}));
    RetasManager::Instance->CachedRetas = RetasManager::RetaList{reta};
    // The score of -1 means that no game was just played, so no row is added for Caro and the
    // board goes from three rows to two.
    board->SetLeaderboardForMode(GameSection::RetaLeaderboardSubmenu, -1, reta.get(), true);
    ASSERT_EQ(board->rows.size(), 2u);
    EXPECT_EQ(board->rows[0].displayName, "Beto");
}

TEST_F(RetaBoardsSceneTest, OneAgainstOneSavedWhileTheCoinsFlyShowsThePanel) {
    // Beto's stored score is what makes this duel decidable: with the opponent's result present,
    // the panel can follow Ana's own game.
    auto duel = MakeReta({{"Beto", 9}}, 60, true);
    GameOver(duel, 9, 12);
    EXPECT_TRUE(board->willShow1v1Results) << "the opponent has played";
    board->ShowRetaLeaderboardForResults(12);
    EXPECT_FALSE(board->SkipBtnRect->activeSelf()) << "the quick layout has no skip";
    ASSERT_TRUE(Until([] { return !GlobalVars::OnAnimLock; }));
    EXPECT_FLOAT_EQ(board->ContinueBtn->transform().anchoredPosition().y, -1075.0f);

    // Tapping Continue takes the lock again and starts the coins. The result arrives during that
    // flight, so the board has to remember it and open the panel later.
    input->Tap(std::string(kBody) + "/ContinueBtn");
    EXPECT_TRUE(GlobalVars::OnAnimLock);
    // The challenges manager saves the score and closes the challenge while the coins fly.
    duel->puntajes->data->push_back({"Ana", "12"});
    duel->duraciones->data->push_back({"Ana", "61000"});
    board->MarkReta1v1ResultReadyToShow();
    // One second is still short of the 1.3 s delay, so the panel must be hidden even though the
    // result is already marked as ready. The wait below allows two more seconds.
    StepSeconds(1.0f);
    EXPECT_FALSE(Panel()->gameObject().activeSelf()) << "the fade waits 1.3 s while coins fly";
    ASSERT_TRUE(Until([&] { return Panel()->gameObject().activeSelf(); }, 2.0f));
    EXPECT_TRUE(board->reta1v1ResultsShown);
    // Ana's 12 beats Beto's 9, so the plaque carries her name.
    EXPECT_EQ(Panel()->PlaqueWinnerName->VisibleText(), "Ana");
    ASSERT_TRUE(Until([] { return !GlobalVars::OnAnimLock; }, 2.0f));

    // Leaving: the panel fades out and the results close.
    input->Tap(std::string("LeaderboardCanvas/Leaderboard/BackBtn"));
    ASSERT_TRUE(Until([&] { return !Screen()->activeSelf(); }, 3.0f));
    EXPECT_EQ(AndroidBackBtnManager::curGameSection, GameSection::MainMenu);
}

TEST_F(RetaBoardsSceneTest, OneAgainstOneFailureOrBackWhileWaitingClosesTheResults) {
    // Both endings run in the same scene, one after the other, so each round has to leave the
    // screen closed and the lock free for the next GameOver.
    for (const bool failure : {true, false}) {
        GameOver(MakeReta({{"Beto", 9}}, 60, true), 9, 0);
        board->ShowRetaLeaderboardForResults(0);
        ASSERT_TRUE(Until([] { return !GlobalVars::OnAnimLock; }));
        input->Tap(std::string(kBody) + "/ContinueBtn");
        // MarkReta1v1ResultReadyToShow is not called here, so after Continue the board stays in
        // its waiting state with the loading icon on.
        ASSERT_TRUE(Until([&] { return board->reta1v1ResultsWaitingToShow; }, 2.0f)) << "no answer yet: the wait";
        EXPECT_TRUE(board->LoadingIcon->activeSelf());
        if (failure)
            board->CheckReta1v1ResultFailedToSendData();
        else
            board->OnBackBtnPressed();
        // The flag becomes true although the panel never opens: it says that the wait for the
        // result is settled, not that the panel was seen.
        EXPECT_TRUE(board->reta1v1ResultsShown);
        ASSERT_TRUE(Until([&] { return !Screen()->activeSelf(); }, 3.0f)) << (failure ? "failure" : "back");
        EXPECT_FALSE(Panel()->gameObject().activeSelf());
        // The lock may outlast the closing of the screen, and the second round must not start
        // while it is held.
        ASSERT_TRUE(Until([] { return !GlobalVars::OnAnimLock; }, 3.0f));
    }
}

TEST_F(RetaBoardsSceneTest, AOneAgainstOnePlayedFirstIsNoPanel) {
    // The one-against-one flag alone is not enough: without a stored opponent score there is
    // nothing to compare, so the normal results stay.
    GameOver(MakeReta({}, 60, true), 5, 6);
    EXPECT_FALSE(board->willShow1v1Results);
}

TEST_F(RetaBoardsSceneTest, AnOpenRankingCountsDownFiveToZeroAndStops) {
    // Play closes in 5 s (12 h after the start).
    auto reta = MakeReta({{"Beto", 20}, {"Ana", 9}}, 43200 - 5);
    RetasManager::Instance->CachedRetas = RetasManager::RetaList{reta};
    board->SetLeaderboardForMode(GameSection::RetaLeaderboardSubmenu, -1, reta.get(), false);
    // Opened from the challenge lists, it draws over them.
    auto order = [&](const char* canvas) { return Find(canvas)->GetComponent<Canvas>()->sortingOrder; };
    EXPECT_GT(order("LeaderboardCanvas"), order("RetasCanvas"));
    EXPECT_GT(order("LeaderboardCanvas"), order("RetasCanvas/RetasUI/RetasResults"));
    Text* countdown = TextAt(std::string(kBody) + "/RetaSubmenuLeaderboard/BGPanel/Countdown/Txt");
    EXPECT_EQ(countdown->text, GlobalVars::SecsToClockFormat(5));
    EXPECT_EQ(AndroidBackBtnManager::curGameSection, GameSection::RetaLeaderboardSubmenu);
    // Sharing is offered only once play has closed; the closed ranking further down expects this
    // button to be visible.
    EXPECT_FALSE(board->RetaSubmenuShareBtn->activeSelf());
    EXPECT_EQ(TextAt(std::string(kBody) + "/RetaSubmenuLeaderboard/BGPanel/TitleBar/Txt")->text,
              LangDataManager::GetLangTxt("RetasRankingRetaActiva"));
    // Each step of one second must take exactly one second off the text, from 4 down to 0.
    for (int left = 4; left >= 0; --left) {
        StepSeconds(1.0f);
        EXPECT_EQ(countdown->text, GlobalVars::SecsToClockFormat(left));
    }
    // Two seconds past the end the text must still read zero, not a negative time, and the
    // repeating timer must have been cancelled.
    StepSeconds(2.0f);
    EXPECT_EQ(countdown->text, GlobalVars::SecsToClockFormat(0));
    EXPECT_FALSE(board->IsInvoking(Board::kRetaTopTimer));
    ASSERT_EQ(board->rows.size(), 2u);
    // Ana's 9 is below Beto's 20, so the share line names place 2.
    EXPECT_NE(board->retaSubmenuShareLine.find("<size=56>2</size>"), std::string::npos) << board->retaSubmenuShareLine;

    input->Tap("LeaderboardCanvas/Leaderboard/BackBtn");
    ASSERT_TRUE(Until([&] { return !Screen()->activeSelf(); }, 2.0f));
    // Back returns to the challenge results panel, since this ranking was opened from there; after
    // a game it leads to the main menu.
    EXPECT_EQ(AndroidBackBtnManager::curGameSection, GameSection::RetaResultsPanel);
}

TEST_F(RetaBoardsSceneTest, AClosedRankingSharesAndOpensTheOverallResultsOnTheRanking) {
    std::vector<std::pair<std::string, int>> scores;
    for (int i = 0; i < 25; ++i) scores.push_back({i == 11 ? "Ana" : "P" + std::to_string(i), 50 - i});
    // Thirteen hours is past the 12 hours of play, so the ranking counts as closed: the countdown
    // goes away, and the share and overall-results buttons appear.
    auto reta = MakeReta(scores, 13 * 3600);
    RetasManager::Instance->CachedRetas = RetasManager::RetaList{reta};
    board->SetLeaderboardForMode(GameSection::RetaLeaderboardSubmenu, -1, reta.get(), false);
    ASSERT_TRUE(Until([] { return !GlobalVars::OnAnimLock; }, 2.0f));
    EXPECT_TRUE(board->RetaSubmenuShareBtn->activeSelf());
    EXPECT_TRUE(board->RetaSubmenuStreakBtn->activeSelf());
    EXPECT_FALSE(Find(std::string(kBody) + "/RetaSubmenuLeaderboard/BGPanel/Countdown")->activeSelf());
    EXPECT_FLOAT_EQ(board->RetaSubmenuStreakBtn->transform().anchoredPosition().y, -968.0f);
    // The 12th of 25 is named 11th of 25: outside the ten rows, the next place.
    EXPECT_NE(board->retaSubmenuShareLine.find("<size=56>11</size>"), std::string::npos);
    // The total comes from the 25 stored scores, not from the ten rows on the board.
    EXPECT_NE(board->retaSubmenuShareLine.find(" 25"), std::string::npos);

    input->Tap(std::string(kBody) + "/RetaSubmenuLeaderboard/StreakBtn");
    ASSERT_TRUE(Until([] { return !GlobalVars::OnAnimLock; }, 2.0f));
    RetaResultadosGeneralesUIHandler* results = RetaResultadosGeneralesUIHandler::Instance;
    EXPECT_TRUE(results->IsShown());
    // The overall results open directly on page 3, the ranking, and not on their first page.
    EXPECT_EQ(results->PaginationCurPageTxt->text, "3");

    // Its rematch hides the board at once.
    board->FastHideLeaderboard();
    EXPECT_FALSE(Screen()->activeSelf());
    EXPECT_FALSE(board->IsInvoking(Board::kRetaTopTimer));
}

// What a player sees after a one-against-one game and a group game
// (build/.../screenshots/reta_board_*.png).
TEST_F(RetaBoardsSceneTest, Screenshots) {
    SceneScreenshots shots({.prefix = "reta_board_", .resources = resources.get()});
    ASSERT_TRUE(shots.ok()) << shots.error();
    GameOver(MakeReta({{"Beto", 9}}, 60, true), 5, 7);
    board->ShowRetaLeaderboardForResults(7);
    // Half a second catches the entrance while it is still moving; the final picture waits for the
    // lock.
    StepSeconds(0.5f);
    shots.Shot(harness(), "1v1_start");
    ASSERT_TRUE(Until([] { return !GlobalVars::OnAnimLock; }));
    shots.Shot(harness(), "1v1_final");
    // The first board is hidden and the lock released by hand, because the duel is never left
    // through Continue or Back and the next game needs a closed screen.
    board->LeaderboardRect->SetActive(false);
    GlobalVars::OnAnimLock = false;
    // The longest title.
    GameOver(MakeReta({{"Beto", 20}, {"Caro", 9}}), 10, 14);
    board->ShowRetaLeaderboardForResults(14);
    StepSeconds(0.5f);
    shots.Shot(harness(), "group_start");
}

}  // namespace
}  // namespace veredicto
