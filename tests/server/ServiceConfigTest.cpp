/*
 * Checks how a ServiceConfig is assembled from its sources: an embedded default with generated
 * secrets, a JSON file, the environment and the game's settings. The environment wins over the
 * file, but not until ApplyEnvironment is called after Load. Applying the game's settings leaves
 * the values they do not name as they were. The tests that touch the disk work in temporary
 * folders of their own.
 */
#include "server/ServiceConfig.h"

#include "platform/services/Settings.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

namespace veredicto::server {
namespace {

TEST(ServiceConfig, EmbeddedDefaultGeneratesItsSecretsOnceAndKeepsThemPrivate) {
    // mkdtemp writes the chosen name over the X's, so this must be a writable array.
    char pattern[] = "/tmp/veredicto-config-XXXXXX";
    const std::string folder = mkdtemp(pattern);
    const ServiceConfig first = ServiceConfig::Embedded(folder, "/news");
    EXPECT_EQ(first.host, "127.0.0.1");
    EXPECT_EQ(first.port, 0);
    EXPECT_EQ(first.databasePath, folder + "/backend-service.db");
    EXPECT_EQ(first.newsFolder, "/news");
    EXPECT_GE(first.adminKey.size(), 32u);
    EXPECT_NE(first.adminKey, first.newsDeckCode);
    EXPECT_NE(first.newsDeckCode, first.newsImageCode);
    // One player needs a thread or two, not a pool sized for a crowd.
    EXPECT_GE(first.threads, 1);
    EXPECT_LE(first.threads, 2);
    EXPECT_EQ(first.passwordHashThreads, 1);

    // The same folder again, so the secrets must come from what the first call left there.
    const ServiceConfig second = ServiceConfig::Embedded(folder, "/news");
    EXPECT_EQ(second.adminKey, first.adminKey) << "the key survives a restart";
    EXPECT_EQ(second.newsImageCode, first.newsImageCode);

    struct stat info {};
    ASSERT_EQ(stat((folder + "/backend-service.json").c_str(), &info), 0);
    // 077 masks the bits of group and others: mode 0600 leaves 0, while 0644 would leave 044.
    EXPECT_EQ(info.st_mode & 077, 0u) << "only the owner may read the secrets";
    std::filesystem::remove_all(folder);
}

TEST(ServiceConfig, FileThenEnvironment) {
    char pattern[] = "/tmp/veredicto-config-XXXXXX";
    const std::string folder = mkdtemp(pattern);
    const std::string path = folder + "/settings.json";
    // The temporary stream is closed at the end of the statement, so the file is complete before
    // Load opens it.
    std::ofstream(path) << R"({"port": 8123, "adminKey": "from-file", "maxBodyBytes": 4096,
                               "requestReadSeconds": 2.5, "titleData": {"DeckTheme": "4"}})";
    setenv("VEREDICTO_SERVER_ADMIN_KEY", "from-env", 1);
    ServiceConfig config = ServiceConfig::Load(path);
    EXPECT_EQ(config.adminKey, "from-file");
    config.ApplyEnvironment();
    unsetenv("VEREDICTO_SERVER_ADMIN_KEY");
    EXPECT_EQ(config.adminKey, "from-env");
    EXPECT_EQ(config.port, 8123);
    EXPECT_EQ(config.titleData.at("DeckTheme"), "4");
    EXPECT_EQ(config.maxBodyBytes, 4096);
    EXPECT_EQ(config.requestReadSeconds, 2.5);

    std::ofstream(path) << R"({"maxConnections": "many"})";
    EXPECT_THROW(ServiceConfig::Load(path), std::runtime_error) << "a bound of the wrong kind is an error";
    // The second argument makes a missing file an error; by default it is accepted.
    EXPECT_THROW(ServiceConfig::Load(folder + "/missing.json", true), std::runtime_error);
    EXPECT_NO_THROW(ServiceConfig::Load(folder + "/missing.json"))
        << "the embedded default starts without one";
    std::filesystem::remove_all(folder);
}

TEST(ServiceConfig, GameSettingsOverrideOnlyWhatTheySet) {
    ServiceConfig config;
    config.databasePath = "/data/backend.db";
    Settings settings;
    settings.Set("backend_admin_key", "k1");
    settings.Set("news_deck_code", "c1");
    // Settings are given as text here, and the port becomes a number when they are applied.
    settings.Set("backend_listen_port", "9000");
    config.ApplySettings(settings);
    EXPECT_EQ(config.adminKey, "k1");
    EXPECT_EQ(config.newsDeckCode, "c1");
    EXPECT_TRUE(config.newsImageCode.empty());
    EXPECT_EQ(config.port, 9000);
    EXPECT_EQ(config.databasePath, "/data/backend.db");
}

}  // namespace
}  // namespace veredicto::server
