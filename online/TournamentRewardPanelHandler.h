#pragma once

#include "platform/engine/Component.h"

namespace veredicto {

// The panel that hands over the cup of a past tournament.
class TournamentRewardPanelHandler : public Component {
  public:
    SceneObject* RewardPanel = nullptr;  // inactive until shown

    // Shows the pending cup (TournamentManager.TrophyToShow) when it has a display name, takes
    // the input lock for the panel and queues the cup for the trophy room.
    void ShowTournamentRewardPanel();
};

}  // namespace veredicto
