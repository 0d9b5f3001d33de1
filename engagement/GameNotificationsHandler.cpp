#include "engagement/GameNotificationsHandler.h"

#include "core/TimeStepManager.h"
#include "platform/engine/ClaimInstance.h"
#include "platform/engine/RoutineWaits.h"
#include "platform/services/KeyValueStore.h"
#include "platform/services/Services.h"

namespace veredicto {

namespace {

// The notification service answers its initialisation on a later frame, never within the start
// step, so requests of the other start steps find notifications still off.
Routine WaitForNotificationService(GameNotificationsHandler* handler) {
    co_await WaitForNextFrame{};
    handler->OnNotificationServiceReady();
}

}  // namespace

void GameNotificationsHandler::Start() {
    if (!ClaimInstance(Instance, this)) return;
    StartRoutine(WaitForNotificationService(this));
}

void GameNotificationsHandler::OnNotificationServiceReady() {
    KeyValueStore* store = Services::TryGet<KeyValueStore>();
    NotificationsEnabled = store == nullptr || store->GetInt(kDailySettingKey, 1) == 1;
}

bool GameNotificationsHandler::CheckIfNotifIsActive(int32_t id) const {
    return NotificationsEnabled && pending_.count(id) != 0;
}

void GameNotificationsHandler::ScheduleEnergyCompleteNotification(int64_t secs) {
    if (!NotificationsEnabled || CheckIfNotifIsActive(EnergyFullNotifId)) return;
    pending_[EnergyFullNotifId] = TimeStepManager::CurTimestampInSecs() + secs;
}

int32_t GameNotificationsHandler::RetaNotifIdFor(int64_t id) {
    // Folded into the positive int range, away from the fixed ids below 10000.
    return 10000 + static_cast<int32_t>(static_cast<uint64_t>(id) % 2000000000ull);
}

void GameNotificationsHandler::ScheduleRetaResultsNotification(int64_t id, int64_t secs) {
    const int32_t notif = RetaNotifIdFor(id);
    if (!NotificationsEnabled || CheckIfNotifIsActive(notif)) return;
    pending_[notif] = TimeStepManager::CurTimestampInSecs() + secs;
}

void GameNotificationsHandler::CancelEnergyCompleteNotif() {
    pending_.erase(EnergyFullNotifId);
}

}  // namespace veredicto
