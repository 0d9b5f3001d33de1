#include "challenges/RetasManager.h"

#include "core/GlobalVars.h"
#include "core/HomeManager.h"
#include "platform/engine/ClaimInstance.h"

namespace veredicto {

void RetasManager::Awake() {
    if (!GlobalVars::RetasEnabled) {
        RemoveSelf();
        return;
    }
    if (!ClaimInstance(Instance, this)) return;
}

void RetasManager::ProcessJoinedRetaStatus(bool /*forceTxtBoxIfPlayable*/) {
    // Before the first-run guide is over the challenge only waits for it.
    if (HomeManager::Instance == nullptr || !HomeManager::Instance->CurUserData.Onboarded) {
        WillReprocessJoinedRetaAfterOnboarding = true;
        return;
    }
    // Without a current challenge there is nothing more to decide.
}

}  // namespace veredicto
