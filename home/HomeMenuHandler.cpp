#include "home/HomeMenuHandler.h"

#include "home/MiniPortalHandler.h"

namespace veredicto {

void HomeMenuHandler::UpdateTournamentMiniPortal() {
    if (TournamentPortal != nullptr) TournamentPortal->UpdateMiniPortal();
}

void HomeMenuHandler::UpdateRetaMiniPortal() {
    if (RetasPortal != nullptr) RetasPortal->UpdateMiniPortal();
}

}  // namespace veredicto
