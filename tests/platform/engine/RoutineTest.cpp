/*
 * Checks the coroutine routines of the engine: when each kind of wait resumes, and what ends a
 * routine early. Flow supplies small routines that write to a log, the fixture steps a scene by
 * fixed amounts of time, and the tests compare the log after each stretch. Since Update logs too,
 * the entries show where in a frame a routine resumed. Tracker counts living coroutine frames,
 * which reveals a stopped routine whose frame was never destroyed.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/RoutineWaits.h"
#include "tests/support/SceneHarness.h"

namespace veredicto {
namespace {

// Counts live instances so a test sees a stopped routine's frame (and its locals) go away.
struct Tracker {
    // Shared by every scene in the process, so SetUp sets it back to zero.
    static inline int live = 0;
    Tracker() { ++live; }
    ~Tracker() { --live; }
};

class Flow : public Component {
  public:
    std::vector<std::string> log;

    void Update() override { log.push_back("update"); }

    Routine Timed(float game, float real) {
        // Lives in the coroutine's frame, so it is destroyed when the routine ends or when its
        // suspended frame is destroyed.
        Tracker keep;
        log.push_back("begin");
        co_await WaitForSeconds(game);
        log.push_back("game");
        co_await WaitForSecondsRealtime(real);
        log.push_back("real");
    }

    Routine Frames() {
        co_await WaitForNextFrame();
        log.push_back("next");
        co_await WaitForEndOfFrame();
        log.push_back("eof");
    }

    // The tag is taken by value: the frame then owns the string it reads again after the wait.
    Routine Child(std::string tag) {
        log.push_back(tag + ".in");
        co_await WaitForSeconds(0.1f);
        log.push_back(tag + ".out");
    }

    Routine Parent() {
        co_await Child("a");
        log.push_back("between");
        co_await Child("b");
        log.push_back("parent.done");
    }

    Routine Waiter(RoutineHandle other) {
        co_await WaitForRoutine{other};
        log.push_back("other.done");
    }

    // Keeps the pointer across frames, so the flag must outlive the routine.
    Routine UntilFlag(const bool* flag) {
        co_await WaitUntil{[flag] { return *flag; }};
        log.push_back("flag");
    }

    // Once `go` is set, its condition stops every routine of the component, its own included.
    Routine StopsAllWhen(const bool* go) {
        co_await WaitUntil{[this, go] {
            if (*go) StopAllRoutines();
            return *go;
        }};
        log.push_back("never");
    }

    Routine StopsItself() {
        log.push_back("self");
        // Stops the routine while its own frame is executing. The code up to the next wait still
        // runs; what follows that wait must not.
        StopAllRoutines();
        co_await WaitForNextFrame();
        log.push_back("never");
    }
};

class Routines : public ::testing::Test {
  protected:
    void SetUp() override {
        Tracker::live = 0;
        flow = h.Create("Flow")->AddComponent<Flow>();
        h.Start();
        // One frame is run in advance so that the component is started; its "update" is then
        // cleared from the log.
        h.Step();
        flow->log.clear();
    }
    // Hands over the log and empties it, so each check sees just what happened since the previous
    // call.
    std::vector<std::string> Log() { return std::exchange(flow->log, {}); }

    SceneHarness h;
    Flow* flow = nullptr;
};

TEST_F(Routines, GameWaitsFreezeAtTimeScaleZeroAndRealWaitsDoNot) {
    flow->StartRoutine(flow->Timed(0.5f, 0.3f));
    EXPECT_EQ(Log(), (std::vector<std::string>{"begin"})) << "runs at once up to its first wait";
    h.scene().time().SetTimeScale(0.0f);
    h.Step(60, 0.1f);
    EXPECT_EQ(Log().size(), 60u) << "six real seconds at scale 0: only updates";
    h.scene().time().SetTimeScale(1.0f);
    // Four steps make 0.4 of the 0.5 game seconds. The fifth, below, completes the wait, which
    // proves that the six seconds at scale 0 were not counted.
    h.Step(4, 0.1f);
    Log();
    h.Step(1, 0.1f);
    EXPECT_EQ(Log(), (std::vector<std::string>{"update", "game"}));
    h.scene().time().SetTimeScale(0.0f);
    h.Step(2, 0.1f);
    EXPECT_EQ(Log(), (std::vector<std::string>{"update", "update"}));
    h.Step(1, 0.1f);
    EXPECT_EQ(Log(), (std::vector<std::string>{"update", "real"})) << "0.3 real seconds at scale 0";
    EXPECT_EQ(Tracker::live, 0);
    EXPECT_EQ(h.scene().routines().RunningCount(), 0u);
}

TEST_F(Routines, NextFrameResumesAfterUpdatesAndEndOfFrameAfterEverythingElse) {
    flow->StartRoutine(flow->Frames());
    // A timer without delay marks its own place in the frame, between the updates and the routines
    // waiting for the next frame.
    flow->Invoke("timer", 0.0f, [this] { flow->log.push_back("timer"); });
    h.Step();
    EXPECT_EQ(Log(), (std::vector<std::string>{"update", "timer", "next", "eof"}));
}

TEST_F(Routines, AwaitingAnotherRoutineRunsItToItsEnd) {
    const RoutineHandle parent = flow->StartRoutine(flow->Parent());
    const RoutineHandle waiter = flow->StartRoutine(flow->Waiter(parent));
    EXPECT_TRUE(flow->IsRoutineRunning(waiter));
    EXPECT_EQ(Log(), (std::vector<std::string>{"a.in"}));
    // The child's 0.1 seconds end in this step, and the parent goes on to its second child without
    // losing a frame. In the step after it, the end of that child, of the parent and of the waiter
    // fall together.
    h.Step(1, 0.1f);
    EXPECT_EQ(Log(), (std::vector<std::string>{"update", "a.out", "between", "b.in"}));
    h.Step(1, 0.1f);
    EXPECT_EQ(Log(), (std::vector<std::string>{"update", "b.out", "parent.done", "other.done"}));
    EXPECT_FALSE(flow->IsRoutineRunning(parent));
    EXPECT_FALSE(flow->IsRoutineRunning(waiter));
}

TEST_F(Routines, WaitUntilGoesOnAtOnceOrOnTheFrameTheConditionHolds) {
    bool flag = true;
    // A condition that already holds does not suspend: the routine finishes inside StartRoutine,
    // before any step.
    flow->StartRoutine(flow->UntilFlag(&flag));
    EXPECT_EQ(Log(), (std::vector<std::string>{"flag"}));
    flag = false;
    flow->StartRoutine(flow->UntilFlag(&flag));
    h.Step(3);
    EXPECT_EQ(Log().size(), 3u);
    flag = true;
    h.Step();
    EXPECT_EQ(Log(), (std::vector<std::string>{"update", "flag"}));
}

TEST_F(Routines, StoppedByDeactivationDestroyOrStopAndNeverResumed) {
    struct Case {
        const char* how;
        // A plain function pointer is enough because the cases capture nothing; what they act on
        // comes in as arguments.
        void (*stop)(Flow*, RoutineHandle);
        bool objectSurvives;
    };
    const Case cases[] = {
        {"deactivate", [](Flow* f, RoutineHandle) { f->gameObject().SetActive(false); }, true},
        {"stop by handle", [](Flow* f, RoutineHandle r) { f->StopRoutine(r); }, true},
        {"stop all", [](Flow* f, RoutineHandle) { f->StopAllRoutines(); }, true},
        {"destroy object", [](Flow* f, RoutineHandle) { f->Destroy(&f->gameObject()); }, false},
    };
    for (const Case& c : cases) {
        SceneHarness local;
        Flow* f = local.Create("F")->AddComponent<Flow>();
        local.Start();
        const RoutineHandle r = f->StartRoutine(f->Timed(0.1f, 0.1f));
        EXPECT_EQ(Tracker::live, 1) << c.how;
        c.stop(f, r);
        // Destroying an object takes effect at the end of the frame, so the frame count is checked
        // after a step.
        local.Step();
        EXPECT_EQ(Tracker::live, 0) << c.how << ": the frame and its locals are gone";
        EXPECT_FALSE(local.scene().routines().IsRunning(r)) << c.how;
        // After the destroy case f points to a freed component and must not be touched. For the
        // others, one second is far more than the 0.2 the routine needed.
        if (c.objectSurvives) {
            f->gameObject().SetActive(true);
            local.Step(10, 0.1f);
            EXPECT_EQ(std::count(f->log.begin(), f->log.end(), "game"), 0) << c.how << ": never resumed";
        }
    }
}

// Will not be hidden: turns its object back on when it goes off, and starts its loop when shown.
class Stubborn : public Component {
  public:
    RoutineHandle loop;
    void OnEnable() override { loop = StartRoutine(Forever()); }
    void OnDisable() override { gameObject().SetActive(true); }
    Routine Forever() {
        for (;;) co_await WaitForNextFrame();
    }
};

TEST_F(Routines, ObjectTurnedBackOnWhileGoingOffKeepsItsNewRoutines) {
    SceneObject* obj = h.Create("Stubborn");
    auto* stubborn = obj->AddComponent<Stubborn>();
    h.Step();
    // OnDisable switches the object on again inside this call, and OnEnable starts a new loop.
    // Stopping the object's routines after those callbacks would kill the new loop with the old
    // one.
    obj->SetActive(false);
    EXPECT_TRUE(obj->activeInHierarchy());
    EXPECT_TRUE(stubborn->IsRoutineRunning(stubborn->loop));
    h.Step();
    EXPECT_TRUE(stubborn->IsRoutineRunning(stubborn->loop));
}

TEST_F(Routines, DisablingTheComponentDoesNotStopItsRoutines) {
    flow->StartRoutine(flow->Timed(0.1f, 0.1f));
    flow->SetEnabled(false);
    // Steps one and two complete the two waits. No "update" is logged, which shows that the
    // component really was disabled meanwhile.
    h.Step(3, 0.1f);
    EXPECT_EQ(Log(), (std::vector<std::string>{"begin", "game", "real"}));
}

TEST_F(Routines, RoutineMayStopItselfAndInactiveObjectsStartNothing) {
    flow->StartRoutine(flow->StopsItself());
    h.Step(2);
    EXPECT_EQ(Log(), (std::vector<std::string>{"self", "update", "update"}));
    flow->gameObject().SetActive(false);
    // On an inactive object the body does not even begin: the handle is empty, and neither "begin"
    // nor a Tracker appears.
    const RoutineHandle r = flow->StartRoutine(flow->Timed(0.0f, 0.0f));
    EXPECT_FALSE(r);
    EXPECT_EQ(Tracker::live, 0);
    EXPECT_TRUE(Log().empty());
}

TEST_F(Routines, ConditionThatStopsRoutinesDuringThePassIsSafe) {
    bool go = false;
    flow->StartRoutine(flow->Timed(0.1f, 0.1f));  // before it in line, due in the same pass
    flow->StartRoutine(flow->StopsAllWhen(&go));
    flow->StartRoutine(flow->Parent());  // after it in line, due in the same pass
    Log();
    h.Step(1, 0.05f);
    go = true;
    // The second step of 0.05 completes the 0.1 seconds that Timed and the parent's first child
    // wait for, in the same pass in which the condition stops everything. Timed has moved on to
    // its real-time wait by then and is stopped there.
    h.Step(1, 0.05f);
    h.Step(5, 0.1f);
    EXPECT_EQ(Tracker::live, 0);
    EXPECT_EQ(h.scene().routines().RunningCount(), 0u);
    // Timed came first in the pass and ran on; everything after the condition never resumed.
    EXPECT_EQ(Log(), (std::vector<std::string>{"update", "update", "game", "update", "update", "update",
                                               "update", "update"}));
}

TEST_F(Routines, SceneTeardownDestroysSuspendedRoutines) {
    {
        SceneHarness local;
        Flow* f = local.Create("F")->AddComponent<Flow>();
        local.Start();
        // Suspended two deep, the parent waiting on its child. The Tracker belongs to Timed, hence
        // a count of 1.
        f->StartRoutine(f->Parent());
        f->StartRoutine(f->Timed(5.0f, 5.0f));
        EXPECT_EQ(Tracker::live, 1);
    }
    EXPECT_EQ(Tracker::live, 0);
}

}  // namespace
}  // namespace veredicto
