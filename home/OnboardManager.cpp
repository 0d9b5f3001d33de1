#include "home/OnboardManager.h"

#include "core/GlobalVars.h"
#include "core/HomeManager.h"
#include "platform/engine/ClaimInstance.h"
#include "platform/engine/Scene.h"
#include "platform/services/Log.h"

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

void OnboardManager::GoToNextOnboardStep() {
    ++OnboardStep;
}

void OnboardManager::StartChallengeOnboarding() {
    // Until the lesson's boxes exist it is shown as read at once: the flag is set (a lesson is
    // shown once per player) and the game runs on.
    if (HomeManager::Instance) HomeManager::Instance->CurUserData.ChallengeOnboarded = true;
    Log::Info("Leccion de la carta especial");
    scene().time().SetTimeScale(1.0f);
}

}  // namespace veredicto
