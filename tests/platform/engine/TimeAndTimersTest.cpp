/*
 * Drives a scene frame by frame with chosen frame lengths and checks the game clock and the timers
 * that a component starts with Invoke and InvokeRepeating. Callbacks add to counters or a log
 * captured by reference, and the tests read these after stepping. Timers count game time, so the
 * time scale slows or stops them. Several tests depend on which timer pass a call lands in, so the
 * frame lengths and the order of the Invoke calls are part of what is tested.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/SceneHarness.h"

namespace veredicto {
namespace {

class Host : public Component {};

class Timers : public ::testing::Test {
  protected:
    void SetUp() override {
        host = h.Create("Host")->AddComponent<Host>();
        h.Start();
    }
    SceneHarness h;
    Host* host = nullptr;
};

TEST_F(Timers, TimeScaleZeroFreezesGameTimeButNotRealTime) {
    h.Step(6, 0.1f);
    EXPECT_NEAR(h.time().time(), 0.6f, 1e-5f);
    h.scene().time().SetTimeScale(0.0f);
    int fired = 0;
    host->Invoke("Tick", 0.05f, [&] { ++fired; });
    h.Step(10, 0.1f);
    EXPECT_NEAR(h.time().time(), 0.6f, 1e-5f);
    // Real time keeps both runs: 6 x 0.1 s before the freeze and 10 x 0.1 s during it make 1.6 s.
    EXPECT_NEAR(h.time().realtimeSinceStartup(), 1.6f, 1e-5f);
    EXPECT_EQ(h.time().deltaTime(), 0.0f);
    EXPECT_NEAR(h.time().unscaledDeltaTime(), 0.1f, 1e-6f);
    EXPECT_EQ(fired, 0) << "timers run on game time";
    h.scene().time().SetTimeScale(0.5f);
    // At scale 0.5 this frame adds 0.05 s of game time, which is just the delay of the timer, so
    // none of the ten frozen frames may have counted towards it.
    h.Step(1, 0.1f);
    EXPECT_NEAR(h.time().deltaTime(), 0.05f, 1e-6f);
    EXPECT_EQ(fired, 1);
}

TEST_F(Timers, DelayedTimerFiresOnTheFrameItIsDue) {
    struct Case {
        float delay;
        float frame;
        int frames;
        int expected;
    };
    const Case cases[] = {
        {0.1f, 0.2f, 1, 1},                                      // one long frame past the delay
        {0.1f, 0.05f, 1, 0},                                     // not yet
        {0.1f, 1.0f / 60.0f, 6, 1},                              // float sums of 1/60 land a hair below 0.1
        {0.1f, 1.0f / 60.0f, 5, 0}, {0.0f, 1.0f / 60.0f, 1, 1},  // no delay: the next timer pass
    };
    for (const Case& c : cases) {
        int fired = 0;
        host->Invoke("Once", c.delay, [&] { ++fired; });
        h.Step(c.frames, c.frame);
        EXPECT_EQ(fired, c.expected) << "delay " << c.delay << " after " << c.frames << " x " << c.frame;
        // Clears the timer in the cases that expect no call. Left alone, the 5 x 1/60 case would
        // fire in the extra step, and the 0.05 s case would later write to a counter whose loop
        // pass is over.
        host->CancelInvoke();
        h.Step();
        EXPECT_EQ(fired, c.expected) << "a one-shot fires once";
    }
}

TEST_F(Timers, RepeatingTimerWithImmediateFirstCallFiresOncePerPeriod) {
    int ticks = 0;
    host->InvokeRepeating("Countdown", 0.0f, 1.0f, [&] { ++ticks; });
    h.Step();
    EXPECT_EQ(ticks, 1) << "first call at once";
    // With the first call at 0, 2.5 s bring the calls due at 1 and 2, three in all. The 2 s frame
    // below then reaches 4.5 and covers those due at 3 and 4, which makes five.
    h.StepSeconds(2.5f);
    EXPECT_EQ(ticks, 3);
    EXPECT_TRUE(host->IsInvoking("Countdown"));
    h.Step(1, 2.0f);
    EXPECT_EQ(ticks, 5) << "a long frame fires each period it covered";
}

TEST_F(Timers, CallbacksMayCancelAndAddTimersIncludingTheirOwn) {
    std::vector<std::string> log;
    int ownTicks = 0;
    host->InvokeRepeating("Self", 0.1f, 0.1f, [&] {
        log.push_back("Self");
        if (++ownTicks == 2) host->CancelInvoke("Self");
    });
    host->Invoke("Killer", 0.1f, [&] {
        log.push_back("Killer");
        host->CancelInvoke("Victim");  // due in this same pass, later in line
        host->Invoke("Again", 0.0f, [&] { log.push_back("Again"); });
        EXPECT_TRUE(host->IsInvoking("Again"));
        EXPECT_FALSE(host->IsInvoking("Killer")) << "a one-shot is no longer pending in its own call";
    });
    host->Invoke("Victim", 0.1f, [&] { log.push_back("Victim"); });
    host->Invoke("Later", 0.15f, [&] { log.push_back("Later"); });
    host->Invoke("Stopper", 0.1f, [&] { host->CancelInvoke("Later"); });
    h.Step(1, 0.1f);
    EXPECT_EQ(log, (std::vector<std::string>{"Self", "Killer"}));
    // Again has been due since 0.1 s and the second Self only since 0.2 s, yet Self is logged
    // first: a pass follows the order in which timers were made, not their due times.
    h.Step(1, 0.1f);
    EXPECT_EQ(log, (std::vector<std::string>{"Self", "Killer", "Self", "Again"}))
        << "added in a callback: fires on the next pass; cancelled ones never";
    h.Step(3, 0.1f);
    EXPECT_EQ(log.size(), 4u) << "the self-cancelled repeater stopped";
    EXPECT_FALSE(host->IsInvoking());
}

TEST_F(Timers, TimersEndWithTheirComponent) {
    int fired = 0;
    host->InvokeRepeating("Tick", 0.0f, 0.1f, [&] { ++fired; });
    h.Step();
    host->RemoveSelf();
    h.Step();  // the destroy lands at the end of this frame
    // Read only after the frame in which the component goes, because the timer may still fire
    // during that frame. The host pointer must not be used from here on.
    const int atDestroy = fired;
    h.Step(5, 0.1f);
    EXPECT_EQ(fired, atDestroy);
    EXPECT_EQ(h.scene().timers().PendingCount(), 0u);
}

// Timers differ here from tweens, which wait while their object is inactive.
TEST_F(Timers, TimersKeepRunningWhileTheirObjectIsInactive) {
    int fired = 0;
    host->Invoke("Tick", 0.1f, [&] { ++fired; });
    host->gameObject().SetActive(false);
    h.Step(1, 0.2f);
    EXPECT_EQ(fired, 1);
}

}  // namespace
}  // namespace veredicto
