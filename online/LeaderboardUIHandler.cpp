#include "online/LeaderboardUIHandler.h"

#include "challenges/RetasManager.h"
#include "core/HomeManager.h"
#include "online/TournamentManager.h"

namespace veredicto {

void LeaderboardUIHandler::PrepareForResults(GameSection mode, DeckTheme theme) {
    curMode = mode;
    curTheme = theme;
    ranksReceived = false;
    rows.clear();
    shownMessageKey.clear();
}

void LeaderboardUIHandler::SetLeaderboardForMode(GameSection mode, int score, const Reta* /*reta*/, bool /*skipAnim*/) {
    gameScore = score;
    PrepareForResults(mode, HomeManager::Instance != nullptr ? HomeManager::Instance->curThemeSelected : DeckTheme::None);
    willShow1v1Results = false;
}

void LeaderboardUIHandler::CheckIfCurRetaWillShow1v1Results() {
    const RetasManager* retas = RetasManager::Instance;
    // Whether the challenge already holds scores is known once the challenge screens load it.
    willShow1v1Results = retas != nullptr && retas->CurActiveReta && retas->CurActiveReta->configuration &&
                        retas->CurActiveReta->configuration->Is1v1;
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
