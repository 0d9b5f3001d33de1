/*
 * Starts the back-end twice on one data folder to show that an account outlives a restart, and
 * once with an address set to show that no service is then started in-process. The fixture gives
 * each test its own folder. Login answers arrive through callbacks run by the main-thread queue,
 * so a test has to drain that queue through Await before it reads what the callbacks wrote.
 */
#include "core/BackendStartup.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "platform/engine/MainThreadQueue.h"
#include "platform/services/Settings.h"

namespace veredicto {
namespace {

namespace fs = std::filesystem;

class BackendStartupTest : public ::testing::Test {
  protected:
    void SetUp() override {
        data_ = fs::temp_directory_path() /
                ("veredicto-backend-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                 "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // An aborted run never reaches TearDown; an account left over from it would spoil the
        // first login, which must create one.
        fs::remove_all(data_);
        fs::create_directories(data_);
    }
    void TearDown() override { fs::remove_all(data_); }

    // The frame loop's part: run completions until the awaited one has arrived.
    static void Await(const bool& flag) {
        // The limit turns a lost answer into a failure instead of a hang.
        const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!flag && std::chrono::steady_clock::now() < limit) {
            MainThreadQueue::Main().Drain();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        // A fatal assertion ends only Await itself, so the calling test carries on.
        ASSERT_TRUE(flag) << "no answer from the back-end";
    }

    fs::path data_;
    const fs::path resources_ = fs::path(VEREDICTO_SOURCE_DIR) / "resources";
};

TEST_F(BackendStartupTest, WithoutAnAddressTheServiceRunsInProcessAndKeepsItsDataInTheDataFolder) {
    std::string firstPlayer;
    for (int run = 0; run < 2; ++run) {
        std::string error;
        // Built inside the loop, so the first back-end is destroyed before the second opens the
        // same folder.
        BackendStartup backend(Settings(), data_, resources_, &error);
        ASSERT_TRUE(error.empty()) << error;
        ASSERT_TRUE(backend.embedded());
        EXPECT_EQ(backend.address().rfind("http://127.0.0.1:", 0), 0u) << backend.address();
        bool done = false;
        std::string player;
        backend.client().LoginWithAndroidDeviceID(
            "device-1", "test", "Linux", run == 0,
            [&](const LoginResult& r) {
                player = r.playFabId;
                done = true;
            },
            [&](const BackendError& e) {
                ADD_FAILURE() << e.code << " " << e.message;
                done = true;
            });
        Await(done);
        EXPECT_FALSE(player.empty());
        // The second start signs in without creating: it finds the account the first made.
        if (run == 0)
            firstPlayer = player;
        else
            EXPECT_EQ(player, firstPlayer);
    }
    EXPECT_TRUE(fs::exists(data_ / server::ServiceConfig::kEmbeddedSettingsFile));
}

TEST_F(BackendStartupTest, AConfiguredAddressIsUsedAsItIs) {
    Settings settings;
    // No request is sent, so nothing needs to listen on this port.
    settings.Set("backend_host", "http://127.0.0.1:9");
    BackendStartup backend(settings, data_, resources_);
    EXPECT_FALSE(backend.embedded());
    EXPECT_EQ(backend.address(), "http://127.0.0.1:9");
}

}  // namespace
}  // namespace veredicto
