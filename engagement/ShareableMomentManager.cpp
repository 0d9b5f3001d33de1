#include "engagement/ShareableMomentManager.h"

#include "platform/engine/ClaimInstance.h"
#include "platform/services/Log.h"

namespace veredicto {

void ShareableMomentManager::Awake() {
    ClaimInstance(Instance, this);
}

void ShareableMomentManager::StartShareGameMoment() {
    Log::Info("Compartir momento de juego: ShareExternal_Game_Txt");
}

}  // namespace veredicto
