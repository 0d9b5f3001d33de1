#include "gameplay/GameLoopManager.h"

#include "platform/engine/ClaimInstance.h"

namespace veredicto {

void GameLoopManager::Awake() {
    if (!ClaimInstance(Instance, this)) return;
}

}  // namespace veredicto
