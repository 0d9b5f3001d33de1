#include "gameplay/GameLoopManager.h"

#include "platform/engine/ClaimInstance.h"

namespace veredicto {

void GameLoopManager::Awake() {
    if (!ClaimInstance(Instance, this)) return;
}

void GameLoopManager::Init() {}

}  // namespace veredicto
