#pragma once
// The real game scene for a frame benchmark: a player past the first-run guide with five games
// behind them, storage in memory, silent audio, sprite sizes from the resources, analytics in a
// temporary data folder, a manual wall clock, and a manual frame clock stepped a frame at a time.

#include <stdlib.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "app/GameSceneSetup.h"
#include "core/HomeManager.h"
#include "core/UserData.h"
#include "platform/engine/ManualFrameClock.h"
#include "platform/engine/Scene.h"
#include "platform/render/Presenter.h"
#include "platform/services/AnalyticsService.h"
#include "platform/services/FolderResources.h"
#include "platform/services/Folders.h"
#include "platform/services/Log.h"
#include "platform/services/ManualClock.h"
#include "platform/services/MemoryKeyValueStore.h"
#include "platform/services/Services.h"
#include "platform/services/SilentAudio.h"
#include "platform/ui/Screen.h"
#include "platform/ui/SpriteSizes.h"

namespace veredicto::bench {

class BenchGameScene {
  public:
    static constexpr double kFrame = 1.0 / 60.0;
    static constexpr double kDefaultDay = 1749988800.0;  // 2025-06-15, noon UTC: no sponsor campaign

    struct Options {
        double utc = kDefaultDay;  // the wall clock, in the UTC time zone
        // Runs after the services above are in place and before the scene is built: a benchmark's
        // own services, settings in the store.
        std::function<void(BenchGameScene&)> beforeBuild;
    };

    // `folderName` prefixes the temporary data folder, removed at the end.
    explicit BenchGameScene(const std::string& folderName);
    BenchGameScene(const std::string& folderName, Options options) : folder_(MakeFolder(folderName)) {
        UserData record;
        record.Onboarded = record.ChallengeOnboarded = record.EnergyFillOnboarded = true;
        record.ExtendedOnboardingFinished = true;
        record.GameCount = 5;
        store_.SetString(HomeManager::kSaveDataKey, record.ToJson());
        Folders::SetMain(Folders(folder_, folder_ / "cache"));
        AnalyticsService::Options analytics;
        analytics.folder = folder_;
        AnalyticsService::SetMain(std::make_unique<AnalyticsService>(std::move(analytics)));
        clock_.Set(options.utc);
        clock_.SetTimeZone("UTC");
        Presenter::InstallSpriteSizes(&resources_);
        Screen::ResetToDesignSize();
        if (options.beforeBuild) options.beforeBuild(*this);
        scene_ = std::make_unique<Scene>(frames_);
        GameSceneSetup::Build(*scene_, resources_.Root() / "scene");
        scene_->Start();
        Log::SetEnabled(false);
    }
    ~BenchGameScene() {
        scene_->ApplicationQuit();
        scene_.reset();
        SpriteSizes::SetLookup(nullptr);
        std::error_code ec;
        std::filesystem::remove_all(folder_, ec);
    }
    BenchGameScene(const BenchGameScene&) = delete;
    BenchGameScene& operator=(const BenchGameScene&) = delete;

    Scene& scene() { return *scene_; }
    const Scene& scene() const { return *scene_; }
    Resources* resources() { return &resources_; }
    MemoryKeyValueStore& store() { return store_; }
    void Frame() {
        frames_.Advance(kFrame);
        scene_->Step();
    }
    void Run(double seconds) {
        for (double t = 0.0; t < seconds; t += kFrame) Frame();
    }

  private:
    static std::filesystem::path MakeFolder(const std::string& prefix) {
        std::string pattern = (std::filesystem::temp_directory_path() / (prefix + "-XXXXXX")).string();
        return mkdtemp(pattern.data()) ? std::filesystem::path(pattern) : std::filesystem::path();
    }

    std::filesystem::path folder_;
    MemoryKeyValueStore store_;
    FolderResources resources_{std::filesystem::path(VEREDICTO_SOURCE_DIR) / "resources"};
    SilentAudio audio_{resources_};
    ManualClock clock_;
    ServiceScope<KeyValueStore> storeScope_{&store_};
    ServiceScope<Resources> resourcesScope_{&resources_};
    ServiceScope<Audio> audioScope_{&audio_};
    ServiceScope<Clock> clockScope_{&clock_};
    ManualFrameClock frames_;
    std::unique_ptr<Scene> scene_;
};

inline BenchGameScene::BenchGameScene(const std::string& folderName) : BenchGameScene(folderName, Options{}) {}

}  // namespace veredicto::bench
