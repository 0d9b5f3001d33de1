#pragma once
// The challenge screens. This least form holds what the popup base records; the screens are
// built on it with the challenge issues.

#include "platform/engine/Component.h"

namespace veredicto {

class TournamentPanelBase;

class RetasUIHandler : public Component {
  public:
    TournamentPanelBase* curPanelShown = nullptr;  // the challenge panel on screen, none when none
    // The challenge was started from a deck's sub-menu.
    bool LastRetaIsFromClassicSubmenu = false;
};

}  // namespace veredicto
