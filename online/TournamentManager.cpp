#include "online/TournamentManager.h"

#include "core/GlobalVars.h"
#include "platform/engine/ClaimInstance.h"

namespace veredicto {

void TournamentManager::Awake() {
    if (!GlobalVars::TournamentEnabled) {
        RemoveSelf();
        return;
    }
    if (!ClaimInstance(Instance, this)) return;
}

}  // namespace veredicto
