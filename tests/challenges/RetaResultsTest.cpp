// The challenge results screens: the general results (information, highlights with their share
// plaques, paging), the over-periods ranking page, and the one-against-one panel, in the game's
// real scene; their layout arithmetic as tables.

#include <gtest/gtest.h>

#include "challenges/Reta.h"
#include "challenges/RetaPuestosDestacadosEntry.h"
#include "challenges/RetaPuestosDestacadosShareHandler.h"
#include "challenges/RetaRankingData.h"
#include "challenges/RetaRankingEntryHandler.h"
#include "challenges/RetaRankingPanelHandler.h"
#include "challenges/RetaResults1v1Handler.h"
#include "challenges/RetaResultadosGeneralesUIHandler.h"
#include "challenges/RetasManager.h"
#include "challenges/RetasUIHandler.h"
#include "core/GlobalVars.h"
#include "core/LangDataManager.h"
#include "home/AndroidBackBtnManager.h"
#include "online/PlayFabSingleton.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"
#include "platform/render/SpriteTextures.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSpace.h"
#include "tests/core/hub/HubFixture.h"
#include "tests/support/Contrast.h"
#include "tests/support/SceneInput.h"

namespace veredicto {
namespace {

using General = RetaResultadosGeneralesUIHandler;
using Share = RetaPuestosDestacadosShareHandler;

// --- Layout arithmetic ---

TEST(RetaResultsLayout, HighlightBlocksMoveDownBelowEachLedBlock) {
    // Each led block is 505.5 taller, so it pushes down the blocks after it but not itself. In the
    // first row only blocks 1 and 3 are led: blocks 2 and 3 move by 505.5 for block 1, while block
    // 3's own lead counts only in the total, 2 x 505.5 = 1011.
    struct Case {
        std::array<bool, 4> leads;
        std::array<float, 4> offsets;
        float total;
    } cases[] = {
        {{false, true, false, true}, {0.0f, 0.0f, 505.5f, 505.5f}, 1011.0f},
        {{false, false, false, false}, {0.0f, 0.0f, 0.0f, 0.0f}, 0.0f},
        {{true, true, true, true}, {0.0f, 505.5f, 1011.0f, 1516.5f}, 2022.0f},
    };
    for (const Case& c : cases) {
        const General::HighlightOffsets got = General::OffsetsFor(c.leads);
        // The arrays are compared exactly, without a tolerance. That works because 505.5 and its
        // small multiples have exact float values.
        EXPECT_EQ(got.offset, c.offsets);
        EXPECT_FLOAT_EQ(got.total, c.total);
    }
}

TEST(RetaResultsLayout, SharePlaquesStackAndTheirFrameGrows) {
    // The steps between plaques are 311, 310 and 309, not one constant, so the four positions are
    // listed and not computed.
    const float ys[] = {-137.0f, -448.0f, -758.0f, -1067.0f};
    for (int n = 0; n < 4; ++n) EXPECT_FLOAT_EQ(Share::GetYposForPlace(n), ys[n]);
    EXPECT_FLOAT_EQ(Share::GetYposForPlace(7), -137.0f) << "outside 1 to 3 is the first place";
    // FrameFor takes the number of plaques shown, while GetYposForPlace takes a place counted from
    // 0. Going from two plaques to four makes the panel 1999 - 1376 = 623 taller.
    const Share::Frame two = Share::FrameFor(2);
    EXPECT_FLOAT_EQ(two.panelGroupY, 817.0f);
    EXPECT_FLOAT_EQ(two.panelBG.x, 960.0f);
    EXPECT_FLOAT_EQ(two.panelBG.y, 1376.0f);
    EXPECT_FLOAT_EQ(two.plaquesBG.y, 609.0f);
    EXPECT_FLOAT_EQ(Share::FrameFor(4).panelBG.y, 1999.0f);
}

TEST(RetaResultsLayout, PagingWrapsBothWays) {
    // The pages are 0 to 2 and the flag is true for forward. Back from 0 gives 2 and forward from
    // 2 gives 0, so no index leaves the range.
    EXPECT_EQ(General::NextIndex(0, false), 2);
    EXPECT_EQ(General::NextIndex(2, true), 0);
    EXPECT_EQ(General::NextIndex(0, true), 1);
    EXPECT_EQ(General::NextIndex(1, false), 0);
}

TEST(RetaResultsLayout, RankingRowsUnderALeadingPlayerMoveDown) {
    // The flag says that the player leads. Without a lead, row 3 sits at 3 x -89 = -267. With one,
    // row 0 sits at -28 and the rows below it move down a further 56: -89 - 56 = -145 and -178 -
    // 56 = -234.
    EXPECT_FLOAT_EQ(RetaRankingPanelHandler::RowY(0, true), -28.0f);
    EXPECT_FLOAT_EQ(RetaRankingPanelHandler::RowY(1, true), -145.0f);
    EXPECT_FLOAT_EQ(RetaRankingPanelHandler::RowY(2, true), -234.0f);
    EXPECT_FLOAT_EQ(RetaRankingPanelHandler::RowY(3, false), -267.0f);
}

TEST(RetaResultsLayout, InformationTexts) {
    GroupConfiguration c;
    c.UltimoGanador = "Ana";
    c.UltimoPuntaje = 14;
    c.PartidasTotales = 7;
    // The second argument is the player's own name. The result counts as won when it equals the
    // last winner's name.
    General::InfoContent won = General::InfoFor(c, "Ana");
    EXPECT_TRUE(won.won);
    EXPECT_EQ(won.winnerScore, "14");
    EXPECT_EQ(won.partidas, "7");
    // With no last winner and a score of 0, the name becomes a dash and the score an underscore
    // with its own size tag, so the screen never shows an empty name or a bare 0.
    c.UltimoGanador.clear();
    c.UltimoPuntaje = 0;
    General::InfoContent none = General::InfoFor(c, "Ana");
    EXPECT_FALSE(none.won);
    EXPECT_EQ(none.winnerName, "-");
    EXPECT_EQ(none.winnerScore, "<size=88>_");
}

TEST(RetaResultsLayout, OneAgainstOneContent) {
    using P = RetaResults1v1Handler;
    // The rows come in ranking order, each with name, score, duration in milliseconds and place.
    // Ana's own row supplies the place and the plaque's score here, as she is also the winner.
    const P::Content won = P::ContentFor({{"Ana", 12, 50000, 1}, {"Beto", 9, 40000, 2}}, "Ana");
    EXPECT_TRUE(won.won);
    EXPECT_EQ(won.place, 1);
    EXPECT_EQ(won.plaqueScore, "12");
    EXPECT_EQ(won.winnerName, "Ana");
    EXPECT_EQ(won.secondScore, "9");
    // The same names in the other order: the winner shown is the first row, while the place is
    // still that of the player named in the second argument.
    const P::Content lost = P::ContentFor({{"Beto", 12, 50000, 1}, {"Ana", 9, 40000, 2}}, "Ana");
    EXPECT_FALSE(lost.won);
    EXPECT_EQ(lost.place, 2);
    EXPECT_EQ(lost.winnerName, "Beto");
    // Until the rival has played there is one row, and the second place is filled with dashes
    // instead of being read from the list.
    const P::Content alone = P::ContentFor({{"Ana", 7, 50000, 1}}, "Ana");
    EXPECT_EQ(alone.place, 1);
    EXPECT_EQ(alone.secondName, "-");
    EXPECT_EQ(alone.secondScore, "-");
    // An empty list must not be indexed: the place is then -1 and the texts are dashes.
    const P::Content empty = P::ContentFor({}, "Ana");
    EXPECT_EQ(empty.place, -1);
    EXPECT_EQ(empty.plaqueScore, "-");
    EXPECT_EQ(empty.firstName, "-");
}

// --- In the scene ---

constexpr const char* kScreen = "RetasCanvas/RetasUI/ResultadosGenerales";

// One player's over-periods statistics: wins, perfect games, fastest game in ms, games.
struct Player {
    std::string name;
    int wins, perfect, fastest, games;
};

// Runs each test in the started game. Tests build a challenge with MakeReta, then either hand its
// ranking straight to the ranking panel or show the whole screen with Open, and read the scene's
// objects back. The one-against-one panel's tests extend it.
class RetaResultsSceneTest : public HubFixture {
  protected:
    void SetUp() override {
        HubFixture::SetUp();
        // The record is stored before the game starts, so that the game finds the player already
        // onboarded when it reads it.
        StoreRecord([](UserData& r) { r.Onboarded = true; });
        StartGame();
        // The input helper works on the running harness, so it is made after StartGame.
        input = std::make_unique<SceneInput>(harness());
        StepSeconds(8.0f);  // the splash
        // The panels tell the player's own row by this name. The tests therefore call the player
        // "Ana" in their data, and the name has to be set before a panel is filled.
        PlayFabSingleton::instance->userDisplayName = "Ana";
        general = General::Instance;
        // A fatal failure here leaves SetUp before the next line follows the pointer, and the test
        // framework then skips the test's body.
        ASSERT_NE(general, nullptr);
        ranking = general->RetaRankingPanel;
    }
    void TearDown() override {
        // The lock is static and outlives the test. A test that ends in the middle of a slide
        // would otherwise leave it set for the next one.
        GlobalVars::OnAnimLock = false;
        HubFixture::TearDown();
    }
    // A challenge whose period started `agoSecs` ago, with over-periods statistics of players
    // named by `names` (wins, perfect games, fastest in ms, games).
    std::shared_ptr<Reta> MakeReta(const std::string& id, const std::vector<Player>& players, int64_t agoSecs = 60,
                                   bool is1v1 = false) {
        // The group's name carries the second its period started, after the dash, and that is what
        // gives the challenge its age. With agoSecs = 13 * 3600 the period began 46800 s before
        // kToday, and the screen treats the challenge as closed; with the default 60 it is still
        // open.
        auto reta = std::make_shared<Reta>(id, "Copa-" + std::to_string(static_cast<int64_t>(kToday) - agoSecs), "group");
        reta->configuration.emplace();
        reta->configuration->OwnerName = "Ana";
        reta->configuration->DeckTheme = DeckTheme::CulturaGeneral;
        reta->configuration->Is1v1 = is1v1;
        reta->configuration->PartidasTotales = 9;
        // Without players both statistics stay unset, which is a different state from a set but
        // empty list. The tests without scores rely on it.
        if (players.empty()) return reta;
        reta->victoriasTotales.emplace();
        reta->victoriasTotales->data.emplace();
        reta->estadisticas.emplace();
        reta->estadisticas->data.emplace();
        for (const Player& p : players) {
            // Wins and the fastest time are kept as text, games and perfect games as numbers. The
            // order of the fields also differs from Player's, so the two rows have to be changed
            // with care.
            reta->victoriasTotales->data->push_back({p.name, std::to_string(p.wins)});
            reta->estadisticas->data->push_back({p.name, p.games, std::to_string(p.fastest), p.perfect});
        }
        return reta;
    }
    RetaRankingData Ranked(const std::shared_ptr<Reta>& reta) {
        RetaRankingData data;
        // Runs the game's own ranking calculation, so that the panel is tested with real places,
        // not with places written by hand.
        data.CalcRankingDataForReta(reta.get());
        return data;
    }
    Text* TextAt(const std::string& path) { return Find(path)->GetComponent<Text>(); }
    std::string TextOf(const std::string& path) { return TextAt(path)->text; }
    // Entries 0 to 9 are the ten listed places. Entry 10 is the extra row at the bottom for a
    // player who is not among them.
    RetaRankingEntryHandler& Row(int i) { return *ranking->Entries[static_cast<size_t>(i)]; }
    float RowY(int i) { return Row(i).MyRect->anchoredPosition().y; }
    void Open(const std::shared_ptr<Reta>& reta, int index) {
        // The index is the page to open, counted from 0: information, highlights, ranking.
        general->ShowResultadosGeneralesForReta(reta, index);
        StepSeconds(0.5f);
        // A fatal check inside a helper leaves only the helper. The calling test goes on, with the
        // failure recorded.
        ASSERT_FALSE(GlobalVars::OnAnimLock) << "the camera's slide ended";
    }

    std::unique_ptr<SceneInput> input;
    // Neither pointer owns its object. Both are read from the running game in SetUp and are null
    // before it.
    General* general = nullptr;
    RetaRankingPanelHandler* ranking = nullptr;
};

// 25 players ranked by wins; the player named "Ana" at `place` (1-based).
std::vector<Player> TwentyFive(int place) {
    std::vector<Player> players;
    // Wins fall by one per player (99, 98, ...), so the loop index is also the place. Times rise
    // by 100 ms, so the first player is the fastest with 60100 ms. Perfect games stay at 2 or
    // below and games between 5 and 8, which lets a test make a leader by raising one value.
    for (int i = 1; i <= 25; ++i)
        players.push_back({i == place ? "Ana" : "J" + std::to_string(i), 100 - i, i % 3, 60000 + i * 100, 5 + i % 4});
    return players;
}

TEST_F(RetaResultsSceneTest, RankingWithThePlayerFourteenthOfTwentyFive) {
    const auto reta = MakeReta("A1", TwentyFive(14));
    // The panel is filled directly, without opening the screen, so no slide has to be waited for.
    ranking->SetDataForReta("Copa", false, Ranked(reta));
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(Row(i).RankTxt->text, std::to_string(i + 1));
        EXPECT_TRUE(Row(i).gameObject().activeSelf());
    }
    // Ana is 14th, outside the ten listed places, so the row at the bottom shows her real place
    // and her 100 - 14 = 86 wins.
    RetaRankingEntryHandler& own = Row(10);
    EXPECT_TRUE(own.gameObject().activeSelf());
    EXPECT_EQ(own.RankTxt->text, "14");
    EXPECT_EQ(own.NameTxt->VisibleText(), "Ana");
    EXPECT_EQ(own.ScoreTxt->text, "86");
    EXPECT_EQ(own.NameTxt->color, Color::Black());
    EXPECT_FLOAT_EQ(RowY(10), -925.0f);
    EXPECT_TRUE(ranking->BottomLine->activeSelf());
    EXPECT_TRUE(ranking->PlayerBarImgWhite->activeSelf());
    EXPECT_FALSE(ranking->PlayerBarImgGold->activeSelf());
    // The bar behind the player's row is a separate object and must land on the same height as the
    // row, or the black name would stand apart from its white bar.
    EXPECT_FLOAT_EQ(ranking->PlayerBarParent->anchoredPosition().y, -925.0f);
    // Only the end of the sentence is compared, the place and the exclamation mark, so the check
    // does not depend on the wording before it. A text shorter than three characters would make
    // substr throw.
    const std::string share = ranking->ShareBottomTxt->text;
    EXPECT_EQ(share.substr(share.size() - 3), "14!");
    EXPECT_FLOAT_EQ(ranking->BGRect->sizeDelta().y, 1686.0f);
    // Row 1 is the second player, with 60000 + 2 x 100 = 60200 ms: 1 minute, 0 seconds and 20
    // hundredths.
    EXPECT_EQ(Row(1).TimeTxt->text, "01:00:20") << "65,432 ms style clock: minutes, seconds, hundredths";
}

TEST_F(RetaResultsSceneTest, RankingWithThePlayerFirst) {
    const auto reta = MakeReta("A1", TwentyFive(1));
    ranking->SetDataForReta("Copa", false, Ranked(reta));
    EXPECT_FLOAT_EQ(RowY(0), -28.0f);
    // Ana's enlarged row takes more room at the top, so the rows under it start lower than in a
    // ranking led by someone else.
    EXPECT_FLOAT_EQ(RowY(1), -145.0f);
    EXPECT_FLOAT_EQ(RowY(2), -234.0f);
    EXPECT_FLOAT_EQ(Row(0).ScoreBG->transform().localScale().x, 1.15f);
    EXPECT_FALSE(Row(0).RankTxt->gameObject().activeSelf()) << "no place number on the leader's row";
    EXPECT_TRUE(ranking->PlayerBarImgGold->activeSelf());
    EXPECT_FALSE(ranking->PlayerBarImgWhite->activeSelf());
    // Ana already stands among the ten listed places, so the extra row is hidden and she is not
    // shown twice.
    EXPECT_FALSE(Row(10).gameObject().activeSelf());
    EXPECT_EQ(ranking->BottomTxt->text, LangDataManager::GetLangTxt("RetasRankingGanastePrimero"));
    EXPECT_NE(Row(0).NameTxt->color, Color::Black()) << "the leading player's row stays white on the gold bar";
}

TEST_F(RetaResultsSceneTest, RankingUnrankedLeadersAndOneAgainstOne) {
    // Not ranked: the own row keeps "-", the player's name and dashes.
    auto reta = MakeReta("A1", {{"Beto", 3, 1, 70000, 4}, {"Caro", 2, 0, 80000, 3}});
    // Ana has no statistics in this challenge, so the calculation finds no place for her. The
    // bottom row still appears, with her name between dashes.
    ranking->SetDataForReta("Copa", false, Ranked(reta));
    EXPECT_EQ(Row(10).RankTxt->text, "-");
    EXPECT_EQ(Row(10).NameTxt->VisibleText(), "Ana");
    EXPECT_EQ(Row(10).ScoreTxt->text, "-");
    EXPECT_EQ(Row(2).NameTxt->text, "-") << "a group challenge shows ten places, with dashes";
    EXPECT_TRUE(Row(9).gameObject().activeSelf());

    // The perfect-games leader 11th is painted nowhere; the player's own lead is not painted.
    std::vector<Player> players = TwentyFive(3);
    // Index 10 is the 11th player. Fifty perfect games beat the others' 2 at most, but no listed
    // row belongs to that player, so the loop below must find no yellow among the ten.
    players[10].perfect = 50;
    // Index 2 is Ana herself. Her 99 games lead the others' 8 at most, yet her row stays
    // unpainted, since it already has the colours of the player's own row.
    players[2].games = 99;
    reta = MakeReta("A2", players);
    ranking->SetDataForReta("Copa", false, Ranked(reta));
    for (int i = 0; i < 10; ++i) EXPECT_NE(Row(i).PerfectTxt->color, RetaRankingPanelHandler::YellowTxtColor) << i;
    EXPECT_NE(Row(2).ConstancyTxt->color, RetaRankingPanelHandler::YellowTxtColor);
    EXPECT_EQ(Row(0).TimeTxt->color, RetaRankingPanelHandler::YellowTxtColor) << "J1 has the fastest game";
    EXPECT_EQ(Row(2).NameTxt->color, Color::Black()) << "the player's row, third, in black";

    // One against one: two rows.
    reta = MakeReta("A3", {{"Ana", 2, 1, 70000, 3}, {"Beto", 1, 0, 80000, 3}}, 60, true);
    ranking->SetDataForReta("Duelo", true, Ranked(reta));
    EXPECT_TRUE(Row(1).gameObject().activeSelf());
    // A duel has no more than two players, so the rows from the third place on are hidden instead
    // of being filled with dashes as in a group.
    for (int i = 2; i < 10; ++i) EXPECT_FALSE(Row(i).gameObject().activeSelf()) << i;
}

TEST_F(RetaResultsSceneTest, RankingWithoutScores) {
    const auto reta = MakeReta("A1", {});
    // The challenge has no statistics at all. The panel still has to write each row, or it would
    // keep the names of the challenge shown before.
    ranking->SetDataForReta("Copa vacía", false, Ranked(reta));
    EXPECT_EQ(ranking->RetaNameTxt->text, "Copa vacía");
    for (int i = 0; i < 10; ++i) EXPECT_EQ(Row(i).NameTxt->text, "-") << i;
    EXPECT_EQ(Row(10).NameTxt->VisibleText(), "Ana");
    // Without a place the player's row and its white bar take the same position as for a player
    // ranked below tenth.
    EXPECT_FLOAT_EQ(RowY(10), -925.0f);
    EXPECT_TRUE(ranking->PlayerBarImgWhite->activeSelf());
}

TEST_F(RetaResultsSceneTest, OpensOnItsPageAndPagesBothWays) {
    const auto reta = MakeReta("A1", TwentyFive(2));
    // The page index starts at 0 but the number on screen at 1, so opening page 0 shows "1".
    Open(reta, 0);
    EXPECT_TRUE(Find(kScreen)->activeSelf());
    EXPECT_EQ(general->PaginationCurPageTxt->text, "1");
    EXPECT_TRUE(general->InfoGeneralPanel->gameObject().activeSelf());
    // The Android back button acts on the current section, so opening the screen must change it
    // and closing must set it back.
    EXPECT_EQ(AndroidBackBtnManager::curGameSection, GameSection::RetaResultadosGenerales);

    // Back from the first page wraps to the third, the ranking, and the next tap forward wraps to
    // the first again.
    input->Tap(std::string(kScreen) + "/PrevBtn");
    // A page change slides too. The half second lets it finish before the next tap.
    StepSeconds(0.5f);
    EXPECT_EQ(general->PaginationCurPageTxt->text, "3");
    EXPECT_TRUE(ranking->gameObject().activeSelf());
    EXPECT_FALSE(general->InfoGeneralPanel->gameObject().activeSelf());
    input->Tap(std::string(kScreen) + "/NextBtn");
    StepSeconds(0.5f);
    EXPECT_EQ(general->PaginationCurPageTxt->text, "1");
    input->Tap(std::string(kScreen) + "/NextBtn");
    StepSeconds(0.5f);
    EXPECT_EQ(general->PaginationCurPageTxt->text, "2");
    EXPECT_TRUE(general->PuestosDestacadosPanel->gameObject().activeSelf());

    input->Tap(std::string(kScreen) + "/BackBtn");
    StepSeconds(0.5f);
    EXPECT_FALSE(Find(kScreen)->activeSelf());
    EXPECT_EQ(AndroidBackBtnManager::curGameSection, GameSection::RetaResultsPanel);

    // Opening the same challenge again must use the page asked for, not the one left on screen
    // when it was closed.
    Open(reta, 2);
    EXPECT_EQ(general->PaginationCurPageTxt->text, "3") << "from the leaderboard's streak button";
    EXPECT_TRUE(ranking->gameObject().activeSelf());
}

TEST_F(RetaResultsSceneTest, AListRowsGeneralResultsButtonOpensTheFirstPage) {
    const auto reta = MakeReta("A1", TwentyFive(2));
    RetasUIHandler* lists = RetasManager::Instance->retasUIHandler;
    ASSERT_NE(lists, nullptr);
    // Goes through the handler that the list's button calls, not through the screen itself, so the
    // link between the two is covered.
    lists->OnResultadosGeneralesBtnPressedForReta(reta);
    StepSeconds(0.5f);
    EXPECT_TRUE(Find(kScreen)->activeSelf()) << "the button opens the screen, not only a note";
    EXPECT_EQ(general->PaginationCurPageTxt->text, "1");
    EXPECT_TRUE(general->InfoGeneralPanel->gameObject().activeSelf());
}

TEST_F(RetaResultsSceneTest, HighlightsLedInPerfectGamesAndMostGames) {
    // Ana second in wins, first in perfect games and in games played, not the fastest.
    const auto reta = MakeReta("A1", {{"Beto", 5, 1, 50000, 6}, {"Ana", 4, 3, 65432, 9}, {"Caro", 1, 0, 90000, 2}});
    Open(reta, 1);
    const auto y = [](RetaPuestosDestacadosEntry* e) { return e->MyRect->anchoredPosition().y; };
    // Only the blocks below a led one move. Ana leads the second and the fourth, so the first two
    // keep their default places.
    EXPECT_FLOAT_EQ(y(general->TopScoreEntry), general->TopScoreEntry->defaultYpos);
    EXPECT_FLOAT_EQ(y(general->PerfectGamesEntry), general->PerfectGamesEntry->defaultYpos);
    // Speed and constancy both lie below the led perfect-games block and move by one step of
    // 505.5. Constancy's own lead moves nothing, but it adds its height to the panel: 2 x 505.5 =
    // 1011.
    EXPECT_FLOAT_EQ(y(general->SpeedEntry), general->SpeedEntry->defaultYpos - 505.5f);
    EXPECT_FLOAT_EQ(y(general->ConstanciaEntry), general->ConstanciaEntry->defaultYpos - 505.5f);
    // A led block is 505.5 taller than a plain one, 387.5 + 505.5 = 893, which is the distance the
    // blocks below it move.
    EXPECT_FLOAT_EQ(general->PerfectGamesEntry->EntryBG->transform().sizeDelta().y, 893.0f);
    EXPECT_FLOAT_EQ(general->TopScoreEntry->EntryBG->transform().sizeDelta().y, 387.5f);
    EXPECT_FLOAT_EQ(general->PuestosDestacadosPanelBG->sizeDelta().y, general->PuestosDestacadosBGSize.y + 1011.0f);
    EXPECT_TRUE(general->PerfectGamesEntry->WinnerGroup->activeSelf());
    EXPECT_TRUE(general->TopScoreEntry->TopMedalGroup->activeSelf());
    EXPECT_EQ(general->TopScoreEntry->NameTxt->VisibleText(), "Beto");
    // The upper value is the leader's time and the lower one Ana's: 50000 ms reads 00:50:00, and
    // 65432 ms reads 01:05:43, with 432 ms shown as 43 hundredths.
    EXPECT_EQ(general->SpeedEntry->TopTxtVal->text, "00:50:00");
    EXPECT_EQ(general->SpeedEntry->BottomTxtVal->text, "01:05:43");

    RetaPuestosDestacadosShareHandler& share = *general->PuestosDestacadosShareHandler;
    EXPECT_EQ(share.ShownPlaques(), 2);
    EXPECT_FLOAT_EQ(share.PerfectosPlaque.PlaqueRect->anchoredPosition().y, -137.0f);
    // Plaques are stacked by how many are shown, not by category. Constancy is the fourth category
    // but the second plaque here, so it takes the second position and leaves no gap.
    EXPECT_FLOAT_EQ(share.ConstanciaPlaque.PlaqueRect->anchoredPosition().y, -448.0f);
    EXPECT_FLOAT_EQ(share.PanelBG->sizeDelta().y, 1376.0f);
    EXPECT_EQ(share.PerfectosPlaque.PlaqueTxtVal->text, "3");
    EXPECT_EQ(share.ConstanciaPlaque.PlaqueTxtVal->text, "9");
}

TEST_F(RetaResultsSceneTest, HighlightsLedInNothingAndInEverything) {
    Open(MakeReta("A1", {{"Beto", 5, 3, 50000, 9}, {"Ana", 1, 0, 65000, 2}}), 1);
    RetaPuestosDestacadosShareHandler& share = *general->PuestosDestacadosShareHandler;
    EXPECT_EQ(share.ShownPlaques(), 0);
    EXPECT_FLOAT_EQ(general->PuestosDestacadosPanelBG->sizeDelta().y, general->PuestosDestacadosBGSize.y);
    // The screen is closed before the next challenge is opened. The share handler is the same
    // object, so the reference above also serves for the second half.
    input->Tap(std::string(kScreen) + "/BackBtn");
    StepSeconds(0.5f);

    Open(MakeReta("A2", {{"Ana", 5, 3, 50000, 9}, {"Beto", 1, 0, 65000, 2}}), 1);
    EXPECT_EQ(share.ShownPlaques(), 4);
    EXPECT_FLOAT_EQ(share.ConstanciaPlaque.PlaqueRect->anchoredPosition().y, -1067.0f);
    EXPECT_FLOAT_EQ(share.PanelBG->sizeDelta().y, 1999.0f);
    // Three led blocks lie above constancy, so it moves 3 x 505.5 = 1516.5. Its own lead, the
    // fourth, only makes the panel taller.
    EXPECT_FLOAT_EQ(general->ConstanciaEntry->MyRect->anchoredPosition().y,
                    general->ConstanciaEntry->defaultYpos - 1516.5f);
}

TEST_F(RetaResultsSceneTest, HighlightsWithoutScoresShowFourEmptyBlocks) {
    Open(MakeReta("A1", {}), 1);
    for (RetaPuestosDestacadosEntry* e :
         {general->TopScoreEntry, general->PerfectGamesEntry, general->SpeedEntry, general->ConstanciaEntry}) {
        EXPECT_EQ(e->NameTxt->text, "-");
        // The raw text is compared, tag included, because the tag is what raises the underscore to
        // the middle of the line.
        EXPECT_EQ(e->TopTxtVal->text, "<voffset=0.45em>_");
        EXPECT_FALSE(e->WinnerGroup->activeSelf());
    }
}

TEST_F(RetaResultsSceneTest, InformationWonAndLostAndItsButtons) {
    auto open = MakeReta("A1", TwentyFive(1));
    open->configuration->UltimoGanador = "Ana";
    open->configuration->UltimoPuntaje = 13;
    Open(open, 0);
    // A win gets the taller panel, 1436, and a loss the shorter one, 1216.6. The second half of
    // the test opens a lost challenge on the same objects, so both sizes have to be set each time.
    EXPECT_FLOAT_EQ(general->InfoGeneralPanelBG->sizeDelta().y, 1436.0f);
    EXPECT_FLOAT_EQ(general->InfoGeneralVictoryGroup->anchoredPosition().y, -131.0f);
    EXPECT_EQ(general->InfoGeneralVictoryTopTxt->text, LangDataManager::GetLangTxt("RetasGanasteUltimaPartida"));
    EXPECT_TRUE(general->InfoGeneralVictoryPanelFrontAssets->activeSelf());
    EXPECT_FALSE(general->InfoGeneralVictoryPanelNameGroup->activeSelf());
    EXPECT_EQ(general->InfoGeneralVictoryVal->text, "13");
    EXPECT_EQ(general->InfoGeneralPartidasValue->text, "9");
    // The number of participants comes in a later answer. Until then the value is a dash.
    EXPECT_EQ(general->InfoGeneralParticipantesValue->text, "-");
    EXPECT_FALSE(general->InfoGeneralShareBtn->activeSelf()) << "no share while the challenge is open";
    EXPECT_FALSE(general->InfoGeneralRematchBtn->activeSelf());
    input->Tap(std::string(kScreen) + "/BackBtn");
    StepSeconds(0.5f);

    // A closed challenge (play ended 13 h ago), won by someone else with no score kept.
    auto closed = MakeReta("A2", TwentyFive(3), 13 * 3600);
    closed->configuration->UltimoGanador = "Beto";
    closed->configuration->UltimoPuntaje = 0;
    Open(closed, 0);
    EXPECT_FLOAT_EQ(general->InfoGeneralPanelBG->sizeDelta().y, 1216.6f);
    // A kept score of 0 stands for no score, so the underscore is shown even though a winner is
    // named.
    EXPECT_EQ(general->InfoGeneralVictoryVal->text, "<size=88>_");
    EXPECT_EQ(general->InfoGeneralVictoryName->VisibleText(), "Beto");
    EXPECT_TRUE(general->InfoGeneralVictoryPanelNameGroup->activeSelf());
    EXPECT_EQ(general->InfoGeneralVictoryTopTxt->color, Color::White());
    // Sharing the result and asking for a rematch make sense only once play has ended, so both
    // buttons appear with the closed challenge.
    EXPECT_TRUE(general->InfoGeneralShareBtn->activeSelf());
    EXPECT_TRUE(general->InfoGeneralRematchBtn->activeSelf());
}

TEST_F(RetaResultsSceneTest, ParticipantCountIsWrittenOnlyForTheChallengeOnScreen) {
    const auto first = MakeReta("A1", TwentyFive(2));
    // Both challenges have the same players, so only the id can tell their answers apart.
    const auto second = MakeReta("A2", TwentyFive(2));
    Open(first, 0);
    input->Tap(std::string(kScreen) + "/BackBtn");
    StepSeconds(0.5f);
    Open(second, 0);
    // The first opening's answer arrives late.
    general->OnRetaParticipantesCountObtained(25, "A1");
    // The answer names A1 while A2 is on screen. Writing it would show one challenge's number
    // under another's name, so the dash stays.
    EXPECT_EQ(general->InfoGeneralParticipantesValue->text, "-");
    general->OnRetaParticipantesCountObtained(3);  // outside a dispatch: no challenge named
    EXPECT_EQ(general->InfoGeneralParticipantesValue->text, "-");
    general->OnRetaParticipantesCountObtained(12, "A2");
    EXPECT_EQ(general->InfoGeneralParticipantesValue->text, "12");
}

TEST_F(RetaResultsSceneTest, OtherPlayersNamesShowAsPlainText) {
    // The name holds text tags. Read as markup it would show a single huge red X; as plain text
    // each character of it must be visible.
    const std::string name = "<size=300><color=#FF0000>X";
    auto reta = MakeReta("A1", {{name, 5, 3, 50000, 9}, {"Ana", 1, 0, 65000, 2}});
    reta->configuration->UltimoGanador = name;
    Open(reta, 0);
    EXPECT_EQ(general->InfoGeneralVictoryName->VisibleText(), name);
    // The ranking and the highlights are checked while the information page is open: opening the
    // screen fills all three pages, not just the visible one.
    EXPECT_EQ(Row(0).NameTxt->VisibleText(), name);
    EXPECT_EQ(general->TopScoreEntry->NameTxt->VisibleText(), name);
}

class Reta1v1PanelTest : public RetaResultsSceneTest {
  protected:
    RetaResults1v1Handler* Panel() {
        return Find("LeaderboardCanvas/Leaderboard/Reta1v1Panel")->GetComponent<RetaResults1v1Handler>();
    }
    // Starts from a challenge without over-periods statistics and adds this period's scores and
    // durations, which are what the duel's panel ranks.
    std::shared_ptr<Reta> Duel(const std::vector<std::pair<std::string, int>>& scores) {
        auto reta = MakeReta("D1", {}, 60, true);
        reta->name = "Duelo";
        reta->puntajes.emplace();
        reta->puntajes->data.emplace();
        reta->duraciones.emplace();
        reta->duraciones->data.emplace();
        for (const auto& [who, score] : scores) {
            reta->puntajes->data->push_back({who, std::to_string(score)});
            // Each game lasts the same 60000 ms, so by default only the score decides. Rows keep
            // the order of the argument, which lets a test change one player's time by index.
            reta->duraciones->data->push_back({who, "60000"});
        }
        return reta;
    }
};

TEST_F(Reta1v1PanelTest, WonAndLost) {
    RetaResults1v1Handler& p = *Panel();
    // The challenge is a temporary that is gone at the end of this statement, so the panel has to
    // take all it shows during the call.
    p.SetPanelForReta(Duel({{"Ana", 12}, {"Beto", 9}}).get());
    EXPECT_EQ(p.PlaqueScoreVal->text, "12");
    EXPECT_EQ(p.PlaqueWinnerName->VisibleText(), "Ana");
    EXPECT_EQ(p.PlaqueBG->sprite, "RetasResultsInfoGeneralBGYellow");
    EXPECT_TRUE(p.Entry01WinnerGroup->activeSelf());
    EXPECT_FALSE(p.Entry02BackBar->activeSelf());
    EXPECT_EQ(p.Entry02PlayerVal->text, "9");
    EXPECT_EQ(p.Entry02PlayerTxt->color, Color::White());
    EXPECT_NE(p.ShareBottomTxt->text.find("<b>1 </b>"), std::string::npos);
    EXPECT_EQ(p.RetaNameTxt->VisibleText(), "Duelo");

    // The same panel is filled again with the result turned round. Each sprite, colour and group
    // has to be set both ways, or the win would show through.
    p.SetPanelForReta(Duel({{"Ana", 9}, {"Beto", 12}}).get());
    EXPECT_EQ(p.PlaqueBG->sprite, "RetasResultsInfoGeneralBGPink");
    EXPECT_EQ(p.PlaqueWinnerName->VisibleText(), "Beto");
    EXPECT_TRUE(p.Entry02BackBar->activeSelf());
    EXPECT_EQ(p.Entry02PlayerTxt->color, Color::Black());
    EXPECT_TRUE(p.LoserFrontGroup->activeSelf());
    EXPECT_NE(p.ShareBottomTxt->text.find("<b>2 </b>"), std::string::npos);
    // The share sentence is written for a loss too, but its object is hidden.
    EXPECT_FALSE(p.ShareBottomTxt->gameObject().activeSelf());
}

TEST_F(Reta1v1PanelTest, ATieGoesToTheShorterGameAndAloneShowsDashes) {
    RetaResults1v1Handler& p = *Panel();
    // Index 0 is Ana and index 1 Beto, as in the list. With 10 points each, Beto's 50000 ms
    // against Ana's 70000 puts him first although he is listed second.
    auto tie = Duel({{"Ana", 10}, {"Beto", 10}});
    (*tie->duraciones->data)[0].duracion = "70000";
    (*tie->duraciones->data)[1].duracion = "50000";
    p.SetPanelForReta(tie.get());
    EXPECT_EQ(p.PlaqueWinnerName->VisibleText(), "Beto");

    p.SetPanelForReta(Duel({{"Ana", 7}}).get());
    EXPECT_EQ(p.Entry02PlayerTxt->VisibleText(), "-");
    EXPECT_EQ(p.Entry02PlayerVal->text, "-");
    EXPECT_NE(p.ShareBottomTxt->text.find("<b>1 </b>"), std::string::npos);
}

// A lost challenge's boxes are pink under a white caption, dark enough for the caption to read at
// the 4.5:1 a text of its size needs.
TEST_F(Reta1v1PanelTest, TheCaptionsReadOnThePinkBoxesOfALostChallenge) {
    RetaResults1v1Handler& duel = *Panel();
    // Both panels are brought to their lost state first, because the pink box is used only there.
    duel.SetPanelForReta(Duel({{"Ana", 9}, {"Beto", 12}}).get());
    auto lost = MakeReta("A2", TwentyFive(3), 13 * 3600);
    lost->configuration->UltimoGanador = "Beto";
    Open(lost, 0);
    const struct {
        const char* what;
        const Image* box;
        const Text* caption;
    } boxes[] = {
        {"one against one", duel.PlaqueBG, duel.PlaqueTopTxt},
        {"general results", general->InfoGeneralVictoryGroupBG, general->InfoGeneralVictoryTopTxt},
    };
    for (const auto& b : boxes) {
        SCOPED_TRACE(b.what);
        // The picture is looked up by the sprite's name, so a box of the other colour has to stop
        // the test before the wrong picture is measured.
        ASSERT_EQ(b.box->sprite, "RetasResultsInfoGeneralBGPink");
        auto picture = SpriteTextures::FindPicture(resources.get(), b.box->sprite);
        ASSERT_TRUE(picture);
        // The caption's band, as fractions of the box's height from its top.
        const Transform& box = b.box->transform();
        const Transform& caption = b.caption->transform();
        const Rect boxRect = UiSpace::LocalRect(box), captionRect = UiSpace::LocalRect(caption);
        // Takes a height from the caption's own space through the scene's space into the box's, so
        // that the offsets and scales of both objects are counted.
        auto yInBox = [&](float y) {
            return box.InverseTransformPoint(caption.TransformPoint(Vector3(Vector2{0.0f, y}))).y;
        };
        const float height = boxRect.size().y;
        // Heights grow upwards, so the distance is taken from the box's upper edge. For a box from
        // -100 to 100 and a caption from 40 to 80, the band is (100 - 80) / 200 = 0.1 to (100 -
        // 40) / 200 = 0.3.
        const float top = (boxRect.max.y - yInBox(captionRect.max.y)) / height;
        const float bottom = (boxRect.max.y - yInBox(captionRect.min.y)) / height;
        // The band must lie inside the picture and not be turned over before its brightness is
        // measured.
        ASSERT_TRUE(top >= 0.0f && bottom <= 1.0f && top < bottom) << top << ".." << bottom;
        const Color c = b.caption->color;
        const double text = test::Luminance(c.r, c.g, c.b);
        EXPECT_GE(test::Contrast(text, test::BandLuminance(*picture, top, bottom)), 4.5);
    }
}

TEST_F(Reta1v1PanelTest, FadesInAndOut) {
    // The panel sits under this object, so it is switched on first for the panel to be active in
    // the scene.
    Find("LeaderboardCanvas/Leaderboard")->SetActive(true);
    RetaResults1v1Handler& p = *Panel();
    p.AnimPanel(true, 0.3f, 0.0f);
    EXPECT_TRUE(p.gameObject().activeSelf());
    // The step is longer than the 0.3 s asked for, so the fade has ended and the opacity is full.
    StepSeconds(0.4f);
    EXPECT_FLOAT_EQ(p.PanelCanvasGroup->alpha, 1.0f);
    p.AnimPanel(false, 0.1f, 0.65f);
    // The two times add up to 0.75 s, and 0.9 s goes past both. Hiding also switches the object
    // off once the fade is over.
    StepSeconds(0.9f);
    EXPECT_FALSE(p.gameObject().activeSelf());
}

}  // namespace
}  // namespace veredicto
