#pragma once
// The game's real scene (resources/scene) on a stepped frame clock, over an in-memory store, the
// packed resources, a silent audio player, a fixed device clock and a temporary data folder.
// StartGame builds and starts a scene; Restart quits it and starts another on the same store, as
// a player closing and reopening the app would.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "core/HomeManager.h"
#include "platform/services/FolderResources.h"
#include "platform/services/MemoryKeyValueStore.h"
#include "platform/services/SilentAudio.h"
#include "tests/core/hub/DeviceClock.h"
#include "tests/support/SceneHarness.h"

namespace veredicto {

class HubFixture : public ::testing::Test {
  protected:
    // 2025-06-15 12:00 UTC: a Sunday outside every seasonal window the hub reads.
    static constexpr double kToday = 1749988800.0;

    void SetUp() override;
    void TearDown() override;

    void StartGame();
    // Quits the running scene (the hub saves) and starts a new one on the same store.
    void Restart();
    void EndGame();
    // Ends the scene without the quit notification and drops what the store had not flushed.
    void Crash();

    HomeManager& hub() const { return *HomeManager::Instance; }
    SceneHarness& harness() const { return *harness_; }
    SceneObject* Find(std::string_view path) const { return harness_->scene().Find(path); }
    void StepSeconds(float seconds, float dt = SceneHarness::kFrame) { harness_->StepSeconds(seconds, dt); }

    // A stored record made from a fresh one by `edit`, flushed as a previous run would leave it.
    template <class Edit>
    void StoreRecord(Edit edit) {
        UserData record;
        edit(record);
        store.SetString(HomeManager::kSaveDataKey, record.ToJson());
        store.Flush();
    }
    // The stored record, read back.
    UserData StoredRecord() const;

    MemoryKeyValueStore store;
    std::unique_ptr<FolderResources> resources;
    std::unique_ptr<SilentAudio> audio;
    std::unique_ptr<test::DeviceClock> device;
    std::filesystem::path dataFolder;

  private:
    std::unique_ptr<SceneHarness> harness_;
};

}  // namespace veredicto
