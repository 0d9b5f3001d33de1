#include "challenges/RetasManager.h"

#include "core/GlobalVars.h"
#include "core/HomeManager.h"
#include "platform/engine/ClaimInstance.h"
#include "platform/services/Log.h"

namespace veredicto {

void RetasManager::Awake() {
    if (!GlobalVars::RetasEnabled) {
        RemoveSelf();
        return;
    }
    if (!ClaimInstance(Instance, this)) return;
}

void RetasManager::ProcessPushRevanchaRecieved(const std::string& idRevancha) {
    Log::Info("Revancha recibida por push para el grupo " + idRevancha);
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
