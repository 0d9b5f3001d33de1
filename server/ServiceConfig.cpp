#include "server/ServiceConfig.h"

#include "platform/services/Settings.h"

#include <sys/stat.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <stdexcept>

namespace veredicto::server {

namespace {

using nlohmann::json;

template <class T>
void Read(const json& j, const char* key, T& out) {
    if (j.contains(key) && !j[key].is_null()) out = j[key].get<T>();
}

void Env(const char* name, std::string& out) {
    if (const char* v = std::getenv(name); v && *v) out = v;
}

}  // namespace

ServiceConfig ServiceConfig::Load(const std::string& path) {
    ServiceConfig config;
    std::ifstream in(path);
    if (!in) return config;  // no file yet: defaults
    json j = json::parse(in, nullptr, false);
    if (j.is_discarded() || !j.is_object()) throw std::runtime_error("unreadable settings file " + path);
    Read(j, "host", config.host);
    Read(j, "port", config.port);
    Read(j, "databasePath", config.databasePath);
    Read(j, "newsFolder", config.newsFolder);
    Read(j, "adminKey", config.adminKey);
    Read(j, "newsDeckCode", config.newsDeckCode);
    Read(j, "newsImageCode", config.newsImageCode);
    Read(j, "sessionSeconds", config.sessionSeconds);
    Read(j, "signInPerDevicePerMinute", config.signInPerDevicePerMinute);
    Read(j, "signInPerAddressPerMinute", config.signInPerAddressPerMinute);
    Read(j, "maxScore", config.maxScore);
    Read(j, "maxStatisticValue", config.maxStatisticValue);
    Read(j, "threads", config.threads);
    Read(j, "scheduleCheckSeconds", config.scheduleCheckSeconds);
    Read(j, "tournamentPeriodSeconds", config.tournamentPeriodSeconds);
    Read(j, "tournamentThemes", config.tournamentThemes);
    if (j.contains("passwordStrength")) {
        const std::string s = j["passwordStrength"].get<std::string>();
        config.passwordStrength = s == "moderate"  ? Secrets::Strength::Moderate
                                  : s == "minimal" ? Secrets::Strength::Minimal
                                                   : Secrets::Strength::Interactive;
    }
    if (j.contains("titleData") && j["titleData"].is_object())
        for (auto& [k, v] : j["titleData"].items())
            config.titleData[k] = v.is_string() ? v.get<std::string>() : v.dump();
    return config;
}

void ServiceConfig::ApplyEnvironment() {
    Env("VEREDICTO_SERVER_HOST", host);
    std::string portText;
    Env("VEREDICTO_SERVER_PORT", portText);
    if (!portText.empty()) port = std::stoi(portText);
    Env("VEREDICTO_SERVER_DB", databasePath);
    Env("VEREDICTO_SERVER_NEWS", newsFolder);
    Env("VEREDICTO_SERVER_ADMIN_KEY", adminKey);
    Env("VEREDICTO_SERVER_NEWS_DECK_CODE", newsDeckCode);
    Env("VEREDICTO_SERVER_NEWS_IMAGE_CODE", newsImageCode);
}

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
}

void ServiceConfig::EnsureSecrets(const std::string& path) {
    if (!adminKey.empty() && !newsDeckCode.empty() && !newsImageCode.empty()) return;
    json j = json::object();
    if (std::ifstream in(path); in) {
        j = json::parse(in, nullptr, false);
        if (j.is_discarded() || !j.is_object()) throw std::runtime_error("unreadable settings file " + path);
    }
    auto fill = [&](std::string& value, const char* key) {
        if (value.empty()) value = Secrets::RandomToken();
        j[key] = value;
    };
    fill(adminKey, "adminKey");
    fill(newsDeckCode, "newsDeckCode");
    fill(newsImageCode, "newsImageCode");
    const std::string tmp = path + ".tmp";
    {
        const mode_t old = umask(077);
        std::ofstream out(tmp, std::ios::trunc);
        umask(old);
        if (!out) throw std::runtime_error("cannot write settings file " + path);
        out << j.dump(2) << '\n';
    }
    chmod(tmp.c_str(), 0600);
    if (std::rename(tmp.c_str(), path.c_str()) != 0)
        throw std::runtime_error("cannot write settings file " + path);
}

ServiceConfig ServiceConfig::Embedded(const std::string& dataFolder, const std::string& newsFolder) {
    const std::string path = dataFolder + "/" + kEmbeddedSettingsFile;
    ServiceConfig config = Load(path);
    if (config.databasePath.empty()) config.databasePath = dataFolder + "/backend-service.db";
    if (config.newsFolder.empty()) config.newsFolder = newsFolder;
    // A single player gets a weekly tournament without setting anything up.
    if (config.tournamentPeriodSeconds == 0) config.tournamentPeriodSeconds = kWeekSeconds;
    if (config.tournamentThemes.empty()) config.tournamentThemes = {4, 1, 2, 5, 8, 10, 3, 6};
    config.EnsureSecrets(path);
    return config;
}

int64_t ServiceConfig::Now() const {
    if (clock) return clock();
    return std::chrono::duration_cast<std::chrono::seconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

}  // namespace veredicto::server
