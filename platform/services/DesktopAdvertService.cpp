/*
 * Answers through the queue rather than from inside the call, so callers see the same asynchronous
 * order as with a real network.
 */
#include "platform/services/DesktopAdvertService.h"

#include "platform/services/Log.h"

namespace veredicto {

void DesktopAdvertService::Initialize(std::function<void()> onInitialized) {
    if (onInitialized) queue_.Post(std::move(onInitialized));
}

void DesktopAdvertService::LoadRewardedAd(const std::string& unitId, LoadCallback onLoaded) {
    // Logs the first refusal only, naming that unit; later loads fail quietly.
    if (!loggedNoNetwork_) {
        loggedNoNetwork_ = true;
        Log::Info("adverts: no advert network on this platform; rewarded unit " + unitId + " not loaded");
    }
    if (!onLoaded) return;
    queue_.Post([onLoaded = std::move(onLoaded)] { onLoaded(nullptr, "no advert network"); });
}

}  // namespace veredicto
