/*
 * Plans the game's local notifications. Start launches a routine that sets up the service, asks
 * for permission on the first run and then calls OnNotificationServiceReady, which reads the
 * setting, subscribes to the game's events and sets ready_; until then pauses and scheduling
 * requests are ignored. The recurring reminders are not adjusted one by one but cancelled and
 * planned afresh at start, on pausing and after a daily deck, so their texts follow the player's
 * latest state. Energy and reta notices are single requests that leave an already pending one
 * alone. Without a notification service, the plans are kept in memory maps instead.
 */
#include "engagement/GameNotificationsHandler.h"

#include <cstdio>
#include <string_view>

#include "core/HomeManager.h"
#include "core/KnowledgeTier.h"
#include "core/LangDataManager.h"
#include "core/UserData.h"
#include "home/HomeMenuHandler.h"
#include "platform/engine/ClaimInstance.h"
#include "platform/engine/Random.h"
#include "platform/engine/RoutineWaits.h"
#include "platform/services/Clock.h"
#include "platform/services/Device.h"
#include "platform/services/KeyValueStore.h"
#include "platform/services/Log.h"
#include "platform/services/NotificationService.h"
#include "platform/services/Services.h"
#include "platform/services/SystemClock.h"

namespace veredicto {

namespace {

constexpr int64_t kDay = 86400;
// The first value that no longer fits a notification id, which is an int32_t.
constexpr int64_t k2Pow31 = 2147483648LL;

// A registered clock takes precedence; otherwise one SystemClock is created at first use and
// shared from then on.
Clock& DeviceClock() {
    if (Clock* clock = Services::TryGet<Clock>()) return *clock;
    static SystemClock system;
    return system;
}

// Local wall-clock seconds: days since 1970 of the local date, plus the time of day. Day counts
// on this scale are whole across daylight-saving changes.
int64_t WallSeconds(const LocalDateTime& t) {
    // For example, 2 January 1970 at 01:00 gives 86400 + 3600 = 90000. This is local time, not
    // Unix time, so compare it only with other values from this function or with whole local
    // dates.
    return Clock::DaysFromCivil(t.year, t.month, t.day) * kDay + t.hour * 3600 + t.minute * 60 + t.second;
}

// Rounds down where the built-in division rounds towards zero: -1 over 86400 gives -1, not 0.
int64_t FloorDiv(int64_t a, int64_t b) {
    return a / b - ((a % b != 0) && ((a < 0) != (b < 0)) ? 1 : 0);
}

bool SameDate(const LocalDateTime& a, const LocalDateTime& b) {
    return a.year == b.year && a.month == b.month && a.day == b.day;
}

// "M/d/yyyy", nothing else.
bool ParseMonthDayYear(std::string_view s, int32_t& month, int32_t& day, int32_t& year) {
    int32_t parts[3] = {0, 0, 0};
    size_t digits[3] = {0, 0, 0};
    int part = 0;
    for (char c : s) {
        if (c == '/') {
            if (++part > 2) return false;
            continue;
        }
        if (c < '0' || c > '9') return false;
        parts[part] = parts[part] * 10 + (c - '0');
        // At most four digits per part keeps the sums far from overflow, however long the stored
        // text is.
        if (++digits[part] > 4) return false;
    }
    // Demands exactly two slashes and a four-digit year: "3/7/2025" passes, "3/7/25" and "3//2025"
    // do not.
    if (part != 2 || digits[0] < 1 || digits[0] > 2 || digits[1] < 1 || digits[1] > 2 || digits[2] != 4) return false;
    // Written before the range checks, so the outputs mean something only when the result is true.
    month = parts[0];
    day = parts[1];
    year = parts[2];
    if (month < 1 || month > 12 || day < 1) return false;
    static constexpr int32_t kDays[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    // The table allows February 29 days and this test takes the last one back outside leap years:
    // 2/29/2024 is accepted, 2/29/2023 is not.
    return day <= kDays[month - 1] && !(month == 2 && day == 29 && !leap);
}

// The routine waits for the service to answer its set-up on a later frame (never within the start
// step), and for the permission request while it is pending.
Routine StartNotifications(GameNotificationsHandler* handler) {
    NotificationService* service = Services::TryGet<NotificationService>();
    // Having no service counts as initialised, so the handler still becomes ready and plans in
    // memory.
    bool initialised = true;
    if (service != nullptr)
        initialised = service->initialized() ||
                      service->Initialize(GameNotificationsHandler::kChannelId, "Default Game Channel",
                                          "Generic notifications");
    co_await WaitForNextFrame{};
    // Ending here leaves ready_ unset and the game events unsubscribed, so no reminder is planned
    // in this session.
    if (!initialised) {
        Log::Warning("Notificaciones: el servicio no arrancó; sin recordatorios");
        co_return;
    }
    KeyValueStore* store = Services::TryGet<KeyValueStore>();
    // Runs once per installation's stored data. Without a store there is nowhere to note that the
    // question was asked, so it is skipped.
    if (store != nullptr && store->GetInt(GameNotificationsHandler::kCheckedFirstRunKey, 0) == 0) {
        bool granted = true;
        if (service != nullptr) {
            service->RequestPermission();
            while (service->permission() == NotificationService::Permission::Pending) co_await WaitForNextFrame{};
            granted = service->permission() == NotificationService::Permission::Granted;
        }
        // The settings page's switch (the page stores it and repaints its toggles).
        HomeManager* hub = HomeManager::Instance;
        if (hub != nullptr && hub->homeMenuHandlerRef != nullptr)
            hub->homeMenuHandlerRef->SetDailyNotif(granted);
        else
            store->SetInt(GameNotificationsHandler::kDailySettingKey, granted ? 1 : 0);
        // Noted only after the answer has arrived: if the game is closed while the request is
        // pending, the next start asks again.
        store->SetInt(GameNotificationsHandler::kCheckedFirstRunKey, 1);
    }
    // Must come after the block above, because it reads the setting that the first run has just
    // written.
    handler->OnNotificationServiceReady();
}

}  // namespace

// ---------------------------------------------------------------- start and lifecycle

void GameNotificationsHandler::Start() {
    if (!ClaimInstance(Instance, this)) return;
    // Only "en" selects English; every other system language gets Spanish. Without a Device
    // service the field keeps its initial value.
    if (Device* device = Services::TryGet<Device>()) DeviceLang = device->SystemLanguage() == "en" ? Language::EN : Language::ES;
    StartRoutine(StartNotifications(this));
}

void GameNotificationsHandler::OnNotificationServiceReady() {
    KeyValueStore* store = Services::TryGet<KeyValueStore>();
    // A setting that was never stored counts as on, as does a missing store.
    NotificationsEnabled = store == nullptr || store->GetInt(kDailySettingKey, 1) == 1;
    if (HomeManager* hub = HomeManager::Instance; hub != nullptr && hub->homeMenuHandlerRef != nullptr) {
        menu_ = hub->homeMenuHandlerRef;
        settingSub_ = menu_->OnNotificationChanged.Subscribe([this](bool on) { OnNotificationSettingChanged(on); });
    }
    guardianSub_ = UserData::OnGuardianGameNoted.Subscribe([this] { SaveLastGuardianPlayDate(); });
    dailySub_ = UserData::OnDailyDeckRecorded.Subscribe([this] { RescheduleNotifsAfterDailyDeckPlayed(); });
    LastGuardianPlayed = GetLastGuardianPlayDate();
    if (NotificationService* service = Service()) service->DismissShown();
    ready_ = true;
    // Passing false spares energy and reta notices left from an earlier session. Only the
    // recurring ids are removed and then planned again from today's date.
    CancelAllNotifications(false);
    if (NotificationsEnabled) ScheduleRecurringNotif();
}

void GameNotificationsHandler::OnDestroy() {
    // A negative id means there is no subscription, which is the case when the routine never got
    // as far as subscribing.
    if (settingSub_ >= 0 && menu_ != nullptr) menu_->OnNotificationChanged.Unsubscribe(settingSub_);
    menu_ = nullptr;
    if (guardianSub_ >= 0) UserData::OnGuardianGameNoted.Unsubscribe(guardianSub_);
    if (dailySub_ >= 0) UserData::OnDailyDeckRecorded.Unsubscribe(dailySub_);
    settingSub_ = guardianSub_ = dailySub_ = -1;
    // A handler that lost the claim in Start also passes through here and must not clear the
    // instance that won.
    if (Instance == this) Instance = nullptr;
}

void GameNotificationsHandler::OnApplicationPause(bool paused) {
    if (Instance != this || !ready_) return;
    // The first call after becoming ready is swallowed, whether it reports a pause or a resume; it
    // only sets the flag.
    if (!PausedOnAppStart) {
        PausedOnAppStart = true;
        return;
    }
    if (!paused) {
        if (NotificationService* service = Service()) service->DismissShown();
        return;
    }
    // Planning again on the way out makes the reminders count from the day the player last left
    // the game, with texts chosen from the state at that moment.
    CancelAllNotifications(false);
    if (NotificationsEnabled) ScheduleRecurringNotif();
}

// ---------------------------------------------------------------- requests of other parts

void GameNotificationsHandler::ScheduleEnergyCompleteNotification(int64_t secs) {
    // An energy notice already pending keeps its time. To move it, call CancelEnergyCompleteNotif
    // first.
    if (!ready_ || !NotificationsEnabled || CheckIfNotifIsActive(EnergyFullNotifId)) return;
    CreateNewNotification(EnergyFullNotifId, Now() + secs, Txt(kTitleKey), Txt("Local_Notification_EnergiaCompleta"));
}

void GameNotificationsHandler::CancelEnergyCompleteNotif() {
    if (NotificationService* service = Service())
        service->Cancel(EnergyFullNotifId);
    else
        memoryPending_.erase(EnergyFullNotifId);
}

int32_t GameNotificationsHandler::RetaNotifIdFor(int64_t id) {
    if (id < k2Pow31) return static_cast<int32_t>(id);
    // From January 2038 the creation time no longer fits: its digits after the first do.
    const std::string digits = std::to_string(id).substr(1);
    // 2500000000 becomes "500000000" and so 500000000. Ten-digit ids leave at most nine digits,
    // which always fit; the remainder below matters only for longer ones. The same id always folds
    // to the same number, which the pending check in ScheduleRetaResultsNotification relies on.
    const int64_t folded = std::stoll(digits);
    return static_cast<int32_t>(folded % k2Pow31);
}

void GameNotificationsHandler::ScheduleRetaResultsNotification(int64_t id, int64_t secs) {
    const int32_t notif = RetaNotifIdFor(id);
    if (!ready_ || !NotificationsEnabled || CheckIfNotifIsActive(notif)) return;
    CreateNewNotification(notif, Now() + secs, Txt(kTitleKey), Txt("Local_Notification_RetaConcluida"));
}

// Memory keeps the time of day but the store keeps only the date, so after a restart the last game
// counts as played at midnight of that day.
void GameNotificationsHandler::SaveLastGuardianPlayDate() {
    const LocalDateTime now = DeviceClock().LocalNow();
    LastGuardianPlayed = WallSeconds(now);
    if (KeyValueStore* store = Services::TryGet<KeyValueStore>())
        store->SetString(kLastGuardianKey,
                         std::to_string(now.month) + "/" + std::to_string(now.day) + "/" + std::to_string(now.year));
}

// Today's reminder depends on whether the daily deck was played, so the plan made earlier is out
// of date once a deck is recorded.
void GameNotificationsHandler::RescheduleNotifsAfterDailyDeckPlayed() {
    if (!ready_) return;
    CancelAllNotifications(false);
    if (NotificationsEnabled) ScheduleRecurringNotif();
}

// Switching off removes everything, energy and reta notices included. Switching on brings back
// only the recurring reminders; the others return when their owners next ask for them.
void GameNotificationsHandler::OnNotificationSettingChanged(bool notif) {
    NotificationsEnabled = notif;
    if (notif)
        ScheduleRecurringNotif();
    else
        CancelAllNotifications(true);
}

// ---------------------------------------------------------------- reminders

int64_t GameNotificationsHandler::GetLastGuardianPlayDate() const {
    KeyValueStore* store = Services::TryGet<KeyValueStore>();
    const std::string stored = store != nullptr ? store->GetString(kLastGuardianKey, "") : "";
    int32_t month = 0, day = 0, year = 0;
    if (ParseMonthDayYear(stored, month, day, year)) return Clock::DaysFromCivil(year, month, day) * kDay;
    // With no readable date the last game is placed ten days ahead. TypeForEveningReminder looks
    // for a gap of two days, which a reminder could then reach only twelve days from now.
    return WallSeconds(DeviceClock().LocalNow()) + 10 * kDay;
}

void GameNotificationsHandler::ScheduleRecurringNotif() {
    Clock& clock = DeviceClock();
    const LocalDateTime today = clock.LocalNow();
    for (int32_t k = 0; k < RecurringNotifCount; ++k) {
        // 20:00 on the wall clock of that day, whatever daylight saving does in between.
        const int64_t date = clock.FromLocal(today.year, today.month, today.day + k, kPlayReminderHour);
        SelectTypeAndCreateRecurringNotif(date, kPlayReminderHour, RecurringNotifId08Pm01 + k);
    }
    // dayOfWeek is 0 on Sunday. On a Wednesday (7 - 3) % 7 gives 4 days; on a Sunday the remainder
    // turns 7 into 0, meaning today, and the next line moves it a week on once the hour has come.
    int32_t daysAhead = (7 - today.dayOfWeek) % 7;
    if (today.dayOfWeek == 0 && today.hour >= kWeeklyHour) daysAhead = 7;
    const int64_t sunday = clock.FromLocal(today.year, today.month, today.day + daysAhead, kWeeklyHour);
    CreateNewNotification(RecurringNotifIdSaturday2pm, sunday, Txt(kTitleKey),
                          GetNotifTxtForNotifType(RecurringNotifType::Weekend2pm));
}

RecurringNotifType GameNotificationsHandler::TypeForEveningReminder(int64_t date) const {
    Clock& clock = DeviceClock();
    const LocalDateTime now = clock.LocalNow();
    const LocalDateTime at = clock.ToLocal(date);
    // Only today's reminder can have passed: the same weekday a week or two ahead has not.
    const bool today = SameDate(at, now);
    // The rules below run in order of priority and the first match wins. They use the state at
    // planning time, not at the time the reminder appears.
    if (today && now.hour >= kPlayReminderHour) return RecurringNotifType::None;
    // Counts whole days of 24 hours. After a game on Monday at 18:00, Wednesday's 20:00 reminder
    // is 2 days and 2 hours later and matches; after one at 21:00 it is only 1 day and 23 hours
    // later, so Thursday's matches instead.
    if (FloorDiv(WallSeconds(at) - LastGuardianPlayed, kDay) == 2) return RecurringNotifType::GuardianModeRecord;
    HomeManager* hub = HomeManager::Instance;
    if (hub != nullptr) {
        for (const auto& [theme, exp] : hub->CurUserData.ThemeExp)
            if (exp == static_cast<int32_t>(KnowledgeTier::Nivel_09)) return RecurringNotifType::DeckOnLvlNine;
        // Having played today's deck says nothing about later days, so their reminders still
        // announce the daily deck.
        if (today && hub->CurUserData.PlayedDailyDeckToday()) return RecurringNotifType::Generic;
    }
    return RecurringNotifType::DailyDeck;
}

void GameNotificationsHandler::SelectTypeAndCreateRecurringNotif(int64_t date, int32_t /*playReminderHour*/,
                                                                 int32_t daysInFutureID) {
    const RecurringNotifType type = TypeForEveningReminder(date);
    // None stands for a reminder whose hour has already passed today, so nothing is created for
    // it.
    if (type == RecurringNotifType::None) return;
    CreateNewNotification(daysInFutureID, date, Txt(kTitleKey), GetNotifTxtForNotifType(type));
}

std::string GameNotificationsHandler::GetNotifTxtForNotifType(RecurringNotifType type) const {
    switch (type) {
        case RecurringNotifType::Generic: return Txt("Local_Notification_ConocimientoTeEspera");
        case RecurringNotifType::DailyDeck: return Txt("Local_Notification_DailyDeck");
        case RecurringNotifType::DeckOnLvlNine: return Txt("Local_Notification_Nivel8");
        case RecurringNotifType::GuardianModeRecord: return Txt("Local_Notification_RecordatorioGuardian");
        case RecurringNotifType::NewsDeck: return Txt("Local_Notification_NewsUpdateDiario");
        case RecurringNotifType::Weekend2pm: {
            // One draw against rising limits gives the four texts shares of 26, 25, 25 and 24
            // percent. The draw happens when the notice is planned, so each new plan may change
            // the text.
            const float v = Random::Shared().Value();
            const char* key = v < 0.26f   ? "Local_Notification_RetaFindeAmix_A"
                              : v < 0.51f ? "Local_Notification_RetaFindeAmix_B"
                              : v < 0.76f ? "Local_Notification_RetaFindeAmix_C"
                                          : "Local_Notification_RetaFindeAmix_D";
            return Txt(key);
        }
        case RecurringNotifType::None: break;
    }
    return {};
}

// Days 1 to 14 map to 922 to 935; any other number falls back to 921.
int32_t GameNotificationsHandler::GetRecurringNotifIdForDaysInFuture(int32_t days) {
    return days >= 1 && days <= 14 ? 921 + days : 921;
}

std::string GameNotificationsHandler::GetRandomRecurringBodyNotif() {
    static constexpr char kLetters[] = "ABCDEFG";
    // The upper bound 6 is the index of "G", so it has to change together with the letters.
    return std::string("Local_Notification_RecordatorioDiario_") + kLetters[Random::Shared().RangeInclusive(0, 6)];
}

// ---------------------------------------------------------------- the service

void GameNotificationsHandler::CreateNewNotification(int32_t ID, int64_t date, const std::string& title,
                                                     const std::string& body) {
    LocalNotice notice;
    notice.id = ID;
    notice.fireAt = date;
    notice.title = title;
    notice.body = body;
    notice.badge = 1;
    notice.smallIcon = "icon_0";
    notice.largeIcon = "icon_1";
    notice.channel = kChannelId;
    if (NotificationService* service = Service()) {
        service->Schedule(notice);
    } else {
        // Scheduling an id again replaces its earlier time and text.
        memoryPending_[ID] = date;
        memoryTexts_[ID] = {title, body};
    }
}

void GameNotificationsHandler::CancelAllNotifications(bool includingEnergyRefill) {
    NotificationService* service = Service();
    if (includingEnergyRefill) {
        if (service != nullptr)
            service->CancelAll();
        else
            memoryPending_.clear();
        return;
    }
    // This range must cover the ids that ScheduleRecurringNotif hands out, counted from the same
    // first id, or an old reminder would survive a new plan.
    for (int32_t id = RecurringNotifId08Pm01; id < RecurringNotifId08Pm01 + RecurringNotifCount; ++id) {
        if (service != nullptr)
            service->Cancel(id);
        else
            memoryPending_.erase(id);
    }
    if (service != nullptr)
        service->Cancel(RecurringNotifIdSaturday2pm);
    else
        memoryPending_.erase(RecurringNotifIdSaturday2pm);
}

bool GameNotificationsHandler::CheckIfNotifIsActive(int32_t id) const {
    // With the setting off the answer is false, even if the service still lists the id.
    return NotificationsEnabled && PendingNotifs().count(id) != 0;
}

// Returns a reference to a stored view, not a copy; a later call that finds a different list
// replaces its contents.
const std::map<int32_t, int64_t>& GameNotificationsHandler::PendingNotifs() const {
    std::map<int32_t, int64_t> now;
    if (NotificationService* service = Service()) {
        for (const LocalNotice& n : service->Pending()) now[n.id] = n.fireAt;
    } else {
        now = memoryPending_;
    }
    // Replaced only on a change, so a caller's iterator into an unchanged list stays good.
    if (now != pendingView_) pendingView_ = std::move(now);
    return pendingView_;
}

// out is written only when the id is found. From memory just id, time, title and body are filled
// in, and the other fields keep their defaults.
bool GameNotificationsHandler::FindPending(int32_t id, LocalNotice& out) const {
    if (NotificationService* service = Service()) {
        for (const LocalNotice& n : service->Pending())
            if (n.id == id) {
                out = n;
                return true;
            }
        return false;
    }
    // memoryPending_ alone decides whether a notice is pending. Cancelling leaves its text in
    // memoryTexts_, so that map is consulted only after this test.
    auto it = memoryPending_.find(id);
    if (it == memoryPending_.end()) return false;
    out = LocalNotice{};
    out.id = id;
    out.fireAt = it->second;
    auto texts = memoryTexts_.find(id);
    if (texts != memoryTexts_.end()) {
        out.title = texts->second.first;
        out.body = texts->second.second;
    }
    return true;
}

NotificationService* GameNotificationsHandler::Service() const {
    // Looked up on each call, so the switch between service and memory follows what is registered
    // at that moment.
    return Services::TryGet<NotificationService>();
}

std::string GameNotificationsHandler::Txt(const std::string& key) const {
    // Notices use the device language picked in Start, passed explicitly rather than left to the
    // lookup's default.
    return LangDataManager::GetLangTxt(key, DeviceLang);
}

int64_t GameNotificationsHandler::Now() const {
    return DeviceClock().NowUnixSeconds();
}

}  // namespace veredicto
