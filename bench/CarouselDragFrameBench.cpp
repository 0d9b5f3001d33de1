// The home screen's steady frame while the deck carousel is dragged, in the real scene: a finger
// on the centred card swings the strip two cards each way and back, so every frame lays out the
// cards, the scroll ticks play and the drag turns round. Logic time per frame (the pointer event
// and the scene's step, no drawing) and heap allocations per frame in steady state; the goal is
// under 0.17 ms and none.
// Run: CarouselDragFrameBench --benchmark_repetitions=9 --benchmark_report_aggregates_only=true

#include <benchmark/benchmark.h>

#include "bench/support/CountingAllocator.h"

#include <cstdint>
#include <filesystem>

#include "app/GameSceneSetup.h"
#include "core/HomeManager.h"
#include "home/MenuCarouselHandler.h"
#include "platform/engine/ManualFrameClock.h"
#include "platform/engine/Scene.h"
#include "platform/input/EventSystem.h"
#include "platform/services/FolderResources.h"
#include "platform/services/Folders.h"
#include "platform/services/Log.h"
#include "platform/services/MemoryKeyValueStore.h"
#include "platform/services/Services.h"
#include "platform/services/SilentAudio.h"
#include "platform/ui/Screen.h"
#include "platform/ui/UiSpace.h"

namespace {

using namespace veredicto;

const std::filesystem::path kResources = std::filesystem::path(VEREDICTO_SOURCE_DIR) / "resources";
constexpr double kFrame = 1.0 / 60.0;

void BM_HomeFrameCarouselDragged(benchmark::State& state) {
    const auto folder = std::filesystem::temp_directory_path() / "veredicto-carousel-bench";
    std::filesystem::create_directories(folder);
    Folders::SetMain(Folders(folder, folder / "cache"));
    MemoryKeyValueStore store;
    UserData record;
    record.Onboarded = record.ChallengeOnboarded = record.EnergyFillOnboarded = true;
    record.ExtendedOnboardingFinished = true;
    record.GameCount = 5;
    store.SetString(HomeManager::kSaveDataKey, record.ToJson());
    FolderResources resources(kResources);
    SilentAudio audio(resources);
    ServiceScope<KeyValueStore> storeScope(&store);
    ServiceScope<Resources> resourcesScope(&resources);
    ServiceScope<Audio> audioScope(&audio);
    Screen::ResetToDesignSize();
    ManualFrameClock clock;
    {
        Scene scene(clock);
        GameSceneSetup::Build(scene, kResources / "scene");
        scene.Start();
        Log::SetEnabled(false);
        auto frame = [&] {
            clock.Advance(kFrame);
            scene.Step();
        };
        for (double t = 0.0; t < 8.0; t += kFrame) frame();  // the splash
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
        frame();
        // Out to 600 px on either side and back, 30 px a frame: two cards each way.
        int step = 0;
        auto swing = [&] {
            const int k = step++ % 80;
            const int phase = k < 20 ? k : k < 60 ? 40 - k : k - 80;
            events.PointerMove(0, *at + Vector2{30.0f * static_cast<float>(phase), 0.0f});
            frame();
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
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_HomeFrameCarouselDragged)->Unit(benchmark::kMicrosecond);

}  // namespace
