/*
 * Builds the surroundings a hub scene needs and takes them down again. SetUp installs the store,
 * resources, audio, clock and analytics before any scene exists, since a scene looks them up as it
 * starts. StartGame, EndGame and Crash then replace only the scene, so the store carries a
 * player's state from one run to the next.
 */
#include "tests/core/hub/HubFixture.h"

#include <random>

#include "app/GameSceneSetup.h"
#include "core/GlobalVars.h"
#include "core/LangDataManager.h"
#include "home/AndroidBackBtnManager.h"
#include "platform/services/AnalyticsService.h"
#include "platform/services/Audio.h"
#include "platform/services/Folders.h"
#include "platform/services/Log.h"
#include "platform/services/Services.h"

namespace veredicto {

void HubFixture::SetUp() {
    dataFolder =
        std::filesystem::temp_directory_path() / ("veredicto-hub-" + std::to_string(std::random_device{}()));
    std::filesystem::create_directories(dataFolder);
    Folders::SetMain(Folders(dataFolder, dataFolder / "cache"));

    resources = std::make_unique<FolderResources>(std::filesystem::path(VEREDICTO_SOURCE_DIR) / "resources");
    audio = std::make_unique<SilentAudio>(*resources);
    device = std::make_unique<test::DeviceClock>(kToday);
    // Stored and flushed up front so that each scene starts in Spanish, even after Crash.
    store.SetInt(LangDataManager::kCurLangKey, static_cast<int32_t>(Language::ES));
    store.Flush();

    Services::Set<KeyValueStore>(&store);
    Services::Set<Resources>(resources.get());
    Services::Set<Audio>(audio.get());

    AnalyticsService::Options options;
    options.folder = dataFolder;
    AnalyticsService::SetMain(std::make_unique<AnalyticsService>(std::move(options)));
}

void HubFixture::TearDown() {
    // The scene goes first, while the services its components use are still installed.
    harness_.reset();
    Services::Set<KeyValueStore>(nullptr);
    Services::Set<Resources>(nullptr);
    Services::Set<Audio>(nullptr);
    device.reset();
    // These are static and outlive the scene, so a changed value would leak into the next test.
    GlobalVars::OnAnimLock = false;
    GlobalVars::OnOnboarding = false;
    GlobalVars::TournamentEnabled = true;
    GlobalVars::RetasEnabled = true;
    AndroidBackBtnManager::curGameSection = GameSection::MainMenu;
    LangDataManager::CurLang = Language::ES;
    Log::SetEnabled(true);
    std::error_code ec;
    // With the error code a failed removal does not throw out of TearDown.
    std::filesystem::remove_all(dataFolder, ec);
}

void HubFixture::StartGame() {
    harness_ = std::make_unique<SceneHarness>();
    GameSceneSetup::Build(harness_->scene(), GameSceneSetup::SceneDirectory());
    harness_->Start();
}

void HubFixture::EndGame() {
    if (!harness_) return;
    harness_->scene().ApplicationQuit();
    harness_.reset();
    GlobalVars::OnAnimLock = false;
}

void HubFixture::Crash() {
    harness_.reset();
    GlobalVars::OnAnimLock = false;
    // Without the quit call the hub gets no chance to save.
    store.Restart();
}

void HubFixture::Restart() {
    EndGame();
    StartGame();
}

UserData HubFixture::StoredRecord() const {
    auto record = UserData::FromJson(store.GetString(HomeManager::kSaveDataKey, ""));
    EXPECT_TRUE(record.has_value()) << "no readable record under JsonSaveData";
    return record.value_or(UserData());
}

}  // namespace veredicto
