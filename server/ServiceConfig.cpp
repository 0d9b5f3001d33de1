/*
 * Builds the service's settings in layers, each replacing only what it names: the defaults in the
 * struct, then the JSON file, then the environment or the game's settings, in the order the caller
 * applies them. One table of member pointers drives both the reading of plain keys and the help
 * text, while the settings whose types the table cannot hold are handled by hand in both places.
 * For the embedded service, the file is loaded first, gaps are then filled with values for one
 * player, and missing secrets are generated and written back last.
 */
#include "server/ServiceConfig.h"

#include "platform/services/Settings.h"

#include <sys/stat.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <stdexcept>
#include <type_traits>
#include <variant>
#include <vector>

namespace veredicto::server {

namespace {

using nlohmann::json;

using Field = std::variant<std::string ServiceConfig::*, int ServiceConfig::*, int64_t ServiceConfig::*,
                           double ServiceConfig::*, std::vector<int64_t> ServiceConfig::*>;
// One row ties a JSON key to a config member. The pointer's type selects the conversion when the
// key is read and the format when it is printed, so a new plain setting needs just its row here,
// provided Field lists its type.
struct Key {
    const char* name;
    Field field;
    const char* meaning;
};

// Every plain settings key, read from the file and listed by --help.
const Key kKeys[] = {
    {"host", &ServiceConfig::host, "listening address (VEREDICTO_SERVER_HOST)"},
    {"port", &ServiceConfig::port, "listening port, 0: any free one (VEREDICTO_SERVER_PORT)"},
    {"databasePath", &ServiceConfig::databasePath, "the SQLite file (VEREDICTO_SERVER_DB)"},
    {"newsFolder", &ServiceConfig::newsFolder, "the news decks and pictures (VEREDICTO_SERVER_NEWS)"},
    {"adminKey", &ServiceConfig::adminKey,
     "admin operations refused without it (VEREDICTO_SERVER_ADMIN_KEY)"},
    {"newsDeckCode", &ServiceConfig::newsDeckCode,
     "news decks refused without it (VEREDICTO_SERVER_NEWS_DECK_CODE)"},
    {"newsImageCode", &ServiceConfig::newsImageCode,
     "news pictures refused without it (VEREDICTO_SERVER_NEWS_IMAGE_CODE)"},
    {"sessionSeconds", &ServiceConfig::sessionSeconds, "session lifetime"},
    {"signInPerDevicePerMinute", &ServiceConfig::signInPerDevicePerMinute,
     "sign-in limit per device or e-mail, 0: off"},
    {"signInPerAddressPerMinute", &ServiceConfig::signInPerAddressPerMinute,
     "sign-in limit per address, 0: off"},
    {"maxScore", &ServiceConfig::maxScore, "highest tournament score"},
    {"maxStatisticValue", &ServiceConfig::maxStatisticValue, "highest client-written statistic"},
    {"scheduleCheckSeconds", &ServiceConfig::scheduleCheckSeconds,
     "tournament rollover check period, 0: only on requests"},
    {"tournamentPeriodSeconds", &ServiceConfig::tournamentPeriodSeconds,
     "seconds between scheduled tournament rollovers, 0: tournaments set by hand"},
    {"tournamentThemes", &ServiceConfig::tournamentThemes, "deck themes the schedule takes in turn"},
    {"threads", &ServiceConfig::threads, "I/O threads, 0: one per core"},
    {"passwordHashThreads", &ServiceConfig::passwordHashThreads, "password hashes at once, 0: one per core"},
    {"maxConnections", &ServiceConfig::maxConnections, "parallel connections"},
    {"maxBodyBytes", &ServiceConfig::maxBodyBytes, "request body size, chunked bodies too"},
    {"maxUrlBytes", &ServiceConfig::maxUrlBytes, "request address size"},
    {"maxHeaderNameBytes", &ServiceConfig::maxHeaderNameBytes, "header name size"},
    {"maxHeaderValueBytes", &ServiceConfig::maxHeaderValueBytes, "header value size"},
    {"maxHeaderCount", &ServiceConfig::maxHeaderCount, "headers per request"},
    {"requestReadSeconds", &ServiceConfig::requestReadSeconds,
     "time to read one request, or to wait for the next"},
    {"handleRequestSeconds", &ServiceConfig::handleRequestSeconds, "time to answer one request"},
    {"writeReplySeconds", &ServiceConfig::writeReplySeconds, "time to send one answer"},
    {"checkpointPages", &ServiceConfig::checkpointPages, "log pages that start a checkpoint"},
    {"journalSizeLimitBytes", &ServiceConfig::journalSizeLimitBytes, "log size kept after a checkpoint"},
    {"houseEntityId", &ServiceConfig::houseEntityId,
     "the house account's title player id, in every challenge group (VEREDICTO_SERVER_HOUSE_ENTITY_ID)"},
    {"houseMasterId", &ServiceConfig::houseMasterId,
     "the house account's master player id (VEREDICTO_SERVER_HOUSE_MASTER_ID)"},
    {"publicAddress", &ServiceConfig::publicAddress,
     "base of the group file addresses, none: the listening host and port (VEREDICTO_SERVER_PUBLIC_ADDRESS)"},
    {"fileLinkSeconds", &ServiceConfig::fileLinkSeconds,
     "lifetime of a group file download or upload address"},
};

// Formats one member for the help text. An empty string reads as none and other strings are
// quoted, while numbers and lists are printed as JSON, so a port of 0 gives 0 and an empty theme
// list gives [].
std::string Shown(const ServiceConfig& config, const Field& field) {
    return std::visit(
        [&](auto member) -> std::string {
            const auto& value = config.*member;
            if constexpr (std::is_same_v<std::decay_t<decltype(value)>, std::string>)
                return value.empty() ? "none" : "\"" + value + "\"";
            else
                return json(value).dump();
        },
        field);
}

// A variable that is unset or set to nothing leaves the value as it was, so the environment can
// replace a setting but not blank it.
void Env(const char* name, std::string& out) {
    if (const char* v = std::getenv(name); v && *v) out = v;
}

// Cuts at commas, trims spaces (not tabs) around each id and drops empty pieces: " A1, B2,,C3 "
// gives A1, B2 and C3. The last piece ends at the text's size, which puts start one past it and
// ends the loop. Empty text gives an empty list.
std::vector<std::string> SplitIds(const std::string& text) {
    std::vector<std::string> ids;
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find(',', start);
        if (end == std::string::npos) end = text.size();
        std::string id = text.substr(start, end - start);
        while (!id.empty() && id.front() == ' ') id.erase(id.begin());
        while (!id.empty() && id.back() == ' ') id.pop_back();
        if (!id.empty()) ids.push_back(id);
        start = end + 1;
    }
    return ids;
}

}  // namespace

ServiceConfig ServiceConfig::Load(const std::string& path, bool mustExist) {
    ServiceConfig config;
    std::ifstream in(path);
    if (!in) {
        if (mustExist) throw std::runtime_error("no settings file " + path);
        return config;  // no file yet: defaults
    }
    // With exceptions turned off, bad syntax comes back as a discarded value, so a single check
    // covers both broken JSON and valid JSON that is not an object, such as a list.
    json j = json::parse(in, nullptr, false);
    if (j.is_discarded() || !j.is_object()) throw std::runtime_error("unreadable settings file " + path);
    for (const Key& key : kKeys) {
        // A key set to null counts as missing and keeps its default.
        if (!j.contains(key.name) || j[key.name].is_null()) continue;
        try {
            // The value is converted to the member's own type and stored in place. A text where a
            // number belongs, such as "port": "80", throws a JSON exception, which is turned into
            // an error that names the file and the key.
            std::visit([&](auto member) { j[key.name].get_to(config.*member); }, key.field);
        } catch (const json::exception&) {
            throw std::runtime_error("settings file " + path + ": " + key.name +
                                     " has the wrong kind of value");
        }
    }
    if (j.contains("developerAccounts") && !j["developerAccounts"].is_null()) {
        try {
            j["developerAccounts"].get_to(config.developerAccounts);
        } catch (const json::exception&) {
            throw std::runtime_error("settings file " + path +
                                     ": developerAccounts must be a list of player ids");
        }
    }
    if (j.contains("passwordStrength")) {
        const std::string s = j["passwordStrength"].get<std::string>();
        // Just these two exact words select another cost; any other text selects Interactive.
        config.passwordStrength = s == "moderate"  ? Secrets::Strength::Moderate
                                  : s == "minimal" ? Secrets::Strength::Minimal
                                                   : Secrets::Strength::Interactive;
    }
    // Title data values are stored as text. A JSON string is taken without its quotes and anything
    // else as its JSON form, so 5 becomes "5" and {"a": 1} becomes {"a":1}. A titleData that is
    // not an object is passed over.
    if (j.contains("titleData") && j["titleData"].is_object())
        for (auto& [k, v] : j["titleData"].items())
            config.titleData[k] = v.is_string() ? v.get<std::string>() : v.dump();
    return config;
}

// The defaults shown come from a freshly built config, so they follow the struct's initialisers.
// The keys outside the table are written out below and must be kept in step by hand.
std::string ServiceConfig::Usage() {
    const ServiceConfig defaults;
    std::string text = "Settings keys (JSON object; environment variables override the file):\n";
    for (const Key& key : kKeys) {
        text += "  " + std::string(key.name) + " (default " + Shown(defaults, key.field) +
                "): " + key.meaning + "\n";
    }
    text +=
        "  passwordStrength (default \"interactive\"): argon2id cost, \"minimal\", \"interactive\" or "
        "\"moderate\"\n"
        "  titleData (default {}): title data applied at each start\n"
        "  developerAccounts (default []): player ids that may upload group files "
        "(VEREDICTO_SERVER_DEVELOPERS, "
        "comma-separated)\n";
    return text;
}

void ServiceConfig::ApplyEnvironment() {
    Env("VEREDICTO_SERVER_HOST", host);
    std::string portText;
    Env("VEREDICTO_SERVER_PORT", portText);
    // Env fills strings only, so the port passes through a text first. std::stoi throws when that
    // text does not begin with a number or the number does not fit an int.
    if (!portText.empty()) port = std::stoi(portText);
    Env("VEREDICTO_SERVER_DB", databasePath);
    Env("VEREDICTO_SERVER_NEWS", newsFolder);
    Env("VEREDICTO_SERVER_ADMIN_KEY", adminKey);
    Env("VEREDICTO_SERVER_NEWS_DECK_CODE", newsDeckCode);
    Env("VEREDICTO_SERVER_NEWS_IMAGE_CODE", newsImageCode);
    Env("VEREDICTO_SERVER_PUBLIC_ADDRESS", publicAddress);
    Env("VEREDICTO_SERVER_HOUSE_ENTITY_ID", houseEntityId);
    Env("VEREDICTO_SERVER_HOUSE_MASTER_ID", houseMasterId);
    std::string developers;
    Env("VEREDICTO_SERVER_DEVELOPERS", developers);
    // The variable's list replaces the one from the file; the two are not merged.
    if (!developers.empty()) developerAccounts = SplitIds(developers);
}

// Has alone decides whether a key replaces the current value; there is no check for empty text
// like the one Env makes.
void ServiceConfig::ApplySettings(const Settings& settings) {
    auto text = [&](const char* key, std::string& out) {
        if (settings.Has(key)) out = settings.Get(key);
    };
    auto secret = [&](const char* key, std::string& out) {
        if (settings.Has(key)) out = settings.GetSecret(key).Reveal();
    };
    text("backend_listen_host", host);
    if (settings.Has("backend_listen_port"))
        port = static_cast<int>(settings.GetInt("backend_listen_port", port));
    text("backend_database", databasePath);
    text("backend_news_folder", newsFolder);
    secret("backend_admin_key", adminKey);
    secret("news_deck_code", newsDeckCode);
    secret("news_image_code", newsImageCode);
    text("house_title_player_id", houseEntityId);
    text("house_master_player_id", houseMasterId);
    if (settings.Has("backend_developer_accounts"))
        developerAccounts = SplitIds(settings.Get("backend_developer_accounts"));
}

void ServiceConfig::EnsureSecrets(const std::string& path) {
    // With all three secrets present, the file is neither read nor written.
    if (!adminKey.empty() && !newsDeckCode.empty() && !newsImageCode.empty()) return;
    // The file is read again as raw JSON and only the three secret keys are changed in it, so its
    // other keys are kept, including those this struct does not know. An unreadable file throws
    // here instead of being overwritten.
    json j = json::object();
    if (std::ifstream in(path); in) {
        j = json::parse(in, nullptr, false);
        if (j.is_discarded() || !j.is_object()) throw std::runtime_error("unreadable settings file " + path);
    }
    // A secret that is already set wins over the file's and is written out too, so after this the
    // file and the config agree on all three.
    auto fill = [&](std::string& value, const char* key) {
        if (value.empty()) value = Secrets::RandomToken();
        j[key] = value;
    };
    fill(adminKey, "adminKey");
    fill(newsDeckCode, "newsDeckCode");
    fill(newsImageCode, "newsImageCode");
    // The new text goes to a neighbouring file that then takes the real name in one step, so the
    // settings file is never seen half written.
    const std::string tmp = path + ".tmp";
    {
        // The mask applies at creation, so a new file has no group or other permissions from its
        // first moment. It belongs to the whole process, hence it is put back right after the
        // open.
        const mode_t old = umask(077);
        std::ofstream out(tmp, std::ios::trunc);
        umask(old);
        if (!out) throw std::runtime_error("cannot write settings file " + path);
        out << j.dump(2) << '\n';
    }
    // Opening an existing file keeps its old mode whatever the mask, so a temporary file left by
    // an earlier run gets its permissions set here.
    chmod(tmp.c_str(), 0600);
    if (std::rename(tmp.c_str(), path.c_str()) != 0)
        throw std::runtime_error("cannot write settings file " + path);
}

// EnsureSecrets stores nothing but the secrets, so the paths, schedule and thread counts chosen
// here are not written to the file and are worked out again at each start.
ServiceConfig ServiceConfig::Embedded(const std::string& dataFolder, const std::string& newsFolder) {
    const std::string path = dataFolder + "/" + kEmbeddedSettingsFile;
    ServiceConfig config = Load(path);
    if (config.databasePath.empty()) config.databasePath = dataFolder + "/backend-service.db";
    if (config.newsFolder.empty()) config.newsFolder = newsFolder;
    // A single player gets a weekly tournament without setting anything up.
    if (config.tournamentPeriodSeconds == 0) config.tournamentPeriodSeconds = kWeekSeconds;
    if (config.tournamentThemes.empty()) config.tournamentThemes = {4, 1, 2, 5, 8, 10, 3, 6};
    // One player: a thread to answer while another reads, and one hash at a time, unless the
    // settings file asks for others.
    const ServiceConfig defaults;
    // The default of 0 marks a count as not chosen, so a 0 written in the file also becomes 2
    // here, and 1 for the hashes below.
    if (config.threads == defaults.threads) config.threads = 2;
    if (config.passwordHashThreads == defaults.passwordHashThreads) config.passwordHashThreads = 1;
    config.EnsureSecrets(path);
    return config;
}

// The replaceable clock comes first; otherwise the system time is cut to whole seconds.
int64_t ServiceConfig::Now() const {
    if (clock) return clock();
    return std::chrono::duration_cast<std::chrono::seconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

}  // namespace veredicto::server
