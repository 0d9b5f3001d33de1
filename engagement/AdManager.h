#pragma once

#include <cstdint>
#include <functional>

#include "core/AdSpace.h"
#include "platform/engine/Component.h"

namespace veredicto {

// The one entry for every button that offers a reward for a rewarded video. Whatever happens,
// the requester hears once through its callback: true grants the reward.
class AdManager : public Component {
  public:
    static inline AdManager* Instance = nullptr;
    static constexpr const char* kAdsCountKey = "adsCount";

    bool AdsInit = false;                  // the advert service has finished starting
    bool RewardedAdLoaded = false;         // a network advert is loaded
    bool ShowingAd = false;                // a network advert is being shown
    bool AdFinished = false;               // the shown advert reported a paid impression
    int32_t adsCount = 1;                  // rewarded videos started, stored under "adsCount"
    std::function<void(bool)> AdCallback;  // the requester of the advert being shown

    void Awake() override;
    void OnApplicationPause(bool paused) override;

    void OnRewardedAdBtnPressed(std::function<void(bool)> callback, AdSpace ForAdSpace);

    // The advert service's events, on the main thread.
    void OnRewardedAdPaid();
    void OnRewardedAdClosed();
    void OnRewardedAdFailedToShow();

    // The resume step: the shown advert's answer, once its last events are in.
    void FinishShownAd();
};

}  // namespace veredicto
