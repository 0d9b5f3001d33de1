#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "core/DeckTheme.h"
#include "online/LeaderBoardCallback.h"

namespace veredicto {

class PlayFabLeaderboardManager;

// A cup of a past tournament. Its display name carries the tournament's theme and the tier word.
// Copies of a cup share its place on the finished board, which arrives after the cup is listed.
class CopaDeLeaderboard : public LeaderBoardCallback {
  public:
    std::string itemId;
    std::string displayName;
    std::string instanceId;
    std::string yearGranted;                // the grant year in local time, four digits
    std::optional<int64_t> dateGranted;     // Unix seconds of the grant

    CopaDeLeaderboard() = default;
    CopaDeLeaderboard(std::string displayName_, std::string yearGranted_)
        : displayName(std::move(displayName_)), yearGranted(std::move(yearGranted_)) {}
    CopaDeLeaderboard(std::string itemId_, std::string displayName_, std::string instanceID,
                      std::string yearGranted_, std::optional<int64_t> dateGranted_);

    // The player's 0-based place and score on the finished tournament's board; -1 until read.
    int positionInTournament() const;
    int scoreInTournamente() const;

    // The tournament's theme read from the display name; Null when no theme word is found.
    DeckTheme GetDeckTheme() const;
    // The finished tournament's board; "" when no theme word is found.
    std::string GetLeaderboardName() const;

    // Both cups come from the same tournament: same theme and same grant year.
    bool EsDelMismoTorneo(const CopaDeLeaderboard& copa) const;

    // Reads the player's place on this cup's finished board into the cup.
    void RecuperarPosicionCopa();

    // As the board reader's receiver: only the place is ever asked.
    void PlayFabError(const std::string& localizedError) override;
    void HighscoreSubmitted() override;
    void TopPlayers(const std::vector<PlayerScore>& topPlayers) override;
    void PlayerCurrentPosition(int position, int score) override;
    void OverallResults(RadivoPorcentaje porcentaje) override;

  private:
    struct Place;
    std::shared_ptr<Place> place_ = MakePlace();
    static std::shared_ptr<Place> MakePlace();
};

}  // namespace veredicto
