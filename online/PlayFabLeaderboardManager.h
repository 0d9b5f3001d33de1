#pragma once
// Tournament and guardian boards: score submission, the top rows, the player's own place and
// rank band, and the player's place on a finished tournament's board.

#include <optional>
#include <string>

#include "core/DeckTheme.h"
#include "core/RadivoPorcentaje.h"
#include "online/LeaderBoardCallback.h"
#include "online/PlayFabManagerBase.h"

namespace veredicto {

class PlayFabLeaderboardManager : public PlayFabManagerBase {
  public:
    LeaderBoardCallback* callback = nullptr;
    int currentPositionTournament = -1;
    std::string pastLeaderboardFetching;

    explicit PlayFabLeaderboardManager(LeaderBoardCallback* callback_) : callback(callback_) {}

    void SubmitHighScore(int highscore);
    void SubmitHighscoreGuardian(int highscore, DeckTheme theme);
    void GetTopPlayers(int players);
    void GetTopPlayersGuardian(int players, DeckTheme theme);
    void GetPlayerPositionInLeaderboard();
    void GetPlayerPositionInLeaderboardGuardian(DeckTheme theme);
    void GetPlayerPositionInLeaderboard(const std::string& leaderboardName, std::optional<uint32_t> version);
    void GetPlayerOverallResults();
    void GetPlayerOverallResultsGuardian(DeckTheme theme);
    void RecuperarResultadosLeaderboardArchivado(const std::string& leaderboardname);

    static std::optional<std::string> GetGuardianLeaderboardName(DeckTheme theme);

    // The band of a 0-based place among `participants`. Over 2000 players the tournament board
    // uses fixed cut-offs; the screen's band of a new score also treats a negative b50 as 5.
    static RadivoPorcentaje RankBand(int position, int participants, bool fixedOver2000, bool screenVariant = false);

  private:
    void Fail(const std::string& text);
    void FailWith(const BackendError& error);
    void ReadTop(const std::string& statistic, int players);
    void ReadOwnPlace(const std::string& statistic, std::optional<uint32_t> version);
    std::optional<std::string> CurrentBoard() const;
};

}  // namespace veredicto
