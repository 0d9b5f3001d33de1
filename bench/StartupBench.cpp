// Cost of the game's start-up from a warm disk: the scene files built and every creation and
// start step run (player record from the store, text table, all banks of one language, the daily
// deck), as the second launch of an installed game does it. The parts are measured apart too.
// Run: StartupBench --benchmark_repetitions=5 --benchmark_report_aggregates_only=true

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "app/GameSceneSetup.h"
#include "core/HomeManager.h"
#include "core/LangDataManager.h"
#include "core/ThemeQuestionsLoader.h"
#include "core/UserData.h"
#include "platform/engine/ManualFrameClock.h"
#include "platform/engine/Scene.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/SceneBuilder.h"
#include "platform/services/AnalyticsService.h"
#include "platform/services/FolderResources.h"
#include "platform/services/Folders.h"
#include "platform/services/Log.h"
#include "platform/services/ManualClock.h"
#include "platform/services/Services.h"
#include "platform/services/SilentAudio.h"
#include "platform/services/SqliteKeyValueStore.h"

namespace {

using namespace veredicto;

const std::filesystem::path kResources = std::filesystem::path(VEREDICTO_SOURCE_DIR) / "resources";

// One launch of the game: the store and resources opened, the scene built and started.
struct Running {
    explicit Running(const std::filesystem::path& folder)
        : store(folder / SqliteKeyValueStore::kFileName),
          resources(kResources),
          audio(resources),
          storeScope(&store),
          resourcesScope(&resources),
          audioScope(&audio),
          scene(frames) {
        GameSceneSetup::Build(scene, kResources / "scene");
        scene.Start();
        benchmark::DoNotOptimize(HomeManager::Instance);
    }
    void Quit() {
        scene.ApplicationQuit();
        Log::SetEnabled(false);  // the hub switched it off; keep the output clean
    }

    SqliteKeyValueStore store;
    FolderResources resources;
    SilentAudio audio;
    ServiceScope<KeyValueStore> storeScope;
    ServiceScope<Resources> resourcesScope;
    ServiceScope<Audio> audioScope;
    ManualFrameClock frames;
    Scene scene;
};

// A data folder holding what a first launch leaves: the saved record, the switches and the
// copied pictures.
class InstalledGame {
  public:
    InstalledGame() {
        std::string pattern = (std::filesystem::temp_directory_path() / "veredicto-bench-XXXXXX").string();
        if (mkdtemp(pattern.data())) folder = pattern;
        Folders::SetMain(Folders(folder, folder / "cache"));
        AnalyticsService::Options options;
        options.folder = folder;
        AnalyticsService::SetMain(std::make_unique<AnalyticsService>(std::move(options)));
        clock.Set(1749988800.0);
        Services::Set<Clock>(&clock);
        Running(folder).Quit();  // the first launch
    }
    ~InstalledGame() {
        Services::Set<Clock>(nullptr);
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }

    std::filesystem::path folder;
    ManualClock clock;
};

// Timed up to the end of the start steps; the quit's save and the teardown are not.
void BM_SceneCreation(benchmark::State& state) {
    InstalledGame game;
    for (auto _ : state) {
        auto running = std::make_unique<Running>(game.folder);
        state.PauseTiming();
        running->Quit();
        running.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_SceneCreation)->Unit(benchmark::kMillisecond);

void BM_BanksOfOneLanguage(benchmark::State& state) {
    for (auto _ : state) {
        FolderResources resources(kResources);
        ServiceScope<Resources> scope(&resources);
        auto statements = ThemeQuestionsLoader::GetQuestionsForLang(Language::ES);
        auto fillIns = ThemeQuestionsLoader::GetChallengeQuestionsForLang(Language::ES);
        benchmark::DoNotOptimize(statements.size() + fillIns.size());
    }
}
BENCHMARK(BM_BanksOfOneLanguage)->Unit(benchmark::kMillisecond);

void BM_RecordRoundTrip(benchmark::State& state) {
    const std::string text = UserData().ToJson();
    for (auto _ : state) benchmark::DoNotOptimize(UserData::FromJson(text));
}
BENCHMARK(BM_RecordRoundTrip)->Unit(benchmark::kMicrosecond);

void BM_SceneFilesOnly(benchmark::State& state) {
    for (auto _ : state) {
        ManualFrameClock frames;
        Scene scene(frames);
        ComponentRegistry registry;
        GameSceneSetup::RegisterComponents(registry);
        SceneBuilder builder(scene, registry);
        benchmark::DoNotOptimize(builder.BuildDirectory(kResources / "scene"));
    }
}
BENCHMARK(BM_SceneFilesOnly)->Unit(benchmark::kMillisecond);

}  // namespace
