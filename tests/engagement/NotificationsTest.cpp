// Local notifications: the fifteen evening reminders and the weekly one, their wording by the
// player's state, the energy and challenge notices, the settings switch, the device's language,
// and the desktop service that keeps pending notices in the data folder and records deliveries.
#include <gtest/gtest.h>

#include <fstream>
#include <random>
#include <nlohmann/json.hpp>

#include "core/LangDataManager.h"
#include "core/UserData.h"
#include "engagement/GameNotificationsHandler.h"
#include "home/HomeMenuHandler.h"
#include "platform/services/FakeDevice.h"
#include "platform/services/ManualClock.h"
#include "platform/services/NotificationService.h"
#include "tests/core/hub/HubFixture.h"

namespace veredicto {
namespace {

// Times as Unix seconds (UTC; the scene runs in UTC unless a test sets a zone).
constexpr double kWednesday2100 = 1750280400.0;  // 2025-06-18
// Eleven hours before the time above, so today's 20:00 reminder is still ahead and can be checked.
constexpr double kWednesday1000 = 1750240800.0;
// One minute before the weekly reminder's hour. Adding 60 lands exactly on 14:00, the edge the
// weekly test needs.
constexpr double kSunday1359 = 1749995940.0;     // 2025-06-15
constexpr double kMonday1000 = 1750068000.0;     // 2025-06-16
constexpr double kMonday2100 = 1750107600.0;

class Notifications : public HubFixture {
  protected:
    // The clock is set before the game starts because reminders are scheduled from the time found
    // then. The half second of frames lets the handler do it. To start again at another time, a
    // test calls EndGame first.
    void Start(double at) {
        device->Set(at);
        store.SetInt(GameNotificationsHandler::kCheckedFirstRunKey, 1);
        StartGame();
        StepSeconds(0.5f);
        ASSERT_NE(GameNotificationsHandler::Instance, nullptr);
    }
    GameNotificationsHandler& notices() const { return *GameNotificationsHandler::Instance; }
    bool Pending(int32_t id) const { return notices().PendingNotifs().count(id) != 0; }
    // The marker text keeps a notice that is not scheduled apart from one scheduled with an empty
    // body.
    std::string Body(int32_t id) const {
        LocalNotice n;
        return notices().FindPending(id, n) ? n.body : std::string("<none>");
    }
    std::string Txt(const char* key, Language lang = Language::ES) const { return LangDataManager::GetLangTxt(key, lang); }
    // The evening ids follow one another from the first, so today is 0 and the last of the fifteen
    // days is 14.
    static int32_t Evening(int32_t daysAhead) { return GameNotificationsHandler::RecurringNotifId08Pm01 + daysAhead; }

    FakeDevice fakeDevice;
    ServiceScope<Device> deviceScope{&fakeDevice};
};

// After 20:00 only today's reminder has passed: next Wednesday's and the one after are kept.
TEST_F(Notifications, AfterEightOnlyTodaysEveningReminderIsDropped) {
    Start(kWednesday2100);
    EXPECT_FALSE(Pending(Evening(0)));
    for (int32_t k = 1; k < 15; ++k) EXPECT_TRUE(Pending(Evening(k))) << "day " << k;
    // Seven days on from 21:00, less one hour, is 20:00 next Wednesday: 1750280400 + 604800 - 3600
    // = 1750881600. It falls on today's weekday, so a rule that dropped reminders by weekday would
    // lose it.
    EXPECT_EQ(notices().PendingNotifs().at(Evening(7)), static_cast<int64_t>(kWednesday2100) + 7 * 86400 - 3600);
    EXPECT_TRUE(Pending(GameNotificationsHandler::RecurringNotifIdSaturday2pm));
}

TEST_F(Notifications, TheWeeklyReminderIsOnSundayAtTwo) {
    struct Row {
        double now;
        int64_t expected;
    };
    // At exactly 14:00 today's reminder counts as passed. The last two rows expect the same
    // moment, since 1749996000 + 604800 is 1750600800: one reaches it from the Sunday before, the
    // other from midweek.
    const Row rows[] = {
        {kSunday1359, 1749996000},           // today at 14:00
        {kSunday1359 + 60, 1749996000 + 7 * 86400},  // from 14:00 on: next Sunday
        {kWednesday2100, 1750600800},        // the coming Sunday, 2025-06-22 14:00
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.now);
        Start(row.now);
        EXPECT_EQ(notices().PendingNotifs().at(GameNotificationsHandler::RecurringNotifIdSaturday2pm), row.expected);
        const std::string body = Body(GameNotificationsHandler::RecurringNotifIdSaturday2pm);
        EXPECT_EQ(body.empty(), false);
        // Each row needs its own run, because the reminder is worked out from the time at which
        // the game starts.
        EndGame();
    }
}

TEST_F(Notifications, AGuardianGameTwoDaysBeforeMakesThatEveningsReminderTheGuardianOne) {
    // Stored on a Monday by an earlier run: counted from that midnight, Wednesday 20:00 is 2 days on.
    store.SetString(GameNotificationsHandler::kLastGuardianKey, "6/16/2025");
    Start(kMonday1000);
    // Whole days are counted from the stored midnight: Tuesday 20:00 is 1 day and 20 hours on,
    // Wednesday 2 days and 20 hours, Thursday 3 days and 20 hours. Only a count of exactly 2 picks
    // the guardian wording.
    EXPECT_EQ(Body(Evening(2)), Txt("Local_Notification_RecordatorioGuardian"));
    EXPECT_EQ(Body(Evening(1)), Txt("Local_Notification_DailyDeck"));
    EXPECT_EQ(Body(Evening(3)), Txt("Local_Notification_DailyDeck"));
    EndGame();

    // Played at 21:00 in this run: Wednesday 20:00 is under two days away, Thursday's is the one.
    store.SetString(GameNotificationsHandler::kLastGuardianKey, "");
    Start(kMonday2100);
    UserData::OnGuardianGameNoted.Raise();
    // Only the day is stored, without the hour. A later run therefore counts from midnight, as in
    // the first half, while this run still counts from 21:00.
    EXPECT_EQ(store.GetString(GameNotificationsHandler::kLastGuardianKey), "6/16/2025");
    harness().scene().ApplicationPause(true);  // the first pause is only noted
    harness().scene().ApplicationPause(false);
    harness().scene().ApplicationPause(true);
    // From Monday 21:00, Wednesday 20:00 is 47 hours away, one whole day, and Thursday 20:00 is 71
    // hours, two whole days. The wording moves one evening later than in the first half.
    EXPECT_EQ(Body(Evening(3)), Txt("Local_Notification_RecordatorioGuardian"));
    EXPECT_EQ(Body(Evening(2)), Txt("Local_Notification_DailyDeck"));
}

TEST_F(Notifications, ADeckAtLevelNineWordsEveryEveningReminder) {
    // A guardian game years back puts no coming evening two days after it, so that wording cannot
    // mix with the one under test.
    store.SetString(GameNotificationsHandler::kLastGuardianKey, "1/2/2020");
    Start(kMonday1000);
    EXPECT_EQ(Body(Evening(1)), Txt("Local_Notification_DailyDeck"));
    // Reached in this run: the wording follows when the app goes to the background.
    hub().CurUserData.ThemeExp[DeckTheme::Historia] = 9;
    harness().scene().ApplicationPause(true);  // the first pause is only noted
    harness().scene().ApplicationPause(false);
    harness().scene().ApplicationPause(true);
    // One theme at 9 is enough to reword the whole set. Day 0 is included because the game started
    // at 10:00, and this wording takes the place of the daily deck's on each evening.
    for (int32_t k = 0; k < 15; ++k) EXPECT_EQ(Body(Evening(k)), Txt("Local_Notification_Nivel8")) << "day " << k;
}

// Only today's reminder can say the daily deck is done.
TEST_F(Notifications, TodaysDailyDeckMakesOnlyTodaysReminderGeneric) {
    Start(kWednesday1000);
    // No pause is raised here, unlike in the tests above: recording the deck has to reword the
    // pending reminder by itself.
    hub().CurUserData.SetLastDailyDeckPlayed(BadgeTier::Gold);
    EXPECT_EQ(Body(Evening(0)), Txt("Local_Notification_ConocimientoTeEspera"));
    // Days 7 and 14 are Wednesdays too, so these two checks show that the played deck is matched
    // by date and not by weekday.
    EXPECT_EQ(Body(Evening(7)), Txt("Local_Notification_DailyDeck"));
    EXPECT_EQ(Body(Evening(14)), Txt("Local_Notification_DailyDeck"));
}

TEST_F(Notifications, ChallengeNoticeIdsFitFrom2038On) {
    struct Row {
        int64_t created;
        int32_t id;
    };
    // A creation time up to 2147483647 is its own id. Above that the first digit is dropped, so
    // 2147483648 gives 147483648. If the rest is still too large it wraps at 2147483648:
    // 12345678901 leaves 2345678901, which becomes 198195253.
    for (const Row row : {Row{1750000000, 1750000000}, Row{2147483647, 2147483647}, Row{2147483648, 147483648},
                          Row{9999999999, 999999999}, Row{12345678901, 2345678901 % 2147483648}})
        EXPECT_EQ(GameNotificationsHandler::RetaNotifIdFor(row.created), row.id) << row.created;
    Start(kMonday1000);
    notices().ScheduleRetaResultsNotification(2200000000, 3600);
    EXPECT_EQ(notices().PendingNotifs().at(200000000), static_cast<int64_t>(kMonday1000) + 3600);
    // The second call for the same challenge changes nothing, so the first time stands. The
    // handler has to see to this itself, because the desktop service replaces a notice that has
    // the same id.
    notices().ScheduleRetaResultsNotification(2200000000, 7200);
    EXPECT_EQ(notices().PendingNotifs().at(200000000), static_cast<int64_t>(kMonday1000) + 3600) << "one per challenge";
    EXPECT_EQ(Body(200000000), Txt("Local_Notification_RetaConcluida"));
}

TEST_F(Notifications, SwitchingOffCancelsEverythingAndOnBringsBackOnlyTheReminders) {
    Start(kMonday1000);
    notices().ScheduleEnergyCompleteNotification(600);
    ASSERT_TRUE(Pending(GameNotificationsHandler::EnergyFullNotifId));
    hub().homeMenuHandlerRef->OnNotificationChanged.Raise(false);
    EXPECT_TRUE(notices().PendingNotifs().empty());
    notices().ScheduleEnergyCompleteNotification(600);
    EXPECT_TRUE(notices().PendingNotifs().empty()) << "nothing while off";
    // Reminders can be worked out again from the player's state, but the energy notice depended on
    // a delay given by its caller, and that is not kept while the switch is off.
    hub().homeMenuHandlerRef->OnNotificationChanged.Raise(true);
    EXPECT_TRUE(Pending(Evening(0)));
    EXPECT_TRUE(Pending(GameNotificationsHandler::RecurringNotifIdSaturday2pm));
    EXPECT_FALSE(Pending(GameNotificationsHandler::EnergyFullNotifId)) << "the next energy countdown brings it";
}

TEST_F(Notifications, AnEnglishDeviceGetsEnglishNoticesWhateverTheGameLanguage) {
    // Set before Start, since the reminders take their wording while the game starts.
    fakeDevice.language = "en";
    Start(kMonday1000);
    EXPECT_EQ(LangDataManager::CurLang, Language::ES);
    notices().ScheduleEnergyCompleteNotification(60);
    LocalNotice n;
    ASSERT_TRUE(notices().FindPending(GameNotificationsHandler::EnergyFullNotifId, n));
    EXPECT_EQ(n.title, Txt("Local_Notification_Title", Language::EN));
    EXPECT_EQ(n.body, Txt("Local_Notification_EnergiaCompleta", Language::EN));
    // Makes sure the two languages really have different texts. If they were equal, the check
    // above would pass for a Spanish notice as well.
    EXPECT_NE(n.body, Txt("Local_Notification_EnergiaCompleta", Language::ES));
    EXPECT_EQ(Body(Evening(1)), Txt("Local_Notification_DailyDeck", Language::EN));
}

// Local 20:00 on each of the fifteen days, across the spring change.
TEST_F(Notifications, EveningRemindersStayAtEightThroughDaylightSaving) {
    ManualClock madrid;
    madrid.Set(1743076800.0);  // 2025-03-27 12:00 UTC; clocks go forward on the 30th
    madrid.SetTimeZone("Europe/Madrid");
    // Takes the place of the fixture's clock for this test. The game is started by hand because
    // Start would set the fixture's own device clock instead.
    ServiceScope<Clock> zone(&madrid);
    store.SetInt(GameNotificationsHandler::kCheckedFirstRunKey, 1);
    StartGame();
    StepSeconds(0.5f);
    for (int32_t k = 0; k < 15; ++k) {
        // 20:00 in Madrid is 19:00 UTC up to the 29th and 18:00 UTC from the 30th. Adding 86400
        // seconds per day would give 21:00 from day 3 on, so each day has to be converted on its
        // own.
        const LocalDateTime at = madrid.ToLocal(notices().PendingNotifs().at(Evening(k)));
        EXPECT_EQ(at.hour, 20) << "day " << k;
        EXPECT_EQ(at.minute, 0);
    }
}

// ---------------------------------------------------------------- the desktop service

class NotificationFiles : public ::testing::Test {
  protected:
    void SetUp() override {
        // A random suffix keeps runs at the same time from sharing files, since each test removes
        // its whole folder at the end.
        folder = std::filesystem::temp_directory_path() / ("veredicto-notices-" + std::to_string(std::random_device{}()));
        std::filesystem::create_directories(folder);
    }
    void TearDown() override { std::filesystem::remove_all(folder); }
    // The service reads the time through the lambda, so changing now moves its clock. Calling this
    // again on the same folder stands for a restart of the game. Record mode writes deliveries to
    // a file and shows nothing on the desktop.
    std::unique_ptr<NotificationService> Make() {
        auto service = std::make_unique<NotificationService>(folder, [this] { return now; },
                                                             NotificationService::Delivery::Record);
        EXPECT_TRUE(service->Initialize("DefaultChannel", "Default Game Channel", "Generic notifications"));
        return service;
    }
    // A missing file gives a null value and a broken one a discarded value, with no exception in
    // either case, so a test can tell "never written" from "written empty".
    nlohmann::json Read(const char* name) const {
        std::ifstream in(folder / name);
        return in ? nlohmann::json::parse(in, nullptr, false) : nlohmann::json();
    }
    static LocalNotice Notice(int32_t id, int64_t at, std::string body) {
        LocalNotice n;
        n.id = id;
        n.fireAt = at;
        n.title = "Veredicto";
        n.body = std::move(body);
        return n;
    }
    std::filesystem::path folder;
    int64_t now = 1000;
};

TEST_F(NotificationFiles, PendingNoticesAreKeptByIdAndDueOnesAreRecorded) {
    auto service = Make();
    service->Schedule(Notice(9992, 1100, "energía"));
    service->Schedule(Notice(921, 1200, "primero"));
    service->Schedule(Notice(921, 1300, "reemplazo"));
    ASSERT_EQ(service->Pending().size(), 2u) << "the same id replaces";
    EXPECT_EQ(Read(NotificationService::kPendingFile).size(), 2u);
    EXPECT_EQ(Read(NotificationService::kPendingFile)[1]["body"], "reemplazo");

    // Between the two times: the notice for 1100 is due, and the one moved to 1300 is not. The due
    // one has to leave the pending file as it enters the delivered one, or it would be delivered
    // again.
    now = 1150;
    EXPECT_EQ(service->DeliverDue(), 1);
    const nlohmann::json delivered = Read(NotificationService::kDeliveredFile);
    ASSERT_EQ(delivered.size(), 1u);
    EXPECT_EQ(delivered[0]["id"], 9992);
    EXPECT_EQ(delivered[0]["body"], "energía");
    EXPECT_EQ(delivered[0]["channel"], "DefaultChannel");
    EXPECT_EQ(Read(NotificationService::kPendingFile).size(), 1u);

    service->Cancel(921);
    EXPECT_TRUE(service->Pending().empty());
    EXPECT_EQ(service->DeliverDue(), 0);
}

TEST_F(NotificationFiles, NoticesDueWhileTheGameWasClosedAreDroppedAtStart) {
    {
        auto service = Make();
        service->Schedule(Notice(921, 1100, "vencida"));
        service->Schedule(Notice(922, 5000, "futura"));
    }
    // The first service is gone by the end of the block, so only the file carries the notices
    // over. 2000 lies past the first one's time and before the second's.
    now = 2000;
    auto service = Make();
    ASSERT_EQ(service->Pending().size(), 1u);
    EXPECT_EQ(service->Pending()[0].id, 922);
    EXPECT_TRUE(Read(NotificationService::kDeliveredFile).is_null()) << "never shown, never recorded";
}

TEST_F(NotificationFiles, AnUnreadableFileStartsEmpty) {
    // The closing bracket is missing, so the text does not parse as a whole and nothing is
    // salvaged from it. The entries inside are also malformed or incomplete.
    std::ofstream(folder / NotificationService::kPendingFile) << "[{\"id\": \"x\"}, 7, {\"id\": 5}";
    auto service = Make();
    EXPECT_TRUE(service->Pending().empty());
}

TEST(NotificationDelivery, TheSessionBusIsUsedOnlyWhenThereIsOne) {
    EXPECT_EQ(NotificationService::DeliveryFor(std::nullopt), NotificationService::Delivery::Record);
    // A variable that is set but empty counts as no bus, the same as one that is not set.
    EXPECT_EQ(NotificationService::DeliveryFor(""), NotificationService::Delivery::Record);
    EXPECT_EQ(NotificationService::DeliveryFor("unix:path=/run/user/0/bus"), NotificationService::Delivery::SessionBus);
}

}  // namespace
}  // namespace veredicto
