#pragma once
// Rewarded video adverts of an advert network, in the shape such services offer: initialise with
// a completion, a request configuration, load an advert by unit id, then show it. A loaded advert
// raises its full-screen events (opened, failed to show, closed) and the paid event of an
// impression. Every callback runs on the main thread. The desktop has no advert network
// (DesktopAdvertService); tests drive FakeAdvertService.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace veredicto {

class RewardedAd {
  public:
    virtual ~RewardedAd() = default;

    std::function<void()> OnAdFullScreenContentOpened;
    std::function<void()> OnAdFullScreenContentFailed;
    std::function<void()> OnAdFullScreenContentClosed;
    std::function<void()> OnAdPaid;

    virtual bool CanShowAd() const = 0;
    // Full screen: the app is paused while it shows and resumed when it closes.
    virtual void Show(std::function<void()> onUserEarnedReward) = 0;
    virtual void Destroy() = 0;
};

class AdvertService {
  public:
    // The under-age-of-consent tag of the request configuration.
    static constexpr int32_t kTagUnspecified = -1;

    using LoadCallback = std::function<void(std::shared_ptr<RewardedAd> ad, const std::string& error)>;

    virtual ~AdvertService() = default;

    virtual void SetiOSAppPauseOnBackground(bool pause) = 0;
    virtual void SetRaiseAdEventsOnMainThread(bool raise) = 0;
    virtual void SetRequestConfiguration(int32_t tagForUnderAgeOfConsent) = 0;
    virtual void Initialize(std::function<void()> onInitialized) = 0;
    // Exactly one answer: an advert, or null with the reason.
    virtual void LoadRewardedAd(const std::string& unitId, LoadCallback onLoaded) = 0;
};

}  // namespace veredicto
