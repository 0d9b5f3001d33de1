// What the hub hands to other components: the home section and the first-run guide when the
// logos end, the one hand-off at the end of the splash (a joined challenge, a pending cup, the
// new-deck announcement), the energy-full notice and the no-energy box's video.
#include <gtest/gtest.h>

#include <string>

#include "challenges/RetasManager.h"
#include "core/GlobalVars.h"
#include "core/HomeManager.h"
#include "engagement/AdManager.h"
#include "engagement/GameNotificationsHandler.h"
#include "home/AndroidBackBtnManager.h"
#include "home/DailyDeckCalendarHandler.h"
#include "home/OnboardManager.h"
#include "online/TournamentManager.h"
#include "platform/services/Clock.h"
#include "platform/services/FakeAdvertService.h"
#include "platform/services/Services.h"
#include "tests/core/hub/HubFixture.h"

namespace veredicto {
namespace {

constexpr const char* kAnnouncement = "PanelsCanvas/NewDeckPanel/NewDeckPanelGroup";
constexpr const char* kCupPanel = "PanelsCanvas/TournamentRewardPanel/RewardPanel";
constexpr const char* kShownKey = "NewDeckPanelShown";
// 2025-06-24 12:00 UTC, inside the SeleccionMexicana season (Spanish).
constexpr double kInSeason = 1750766400.0;
constexpr float kEarly = 2 * SceneHarness::kFrame;

using HubHandOff = HubFixture;

TEST_F(HubHandOff, WhenTheLogosEndTheHomeIsInFrontAndANewPlayerStartsTheGuide) {
    for (bool onboarded : {true, false}) {
        SCOPED_TRACE(onboarded ? "onboarded" : "new player");
        StoreRecord([&](UserData& r) {
            r.Onboarded = onboarded;
            r.GameCount = 4;
            r.GamesStarted = 6;
        });
        StartGame();
        AndroidBackBtnManager::curGameSection = GameSection::None;
        OnboardManager::Instance->OnboardStep = 12;
        StepSeconds(6.90f - kEarly);
        EXPECT_EQ(AndroidBackBtnManager::curGameSection, GameSection::None);
        EXPECT_FALSE(GlobalVars::OnOnboarding);
        StepSeconds(2 * kEarly);
        EXPECT_EQ(AndroidBackBtnManager::curGameSection, GameSection::MainMenu);
        EXPECT_EQ(GlobalVars::OnOnboarding, !onboarded);
        EXPECT_EQ(OnboardManager::Instance->OnboardStep, onboarded ? 12 : 0);
        EXPECT_EQ(hub().CurUserData.GameCount, onboarded ? 4 : 0) << "the guide's game is the first";
        EXPECT_EQ(hub().CurUserData.GamesStarted, onboarded ? 6 : 0);
        StepSeconds(1.0f);
        EXPECT_FALSE(GlobalVars::OnAnimLock) << "the splash's end frees the input";
        EndGame();
        GlobalVars::OnOnboarding = false;
    }
}

// At the end of the splash only the first that applies runs: a challenge joined during the
// splash, then a pending tournament cup, then the announcement of the seasonal deck.
TEST_F(HubHandOff, TheSplashEndsWithOnlyTheFirstPendingHandOff) {
    enum class Runs { Nothing, Challenge, Cup, Announcement };
    struct Case {
        const char* what;
        bool storedRecord, onboarded, joined, cup;
        int32_t shownVersion;  // stored "NewDeckPanelShown"; -1: not stored
        double today;
        Runs runs;
    };
    const Case cases[] = {
        {"a joined challenge wins over a cup and the announcement", true, true, true, true, 58, kInSeason,
         Runs::Challenge},
        {"a joined challenge waits for the guide of a new player", true, false, true, true, 58, kInSeason,
         Runs::Challenge},
        {"a cup wins over the announcement", true, true, false, true, 58, kInSeason, Runs::Cup},
        {"the announcement below its version, in season", true, true, false, false, 58, kInSeason,
         Runs::Announcement},
        {"the announcement, nothing stored yet", true, true, false, false, -1, kInSeason, Runs::Announcement},
        {"the announcement already shown", true, true, false, false, 59, kInSeason, Runs::Nothing},
        {"out of season", true, true, false, false, 58, kToday, Runs::Nothing},
        {"a player still in the first-run guide", true, false, false, false, 58, kInSeason, Runs::Nothing},
        {"a first run in season", false, false, false, false, -1, kInSeason, Runs::Nothing},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        device->Set(c.today);
        store.DeleteKey(HomeManager::kSaveDataKey);
        store.DeleteKey(kShownKey);
        if (c.storedRecord) StoreRecord([&](UserData& r) { r.Onboarded = c.onboarded; });
        if (c.shownVersion >= 0) store.SetInt(kShownKey, c.shownVersion);
        StartGame();
        const int32_t shownBefore = store.GetInt(kShownKey, 0);
        // Both arrive during the splash.
        StepSeconds(3.0f);
        RetasManager::Instance->WillReprocessJoinedRetaAfterIntro = c.joined;
        if (c.cup)
            TournamentManager::Instance->TrophyToShow = CopaDeLeaderboard("TorneoGeneralCulture_Oro", "2025");
        StepSeconds(7.60f - 3.0f - kEarly);
        EXPECT_FALSE(Find(kAnnouncement)->activeSelf());
        EXPECT_FALSE(Find(kCupPanel)->activeSelf());
        StepSeconds(2 * kEarly);

        EXPECT_EQ(Find(kCupPanel)->activeSelf(), c.runs == Runs::Cup);
        EXPECT_EQ(Find(kAnnouncement)->activeSelf(), c.runs == Runs::Announcement);
        EXPECT_EQ(RetasManager::Instance->WillReprocessJoinedRetaAfterOnboarding,
                  c.runs == Runs::Challenge && !c.onboarded);
        EXPECT_EQ(store.GetInt(kShownKey, 0), c.runs == Runs::Announcement ? 59 : shownBefore)
            << "the version is stored only when the announcement shows";
        const bool cupQueued = !hub().CurUserData.TrophiesToReveal.empty() &&
                               hub().CurUserData.TrophiesToReveal.back() == TrophyType::TournamentTrophy;
        EXPECT_EQ(cupQueued, c.runs == Runs::Cup);
        if (c.runs == Runs::Cup) {
            EXPECT_EQ(AndroidBackBtnManager::curGameSection, GameSection::TournamentRewardPanel);
        }
        if (c.runs == Runs::Announcement) {
            EXPECT_TRUE(GlobalVars::OnAnimLock) << "the panel is coming in";
            StepSeconds(0.5f + kEarly);
            EXPECT_EQ(AndroidBackBtnManager::curGameSection, GameSection::OnNewDeckPanel);
            EXPECT_FALSE(GlobalVars::OnAnimLock);
        }
        EndGame();
        GlobalVars::OnOnboarding = false;
        AndroidBackBtnManager::curGameSection = GameSection::MainMenu;
    }
}

TEST_F(HubHandOff, TheAnnouncementShowsOncePerVersion) {
    device->Set(kInSeason);
    StoreRecord([](UserData& r) { r.Onboarded = true; });
    store.SetInt(kShownKey, 58);
    StartGame();
    StepSeconds(8.5f);
    EXPECT_TRUE(Find(kAnnouncement)->activeSelf());
    Restart();
    StepSeconds(8.5f);
    EXPECT_FALSE(Find(kAnnouncement)->activeSelf()) << "the next start finds 59 stored";
}

TEST_F(HubHandOff, TheCalendarIsSetUpAtCreationForTheMonthOfTheStart) {
    device->Set(1751327999.0);  // 2025-06-30 23:59:59 UTC, the last second of June
    StartGame();
    auto* calendar = hub().dailyDeckCalendarhandler;
    ASSERT_NE(calendar, nullptr);
    EXPECT_EQ(calendar->MaxMonthLimit, DailyDeckDay(1, 6, 2025));
    EXPECT_EQ(calendar->MinMonthLimit, DailyDeckDay(1, 10, 2022));
    EXPECT_EQ(calendar->curMonth.Month, 6);
    EXPECT_EQ(calendar->curMonth.Day, 1);
}

// With a switch off its manager removes itself, and the splash still ends cleanly.
TEST_F(HubHandOff, SwitchedOffFeaturesLeaveNoManager) {
    GlobalVars::TournamentEnabled = false;
    GlobalVars::RetasEnabled = false;
    StoreRecord([](UserData& r) { r.Onboarded = true; });
    StartGame();
    EXPECT_EQ(TournamentManager::Instance, nullptr);
    EXPECT_EQ(RetasManager::Instance, nullptr);
    StepSeconds(8.0f);
    EXPECT_EQ(Find("TournamentManager")->GetComponent<TournamentManager>(), nullptr);
    EXPECT_EQ(Find("Managers/RetasManager")->GetComponent<RetasManager>(), nullptr);
    EXPECT_FALSE(GlobalVars::OnAnimLock);
}

class HubEnergyNotice : public HubFixture {
  protected:
    // An onboarded player with one unit left, 100 s into a 300 s wait: the countdown runs from start.
    void StartCountingDown() {
        StoreRecord([](UserData& r) {
            r.Onboarded = true;
            r.CurEnergy = 1;
            r.TimesEnergyRefillHasStarted = 1;
        });
        store.SetString(HomeManager::kEnergyStampKey, std::to_string(static_cast<int64_t>(kToday) - 100));
        store.Flush();
        StartGame();
    }
    GameNotificationsHandler& notifications() const { return *GameNotificationsHandler::Instance; }
};

// The start step's request finds notifications still off and is dropped; the next countdown
// start asks again and is served.
TEST_F(HubEnergyNotice, TheStartRequestIsDroppedAndTheNextCountdownStartSchedules) {
    StartCountingDown();
    ASSERT_TRUE(hub().countingDown);
    StepSeconds(1.0f);
    ASSERT_NE(GameNotificationsHandler::Instance, nullptr);
    EXPECT_TRUE(notifications().NotificationsEnabled);
    EXPECT_FALSE(notifications().CheckIfNotifIsActive(GameNotificationsHandler::EnergyFullNotifId))
        << "asked before the component was ready";

    device->Advance(50);
    harness().scene().ApplicationPause(true);
    harness().scene().ApplicationPause(false);  // the countdown starts again from the stamp
    ASSERT_TRUE(notifications().CheckIfNotifIsActive(GameNotificationsHandler::EnergyFullNotifId));
    EXPECT_EQ(notifications().PendingNotifs().at(GameNotificationsHandler::EnergyFullNotifId),
              device->NowUnix() + 150)
        << "due when the wait ends";

    hub().DebugAddAllEnergy();
    EXPECT_FALSE(notifications().CheckIfNotifIsActive(GameNotificationsHandler::EnergyFullNotifId))
        << "energy filled early: the notice is cancelled";
}

TEST_F(HubEnergyNotice, NothingIsScheduledWithTheDailySwitchOff) {
    // Switched off on the settings page in an earlier run (the first run's question is behind).
    store.SetInt(GameNotificationsHandler::kCheckedFirstRunKey, 1);
    store.SetInt(GameNotificationsHandler::kDailySettingKey, 0);
    StartCountingDown();
    StepSeconds(1.0f);
    harness().scene().ApplicationPause(true);
    harness().scene().ApplicationPause(false);
    EXPECT_TRUE(hub().countingDown);
    EXPECT_TRUE(notifications().PendingNotifs().empty());
}

// The no-energy box's video: one unit of energy when the advert's answer grants it, and the
// refused deck opens again; nothing when it does not.
TEST_F(HubEnergyNotice, TheNoEnergyVideoGrantsAUnitOnlyWhenTheAdvertSaysSo) {
    enum class Advert { NoneLoaded, PaidThenClosed, ClosedUnpaid, FailedToShow };
    struct Case {
        const char* what;
        Advert advert;
        int32_t energyAfter;
    };
    const Case cases[] = {
        {"no advert loaded", Advert::NoneLoaded, 0},
        {"paid, then closed", Advert::PaidThenClosed, 1},
        {"closed before it paid", Advert::ClosedUnpaid, 0},
        {"failed to show", Advert::FailedToShow, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StoreRecord([](UserData& r) {
            r.Onboarded = true;
            r.CurEnergy = 0;
            r.TimesEnergyRefillHasStarted = 1;
        });
        store.SetString(HomeManager::kEnergyStampKey, std::to_string(static_cast<int64_t>(kToday)));
        // The advert service starts and loads a video, or finds none to load.
        FakeAdvertService adverts;
        adverts.loadsFail = c.advert == Advert::NoneLoaded;
        ServiceScope<AdvertService> advertScope(&adverts);
        StartGame();
        StepSeconds(8.0f);
        hub().curThemeSelected = DeckTheme::CulturaGeneral;
        hub().ShowRazTxtBox(-1);  // the no-energy box
        StepSeconds(0.5f);
        ASSERT_TRUE(hub().showingNoEnergyPanel);
        AdManager& ads = *AdManager::Instance;
        hub().OnTryWatchVideoForEnergy();
        EXPECT_EQ(ads.ShowingAd, c.advert != Advert::NoneLoaded);
        if (c.advert == Advert::PaidThenClosed) ads.OnRewardedAdPaid();
        if (c.advert == Advert::FailedToShow)
            ads.OnRewardedAdFailedToShow();
        else if (c.advert != Advert::NoneLoaded)
            ads.OnRewardedAdClosed();
        // The full-screen advert paused the app; closing it resumes it.
        harness().scene().ApplicationPause(true);
        harness().scene().ApplicationPause(false);
        StepSeconds(0.3f);
        EXPECT_EQ(hub().CurUserData.CurEnergy, 0) << "the advert's last events may still arrive";
        StepSeconds(0.2f);
        EXPECT_EQ(hub().CurUserData.CurEnergy, c.energyAfter);
        StepSeconds(0.4f);  // the box's closing shrink
        EXPECT_EQ(hub().showingNoEnergyPanel, c.energyAfter == 0) << "a granted unit closes the box";
        EXPECT_FALSE(ads.ShowingAd);
        EndGame();
    }
}

// A clock that moves on a millisecond at every reading, as a real one does between two calls.
class TickingClock final : public Clock {
  public:
    explicit TickingClock(double start) : now_(start) { SetTimeZone("UTC"); }
    double NowSeconds() override {
        const double now = now_;
        now_ += 0.001;
        return now;
    }

  private:
    double now_;
};

// Set up on the stroke of New Year's midnight, the calendar opens on December or on January,
// never on the January of the year that is ending.
TEST(DailyDeckCalendar, ASetUpAcrossNewYearsMidnightOpensOnOneRealMonth) {
    TickingClock clock(1767225599.9995);  // 2025-12-31 23:59:59.9995 UTC
    ServiceScope<Clock> scope(&clock);
    SceneHarness harness;
    auto* calendar = harness.Create("Calendar")->AddComponent<DailyDeckCalendarHandler>();
    calendar->InitCalendar();
    const bool december = calendar->curMonth == CivilDate{2025, 12, 1};
    const bool january = calendar->curMonth == CivilDate{2026, 1, 1};
    EXPECT_TRUE(december || january) << calendar->curMonth.Year << "-" << calendar->curMonth.Month;
    EXPECT_EQ(calendar->MaxMonthLimit, DailyDeckDay(calendar->curMonth));
}

}  // namespace
}  // namespace veredicto
