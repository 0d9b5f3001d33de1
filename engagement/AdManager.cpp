#include "engagement/AdManager.h"

#include <string>

#include "core/AnalyticsManager.h"
#include "core/DeckTheme.h"
#include "core/EnumNames.h"
#include "core/HomeManager.h"
#include "platform/engine/ClaimInstance.h"
#include "platform/engine/RoutineWaits.h"
#include "platform/services/KeyValueStore.h"
#include "platform/services/Services.h"

namespace veredicto {

namespace {

// Closing a full-screen advert resumes the app before its last events arrive.
constexpr float kResumeWaitSecs = 0.4f;

Routine FinishAfterResume(AdManager* ads) {
    co_await WaitForSecondsRealtime{kResumeWaitSecs};
    ads->FinishShownAd();
}

}  // namespace

void AdManager::Awake() {
    if (!ClaimInstance(Instance, this)) return;
    if (KeyValueStore* store = Services::TryGet<KeyValueStore>()) adsCount = store->GetInt(kAdsCountKey, 1);
}

// Only the network advert is offered so far; a request it cannot serve answers false at once, so
// no requester waits for an answer that never comes.
void AdManager::OnRewardedAdBtnPressed(std::function<void(bool)> callback, AdSpace ForAdSpace) {
    if (!callback) return;
    if (!AdsInit || !RewardedAdLoaded || ShowingAd) {
        callback(false);
        return;
    }
    AdCallback = std::move(callback);
    const DeckTheme theme = HomeManager::Instance ? HomeManager::Instance->curThemeSelected : DeckTheme::None;
    if (AnalyticsManager::Instance)
        AnalyticsManager::Instance->SendCustomEvent(
            "Video_Ad_Recompensado_Mostrado", {{"Espacio_De_Ad", std::string(EnumNameOrEmpty(ForAdSpace))},
                                               {"Tema_Deck", std::string(EnumNameOrEmpty(theme))}});
    ++adsCount;
    if (KeyValueStore* store = Services::TryGet<KeyValueStore>()) store->SetInt(kAdsCountKey, adsCount);
    ShowingAd = true;
    AdFinished = false;
}

void AdManager::OnRewardedAdPaid() {
    AdFinished = true;
}

void AdManager::OnRewardedAdClosed() {
    if (AdFinished) return;
    if (AdCallback) AdCallback(false);
}

void AdManager::OnRewardedAdFailedToShow() {
    ShowingAd = false;
    if (AdCallback) AdCallback(false);
}

void AdManager::OnApplicationPause(bool paused) {
    if (Instance != this || paused || !ShowingAd) return;
    StartRoutine(FinishAfterResume(this));
}

void AdManager::FinishShownAd() {
    std::function<void(bool)> callback = std::move(AdCallback);
    AdCallback = nullptr;
    const bool grant = AdFinished;
    RewardedAdLoaded = false;
    ShowingAd = false;
    AdFinished = false;
    if (grant && callback) callback(true);
}

}  // namespace veredicto
