#pragma once

#include <cstdint>
#include <map>

#include "platform/engine/Component.h"

namespace veredicto {

// The game's local notifications. It registers its Instance at the beginning of its start step,
// not at creation, and acts on requests only once its start routine has switched notifications
// on: a request made before then is dropped, not queued.
class GameNotificationsHandler : public Component {
  public:
    static inline GameNotificationsHandler* Instance = nullptr;

    static constexpr int32_t EnergyFullNotifId = 9992;
    static constexpr const char* kDailySettingKey = "DailySetting";

    bool NotificationsEnabled = false;  // a copy of the daily-notification switch

    void Start() override;

    // One energy-full notice `secs` seconds from now, unless notifications are off or one is
    // already pending.
    void ScheduleEnergyCompleteNotification(int64_t secs);
    void CancelEnergyCompleteNotif();
    // The notice that a challenge's playing period has closed, `secs` from now, under an id
    // derived from the challenge's start; nothing when notifications are off or it is pending.
    void ScheduleRetaResultsNotification(int64_t id, int64_t secs);
    static int32_t RetaNotifIdFor(int64_t id);

    // False while notifications are off; otherwise whether a notice with this id is pending.
    bool CheckIfNotifIsActive(int32_t id) const;
    // The pending notices: id to delivery time in Unix seconds.
    const std::map<int32_t, int64_t>& PendingNotifs() const { return pending_; }

    // The start routine's last step, once the notification service is ready.
    void OnNotificationServiceReady();

  private:
    std::map<int32_t, int64_t> pending_;
};

}  // namespace veredicto
