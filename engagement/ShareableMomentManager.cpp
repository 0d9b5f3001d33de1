#include "engagement/ShareableMomentManager.h"

#include <string>

#include "platform/engine/ClaimInstance.h"
#include "platform/services/Log.h"

namespace veredicto {

void ShareableMomentManager::Awake() {
    ClaimInstance(Instance, this);
}

void ShareableMomentManager::StartShareGameMoment() {
    Log::Info("Compartir momento de juego: ShareExternal_Game_Txt");
}

void ShareableMomentManager::StartCollectionShareMoment(int32_t curCollection) {
    Log::Info("Compartir mural: CollectionMural_0" + std::to_string(curCollection - 1) + ".png");
}

void ShareableMomentManager::StartTrophyShareMoment(const std::string& ShareTxt) {
    Log::Info("Compartir trofeos: " + ShareTxt);
}

void ShareableMomentManager::StartShareRetaLink(const std::string& link, bool /*fromRanking*/,
                                                std::function<void()> onDone) {
    Log::Info("Enlace de reta: " + link);
    if (onDone) onDone();
}

}  // namespace veredicto
