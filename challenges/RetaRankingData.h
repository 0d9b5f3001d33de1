/*
 * Keeps the ranking rows and answers questions about them through indexes into Data.
 * CalcRankingDataForReta fills the rows and the indexes together; the getters only read them and
 * fall back to "-" or 0 when an index points at no row, so they can be called on empty data.
 */
#pragma once
// The ranking of a challenge over all its periods (periods won, then fastest game) and the
// leaders of three highlights: most perfect games, fastest game, most games played.

#include <climits>
#include <cstdint>
#include <string>
#include <vector>

namespace veredicto {

class Reta;

struct RetaRankingDataEntry {
    std::string PlayerName;
    int32_t GamesWon = 0;
    int32_t PerfectScores = 0;
    int32_t ShortestTime = INT32_MAX;  // milliseconds; INT32_MAX when none
    int32_t GamesPlayed = 0;
};

class RetaRankingData {
  public:
    std::vector<RetaRankingDataEntry> Data;
    // This and the three indexes below are positions in Data, counted from 0, with -1 for none.
    // They hold only for the row order they were computed on.
    int32_t PlayerIndex = -1;
    int32_t TopPerfectGamesIndex = -1;
    int32_t TopShortestGameIndex = -1;
    int32_t TopMostGamesIndex = -1;
    // True as soon as there is one row, even if all its values are 0.
    bool HasScores = false;

    void CalcRankingDataForReta(const Reta* reta);
    void ClearData();
    void CalcTopIndexes();

    bool IsPlayerTopScore() const { return PlayerIndex == 0; }
    bool IsPlayerTopPerfect() const {
        // Without the first test, a highlight nobody leads and a player without a row would match
        // as -1 == -1 and count as a lead.
        return TopPerfectGamesIndex >= 0 && TopPerfectGamesIndex == PlayerIndex;
    }
    bool IsPlayerTopSpeed() const { return TopShortestGameIndex >= 0 && TopShortestGameIndex == PlayerIndex; }
    bool IsPlayerTopGames() const { return TopMostGamesIndex >= 0 && TopMostGamesIndex == PlayerIndex; }

    std::string GetTopScoreName() const { return Data.empty() ? "-" : Data.front().PlayerName; }
    int32_t GetTopScore() const { return Data.empty() ? 0 : Data.front().GamesWon; }
    std::string GetTopPerfectGamesName() const { return NameAt(TopPerfectGamesIndex); }
    int32_t GetTopPerfectGamesScore() const {
        return At(TopPerfectGamesIndex) ? At(TopPerfectGamesIndex)->PerfectScores : 0;
    }
    std::string GetTopSpeedName() const { return NameAt(TopShortestGameIndex); }
    int32_t GetTopSpeedScore() const {
        // CalcTopIndexes picks only rows with a time below INT32_MAX, so after it has run that
        // marker does not come out here; no leader gives 0.
        return At(TopShortestGameIndex) ? At(TopShortestGameIndex)->ShortestTime : 0;
    }
    std::string GetTopGamesName() const { return NameAt(TopMostGamesIndex); }
    int32_t GetTopGamesScore() const {
        return At(TopMostGamesIndex) ? At(TopMostGamesIndex)->GamesPlayed : 0;
    }

    int32_t GetPlayerTopScore() const { return At(PlayerIndex) ? At(PlayerIndex)->GamesWon : 0; }
    int32_t GetPlayerPerfectGamesScore() const {
        return At(PlayerIndex) ? At(PlayerIndex)->PerfectScores : 0;
    }
    int32_t GetPlayerGamesScore() const { return At(PlayerIndex) ? At(PlayerIndex)->GamesPlayed : 0; }
    int32_t GetPlayerSpeedScore() const {
        // The player's row may hold no time, unlike the leader's, so INT32_MAX is turned into 0
        // here and a caller has to read 0 as no time.
        const auto* row = At(PlayerIndex);
        return row == nullptr || row->ShortestTime == INT32_MAX ? 0 : row->ShortestTime;
    }

  private:
    const RetaRankingDataEntry* At(int32_t index) const {
        // The sign is tested before the cast, since -1 would become a huge size_t. The pointer
        // goes into Data and is void once Data changes.
        return index >= 0 && static_cast<size_t>(index) < Data.size() ? &Data[static_cast<size_t>(index)]
                                                                      : nullptr;
    }
    std::string NameAt(int32_t index) const { return At(index) ? At(index)->PlayerName : "-"; }
};

}  // namespace veredicto
