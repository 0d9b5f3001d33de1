#pragma once
// The desktop build has no advert network: the service starts and answers every load with a
// failure (logged once), so outside sponsor campaigns the video buttons stay grey and requests
// are answered false. A house advert posing as a network one would have to fake the app's pause
// and resume, and a resume ends a tournament or guardian game.

#include "platform/engine/MainThreadQueue.h"
#include "platform/services/AdvertService.h"

namespace veredicto {

class DesktopAdvertService final : public AdvertService {
  public:
    explicit DesktopAdvertService(MainThreadQueue& queue = MainThreadQueue::Main()) : queue_(queue) {}

    void SetiOSAppPauseOnBackground(bool) override {}
    void SetRaiseAdEventsOnMainThread(bool) override {}
    void SetRequestConfiguration(int32_t) override {}
    void Initialize(std::function<void()> onInitialized) override;
    void LoadRewardedAd(const std::string& unitId, LoadCallback onLoaded) override;

  private:
    MainThreadQueue& queue_;
    bool loggedNoNetwork_ = false;
};

}  // namespace veredicto
