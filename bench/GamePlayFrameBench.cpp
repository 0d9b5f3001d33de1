// The busiest frame of a game in play, in the real scene: a card held mid-swipe and moving (the
// card's pose, its corner tint and the mascot's swipe meter each frame), the card timer ticking
// with its progress bar filling, and the energy meter shown. Logic time per frame (the scene's
// step, no drawing) and heap allocations per frame in steady state; the goal is under 0.17 ms
// and none.
// Run: GamePlayFrameBench --benchmark_repetitions=9 --benchmark_report_aggregates_only=true

#include <benchmark/benchmark.h>

#include "bench/support/CountingAllocator.h"

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <new>

#include "app/GameSceneSetup.h"
#include "core/GlobalVars.h"
#include "core/HomeManager.h"
#include "gameplay/EnergyFillerHandler.h"
#include "gameplay/GameLoopManager.h"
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


namespace {

using namespace veredicto;

const std::filesystem::path kResources = std::filesystem::path(VEREDICTO_SOURCE_DIR) / "resources";
constexpr double kFrame = 1.0 / 60.0;

void BM_InGameFrameCardDragged(benchmark::State& state) {
    const auto folder = std::filesystem::temp_directory_path() / "veredicto-gameplay-bench";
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
        auto step = [&](double seconds) {
            for (double t = 0.0; t < seconds; t += kFrame) {
                clock.Advance(kFrame);
                scene.Step();
            }
        };
        step(8.0);  // the splash
        HomeManager& hub = *HomeManager::Instance;
        GameLoopManager& loop = *GameLoopManager::Instance;
        hub.curThemeSelected = DeckTheme::CulturaGeneral;
        hub.OnPlayBtnPressed(GameMode::DiezDeDiez);
        step(4.5);  // the count-down and the first card
        if (!loop.OnGame || !loop.IsCountingDown) {
            state.SkipWithError("the game did not start");
            return;
        }
        loop.energyFillerHandler->gameObject().SetActive(true);

        EventSystem events(scene);
        const Vector2 centre{Screen::kDesignWidth * 0.5f, Screen::kDesignHeight * 0.5f};
        events.PointerDown(0, centre);
        events.PointerMove(0, centre + Vector2{60.0f, 0.0f});
        clock.Advance(kFrame);
        scene.Step();
        // The finger sways between a third and two thirds of the swing, every frame a move.
        int frame = 0;
        auto sway = [&] {
            const int k = frame++ % 40;
            const float x = 60.0f + 5.0f * static_cast<float>(k < 20 ? k : 40 - k);
            events.PointerMove(0, centre + Vector2{x, 0.0f});
            clock.Advance(kFrame);
            scene.Step();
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
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_InGameFrameCardDragged)->Unit(benchmark::kMicrosecond);

}  // namespace
