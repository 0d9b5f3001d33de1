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

void RetasManager::TrySubmitCurRetaScore(int32_t score, int32_t gameTime) {
    OnOperation = true;
    curOperation = RetaOperation::SendingRetaScore;
    lastSubmittedScore = score;
    lastSubmittedGameTime = gameTime;
    // The challenge group's score call comes with the challenge operations; until then the
    // operation ends here.
    Log::Info("Puntaje de reta " + std::to_string(score) + " en " + std::to_string(gameTime) + " ms" +
              (CurActiveReta ? " para " + CurActiveReta->name : std::string(" sin reta actual")));
    OnOperation = false;
    curOperation = RetaOperation::None;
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

int RetasManager::GetNumOfRetasWithState(EstadoReta /*state*/) {
    return 0;
}

bool RetasManager::AreThereRetaResultsNotSeen() {
    return false;
}

bool RetasManager::AreThereRetaRematchNotSeen() {
    return false;
}

}  // namespace veredicto
