#pragma once
// The home screen's side pages and the two small portals. For now it only holds the portals and
// rebuilds them when the carousel repaints its online decks; the pages come with their screens.

#include "platform/engine/Component.h"

namespace veredicto {

class MiniPortalHandler;

class HomeMenuHandler : public Component {
  public:
    MiniPortalHandler* TournamentPortal = nullptr;
    MiniPortalHandler* RetasPortal = nullptr;

    void UpdateTournamentMiniPortal();
    void UpdateRetaMiniPortal();
};

}  // namespace veredicto
