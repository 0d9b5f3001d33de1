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

    // The house account every challenge group holds: its title player (entity) id and its master
    // player id, the same ids the game's settings name. Nobody signs in as it.
    static constexpr const char* kDefaultHouseEntityId = "7C2E94B05D1A3F68";
    static constexpr const char* kDefaultHouseMasterId = "3B8F61D2E07A4C95";
    std::string houseEntityId = kDefaultHouseEntityId;
    std::string houseMasterId = kDefaultHouseMasterId;
    // Player ids that may upload group files themselves (the developer consoles).
    std::vector<std::string> developerAccounts;
    // The address the service gives out for its file downloads and uploads; empty: the
    // listening host and port.
    std::string publicAddress;
    int64_t fileLinkSeconds = 900;  // lifetime of a download or upload address

    // Title data applied at every start, over what the database holds for the same keys.
    std::map<std::string, std::string> titleData;

    int64_t sessionSeconds = 24 * 3600;
    int signInPerDevicePerMinute = 10;
    int signInPerAddressPerMinute = 120;
    int64_t maxScore = 100000;            // tournament scores: right answers of one game
    int64_t maxStatisticValue = 1000000;  // guardian records and other client-written statistics
    Secrets::Strength passwordStrength = Secrets::Strength::Interactive;
    int64_t scheduleCheckSeconds = 30;  // how often the tournament rollover is looked for; 0: never

    // The tournament schedule: each rollover writes the next board, theme and end into the title
    // data, the themes taken in turn. A period of 0 leaves tournaments to be set by hand.
    int64_t tournamentPeriodSeconds = 0;
    std::vector<int64_t> tournamentThemes;
    static constexpr int64_t kWeekSeconds = 7 * 24 * 3600;

    // Threads. A connection holds none while it waits: these only parse, read and answer.
    // I/O threads, each with an event loop of its own and its share of the connections; 0: one
    // per core. With a loop per thread an idle thread costs nothing, and the parse and the
    // loopback TCP of every request are spread over every core.
    int threads = 0;
    int passwordHashThreads = 0;  // argon2id hashes running at once (the rest queue); 0: one per core

    // Bounds on what one client may hold.
    int maxConnections = 1024;           // parallel connections; more wait to be accepted
    int64_t maxBodyBytes = 1024 * 1024;  // request body, chunked ones too
    int64_t maxUrlBytes = 8 * 1024;
    int64_t maxHeaderNameBytes = 256;
    int64_t maxHeaderValueBytes = 8 * 1024;
    int64_t maxHeaderCount = 64;
    double requestReadSeconds = 10;  // to read one whole request (headers and body), or to wait for the next
    double handleRequestSeconds = 30;  // for an answer, durable commit included
    double writeReplySeconds = 10;     // to send one answer

    // The write-ahead log: checkpointed between batches once it holds this many pages, and trimmed
    // back to this many bytes when it starts over.
    int checkpointPages = 1000;
    int64_t journalSizeLimitBytes = 16 * 1024 * 1024;

    // Unix seconds; tests replace it to drive sessions, limits and tournaments.
    std::function<int64_t()> clock;

    // Reads a JSON settings file (missing keys keep their defaults). A missing file gives the
    // defaults unless `mustExist`; an unreadable one throws.
    static ServiceConfig Load(const std::string& path, bool mustExist = false);
    // The settings keys and environment variables, for the program's --help.
    static std::string Usage();
    // VEREDICTO_SERVER_HOST, _PORT, _DB, _NEWS, _ADMIN_KEY, _NEWS_DECK_CODE, _NEWS_IMAGE_CODE,
    // _PUBLIC_ADDRESS, _HOUSE_ENTITY_ID, _HOUSE_MASTER_ID, _DEVELOPERS (ids separated by commas).
    void ApplyEnvironment();
    // The game's settings, for the embedded service: "backend_admin_key", "news_deck_code" and
    // "news_image_code" (the same codes the game's news client sends), "backend_listen_host",
    // "backend_listen_port", "backend_database", "backend_news_folder", the house account's
    // "house_title_player_id" and "house_master_player_id", "backend_developer_accounts" (ids
    // separated by commas). Keys not set leave the
    // values as they are.
    void ApplySettings(const Settings& settings);
    // For the embedded default: fills a missing admin key and news codes with random values and
    // writes them back to the settings file (owner-only permissions), so they stay the same.
    void EnsureSecrets(const std::string& path);

    // The service the game starts in-process when no back-end address is set: loopback, any free
    // port, its database and settings file in the data folder, the sample news of the resources,
    // secrets generated once and kept in that settings file, and two threads (one player).
    static ServiceConfig Embedded(const std::string& dataFolder, const std::string& newsFolder);
    static constexpr const char* kEmbeddedSettingsFile = "backend-service.json";

    int64_t Now() const;
};

}  // namespace veredicto::server
