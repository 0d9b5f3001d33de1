/*
 * Builds one row per player from a challenge's statistics and its list of total wins, joined by
 * player name. The rows are sorted first and the highlight leaders are picked afterwards, because
 * the leaders are stored as positions in the sorted list.
 */
#include "challenges/RetaRankingData.h"

#include <algorithm>

#include "challenges/OrdenadorPuntajes.h"
#include "challenges/Reta.h"
#include "online/PlayFabSingleton.h"

namespace veredicto {

void RetaRankingData::ClearData() {
    Data.clear();
    PlayerIndex = TopPerfectGamesIndex = TopShortestGameIndex = TopMostGamesIndex = -1;
    HasScores = false;
}

void RetaRankingData::CalcRankingDataForReta(const Reta* reta) {
    ClearData();
    // With either list missing, the data stays cleared and HasScores false.
    if (reta == nullptr || !reta->victoriasTotales || !reta->victoriasTotales->data || !reta->estadisticas ||
        !reta->estadisticas->data)
        return;
    const auto& wins = *reta->victoriasTotales->data;
    for (const EstadisticasJugador& stats : *reta->estadisticas->data) {
        RetaRankingDataEntry row;
        row.PlayerName = stats.Nombre;
        row.PerfectScores = stats.PartidasPerfectas;
        row.GamesPlayed = stats.PartidasTotales;
        const int32_t fastest = OrdenadorPuntajes::ParseNumber(stats.PartidaMasRapida).value_or(0);
        // A time that is missing, unreadable, zero or negative becomes INT32_MAX, so it sorts
        // behind real times and cannot lead the fastest game.
        row.ShortestTime = fastest <= 0 ? INT32_MAX : fastest;
        // The statistics decide who gets a row: a name found only in the wins is left out, and one
        // without wins counts 0.
        const auto won = std::find_if(wins.begin(), wins.end(),
                                      [&](const EntryPuntaje& e) { return e.nombre == row.PlayerName; });
        row.GamesWon = won == wins.end() ? 0 : OrdenadorPuntajes::ParseNumber(won->puntaje).value_or(0);
        Data.push_back(std::move(row));
    }
    std::stable_sort(
        Data.begin(), Data.end(), [](const RetaRankingDataEntry& a, const RetaRankingDataEntry& b) {
            // With 3 wins each, 50000 ms stands above 60000 ms; full ties keep the order of the
            // statistics.
            return a.GamesWon != b.GamesWon ? a.GamesWon > b.GamesWon : a.ShortestTime < b.ShortestTime;
        });
    CalcTopIndexes();
}

// An index without a qualifying row is left as it was, so ClearData has to reset them beforehand.
void RetaRankingData::CalcTopIndexes() {
    HasScores = false;
    if (Data.empty()) return;
    const PlayFabSingleton* holder = PlayFabSingleton::instance;
    const std::optional<std::string> me = holder != nullptr ? holder->userDisplayName : std::nullopt;
    int32_t perfect = 0, fastest = INT32_MAX, games = 0;
    for (size_t i = 0; i < Data.size(); ++i) {
        const auto& row = Data[i];
        const auto index = static_cast<int32_t>(i);
        if (me && row.PlayerName == *me) PlayerIndex = index;
        // Strictly greater, starting from 0: a tie goes to the better ranked row, and nobody leads
        // with 0 perfect games.
        if (row.PerfectScores > perfect) {
            TopPerfectGamesIndex = index;
            perfect = row.PerfectScores;
        }
        if (row.ShortestTime < fastest) {
            TopShortestGameIndex = index;
            fastest = row.ShortestTime;
        }
        if (row.GamesPlayed > games) {
            TopMostGamesIndex = index;
            games = row.GamesPlayed;
        }
    }
    HasScores = true;
}

}  // namespace veredicto
