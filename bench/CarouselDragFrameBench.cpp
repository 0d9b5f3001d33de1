// The home screen's steady frame while the deck carousel is dragged, in the real scene: a finger
// on the centred card swings the strip two cards each way and back, so every frame lays out the
// cards, the scroll ticks play and the drag turns round. Logic time per frame (the pointer event
// and the scene's step, no drawing) and heap allocations per frame in steady state; the goal is
// under 0.17 ms and none.
// Run: CarouselDragFrameBench --benchmark_repetitions=9 --benchmark_report_aggregates_only=true

#include <benchmark/benchmark.h>

#include "bench/support/BenchGameScene.h"
#include "bench/support/CountingAllocator.h"

#include <cstdint>
#include <optional>

#include "core/HomeManager.h"
#include "home/MenuCarouselHandler.h"
#include "platform/input/EventSystem.h"
#include "platform/ui/UiSpace.h"

namespace {

using namespace veredicto;

void BM_HomeFrameCarouselDragged(benchmark::State& state) {
    bench::BenchGameScene game("veredicto-carousel-bench");
    Scene& scene = game.scene();
    game.Run(8.0);  // the splash
    MenuCarouselHandler* carousel = HomeManager::Instance->menuCarouselRef;
    SceneObject* playArea = scene.Find("HomeCanvas/HomeCanvasGroup/DeckCarousel/PlayCardBtn");
    const auto at = playArea ? UiSpace::ScreenCenter(*playArea) : std::nullopt;
    if (carousel == nullptr || !at) {
        state.SkipWithError("no carousel on the home screen");
        return;
    }

    EventSystem events(scene);
    events.PointerDown(0, *at);
    events.PointerMove(0, *at + Vector2{30.0f, 0.0f});
    game.Frame();
    // Out to 600 px on either side and back, 30 px a frame: two cards each way.
    int step = 0;
    auto swing = [&] {
        const int k = step++ % 80;
        const int phase = k < 20 ? k : k < 60 ? 40 - k : k - 80;
        events.PointerMove(0, *at + Vector2{30.0f * static_cast<float>(phase), 0.0f});
        game.Frame();
    };
    for (int i = 0; i < 400; ++i) swing();  // every reused buffer grown

    const float before = carousel->NormVal;
    const uint64_t allocationsBefore = bench::AllocationCount();
    for (auto _ : state) swing();
    const uint64_t allocations = bench::AllocationCount() - allocationsBefore;
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(state.iterations()));
    state.counters["dragging"] = carousel->curPointer > MenuCarouselHandler::kNoPointer ? 1.0 : 0.0;
    state.counters["strip_moved"] = carousel->NormVal != before ? 1.0 : 0.0;
    events.PointerUp(0, *at);
}
BENCHMARK(BM_HomeFrameCarouselDragged)->Unit(benchmark::kMicrosecond);

}  // namespace
