// The busiest frame of a game in play, in the real scene: a card held mid-swipe and moving (the
// card's pose, its corner tint and the mascot's swipe meter each frame), the card timer ticking
// with its progress bar filling, and the energy meter shown. Logic time per frame (the scene's
// step, no drawing) and heap allocations per frame in steady state; the goal is under 0.17 ms
// and none.
// Run: GamePlayFrameBench --benchmark_repetitions=9 --benchmark_report_aggregates_only=true

#include <benchmark/benchmark.h>

#include "bench/support/BenchGameScene.h"
#include "bench/support/CountingAllocator.h"

#include <cstdint>

#include "core/HomeManager.h"
#include "gameplay/EnergyFillerHandler.h"
#include "gameplay/GameLoopManager.h"
#include "platform/input/EventSystem.h"
#include "platform/ui/Screen.h"

namespace {

using namespace veredicto;

void BM_InGameFrameCardDragged(benchmark::State& state) {
    bench::BenchGameScene game("veredicto-gameplay-bench");
    Scene& scene = game.scene();
    game.Run(8.0);  // the splash
    HomeManager& hub = *HomeManager::Instance;
    GameLoopManager& loop = *GameLoopManager::Instance;
    hub.curThemeSelected = DeckTheme::CulturaGeneral;
    hub.OnPlayBtnPressed(GameMode::DiezDeDiez);
    game.Run(4.5);  // the count-down and the first card
    if (!loop.OnGame || !loop.IsCountingDown) {
        state.SkipWithError("the game did not start");
        return;
    }
    loop.energyFillerHandler->gameObject().SetActive(true);

    EventSystem events(scene);
    const Vector2 centre{Screen::kDesignWidth * 0.5f, Screen::kDesignHeight * 0.5f};
    events.PointerDown(0, centre);
    events.PointerMove(0, centre + Vector2{60.0f, 0.0f});
    game.Frame();
    // The finger sways between a third and two thirds of the swing, every frame a move.
    int frame = 0;
    auto sway = [&] {
        const int k = frame++ % 40;
        const float x = 60.0f + 5.0f * static_cast<float>(k < 20 ? k : 40 - k);
        events.PointerMove(0, centre + Vector2{x, 0.0f});
        game.Frame();
    };
    for (int i = 0; i < 300; ++i) sway();  // every reused buffer grown

    uint64_t paused = 0;
    const uint64_t before = bench::AllocationCount();
    for (auto _ : state) {
        sway();
        // The card would time out after 16 s: its timer starts again at 15 s (after the red pulses),
        // untimed.
        if (frame % 900 == 0) {
            state.PauseTiming();
            const uint64_t a = bench::AllocationCount();
            loop.StartCountdown();
            paused += bench::AllocationCount() - a;
            state.ResumeTiming();
        }
    }
    const uint64_t allocations = bench::AllocationCount() - before - paused;
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(state.iterations()));
    state.counters["answers"] = static_cast<double>(loop.Answers.size());
    state.counters["dragging"] = loop.fingerID >= -9 ? 1.0 : 0.0;
    events.PointerUp(0, centre);
}
BENCHMARK(BM_InGameFrameCardDragged)->Unit(benchmark::kMicrosecond);

}  // namespace
