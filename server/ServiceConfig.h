#pragma once
// What the service needs to run: where it listens, its database and news folder, its secrets
// and its limits. Read from a JSON file and overridable by environment variables; secrets have
// no built-in value.

#include "server/Secrets.h"

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace veredicto {
class Settings;
}

namespace veredicto::server {

struct ServiceConfig {
    std::string host = "127.0.0.1";
    int port = 0;  // 0: any free port (the embedded default and tests)
    std::string databasePath;
    std::string newsFolder;

    // Empty means: no admin operation and no news request is ever accepted.
    std::string adminKey;
    std::string newsDeckCode;
    std::string newsImageCode;

    // Title data applied at every start, over what the database holds for the same keys.
    std::map<std::string, std::string> titleData;

    int64_t sessionSeconds = 24 * 3600;
    int signInPerDevicePerMinute = 10;
    int signInPerAddressPerMinute = 120;
    int64_t maxScore = 100000;            // tournament scores: right answers of one game
    int64_t maxStatisticValue = 1000000;  // guardian records and other client-written statistics
    Secrets::Strength passwordStrength = Secrets::Strength::Interactive;
    int threads = 64;                   // request threads; a kept-alive connection holds one while it lasts
    int64_t scheduleCheckSeconds = 30;  // how often the tournament rollover is looked for; 0: never

    // The tournament schedule: each rollover writes the next board, theme and end into the title
    // data, the themes taken in turn. A period of 0 leaves tournaments to be set by hand.
    int64_t tournamentPeriodSeconds = 0;
    std::vector<int64_t> tournamentThemes;
    static constexpr int64_t kWeekSeconds = 7 * 24 * 3600;

    // Unix seconds; tests replace it to drive sessions, limits and tournaments.
    std::function<int64_t()> clock;

    // Reads a JSON settings file (missing keys keep their defaults). Throws on unreadable files.
    static ServiceConfig Load(const std::string& path);
    // VEREDICTO_SERVER_HOST, _PORT, _DB, _NEWS, _ADMIN_KEY, _NEWS_DECK_CODE, _NEWS_IMAGE_CODE.
    void ApplyEnvironment();
    // The game's settings, for the embedded service: "backend_admin_key", "news_deck_code" and
    // "news_image_code" (the same codes the game's news client sends), "backend_listen_host",
    // "backend_listen_port", "backend_database", "backend_news_folder". Keys not set leave the
    // values as they are.
    void ApplySettings(const Settings& settings);
    // For the embedded default: fills a missing admin key and news codes with random values and
    // writes them back to the settings file (owner-only permissions), so they stay the same.
    void EnsureSecrets(const std::string& path);

    // The service the game starts in-process when no back-end address is set: loopback, any free
    // port, its database and settings file in the data folder, the sample news of the resources,
    // and secrets generated once and kept in that settings file.
    static ServiceConfig Embedded(const std::string& dataFolder, const std::string& newsFolder);
    static constexpr const char* kEmbeddedSettingsFile = "backend-service.json";

    int64_t Now() const;
};

}  // namespace veredicto::server
