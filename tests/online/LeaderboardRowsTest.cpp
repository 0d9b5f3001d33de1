// The leaderboard screen's rules without the screen: the game just played put in its place on
// the loaded rows, the band of that place, and where the band icon sits.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/EnumNames.h"
#include "online/LeaderboardUIHandler.h"

namespace veredicto {
namespace {

using Rows = std::vector<PlayerScore>;
using Band = RadivoPorcentaje;

// Names each row by its position, so Board({9, 4}) gives p0 with 9 and p1 with 4. The scores are
// kept in the order given and not sorted here, so callers list them from high to low. The default
// names never equal "Ana", which keeps these rows apart from the player's own.
Rows Board(std::initializer_list<int> scores, const std::string& prefix = "p") {
    Rows rows;
    int i = 0;
    for (int s : scores) rows.push_back({prefix + std::to_string(i++), s});
    return rows;
}

TEST(LeaderboardRows, TheGameGoesInWhereItBeatsARowOrAtTheEndOfABoardWithRoom) {
    struct Case {
        const char* what;
        Rows board;
        int score;
        // Places count from zero: 7 is the eighth row and 9 the last of a full board. For the
        // score 15, the nine rows from 100 down to 20 stay above and only the 10 is beaten, which
        // gives place 9. A tie does not beat a row, so 10 against a last row of 10 is not
        // inserted.
        int place;     // -1: not inserted
        Rows expected;
    } cases[] = {
        {"an empty board takes the game", {}, 5, 0, {{"Ana", 5}}},
        {"a menu board (score -1) takes nothing", Board({9, 4}), -1, -1, Board({9, 4})},
        {"seven rows, lower than all: appended as the eighth", Board({70, 60, 50, 40, 30, 20, 10}), 3, 7,
         [] { Rows r = Board({70, 60, 50, 40, 30, 20, 10}); r.push_back({"Ana", 3}); return r; }()},
        {"a full board beaten only by the last row: place 9, the old tenth drops",
         Board({100, 90, 80, 70, 60, 50, 40, 30, 20, 10}), 15, 9,
         [] { Rows r = Board({100, 90, 80, 70, 60, 50, 40, 30, 20}); r.push_back({"Ana", 15}); return r; }()},
        {"a full board not beaten takes nothing", Board({100, 90, 80, 70, 60, 50, 40, 30, 20, 10}), 10, -1,
         Board({100, 90, 80, 70, 60, 50, 40, 30, 20, 10})},
        {"the player already there with at least this score: nothing", {{"x", 9}, {"Ana", 7}}, 7, -1,
         {{"x", 9}, {"Ana", 7}}},
        {"the player's lower entry moves up, keeping its score", {{"x", 9}, {"y", 6}, {"Ana", 4}}, 8, 1,
         {{"x", 9}, {"Ana", 4}, {"y", 6}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto out = LeaderboardUIHandler::InsertGameScore(c.board, "Ana", c.score);
        EXPECT_EQ(out.insertedPlace, c.place);
        EXPECT_EQ(out.rows, c.expected);
    }
}

// The game's 65 beats the 60 at index 4, so the own entry leaves index 9 and goes in there. The
// rows from 60 to 20 each move down one, and the 20 ends at index 9. Since the player was already
// counted among the ten, nobody drops off the board.
TEST(LeaderboardRows, AFullBoardWithTheLowerOwnEntryMovesItUpAndStaysAtTen) {
    Rows board = Board({100, 90, 80, 70, 60, 50, 40, 30, 20});
    board.push_back({"Ana", 10});
    const auto out = LeaderboardUIHandler::InsertGameScore(board, "Ana", 65);
    EXPECT_EQ(out.insertedPlace, 4);
    EXPECT_EQ(out.aliasRow, 4);
    ASSERT_EQ(out.rows.size(), 10u);
    EXPECT_EQ(out.rows[4], (PlayerScore{"Ana", 10})) << "the entry keeps its old best; the row shows the new score";
    EXPECT_EQ(out.rows[9].score, 20);
}

// The empty alias equals the name of the row in the board, so a plain string comparison would
// claim that row as the player's. The score of 3 is below 9 and there is room, hence place 1,
// while aliasRow stays at -1.
TEST(LeaderboardRows, APlayerWithoutAnAliasIsNotAnUnnamedRow) {
    const auto out = LeaderboardUIHandler::InsertGameScore({{"", 9}}, "", 3);
    EXPECT_EQ(out.insertedPlace, 1) << "the game still goes in at its place";
    EXPECT_EQ(out.aliasRow, -1) << "no row is taken for the player's own";
}

TEST(LeaderboardRows, BandsOfTheInsertedPlaceFollowTheBoardsSize) {
    struct Case {
        int participants;
        // The index is the zero-based place, and the loop below reads all ten without a bounds
        // check, so a new case needs exactly ten bands. The first three places are Top5 in each
        // case here. After them the size matters: place 3 is Top15 with 50 players but Top30 with
        // 20.
        std::vector<Band> byPlace;  // places 0 to 9
    } cases[] = {
        {50, {Band::Top5, Band::Top5, Band::Top5, Band::Top15, Band::Top15, Band::Top30, Band::Top30, Band::Top30,
              Band::Top30, Band::Top30}},
        {20, {Band::Top5, Band::Top5, Band::Top5, Band::Top30, Band::Top30, Band::Top50, Band::Top50, Band::Top50,
              Band::Top50, Band::Top50}},
        {2001, {Band::Top5, Band::Top5, Band::Top5, Band::Top15, Band::Top15, Band::Top15, Band::Top15, Band::Top15,
                Band::Top15, Band::Top15}},
        // A guardian board without its count, and every challenge board: the fallbacks 3, 4, 5.
        {-1, {Band::Top5, Band::Top5, Band::Top5, Band::Top15, Band::Top30, Band::Top50, Band::Bellow50,
              Band::Bellow50, Band::Bellow50, Band::Bellow50}},
        {0, {Band::Top5, Band::Top5, Band::Top5, Band::Top15, Band::Top30, Band::Top50, Band::Bellow50,
             Band::Bellow50, Band::Bellow50, Band::Bellow50}},
    };
    for (const Case& c : cases)
        for (int place = 0; place < 10; ++place)
            EXPECT_EQ(LeaderboardUIHandler::BandForInsertedPlace(place, c.participants), c.byPlace[place])
                << c.participants << " players, place " << place;
}

TEST(LeaderboardRows, BandIconPlaceTextAndTrophy) {
    using T = LeaderboardUIHandler::RadivoTrophy;
    struct Case {
        Band band;
        bool shown;
        float x;
        std::string key;
        // None and Unchanged are different results: Bellow50 has a visible icon with no trophy,
        // while the two bands with a hidden icon expect the trophy to be left as it was. The text
        // key is still filled in for the hidden bands. The visible positions go down in steps of
        // 135, from 270 to -270.
        T trophy;
    } cases[] = {
        {Band::Top5, true, 270, "SubmenuRankingPlatino", T::Platinum},
        {Band::Top15, true, 135, "SubmenuRankingOro", T::Gold},
        {Band::Top30, true, 0, "SubmenuRankingPlata", T::Silver},
        {Band::Top50, true, -135, "SubmenuRankingBronce", T::Bronze},
        {Band::Bellow50, true, -270, "SubmenuRankingRosa", T::None},
        {Band::NotEnoughInfo, false, 0, "SubmenuRankingRosa", T::Unchanged},
        {Band::NoParticipation, false, 0, "SubmenuRankingRosa", T::Unchanged},
    };
    for (const Case& c : cases) {
        const auto layout = LeaderboardUIHandler::RadivoLayoutFor(c.band);
        EXPECT_EQ(layout.iconShown, c.shown) << EnumKeyText(c.band);
        EXPECT_FLOAT_EQ(layout.iconX, c.x) << EnumKeyText(c.band);
        EXPECT_EQ(layout.textKey, c.key);
        EXPECT_EQ(layout.trophy, c.trophy) << EnumKeyText(c.band);
    }
}

}  // namespace
}  // namespace veredicto
