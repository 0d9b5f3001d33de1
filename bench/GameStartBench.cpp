// Cost of StartNewGame for a classic game on a full bank (the largest Spanish deck): the reset,
// the fill-in card, the true and false pools with their rejection draws, the shuffle, the first
// card, the preload requests and the start event. Measured on the game loop alone, and in the
// real scene with its views (marks, cards, meter) and the picture loader.
// Run: GameStartBench --benchmark_repetitions=9 --benchmark_report_aggregates_only=true

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "app/GameSceneSetup.h"
#include "core/GlobalVars.h"
#include "core/HomeManager.h"
#include "core/LangDataManager.h"
#include "core/ThemeQuestionsLoader.h"
#include "gameplay/GameLoopManager.h"
#include "gameplay/QuestionImageLoader.h"
#include "platform/engine/ManualFrameClock.h"
#include "platform/engine/Scene.h"
#include "platform/services/FolderResources.h"
#include "platform/services/Folders.h"
#include "platform/services/Log.h"
#include "platform/services/MemoryKeyValueStore.h"
#include "platform/services/Services.h"
#include "platform/services/SilentAudio.h"

namespace {

using namespace veredicto;

const std::filesystem::path kResources = std::filesystem::path(VEREDICTO_SOURCE_DIR) / "resources";

// The deck with the most statements in the Spanish banks.
DeckTheme LargestDeck(const QuestionBank& bank) {
    DeckTheme best = DeckTheme::CulturaGeneral;
    size_t most = 0;
    for (const auto& [theme, list] : bank)
        if (static_cast<int>(theme) >= 1 && static_cast<int>(theme) <= 28 && list.size() > most) {
            most = list.size();
            best = theme;
        }
    return best;
}

void BM_StartNewGameClassicLoopOnly(benchmark::State& state) {
    Log::SetEnabled(false);
    FolderResources resources(kResources);
    ServiceScope<Resources> resourcesScope(&resources);
    HomeManager hub;
    GameLoopManager loop;
    HomeManager::Instance = &hub;
    GameLoopManager::Instance = &loop;
    hub.Questions = ThemeQuestionsLoader::GetQuestionsForLang(Language::ES);
    hub.QuestionChallenges = ThemeQuestionsLoader::GetChallengeQuestionsForLang(Language::ES);
    hub.curThemeSelected = LargestDeck(hub.Questions);
    hub.CurUserData.GameCount = 5;
    loop.curGameMode = GameMode::DiezDeDiez;
    for (auto _ : state) benchmark::DoNotOptimize(loop.StartNewGame());
    state.counters["bank"] = static_cast<double>(hub.Questions.at(hub.curThemeSelected).size());
    HomeManager::Instance = nullptr;
    GameLoopManager::Instance = nullptr;
}
BENCHMARK(BM_StartNewGameClassicLoopOnly)->Unit(benchmark::kMicrosecond);

void BM_StartNewGameClassicInScene(benchmark::State& state) {
    const auto folder = std::filesystem::temp_directory_path() / "veredicto-gamestart-bench";
    std::filesystem::create_directories(folder);
    Folders::SetMain(Folders(folder, folder / "cache"));
    MemoryKeyValueStore store;
    FolderResources resources(kResources);
    SilentAudio audio(resources);
    ServiceScope<KeyValueStore> storeScope(&store);
    ServiceScope<Resources> resourcesScope(&resources);
    ServiceScope<Audio> audioScope(&audio);
    ManualFrameClock frames;
    {
        Scene scene(frames);
        GameSceneSetup::Build(scene, kResources / "scene");
        scene.Start();
        Log::SetEnabled(false);
        HomeManager& hub = *HomeManager::Instance;
        GameLoopManager& loop = *GameLoopManager::Instance;
        hub.curThemeSelected = LargestDeck(hub.Questions);
        loop.curGameMode = GameMode::DiezDeDiez;
        for (auto _ : state) {
            benchmark::DoNotOptimize(loop.StartNewGame());
            // What game over does with the pictures, so every start asks for its three again.
            state.PauseTiming();
            loop.questionImageLoader->UnloadAllQuestionImgs();
            state.ResumeTiming();
        }
    }
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_StartNewGameClassicInScene)->Unit(benchmark::kMicrosecond);

}  // namespace
