/*
 * Decides what answers a request for a rewarded advert: a survey, a sponsor's own advert or a
 * network advert, tried in that order, and tells the requester through a callback whether it
 * earned the reward. Network adverts need the service initialised and one advert loaded ahead.
 * While one is on screen, its requester waits in AdCallback and AdFinished records payment; the
 * app's resume then leads to FinishShownAd, which answers and loads the next advert. Service
 * events reach the manager through the main thread queue, guarded by a lifetime token.
 */
#include "engagement/AdManager.h"

#include <string>

#include "core/AnalyticsManager.h"
#include "core/DeckTheme.h"
#include "core/EnumNames.h"
#include "core/HomeManager.h"
#include "core/TimeStepManager.h"
#include "engagement/CustomAdHandler.h"
#include "engagement/CustomSurveyHandler.h"
#include "platform/engine/ClaimInstance.h"
#include "platform/engine/MainThreadQueue.h"
#include "platform/engine/RoutineWaits.h"
#include "platform/services/AdvertService.h"
#include "platform/services/KeyValueStore.h"
#include "platform/services/Log.h"
#include "platform/services/Services.h"
#include "platform/services/Settings.h"

namespace veredicto {

namespace {

// Closing a full-screen advert resumes the app before its last events arrive.
constexpr float kResumeWaitSecs = 0.4f;

Routine FinishAfterResume(AdManager* ads) {
    co_await WaitForSecondsRealtime{kResumeWaitSecs};
    ads->FinishShownAd();
}

DeckTheme CurTheme() {
    return HomeManager::Instance ? HomeManager::Instance->curThemeSelected : DeckTheme::None;
}

// Surveys and deck sponsors stay out of the energy store.
bool SponsorSpace(AdSpace space) {
    return space == AdSpace::InGame || space == AdSpace::GameOver || space == AdSpace::NoLivesMainMenu;
}

}  // namespace

// A manager that fails to claim Instance stops here, so it neither reads the counter nor starts
// the service. The unit ids must be read before StartAdService, which copies one of them for
// loading.
void AdManager::Awake() {
    if (!ClaimInstance(Instance, this)) return;
    if (KeyValueStore* store = Services::TryGet<KeyValueStore>()) adsCount = store->GetInt(kAdsCountKey, 1);
    const Settings& settings = Settings::Main();
    RewardedAndroidUnitId = settings.Get("ads_rewarded_android", "veredicto-rewarded-android");
    RewardedIOSUnitId = settings.Get("ads_rewarded_ios", "veredicto-rewarded-ios");
    TestRewardedUnitId = settings.Get("ads_test_rewarded", "test-rewarded");
    TestInterstitialUnitId = settings.Get("ads_test_interstitial", "test-interstitial");
    StartAdService();
}

void AdManager::StartAdService() {
    curRewardedUnitId = RewardedAndroidUnitId;
    AdvertService* service = Services::TryGet<AdvertService>();
    if (service == nullptr) return;  // no advert service installed: network adverts stay off
    service->SetiOSAppPauseOnBackground(true);
    service->SetRaiseAdEventsOnMainThread(true);
    service->SetRequestConfiguration(AdvertService::kTagUnspecified);
    std::weak_ptr<bool> alive = alive_;
    // Initialisation may finish after the manager is gone, so the weak token is tested before any
    // member is touched. Until AdsInit is set, ShowNetworkAd refuses every request.
    service->Initialize([this, alive] {
        if (alive.expired()) return;
        AdsInit = true;
        LoadRewardedAd();
    });
}

void AdManager::LoadRewardedAd() {
    // The previous advert is destroyed and its pointer cleared first, so ShowNetworkAd refuses
    // while the new load is pending.
    if (rewardedAdObj) {
        rewardedAdObj->Destroy();
        rewardedAdObj = nullptr;
    }
    AdvertService* service = Services::TryGet<AdvertService>();
    if (service == nullptr) return;
    std::weak_ptr<bool> alive = alive_;
    service->LoadRewardedAd(curRewardedUnitId, [this, alive](std::shared_ptr<RewardedAd> ad, const std::string& error) {
        if (alive.expired()) return;
        if (!ad) {
            // Not retried: the next load comes after a shown advert, so adverts stay off.
            Log::Info("Rewarded ad failed to load: " + error);
            RewardedAdLoaded = false;
            return;
        }
        rewardedAdObj = std::move(ad);
        RewardedAdLoaded = true;
        rewardedAdObj->OnAdFullScreenContentOpened = [] {};
        rewardedAdObj->OnAdFullScreenContentFailed = [this, alive] {
            if (!alive.expired()) NextFrame(&AdManager::OnRewardedAdFailedToShow);
        };
        rewardedAdObj->OnAdFullScreenContentClosed = [this, alive] {
            if (!alive.expired()) NextFrame(&AdManager::OnRewardedAdClosed);
        };
        rewardedAdObj->OnAdPaid = [this, alive] {
            if (!alive.expired()) NextFrame(&AdManager::OnRewardedAdPaid);
        };
    });
}

// The token is tested again inside the queued step: the manager can be destroyed between the
// advert's event and the moment the queue runs it.
void AdManager::NextFrame(void (AdManager::*step)()) {
    std::weak_ptr<bool> alive = alive_;
    MainThreadQueue::Main().Post([this, alive, step] {
        if (!alive.expired()) (this->*step)();
    });
}

void AdManager::LoadInterstitialAd() {
    if (interstitialAdObj) {
        interstitialAdObj->Destroy();
        interstitialAdObj = nullptr;
    }
}

// Tells whether a request has something to show. Sponsor adverts need no network load, so an
// active campaign answers true even when RewardedAdLoaded is false. The baseline theme counts in
// any space, while the deck campaign counts only in sponsor spaces.
bool AdManager::RewardedAdIsLoaded(AdSpace ForAdSpace) const {
    if (TimeStepManager::IsInternalAdCampaignActiveForTheme(CurTheme()) && SponsorSpace(ForAdSpace)) return true;
    if (TimeStepManager::CheckBaselineInternalAdThemeActive() != DeckTheme::None) return true;
    return RewardedAdLoaded;
}

void AdManager::OnRewardedAdBtnPressed(std::function<void(bool)> callback, AdSpace ForAdSpace) {
    if (!callback) return;

    // A survey already completed does not end the request; it falls through to the adverts below.
    const SurveyCampaign survey = TimeStepManager::GetCurActiveSurveyForCurTheme();
    if (survey != SurveyCampaign::None && SponsorSpace(ForAdSpace) && CustomSurveyHandler::Instance &&
        !CustomSurveyHandler::Instance->SurveyHasBeenCompleted(survey)) {
        CustomSurveyHandler::Instance->ShowSurvey(std::move(callback));
        return;
    }

    CustomAdHandler* sponsor = CustomAdHandler::Instance;
    // Every fourth turn goes to the sponsor during this campaign, whatever the space. From a
    // stored count of 1, three network adverts raise it to 4; 4 % 4 is 0, so the next request
    // comes here and leaves 5, which frees the turn again.
    if (TimeStepManager::AppIsOnOmbriCampaign() && adsCount % 4 == 0) {
        // A refused request does not count, so the player still gets the mascot's turn.
        if (sponsor == nullptr || sponsor->IsShowing()) {
            callback(false);
            return;
        }
        ++adsCount;
        if (KeyValueStore* store = Services::TryGet<KeyValueStore>()) store->SetInt(kAdsCountKey, adsCount);
        sponsor->TryShowCustomAd(std::move(callback));
        return;
    }

    // Sponsor adverts shown from this branch leave adsCount alone, so they do not bring the fourth
    // turn closer.
    if ((TimeStepManager::IsInternalAdCampaignActiveForTheme(CurTheme()) && SponsorSpace(ForAdSpace)) ||
        TimeStepManager::CheckBaselineInternalAdThemeActive() != DeckTheme::None) {
        if (sponsor == nullptr) {
            callback(false);
            return;
        }
        sponsor->TryShowCustomAd(std::move(callback));
        return;
    }

    ShowNetworkAd(std::move(callback), ForAdSpace);
}

void AdManager::ShowNetworkAd(std::function<void(bool)> callback, AdSpace space) {
    // Every refusal answers at once, so no requester waits for an answer that never comes; an
    // advert in progress keeps its own requester.
    if (!AdsInit || !rewardedAdObj || !rewardedAdObj->CanShowAd() || ShowingAd) {
        callback(false);
        return;
    }
    AdCallback = std::move(callback);
    if (AnalyticsManager::Instance)
        AnalyticsManager::Instance->SendCustomEvent(
            "Video_Ad_Recompensado_Mostrado", {{"Espacio_De_Ad", std::string(EnumNameOrEmpty(space))},
                                               {"Tema_Deck", std::string(EnumNameOrEmpty(CurTheme()))}});
    ++adsCount;
    if (KeyValueStore* store = Services::TryGet<KeyValueStore>()) store->SetInt(kAdsCountKey, adsCount);
    ShowingAd = true;
    // Cleared before each show, so a payment from an earlier advert cannot grant this one.
    AdFinished = false;
    // The paid impression grants the reward, not the reward handler.
    rewardedAdObj->Show([] {});
}

// Only records the payment; FinishShownAd reads the flag and passes it to the requester.
void AdManager::OnRewardedAdPaid() {
    AdFinished = true;
}

// The answer waits for the resume step: a paid event may still come after the close, and a
// requester must hear once.
void AdManager::OnRewardedAdClosed() {}

void AdManager::OnRewardedAdFailedToShow() {
    ShowingAd = false;
    // The callback is taken out and the state reset before the call, so a requester that asks
    // again from inside it is not refused as already showing, and its new callback is not
    // overwritten.
    std::function<void(bool)> callback = std::move(AdCallback);
    AdCallback = nullptr;
    if (callback) callback(false);
}

void AdManager::OnApplicationPause(bool paused) {
    if (Instance != this) return;
#ifdef VEREDICTO_EDITOR
    if (firstCall) {
        firstCall = false;
        return;
    }
#endif
    // Only a resume with a network advert in progress starts the closing step; going to the
    // background, or resuming for another reason, does nothing.
    if (paused || !ShowingAd) return;
    StartRoutine(FinishAfterResume(this));
}

void AdManager::FinishShownAd() {
    std::function<void(bool)> callback = std::move(AdCallback);
    AdCallback = nullptr;
    // Copied before the flag is reset below. If no paid event has arrived by the end of the wait,
    // the requester hears false.
    const bool grant = AdFinished;
    RewardedAdLoaded = false;
    ShowingAd = false;
    AdFinished = false;
    if (callback) callback(grant);
    LoadRewardedAd();
}

void AdManager::TryShowInterstitialAd() {
    if (!InterstitialAdLoaded || !interstitialAdObj) return;
    interstitialAdObj->Show([] {});
}

}  // namespace veredicto
