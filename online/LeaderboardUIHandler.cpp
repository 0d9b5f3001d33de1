#include "online/LeaderboardUIHandler.h"

#include "online/TournamentManager.h"

namespace veredicto {

void LeaderboardUIHandler::PrepareForResults(GameSection mode, DeckTheme theme) {
    curMode = mode;
    curTheme = theme;
    ranksReceived = false;
    rows.clear();
    shownMessageKey.clear();
}

void LeaderboardUIHandler::LoadLeaderboardAfterHighscoreSent() {
    TournamentManager* tournaments = TournamentManager::Instance;
    if (tournaments == nullptr) return;
    if (curMode == GameSection::GuardianLeaderboardResults)
        tournaments->TryGetTopLeaderboardData(GameSection::GuardianLeaderboardResults, curTheme);
    else
        tournaments->TryGetTopLeaderboardData(GameSection::LeaderboardResults);
}

void LeaderboardUIHandler::SetLeaderboardRanks(const std::vector<PlayerScore>& playerScores, int rank, int score,
                                               RadivoPorcentaje band) {
    rows = playerScores;
    playerRank = rank;
    playerScore = score;
    // No score on the board shows as the lowest band.
    radivo = band == RadivoPorcentaje::NoParticipation ? RadivoPorcentaje::Bellow50 : band;
    ranksReceived = true;
}

void LeaderboardUIHandler::OnGameOverAnimEnded() {
    if (!ranksReceived) shownMessageKey = kLoadFailedKey;
}

}  // namespace veredicto
