// The trophy room's operations of the side pages, in the least form the pages rely on: each runs
// without arguments or result, the reveal and the shelf leave the input lock as they found it
// taken, and the room itself comes with the collection and trophies.

#include "core/GlobalVars.h"
#include "home/AndroidBackBtnManager.h"
#include "home/HomeMenuHandler.h"
#include "platform/services/Log.h"

namespace veredicto {

void HomeMenuHandler::CalcMedalsCount() {
    Log::Info("Sala de trofeos: contar medallas");
}

void HomeMenuHandler::ImplodeAllMedalsCount() {
    Log::Info("Sala de trofeos: agrupar medallas");
}

void HomeMenuHandler::UpdateTrophyView() {
    Log::Info("Sala de trofeos: pintar trofeos");
}

void HomeMenuHandler::CheckLayoutForTournamentTrophies() {
    Log::Info("Sala de trofeos: copas de torneo");
}

void HomeMenuHandler::RecalcScrollNorms() {
    Log::Info("Sala de trofeos: secciones");
}

void HomeMenuHandler::StartTrophyRevealSeq() {
    // Nothing to animate yet: the sequence ends at once and frees the lock it was given.
    Log::Info("Sala de trofeos: revelar trofeos");
    GlobalVars::OnAnimLock = false;
}

void HomeMenuHandler::OnTrophiesOnboarded() {
    Log::Info("Sala de trofeos: leccion leida");
}

void HomeMenuHandler::ShowSpecialTrophiesGroup(bool show, bool /*fromTrophyReveal*/) {
    if (GlobalVars::OnAnimLock) return;
    Log::Info(show ? "Trofeos de temporada: mostrar" : "Trofeos de temporada: ocultar");
    if (!show) AndroidBackBtnManager::curGameSection = GameSection::Trophies;
}

void HomeMenuHandler::OnShareBackBtnPressed() {
    if (GlobalVars::OnAnimLock) return;
    OnSharePanel = false;
    Log::Info("Sala de trofeos: cerrar tarjeta");
}

}  // namespace veredicto
