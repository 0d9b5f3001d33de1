#pragma once
// The real game scene for a frame benchmark: a player past the first-run guide with five games
// behind them, storage in memory, silent audio, and a manual clock stepped a frame at a time.

#include <filesystem>
#include <memory>
#include <string>

#include "app/GameSceneSetup.h"
#include "core/HomeManager.h"
#include "core/UserData.h"
#include "platform/engine/ManualFrameClock.h"
#include "platform/engine/Scene.h"
#include "platform/services/FolderResources.h"
#include "platform/services/Folders.h"
#include "platform/services/Log.h"
#include "platform/services/MemoryKeyValueStore.h"
#include "platform/services/Services.h"
#include "platform/services/SilentAudio.h"
#include "platform/ui/Screen.h"

namespace veredicto::bench {

class BenchGameScene {
  public:
    static constexpr double kFrame = 1.0 / 60.0;

    // `folderName` names the data folder under the temporary folder, removed at the end.
    explicit BenchGameScene(const std::string& folderName)
        : folder_(std::filesystem::temp_directory_path() / folderName) {
        UserData record;
        record.Onboarded = record.ChallengeOnboarded = record.EnergyFillOnboarded = true;
        record.ExtendedOnboardingFinished = true;
        record.GameCount = 5;
        store_.SetString(HomeManager::kSaveDataKey, record.ToJson());
        std::filesystem::create_directories(folder_);
        Folders::SetMain(Folders(folder_, folder_ / "cache"));
        Screen::ResetToDesignSize();
        scene_ = std::make_unique<Scene>(clock_);
        GameSceneSetup::Build(*scene_, Resources() / "scene");
        scene_->Start();
        Log::SetEnabled(false);
    }
    ~BenchGameScene() {
        scene_.reset();
        std::filesystem::remove_all(folder_);
    }
    BenchGameScene(const BenchGameScene&) = delete;
    BenchGameScene& operator=(const BenchGameScene&) = delete;

    Scene& scene() { return *scene_; }
    void Frame() {
        clock_.Advance(kFrame);
        scene_->Step();
    }
    void Run(double seconds) {
        for (double t = 0.0; t < seconds; t += kFrame) Frame();
    }

  private:
    static std::filesystem::path Resources() {
        return std::filesystem::path(VEREDICTO_SOURCE_DIR) / "resources";
    }

    std::filesystem::path folder_;
    MemoryKeyValueStore store_;
    FolderResources resources_{Resources()};
    SilentAudio audio_{resources_};
    ServiceScope<KeyValueStore> storeScope_{&store_};
    ServiceScope<veredicto::Resources> resourcesScope_{&resources_};
    ServiceScope<Audio> audioScope_{&audio_};
    ManualFrameClock clock_;
    std::unique_ptr<Scene> scene_;
};

}  // namespace veredicto::bench
