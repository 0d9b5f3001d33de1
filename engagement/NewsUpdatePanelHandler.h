#pragma once

#include "online/TournamentPanelBase.h"

namespace veredicto {

// The downloading panel of the news deck: a bouncing waiting picture until the deck is in.
class NewsUpdatePanelHandler : public TournamentPanelBase {
  public:
    void SetDefaultUI() override;
    void SetWaitingForResponseAnim(bool set) override;
};

}  // namespace veredicto
