#pragma once
// The game's real scene (resources/scene) on a stepped clock, over an in-memory store holding a
// player past the first-run guide, a silent audio player, a fixed device clock and a temporary
// data folder. The resources are the packed ones, seen through a temporary folder that adds
// streaming assets (question pictures) a test writes. Shot() draws the frame off-screen and keeps
// the picture under the build folder's screenshots/ for a person to look at.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "core/HomeManager.h"
#include "gameplay/GameLoopManager.h"
#include "platform/services/FolderResources.h"
#include "platform/services/MemoryKeyValueStore.h"
#include "platform/services/Picture.h"
#include "platform/services/SilentAudio.h"
#include "tests/core/hub/DeviceClock.h"
#include "tests/support/SceneHarness.h"
#include "tests/support/SceneScreenshots.h"

namespace veredicto {

class GameScreenFixture : public ::testing::Test {
  protected:
    // 2025-06-15 12:00 UTC: a Sunday outside every seasonal window.
    static constexpr double kToday = 1749988800.0;

    void SetUp() override;
    void TearDown() override;

    void StartScene();
    HomeManager& hub() const { return *HomeManager::Instance; }
    GameLoopManager& loop() const { return *GameLoopManager::Instance; }
    SceneHarness& harness() const { return *harness_; }
    SceneObject* Find(std::string_view path) const { return harness_->Find(path); }
    // The home screen and splash out of the way, as the menu's transition leaves them.
    void HideHome();
    // What the count-down's end does before play: bars in, covers off, the bar opened.
    void RevealFirstCard();
    // Steps frames until the picture loads asked for have arrived.
    void WaitForPictures();
    // Draws the frame at half the design size; also written to <build>/screenshots/<name>.png.
    Picture Shot(const std::string& name);

    // Where a question picture of a packed deck goes for this test.
    std::filesystem::path StreamingAssets() const { return resourcesRoot / "StreamingAssets"; }

    MemoryKeyValueStore store;
    std::unique_ptr<FolderResources> resources;
    std::unique_ptr<SilentAudio> audio;
    std::unique_ptr<test::DeviceClock> device;
    std::filesystem::path folder;
    std::filesystem::path resourcesRoot;

  private:
    std::unique_ptr<SceneHarness> harness_;
    std::optional<SceneScreenshots> shots_;  // from the first Shot() to the tear-down
};

}  // namespace veredicto
