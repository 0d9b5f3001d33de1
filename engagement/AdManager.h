#pragma once
// The one entry for every button that offers a reward for a rewarded video. A request goes, by
// the campaign calendar, to the deck's sponsor survey, a sponsor video or the network advert;
// whatever happens, the requester hears once through its callback: true grants the reward.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "core/AdSpace.h"
#include "platform/engine/Component.h"

namespace veredicto {

class RewardedAd;

class AdManager : public Component {
  public:
    static inline AdManager* Instance = nullptr;
    static constexpr const char* kAdsCountKey = "adsCount";

    bool AdsInit = false;                  // the advert service has finished starting
    bool RewardedAdLoaded = false;         // a network advert is loaded
    bool InterstitialAdLoaded = false;     // never true: no interstitial is ever requested
    bool ShowingAd = false;                // a network advert is being shown
    bool AdFinished = false;               // the shown advert reported a paid impression
    int32_t adsCount = 1;                  // rewarded videos started, stored under "adsCount"
    std::function<void(bool)> AdCallback;  // the requester of the advert being shown

    std::shared_ptr<RewardedAd> rewardedAdObj;
    std::shared_ptr<RewardedAd> interstitialAdObj;  // never created

    // Unit ids are settings (ads_rewarded_android and so on); the Android rewarded unit is the
    // one in use.
    std::string RewardedAndroidUnitId;
    std::string RewardedIOSUnitId;
    std::string TestRewardedUnitId;
    std::string TestInterstitialUnitId;
    std::string curRewardedUnitId;
    std::string curInterstitialUnitId;

    bool firstCall = true;  // inside an editor the first pause event after start is not a resume

    void Awake() override;
    void OnApplicationPause(bool paused) override;

    void OnRewardedAdBtnPressed(std::function<void(bool)> callback, AdSpace ForAdSpace);
    bool RewardedAdIsLoaded(AdSpace ForAdSpace) const;
    bool InterstitialAdIsLoaded() const { return InterstitialAdLoaded; }
    void TryShowInterstitialAd();
    void DebugCallInterstitial() { TryShowInterstitialAd(); }

    // The advert service's events, on the main thread.
    void OnRewardedAdPaid();
    void OnRewardedAdClosed();
    void OnRewardedAdFailedToShow();

    // The resume step: the shown advert's answer, once its last events are in.
    void FinishShownAd();

  private:
    void StartAdService();
    void LoadRewardedAd();
    void LoadInterstitialAd();
    void ShowNetworkAd(std::function<void(bool)> callback, AdSpace space);
    // The service's handlers do their work at the next frame, as its main-thread executor would.
    void NextFrame(void (AdManager::*step)());

    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace veredicto
