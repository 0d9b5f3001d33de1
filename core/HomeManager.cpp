#include "core/HomeManager.h"

#include "platform/engine/ClaimInstance.h"

namespace veredicto {

void HomeManager::Awake() {
    if (!ClaimInstance(Instance, this)) return;
}

}  // namespace veredicto
