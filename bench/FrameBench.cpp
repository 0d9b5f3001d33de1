// One frame of a busy scene: 2,000 objects, 200 running tweens, 50 repeating timers and 20
// routines, with time and heap allocations per frame. A steady frame should allocate nothing, so
// this program counts every global operator new.

#include <benchmark/benchmark.h>

#include "bench/support/CountingAllocator.h"

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <new>
#include <string>

#include "platform/engine/ManualFrameClock.h"
#include "platform/engine/RoutineWaits.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Tween.h"


using namespace veredicto;

namespace {

constexpr int kObjects = 2000;
constexpr int kTweens = 200;
constexpr int kTimers = 50;
constexpr int kRoutines = 20;
constexpr float kFrame = 1.0f / 60.0f;

// A little per-frame work on some objects, as the game's few Update users do.
class Spinner : public Component {
  public:
    float angle = 0.0f;
    void Update() override {
        angle += 90.0f * time().deltaTime();
        transform().SetLocalEulerAngles({0, 0, angle});
    }
};

class Ticker : public Component {
  public:
    int ticks = 0;
    int steps = 0;

    void Start() override {
        InvokeRepeating("Tick", 0.0f, 0.25f + 0.01f * static_cast<float>(sequence), [this] { ++ticks; });
    }

    // A looping flow of waits, as the idle animations and countdowns are.
    Routine Loop(float period) {
        for (;;) {
            co_await WaitForSeconds(period);
            ++steps;
            co_await WaitForNextFrame();
            co_await WaitForSecondsRealtime(period * 0.5f);
            co_await WaitForEndOfFrame();
        }
    }

    int sequence = 0;
};

void BM_Frame(benchmark::State& state) {
    ManualFrameClock clock;
    Scene scene(clock);
    std::vector<SceneObject*> objects;
    objects.reserve(kObjects);
    // Twenty screens of a hundred elements, a few levels deep.
    for (int screen = 0; screen < 20; ++screen) {
        SceneObject* root = scene.CreateObject("Screen" + std::to_string(screen));
        objects.push_back(root);
        SceneObject* group = nullptr;
        for (int i = 1; i < kObjects / 20; ++i) {
            if (i % 10 == 1) group = scene.CreateObject("Group" + std::to_string(i), root);
            objects.push_back(scene.CreateObject("Item" + std::to_string(i), group));
        }
    }
    for (int i = 0; i < kObjects; i += 20) objects[static_cast<size_t>(i)]->AddComponent<Spinner>();
    std::vector<Ticker*> tickers;
    for (int i = 0; i < kTimers; ++i) {
        Ticker* t = objects[static_cast<size_t>(i * 37 % kObjects)]->AddComponent<Ticker>();
        t->sequence = i;
        tickers.push_back(t);
    }
    scene.Start();
    for (int i = 0; i < kRoutines; ++i)
        tickers[static_cast<size_t>(i)]->StartRoutine(
            tickers[static_cast<size_t>(i)]->Loop(0.1f + 0.02f * static_cast<float>(i)));
    std::vector<float> values(kTweens / 4, 0.0f);
    for (int i = 0; i < kTweens; ++i) {
        SceneObject& o = *objects[static_cast<size_t>(i * 9 + 3)];
        const float period = 0.4f + 0.01f * static_cast<float>(i % 50);
        switch (i % 4) {
            case 0:
                Tween::MoveLocalY(o, 10.0f, period).SetEase(Ease::InOutQuad).SetPingPong();
                break;
            case 1:
                Tween::Scale(o, 1.3f, period).SetEase(Ease::OutBack).SetPingPong();
                break;
            case 2:
                Tween::RotateAroundZ(o, 360.0f, period * 4).SetLoops(0);
                break;
            case 3:
                Tween::Float(&o, &values[static_cast<size_t>(i / 4)], 1.0f, period)
                    .SetFrom(0.0f)
                    .SetLoops(0)
                    .SetIgnoreTimeScale();
                break;
        }
    }
    // Warm up: every tween, timer and routine has gone round at least once and every reused
    // buffer has grown to its size.
    for (int i = 0; i < 300; ++i) {
        clock.Advance(kFrame);
        scene.Step();
    }
    const uint64_t before = bench::AllocationCount();
    for (auto _ : state) {
        clock.Advance(kFrame);
        scene.Step();
    }
    const uint64_t allocations = bench::AllocationCount() - before;
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(state.iterations()));
    state.counters["tweens"] = static_cast<double>(scene.tweens().RunningCount());
    state.counters["timers"] = static_cast<double>(scene.timers().PendingCount());
    state.counters["routines"] = static_cast<double>(scene.routines().RunningCount());
}

}  // namespace

BENCHMARK(BM_Frame);
