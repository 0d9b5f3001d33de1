#pragma once
// The game's local notifications: fifteen evening reminders (20:00, today and the next fourteen
// days), one weekly reminder on Sundays at 14:00, an energy-full notice and one notice per friend
// challenge played. Texts come in the device's language, not the game's. Reminders are rebuilt
// each time the app goes to the background, since their wording follows the player's state then.
// All obey the settings page's daily-notification switch ("DailySetting").
//
// It registers its Instance at the beginning of its start step, not at creation, and acts on
// requests only once its start routine has set the service up and switched notifications on: a
// request made before then is dropped, not queued.

#include <cstdint>
#include <map>
#include <string>

#include "core/Language.h"
#include "platform/engine/Component.h"
#include "platform/engine/Event.h"

namespace veredicto {

class HomeMenuHandler;
class NotificationService;
struct LocalNotice;

enum class RecurringNotifType : int32_t {
    None = 0,
    Generic = 1,
    DailyDeck = 2,
    DeckOnLvlNine = 3,
    Weekend2pm = 4,
    GuardianModeRecord = 5,
    NewsDeck = 6,
};

class GameNotificationsHandler : public Component {
  public:
    static inline GameNotificationsHandler* Instance = nullptr;

    static constexpr int32_t RecurringNotifId08Pm01 = 921;  // to 935, day offsets 0 to 14
    static constexpr int32_t RecurringNotifCount = 15;
    static constexpr int32_t RecurringNotifIdSaturday2pm = 100;  // delivered on Sundays at 14:00
    static constexpr int32_t EnergyFullNotifId = 9992;
    static constexpr int32_t kPlayReminderHour = 20;
    static constexpr int32_t kWeeklyHour = 14;
    static constexpr const char* kDailySettingKey = "DailySetting";
    static constexpr const char* kCheckedFirstRunKey = "checkedNotifsFirstRun";
    static constexpr const char* kLastGuardianKey = "LastGuardianPlayed";
    static constexpr const char* kChannelId = "DefaultChannel";
    static constexpr const char* kTitleKey = "Local_Notification_Title";

    bool NotificationsEnabled = false;  // a copy of the daily-notification switch
    Language DeviceLang = Language::ES;
    // The last guardian game, as local wall-clock seconds (days since 1970 x 86400 + time of day).
    int64_t LastGuardianPlayed = 0;
    bool PausedOnAppStart = false;

    void Start() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;

    // --- Called by other parts ---
    // One energy-full notice `secs` seconds from now, unless notifications are off or one is
    // already pending.
    void ScheduleEnergyCompleteNotification(int64_t secs);
    void CancelEnergyCompleteNotif();
    // The notice that a challenge's playing period has closed, `secs` from now, under the id of
    // the challenge's creation time; nothing when notifications are off or it is pending.
    void ScheduleRetaResultsNotification(int64_t id, int64_t secs);
    // Below 2^31 the id itself; from 2038 on the digits after the first.
    static int32_t RetaNotifIdFor(int64_t id);
    void SaveLastGuardianPlayDate();
    void RescheduleNotifsAfterDailyDeckPlayed();
    void OnNotificationSettingChanged(bool notif);

    // False while notifications are off; otherwise whether a notice with this id is pending.
    bool CheckIfNotifIsActive(int32_t id) const;
    // The pending notices: id to delivery time in Unix seconds.
    const std::map<int32_t, int64_t>& PendingNotifs() const;
    // The whole pending notice of an id (title, body), for tests and the log.
    bool FindPending(int32_t id, LocalNotice& out) const;

    // --- Inner operations ---
    void ScheduleRecurringNotif();
    void SelectTypeAndCreateRecurringNotif(int64_t date, int32_t playReminderHour, int32_t daysInFutureID);
    std::string GetNotifTxtForNotifType(RecurringNotifType type) const;
    void CreateNewNotification(int32_t ID, int64_t date, const std::string& title, const std::string& body);
    void CancelAllNotifications(bool includingEnergyRefill);
    int64_t GetLastGuardianPlayDate() const;
    static int32_t GetRecurringNotifIdForDaysInFuture(int32_t days);
    static std::string GetRandomRecurringBodyNotif();
    // The type the evening reminder at `date` (Unix seconds) gets, None when it is skipped.
    RecurringNotifType TypeForEveningReminder(int64_t date) const;

    // The start routine's last step, once the notification service is ready.
    void OnNotificationServiceReady();

  private:
    NotificationService* Service() const;
    std::string Txt(const std::string& key) const;
    int64_t Now() const;

    bool ready_ = false;
    HomeMenuHandler* menu_ = nullptr;  // the settings page whose switch event is subscribed
    Event<bool>::Handle settingSub_ = -1;
    Event<>::Handle guardianSub_ = -1, dailySub_ = -1;
    // Without an installed service (a bare test scene) the pending notices are kept here.
    std::map<int32_t, int64_t> memoryPending_;
    std::map<int32_t, std::pair<std::string, std::string>> memoryTexts_;
    mutable std::map<int32_t, int64_t> pendingView_;
};

}  // namespace veredicto
