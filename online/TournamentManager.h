#pragma once

#include <optional>

#include "online/CopaDeLeaderboard.h"
#include "platform/engine/Component.h"

namespace veredicto {

class TournamentRewardPanelHandler;

// The tournament state and its screens. Absent while tournaments are switched off.
class TournamentManager : public Component {
  public:
    static inline TournamentManager* Instance = nullptr;

    // The first new cup of a past tournament waiting to be shown; none when empty.
    std::optional<CopaDeLeaderboard> TrophyToShow;

    TournamentRewardPanelHandler* tournamentRewardPanelHandler = nullptr;  // the cup panel

    void Awake() override;
};

}  // namespace veredicto
