/*
 * Ties the component's life cycle to the push service: Start asks for the dependency check, and a
 * result of 0 sets Init, without which DebugLogAnalytics sends nothing. The service is looked up
 * at each use, and without it the calls do nothing.
 */
#include "online/FirebaseManager.h"

#include "core/AnalyticsManager.h"
#include "platform/backend/PushService.h"
#include "platform/engine/ClaimInstance.h"
#include "platform/engine/Time.h"
#include "platform/services/Services.h"

namespace veredicto {

void FirebaseManager::Awake() { ClaimInstance(Instance, this); }

void FirebaseManager::Start() {
    PushService* push = Services::TryGet<PushService>();
    if (push == nullptr) return;
    // The check ends on the main thread, where the flag and analytics are safe to touch.
    push->CheckDependenciesAsync([this, alive = std::weak_ptr<char>(life_)](int result) {
        // The answer may come after this component is gone. life_ dies with it, so the lock fails
        // before any member is touched.
        if (!alive.lock()) return;
        Init = result == 0;
    });
}

void FirebaseManager::Update() {
    if (PushService* push = Services::TryGet<PushService>()) push->Tick(time().realtimeAsDouble());
}

void FirebaseManager::OnApplicationFocus(bool focused) {
    if (PushService* push = Services::TryGet<PushService>()) push->SetFocused(focused);
}

void FirebaseManager::DebugLogAnalytics(const std::string& eventName) {
    if (Init && AnalyticsManager::Instance) AnalyticsManager::Instance->SendCustomEvent(eventName);
}

}  // namespace veredicto
