#include "home/OnboardManager.h"

#include "core/GlobalVars.h"
#include "core/HomeManager.h"
#include "platform/engine/ClaimInstance.h"

namespace veredicto {

void OnboardManager::Awake() {
    if (!ClaimInstance(Instance, this)) return;
}

void OnboardManager::StartOnboarding() {
    GlobalVars::OnOnboarding = true;
    OnboardStep = 0;
    GlobalVars::OnAnimLock = true;
    // The guide's first game is the tutorial game: the counters start from it.
    if (HomeManager::Instance) {
        HomeManager::Instance->CurUserData.GameCount = 0;
        HomeManager::Instance->CurUserData.GamesStarted = 0;
    }
}

}  // namespace veredicto
