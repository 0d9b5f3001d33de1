/*
 * Fallback answers to the two rematch buttons of the results screens: each writes one log line,
 * with a dash for a null challenge.
 */
#include "challenges/RetasScreens.h"

#include "challenges/Reta.h"
#include "platform/services/Log.h"

namespace veredicto {

void RetasScreens::OnRematchBtnPressedForReta(const std::shared_ptr<Reta>& reta) {
    Log::Info("Retas: revancha pedida desde los resultados de " + (reta ? reta->id : std::string("-")));
}

void RetasScreens::OnRematchBtnPressedFromResults() {
    Log::Info("Retas: revancha pedida desde el panel 1v1");
}

}  // namespace veredicto
