#pragma once
// The leaderboard and results screen. This least form keeps the rows, place and band the
// tournament manager hands it, starts the results board's load after an accepted score, and
// tells a load that never arrived with "ConexionRankingFallaServidores".

#include <string>
#include <vector>

#include "core/DeckTheme.h"
#include "core/GameSection.h"
#include "core/RadivoPorcentaje.h"
#include "online/PlayerScore.h"
#include "platform/engine/Component.h"

namespace veredicto {

struct Reta;

class LeaderboardUIHandler : public Component {
  public:
    static constexpr const char* kLoadFailedKey = "ConexionRankingFallaServidores";

    GameSection curMode = GameSection::LeaderboardResults;
    DeckTheme curTheme = DeckTheme::None;
    bool initialised = false;
    bool ranksReceived = false;
    std::vector<PlayerScore> rows;
    int playerRank = -1;
    int playerScore = -1;
    RadivoPorcentaje radivo = RadivoPorcentaje::NotEnoughInfo;
    // The message popup's text key, "" while none is shown.
    std::string shownMessageKey;

    void Init() { initialised = true; }
    // After a game: the results modes get the screen ready for the score; it is shown later.
    int gameScore = -1;
    bool willShow1v1Results = false;
    void SetLeaderboardForMode(GameSection mode, int score, const Reta* reta, bool skipAnim);
    void CheckIfCurRetaWillShow1v1Results();
    // Made ready, hidden, at game over, before the score is sent.
    void PrepareForResults(GameSection mode, DeckTheme theme);
    void LoadLeaderboardAfterHighscoreSent();
    void SetLeaderboardRanks(const std::vector<PlayerScore>& playerScores, int playerRank, int playerScore,
                             RadivoPorcentaje radivo);
    // The mascot's game-over animation has ended: without rows the load failed.
    void OnGameOverAnimEnded();
    // A one-against-one challenge closed with this player's score: its result can be shown.
    bool reta1v1ResultReady = false;
    void MarkReta1v1ResultReadyToShow() { reta1v1ResultReady = true; }
    // The score of a one-against-one challenge did not reach the service.
    bool reta1v1ResultFailed = false;
    void CheckReta1v1ResultFailedToSendData() { reta1v1ResultFailed = true; }
};

}  // namespace veredicto
