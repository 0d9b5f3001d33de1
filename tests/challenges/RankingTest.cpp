// Both rankings of a challenge: the period's (score, then game time) and the one over all
// periods (wins, then fastest game) with its highlight leaders and the player's own row.

#include <gtest/gtest.h>

#include "challenges/OrdenadorPuntajes.h"
#include "challenges/Reta.h"
#include "challenges/RetaRankingData.h"
#include "online/PlayFabSingleton.h"

namespace veredicto {
namespace {

// Checks a challenge's period ranking and its all-periods ranking by comparing them with literal
// expected values, with no scene running. Rows flattens a sorted list into plain comparable
// values, so that one equality covers a whole ranking. The fixture publishes its own
// PlayFabSingleton under the name Ana, which decides whose row counts as the player's. Its tests
// build a Reta by hand, pass it to CalcRankingDataForReta and read the outcome from data_.
struct Row {
    std::string nombre;
    int32_t puntaje, duracion, posicion;
    bool operator==(const Row&) const = default;
};

std::vector<Row> Rows(const std::vector<PuntajeJugador>& list) {
    std::vector<Row> rows;
    for (const auto& p : list) rows.push_back({p.nombre, p.puntaje, p.duracion, p.posicion});
    return rows;
}

TEST(OrdenadorPuntajesTest, OrdersByScoreThenTimeWithNineSecondsForAMissingTime) {
    struct Case {
        const char* what;
        std::optional<ObjetoPuntajes> scores;
        std::optional<ObjetoDuracion> times;
        std::vector<Row> rows;
    };
    // A missing or unreadable time counts as 9000 ms, so it beats a real 50000: Beto without a
    // time ranks above Ana at the same score of 8. An unreadable score such as "ocho" becomes 0
    // and keeps its row. When score and time are both equal, the stored order stands. Ana's second
    // time, "100", is not used after the unreadable "x", so both her rows get 9000.
    const std::vector<Case> cases = {
        {"unparsable score, two times",
         ObjetoPuntajes{{{{"Ana", "8"}, {"Beto", "8"}, {"Caro", "ocho"}}}},
         ObjetoDuracion{{{{"Beto", "45000"}, {"Ana", "50000"}}}},
         {{"Beto", 8, 45000, 1}, {"Ana", 8, 50000, 2}, {"Caro", 0, 9000, 3}}},
        {"a time only for Ana",
         ObjetoPuntajes{{{{"Ana", "8"}, {"Beto", "8"}}}},
         ObjetoDuracion{{{{"Ana", "50000"}}}},
         {{"Beto", 8, 9000, 1}, {"Ana", 8, 50000, 2}}},
        {"no times file: the file's order",
         ObjetoPuntajes{{{{"Ana", "5"}, {"Beto", "5"}, {"Caro", "7"}}}},
         std::nullopt,
         {{"Caro", 7, 9000, 1}, {"Ana", 5, 9000, 2}, {"Beto", 5, 9000, 3}}},
        {"names are exact, two entries two rows",
         ObjetoPuntajes{{{{"ana", "5"}, {"Ana", "5"}, {"Ana", "6"}}}},
         ObjetoDuracion{{{{"Ana", "x"}, {"Ana", "100"}}}},
         {{"Ana", 6, 9000, 1}, {"ana", 5, 9000, 2}, {"Ana", 5, 9000, 3}}},
        {"no list", ObjetoPuntajes{}, std::nullopt, {}},
        {"no file", std::nullopt, ObjetoDuracion{{{{"Ana", "1"}}}}, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Rows(OrdenadorPuntajes::OrdenarPuntajes(c.scores, c.times)), c.rows) << c.what;
}

class RetaRankingDataTest : public ::testing::Test {
  protected:
    // The static pointer has to be set before CalcRankingDataForReta runs, because PlayerIndex
    // depends on the display name found through it.
    RetaRankingDataTest() {
        holder_.userDisplayName = "Ana";
        PlayFabSingleton::instance = &holder_;
    }
    // holder_ dies with the fixture, so the static pointer is cleared to keep it from dangling
    // into the next test.
    ~RetaRankingDataTest() override { PlayFabSingleton::instance = nullptr; }
    // Each statistics entry is name, games played, fastest game in ms as text, and perfect games.
    static Reta WithFiles(std::vector<EntryPuntaje> wins, std::vector<EstadisticasJugador> stats) {
        Reta reta("id", "Copa-1", "group");
        reta.victoriasTotales = ObjetoPuntajes{std::move(wins)};
        reta.estadisticas = EstadisticasReta{std::move(stats)};
        return reta;
    }
    PlayFabSingleton holder_;
    RetaRankingData data_;
};

TEST_F(RetaRankingDataTest, OrdersByWinsThenFastestAndFindsTheLeaders) {
    // The rows come from the statistics, matched to the wins by exact name: "ana" with 9 wins has
    // no statistics and gets no row. Beto and Ana tie on 2 wins, and Beto's 45000 beats Ana's "0",
    // which is no valid time.
    const Reta reta = WithFiles(
        {{"Ana", "2"}, {"Beto", "2"}, {"Caro", "3"}, {"ana", "9"}},
        {{"Ana", 4, "0", 1}, {"Beto", 6, "45000", 0}, {"Caro", 9, "50000", 1}, {"Dani", 2, "no", 1}});
    data_.CalcRankingDataForReta(&reta);
    ASSERT_EQ(data_.Data.size(), 4u);
    std::vector<std::string> order;
    for (const auto& row : data_.Data) order.push_back(row.PlayerName);
    EXPECT_EQ(order, (std::vector<std::string>{"Caro", "Beto", "Ana", "Dani"}));
    EXPECT_TRUE(data_.HasScores);
    EXPECT_EQ(data_.PlayerIndex, 2);
    // A game without a valid time holds INT32_MAX so that it sorts last, while the getter below
    // turns it into 0 for display.
    EXPECT_EQ(data_.Data[2].ShortestTime, INT32_MAX);
    EXPECT_EQ(data_.GetPlayerSpeedScore(), 0);
    EXPECT_EQ(data_.GetPlayerTopScore(), 2);
    EXPECT_FALSE(data_.IsPlayerTopScore());
    EXPECT_EQ(data_.GetTopScoreName(), "Caro");
    EXPECT_EQ(data_.GetTopScore(), 3);
    // Equal perfect counts: the first row keeps the lead.
    EXPECT_EQ(data_.GetTopPerfectGamesName(), "Caro");
    EXPECT_EQ(data_.GetTopSpeedName(), "Beto");
    EXPECT_EQ(data_.GetTopSpeedScore(), 45000);
    EXPECT_EQ(data_.GetTopGamesName(), "Caro");
    EXPECT_EQ(data_.GetTopGamesScore(), 9);
    EXPECT_EQ(data_.Data[3].GamesWon, 0);  // Dani has no wins entry
    // Ana has one perfect game too, but an equal count does not make her the leader.
    EXPECT_FALSE(data_.IsPlayerTopPerfect());
}

TEST_F(RetaRankingDataTest, NoLeaderWhenAllZeroAndNoPlayerRow) {
    // Zero counts and the times "0" and "-5" qualify nobody, so the leader indexes stay at -1 and
    // the getters fall back to "-" and 0.
    const Reta reta = WithFiles({{"Beto", "1"}}, {{"Beto", 0, "0", 0}, {"Caro", 0, "-5", 0}});
    data_.CalcRankingDataForReta(&reta);
    EXPECT_EQ(data_.TopPerfectGamesIndex, -1);
    EXPECT_EQ(data_.TopShortestGameIndex, -1);
    EXPECT_EQ(data_.TopMostGamesIndex, -1);
    EXPECT_EQ(data_.GetTopPerfectGamesName(), "-");
    EXPECT_EQ(data_.GetTopPerfectGamesScore(), 0);
    EXPECT_FALSE(data_.IsPlayerTopPerfect());
    EXPECT_EQ(data_.PlayerIndex, -1);
    EXPECT_FALSE(data_.IsPlayerTopScore());
    EXPECT_EQ(data_.GetPlayerTopScore() + data_.GetPlayerPerfectGamesScore() + data_.GetPlayerGamesScore() +
                  data_.GetPlayerSpeedScore(),
              0);
}

TEST_F(RetaRankingDataTest, AChallengeWithoutStatisticsClearsAnEarlierRanking) {
    const Reta full = WithFiles({{"Ana", "1"}}, {{"Ana", 1, "100", 1}});
    data_.CalcRankingDataForReta(&full);
    ASSERT_TRUE(data_.HasScores);
    // The same data_ object is used again, so rows or indexes kept from the first call would show
    // up here. Wins alone produce no rows.
    Reta winsOnly("id", "Copa-1", "group");
    winsOnly.victoriasTotales = ObjetoPuntajes{{{{"Ana", "1"}}}};
    data_.CalcRankingDataForReta(&winsOnly);
    EXPECT_TRUE(data_.Data.empty());
    EXPECT_FALSE(data_.HasScores);
    EXPECT_EQ(data_.PlayerIndex, -1);
    EXPECT_EQ(data_.GetTopScoreName(), "-");
    data_.CalcRankingDataForReta(nullptr);
    EXPECT_FALSE(data_.HasScores);
}

}  // namespace
}  // namespace veredicto
