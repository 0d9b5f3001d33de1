// Menu energy and coins: charging by mode, the growing refill wait, the stored stamp across
// restarts and clock changes, buying a unit in the no-energy box, and the coin counter.
#include <gtest/gtest.h>

#include <climits>
#include <fstream>
#include <string>
#include <vector>

#include "core/GlobalVars.h"
#include "core/HomeManager.h"
#include "core/LangDataManager.h"
#include "gameplay/EnergyBarHandler.h"
#include "gameplay/GameLoopManager.h"
#include "platform/services/AnalyticsService.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "tests/core/hub/HubFixture.h"

namespace veredicto {
namespace {

constexpr const char* kTimerGroup = "HomeCanvas/HomeCanvasGroup/EnergyTimerGroup";
constexpr const char* kCoinTxt = "HomeCanvas/HomeCanvasGroup/CoinGroup/CoinTxt";

class HubEnergy : public HubFixture {
  protected:
    // A player past the first-run guide (whose games are free) unless the test stored a record.
    void StartPastSplash() {
        if (!store.HasKey(HomeManager::kSaveDataKey)) StoreRecord([](UserData& r) { r.Onboarded = true; });
        StartGame();
        // The splash ends about 7.6 s after the start, so 8 s leaves the hub idle with the input
        // lock released.
        StepSeconds(8.0f);
    }
    // Charges as a game would. The hub takes the mode from GameLoopManager, so it has to be set
    // before the call.
    void Charge(GameMode mode) {
        GameLoopManager::Instance->curGameMode = mode;
        hub().ChargeEnergyFromGame();
    }
    // Empty when no stamp is stored.
    std::string Stamp() const { return store.GetString(HomeManager::kEnergyStampKey, ""); }
    // The start time of the device clock in whole seconds, in the stamp's own format. It does not
    // follow device->Advance, so it equals the current device time only until a test moves the
    // clock.
    std::string Now() const { return std::to_string(static_cast<int64_t>(kToday)); }
    // The coin purchases the analytics file holds so far.
    int PaidEvents() const {
        // Reads the whole file again at each call, so a test compares the counts before and after
        // a step. A line counts only when it holds both the no-energy panel's name and the coin
        // payment's.
        std::ifstream in(dataFolder / AnalyticsService::kFileName);
        int count = 0;
        for (std::string line; std::getline(in, line);)
            count += line.find("Seleccion_Panel_No_Energia") != std::string::npos &&
                     line.find("Hexacoins") != std::string::npos;
        return count;
    }
};

TEST_F(HubEnergy, EachRefillCycleWaitsLongerUpTo2700Seconds) {
    StartPastSplash();
    // The second 2700 shows that the wait stops growing there. The cycles run in one game because
    // the number of refills started so far picks the wait.
    for (int32_t wait : {300, 600, 900, 1800, 2700, 2700}) {
        SCOPED_TRACE("a wait of " + std::to_string(wait) + " s");
        // Each cycle must begin at full energy, since only then does a charge start a new
        // countdown; going on from less would make the later waits meaningless.
        ASSERT_EQ(hub().CurUserData.CurEnergy, 3);
        Charge(GameMode::Timeout);
        EXPECT_EQ(hub().CurUserData.CurEnergy, 2);
        EXPECT_TRUE(hub().countingDown);
        EXPECT_TRUE(Find(kTimerGroup)->activeSelf()) << "the clock shows while counting down";
        harness().Step();
        EXPECT_EQ(hub().secsUntilNextEnergy, wait - 1) << "the first tick comes at once";
        // The last tick comes wait - 1 seconds after the countdown starts.
        StepSeconds(static_cast<float>(wait) - 2.5f, 0.25f);
        EXPECT_EQ(hub().CurUserData.CurEnergy, 2);
        // For the 300 s wait, 297.5 s and one frame have passed, short of the last tick at 299 s.
        // Another 1.75 s makes about 299.25 s, just beyond it.
        StepSeconds(1.75f, 0.25f);
        EXPECT_EQ(hub().CurUserData.CurEnergy, 3) << "one wait refills everything";
        EXPECT_FALSE(hub().countingDown);
        EXPECT_FALSE(Find(kTimerGroup)->activeSelf());
    }
    // The count goes on to 6 although the wait has stopped growing.
    EXPECT_EQ(hub().CurUserData.TimesEnergyRefillHasStarted, 6);
}

TEST_F(HubEnergy, TheClockAndTheNoEnergyBoxCountDown) {
    StartPastSplash();
    Charge(GameMode::Timeout);
    harness().Step();
    Text* clock = Find("HomeCanvas/HomeCanvasGroup/EnergyTimerGroup/EnergyRefillTxt")->GetComponent<Text>();
    // The first tick comes with the first frame, so a 300 s wait already reads 299.
    EXPECT_EQ(clock->text, GlobalVars::SecsToClockFormat(299));
    // Set directly instead of opening the box, so that the next tick writes the remaining time
    // into the box's text as well as the clock.
    hub().showingNoEnergyPanel = true;
    StepSeconds(1.0f);
    Text* box = Find("HomeCanvas/HomeCanvasGroup/RazTxtBoxHolder/RazTxtBox/RazTxtBoxDesc")->GetComponent<Text>();
    EXPECT_EQ(box->text,
              LangDataManager::GetLangTxt("Energia_Insuficiente") + GlobalVars::SecsToClockFormat(298));
    EXPECT_EQ(clock->text, GlobalVars::SecsToClockFormat(298));
}

TEST_F(HubEnergy, ASecondChargeDuringACountdownKeepsItsStart) {
    StartPastSplash();
    Charge(GameMode::Arcade);
    const std::string stamp = Stamp();
    // The splash moved only the frame clock. The device clock still stands at its start, and that
    // is what the stamp records.
    EXPECT_EQ(stamp, Now());
    StepSeconds(100.0f, 0.25f);
    // Frames drive the ticks and the device clock gives the stamps, and neither moves the other.
    // Without this line a wrongly renewed stamp would equal the old one and go unnoticed.
    device->Advance(100);
    Charge(GameMode::DiezDeDiez);
    // Two charges from 3 leave 1, as the first countdown has not refilled anything yet.
    EXPECT_EQ(hub().CurUserData.CurEnergy, 1);
    EXPECT_EQ(Stamp(), stamp);
    EXPECT_EQ(hub().CurUserData.TimesEnergyRefillHasStarted, 1) << "a new cycle starts only from full energy";
    // 100 s and 200 s complete the first 300 s wait. Had the second charge restarted it, 100 s
    // would remain and the energy would still be 1.
    StepSeconds(200.0f, 0.25f);
    EXPECT_EQ(hub().CurUserData.CurEnergy, 3);
}

TEST_F(HubEnergy, ChargingDependsOnTheMode) {
    struct Case {
        GameMode mode;
        bool onboarding;
        int32_t energy, tickets;
    };
    // Timeout and News take one unit of energy, 3 to 2; Tournament takes a ticket instead; Reta
    // takes neither.
    const Case cases[] =
        {
            {GameMode::Timeout, false, 2, 3},    {GameMode::News, false, 2, 3},
            {GameMode::Tournament, false, 3, 2}, {GameMode::Reta, false, 3, 3},
            {GameMode::Arcade, true, 3, 3},  // the first-run guide's games are free
        };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        // Quitting saves the hub's record, so each case writes a fresh one; otherwise the energy
        // spent in the last case would carry over.
        StoreRecord([](UserData&) {});
        StartPastSplash();
        hub().CurUserData.CurTournamentTickets = 3;
        // Set after the splash, because the end of the logos turns this flag on by itself for a
        // new player.
        GlobalVars::OnOnboarding = c.onboarding;
        Charge(c.mode);
        EXPECT_EQ(hub().CurUserData.CurEnergy, c.energy);
        EXPECT_EQ(hub().CurUserData.CurTournamentTickets, c.tickets);
        // The flag is static and EndGame does not reset it, so it would still be on when the next
        // scene starts.
        GlobalVars::OnOnboarding = false;
        EndGame();
    }
}

TEST_F(HubEnergy, TheStoredStampDecidesTheWaitAtStart) {
    struct Case {
        const char* what;
        std::string stamp;
        int32_t cycle;
        bool counting;
        int32_t secs;  // at start, before the first tick
    };
    const int64_t now = static_cast<int64_t>(kToday);
    // The time left is the cycle's wait less the stamp's age. Cycle 2 waits 600 s, so an age of
    // 599 leaves 1 and an age of 600 ends it. A stamp 100 s ahead has an age of -100, giving 300 +
    // 100 = 400. A stamp of "0" counts as none and starts the full 300.
    const Case cases[] = {
        {"599 s into a 600 s wait", std::to_string(now - 599), 2, true, 1},
        {"600 s into a 600 s wait", std::to_string(now - 600), 2, false, 0},
        {"a day away", std::to_string(now - 86400), 2, false, 0},
        {"a stamp 100 s in the future", std::to_string(now + 100), 1, true, 400},
        {"no stamp yet", "0", 1, true, 300},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StoreRecord([&](UserData& r) {
            r.CurEnergy = 1;
            r.TimesEnergyRefillHasStarted = c.cycle;
        });
        store.SetString(HomeManager::kEnergyStampKey, c.stamp);
        store.Flush();
        StartGame();
        EXPECT_EQ(hub().countingDown, c.counting);
        // A wait that is over refills to 3 at once, not by a single unit.
        EXPECT_EQ(hub().CurUserData.CurEnergy, c.counting ? 1 : 3);
        if (c.counting) {
            EXPECT_EQ(hub().secsUntilNextEnergy, c.secs);
        }
        EndGame();
    }
}

TEST_F(HubEnergy, AnUnreadableStampGivesFullEnergy) {
    StoreRecord([](UserData& r) { r.CurEnergy = 0; });
    // A stamp that is not a whole number is treated as a wait already over: energy goes from 0 to
    // 3 and no countdown starts.
    store.SetString(HomeManager::kEnergyStampKey, "17499x");
    store.Flush();
    StartGame();
    EXPECT_EQ(hub().CurUserData.CurEnergy, 3);
    EXPECT_FALSE(hub().countingDown);
    auto* bar = Find("HomeCanvas/HomeCanvasGroup/TopEnergyBar")->GetComponent<EnergyBarHandler>();
    // The third slot is the last of three units, so its colour shows that the bar was redrawn
    // after the refill and not left at the stored 0.
    EXPECT_EQ(bar->EnergySlot03->color, EnergyBarHandler::OnColor) << "the bar follows the refill";
}

TEST_F(HubEnergy, TheWaitRunsOnAcrossARestartAndAResume) {
    StartPastSplash();
    Charge(GameMode::Timeout);  // cycle 1: 300 s
    StepSeconds(50.0f, 0.25f);
    // The new scene works out the wait from the stamp and the device clock, so the clock has to
    // move by the same 50 s the frames did: 300 - 50 = 250.
    device->Advance(50);
    Restart();  // closed and opened again at once
    EXPECT_EQ(hub().CurUserData.CurEnergy, 2);
    EXPECT_EQ(hub().secsUntilNextEnergy, 250);

    harness().scene().ApplicationPause(true);
    device->Advance(200);  // away: no tick runs
    // Resuming reads the device clock again: 250 - 200 = 50, though no frame ran in between.
    harness().scene().ApplicationPause(false);
    EXPECT_EQ(hub().secsUntilNextEnergy, 50) << "the time away counts";
    device->Advance(50);
    harness().scene().ApplicationPause(true);
    // The stamp is now 300 s old, so the resume itself refills the energy without waiting for a
    // tick.
    harness().scene().ApplicationPause(false);
    EXPECT_EQ(hub().CurUserData.CurEnergy, 3);
}

TEST_F(HubEnergy, CoinsAreAddedAndShownAsDecimalText) {
    StoreRecord([](UserData& r) { r.Pigcoins = 100; });
    StartGame();
    Text* counter = Find(kCoinTxt)->GetComponent<Text>();
    EXPECT_EQ(counter->text, "100");
    std::vector<std::string> raised;
    // Subscribed after the start, so the list holds only what the three calls below raise.
    hub().PrintUpdatedCoins.Subscribe([&](const std::string& txt) { raised.push_back(txt); });
    hub().AddCoins(1234);
    // 100 + 1234 = 1334, and taking 5000 from that stops at 0.
    hub().AddCoins(-5000);
    // The second argument skips the event: the record goes to 7 while the counter goes on showing
    // 0.
    hub().AddCoins(7, true);
    EXPECT_EQ(raised, (std::vector<std::string>{"1334", "0"}))
        << "never below 0; a skipped update raises nothing";
    EXPECT_EQ(counter->text, "0");
    EXPECT_EQ(hub().CurUserData.Pigcoins, 7);
}

// The coin counter and the energy bar can be destroyed while the hub lives on; the hub's events
// must then no longer call into them.
TEST_F(HubEnergy, DestroyedCounterAndBarLeaveTheHubsEvents) {
    StartPastSplash();
    // Counted after the start, when the counter and the bar have subscribed, so each one's leaving
    // shows as exactly one fewer.
    const size_t coinsBefore = hub().PrintUpdatedCoins.SubscriberCount();
    const size_t energyBefore = hub().OnEnergyValChanged.SubscriberCount();
    harness().scene().Destroy(Find(kCoinTxt));
    harness().scene().Destroy(Find("HomeCanvas/HomeCanvasGroup/TopEnergyBar"));
    harness().Step();
    EXPECT_EQ(hub().PrintUpdatedCoins.SubscriberCount(), coinsBefore - 1);
    EXPECT_EQ(hub().OnEnergyValChanged.SubscriberCount(), energyBefore - 1);
    // The coins and the charge change both values the destroyed components were showing, so a
    // handler left behind would run on a dead object here.
    hub().AddCoins(10);
    Charge(GameMode::Timeout);
    EXPECT_EQ(hub().CurUserData.CurEnergy, 2);
}

// Paying takes coins only for a unit that can be added, and holds the input lock until the box
// has closed, so a second tap cannot pay twice.
TEST_F(HubEnergy, PayingForEnergyTakesCoinsOnlyForAUnitThatFits) {
    struct Case {
        const char* what;
        int32_t coins, energy;
        int32_t coinsAfter, energyAfter;
    };
    // A unit costs 100 coins: 99 buy nothing, and at 3 of 3 nothing is taken. With 300 coins and 1
    // unit, two taps still make one payment, leaving 200 coins and 2 units.
    const Case cases[] = {
        {"99 coins", 99, 0, 99, 0},
        {"energy already full", 500, 3, 500, 3},
        {"100 coins, no energy", 100, 0, 0, 1},
        {"two taps at once", 300, 1, 200, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StoreRecord([&](UserData& r) {
            r.Pigcoins = c.coins;
            r.CurEnergy = c.energy;
        });
        StartPastSplash();
        // Set by hand so that the full-energy case reaches the payment too.
        hub().showingNoEnergyPanel = true;
        const int eventsBefore = PaidEvents();
        // Both taps land in the same frame. After a payment the lock turns the second away; in the
        // cases that cannot pay, both leave the record as it was.
        hub().OnTryPayForEnergy();
        hub().OnTryPayForEnergy();
        EXPECT_EQ(hub().CurUserData.Pigcoins, c.coinsAfter);
        EXPECT_EQ(hub().CurUserData.CurEnergy, c.energyAfter);
        const bool paid = c.coinsAfter != c.coins;
        EXPECT_EQ(GlobalVars::OnAnimLock, paid) << "the lock is held only after paying";
        // The deck selection takes the lock anew and releases it when its screen is up.
        EXPECT_TRUE(harness().StepUntil([] { return !GlobalVars::OnAnimLock; }, 3.0f))
            << "released once the deck is selected again";
        EXPECT_EQ(PaidEvents() - eventsBefore, paid ? 1 : 0) << "one purchase reported per payment";
        EndGame();
    }
}

// The video reward never took the lock, so it must not release one that another transition took
// while the box closed.
TEST_F(HubEnergy, TheVideoRewardLeavesALockItDidNotTake) {
    StoreRecord([](UserData& r) {
        r.Onboarded = true;
        r.CurEnergy = 0;
    });
    StartPastSplash();
    hub().showingNoEnergyPanel = true;
    // Reports a completed video straight to the hub, with no advert service involved. The unit is
    // added at once, 0 to 1, and the box starts to close.
    hub().InternalAdComplete(true);
    EXPECT_EQ(hub().CurUserData.CurEnergy, 1);
    GlobalVars::OnAnimLock = true;  // another transition starts before the deck reopens
    // Long enough for the box to close and the deck to be selected again, the moment at which a
    // wrong release would happen.
    StepSeconds(0.4f);
    EXPECT_TRUE(GlobalVars::OnAnimLock);
}

TEST_F(HubEnergy, TheFirstDepletionIsReportedOncePerInstallation) {
    StartPastSplash();
    // Three charges take the energy from 3 to 0, and the last one sets the flag and its stored
    // copy.
    for (int i = 0; i < 3; ++i) Charge(GameMode::Timeout);
    EXPECT_EQ(hub().CurUserData.CurEnergy, 0);
    EXPECT_TRUE(hub().EnergyDepletedFirstTimeEventSent);
    EXPECT_EQ(store.GetInt("EnergyDepletedEventSent", 0), 1);
    Charge(GameMode::Timeout);
    EXPECT_EQ(hub().CurUserData.CurEnergy, 0) << "spending at 0 leaves 0";
    // The new scene has a new hub, so the flag can be true there only if it was read back from the
    // store.
    Restart();
    EXPECT_TRUE(hub().EnergyDepletedFirstTimeEventSent) << "loaded from the store at start";
}

TEST_F(HubEnergy, TheBarLightsOneSlotPerUnitAndLaysOutForItsCap) {
    struct Case {
        int32_t max, energy;
        int shownSlots;
        int nextSlot;  // 0: the zero vector
    };
    // The next slot is the one after the last lit. At 3 of 3 that is slot 4, which is hidden but
    // still has a position; at 5 of 5 there is none, hence the zero vector.
    for (const Case& c : {Case{3, 3, 3, 4}, Case{3, 1, 3, 2}, Case{4, 2, 4, 3}, Case{5, 5, 5, 0}}) {
        SCOPED_TRACE(std::to_string(c.energy) + " of " + std::to_string(c.max));
        StoreRecord([&](UserData& r) {
            r.MaxEnergy = c.max;
            r.CurEnergy = c.energy;
        });
        StartGame();
        auto* bar = Find("HomeCanvas/HomeCanvasGroup/TopEnergyBar")->GetComponent<EnergyBarHandler>();
        Image* slots[] = {bar->EnergySlot01, bar->EnergySlot02, bar->EnergySlot03, bar->EnergySlot04,
                          bar->EnergySlot05};
        for (int k = 1; k <= 5; ++k) {
            EXPECT_EQ(slots[k - 1]->gameObject().activeSelf(), k <= c.shownSlots) << "slot " << k;
            // Hidden slots are checked as well: beyond the current energy a slot has the off
            // colour whether it shows or not.
            EXPECT_EQ(slots[k - 1]->color,
                      k <= c.energy ? EnergyBarHandler::OnColor : EnergyBarHandler::OffColor)
                << "slot " << k;
        }
        const Vector3 next = bar->GetNextEnergyIconGlobalPos();
        if (c.nextSlot == 0) {
            EXPECT_EQ(next, Vector3::Zero());
        } else {
            EXPECT_EQ(next, slots[c.nextSlot - 1]->transform().position());
        }
        if (c.max == 5) {
            EXPECT_EQ(bar->BarBG->transform().anchoredPosition(), (Vector2{0.0f, 189.0f}));
        }
        EndGame();
    }
}

}  // namespace
}  // namespace veredicto
