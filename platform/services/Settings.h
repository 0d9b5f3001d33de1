#pragma once
// Outside values: hosts, access codes, the store id, the house account, admin keys. Read once at
// start from settings.json in the data folder (one flat object of texts, numbers or booleans),
// then overridden by the environment: key news_host by VEREDICTO_NEWS_HOST. Callers give the
// working default for the embedded mode at the point of use.
//
// Keys ending in _key, _code, _secret, _password or _token are secrets: read them with GetSecret;
// Describe shows only whether they are set.

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>

#include "platform/services/Environment.h"
#include "platform/services/Secret.h"

namespace veredicto {

class Settings {
  public:
    static constexpr const char* kFileName = "settings.json";
    static constexpr const char* kVariablePrefix = "VEREDICTO_";

    Settings() = default;

    // A missing file is fine; an unreadable one is reported in error (when given) and logged,
    // never rewritten, and the environment still applies.
    static Settings Load(const std::filesystem::path& dataFolder, const Environment& env,
                         std::string* error = nullptr);

    bool Has(std::string_view key) const { return values_.find(key) != values_.end(); }
    std::string Get(std::string_view key, std::string_view fallback = {}) const;
    int64_t GetInt(std::string_view key, int64_t fallback) const;
    bool GetBool(std::string_view key, bool fallback) const;
    Secret GetSecret(std::string_view key, std::string_view fallback = {}) const;

    void Set(std::string key, std::string value) {
        values_.insert_or_assign(std::move(key), std::move(value));
    }

    static bool IsSecretKey(std::string_view key);
    // One "key = value" line per setting, secrets shown as "(set)".
    std::string Describe() const;

    // The settings read at start (empty until set).
    static const Settings& Main();
    static void SetMain(Settings settings);

  private:
    std::map<std::string, std::string, std::less<>> values_;
};

}  // namespace veredicto
