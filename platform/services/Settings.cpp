/*
 * Merges a JSON file and environment variables into one map of texts, with the variables applied
 * last so that they win. The getters interpret the text at each call and return the caller's
 * fallback when the key is missing. SetMain puts one loaded object in a process-wide slot, which
 * Main reads.
 */
#include "platform/services/Settings.h"

#include <cctype>
#include <charconv>
#include <fstream>
#include <memory>
#include <sstream>

#include "platform/services/Json.h"
#include "platform/services/Log.h"

namespace veredicto {
namespace {

std::unique_ptr<Settings>& MainSettings() {
    static std::unique_ptr<Settings> settings;
    return settings;
}

bool EndsWith(std::string_view text, std::string_view tail) {
    // The length test must come first: for a shorter text the subtraction would wrap around.
    return text.size() >= tail.size() && text.substr(text.size() - tail.size()) == tail;
}

}  // namespace

// Always returns usable settings: a faulty file is logged and reported in error, and the variables
// still apply.
Settings Settings::Load(const std::filesystem::path& dataFolder, const Environment& env, std::string* error) {
    Settings settings;
    const std::filesystem::path file = dataFolder / kFileName;
    auto fail = [&](const std::string& why) {
        const std::string text = "settings file " + file.string() + " ignored: " + why;
        Log::Error(text);
        if (error) *error = text;
    };
    std::error_code ec;
    // A missing file is normal and goes unreported. Passing ec keeps the check from throwing.
    if (std::filesystem::exists(file, ec)) {
        std::ifstream in(file, std::ios::binary);
        std::stringstream content;
        content << in.rdbuf();
        Json::Value parsed;
        Json::Error jsonError;
        if (!in) {
            fail("cannot read it");
        } else if (!Json::Parse(content.str(), parsed, &jsonError)) {
            fail(jsonError.Text());
        } else if (!parsed.is_object()) {
            fail("expected one object of settings");
        } else {
            for (const auto& [key, value] : parsed.items()) {
                if (value.is_string()) {
                    settings.values_[key] = value.get<std::string>();
                } else if (value.is_boolean()) {
                    settings.values_[key] = value.get<bool>() ? "true" : "false";
                } else if (value.is_number_integer() || value.is_number_float()) {
                    // Numbers are kept as their JSON text: 30 becomes "30", which GetInt reads,
                    // and 1.5 becomes "1.5", which it refuses.
                    settings.values_[key] = value.dump();
                } else {
                    // Never echo the value: it may be an access code.
                    fail("setting " + key + " is neither a text, a number nor a boolean");
                    // One unusable value discards the entries already read, so the file counts as
                    // a whole or not at all.
                    settings.values_.clear();
                    break;
                }
            }
        }
    }
    const std::string_view prefix(kVariablePrefix);
    for (const auto& [name, value] : env.Variables()) {
        // The prefix must match in case, and a name that is only the prefix is skipped, as its key
        // would be empty.
        if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0) continue;
        std::string key = name.substr(prefix.size());
        // A variable ending in LOG_LEVEL after the prefix sets "log_level", so it replaces a file
        // entry only when that key is in lower case.
        for (char& c : key) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        settings.values_.insert_or_assign(std::move(key), value);
    }
    return settings;
}

std::string Settings::Get(std::string_view key, std::string_view fallback) const {
    auto it = values_.find(key);
    return it == values_.end() ? std::string(fallback) : it->second;
}

int64_t Settings::GetInt(std::string_view key, int64_t fallback) const {
    auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    int64_t value = 0;
    const char* end = it->second.data() + it->second.size();
    auto [ptr, ec] = std::from_chars(it->second.data(), end, value);
    // The whole text must be a number: "12abc" stops before the end, and a value too large for 64
    // bits sets ec.
    if (ec != std::errc() || ptr != end || it->second.empty()) {
        Log::Warning("setting " + std::string(key) + " is not an integer; using the default");
        return fallback;
    }
    return value;
}

bool Settings::GetBool(std::string_view key, bool fallback) const {
    auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    if (it->second == "true" || it->second == "1") return true;
    if (it->second == "false" || it->second == "0") return false;
    // Other spellings, such as "TRUE" or "yes", give the fallback without a warning.
    return fallback;
}

Secret Settings::GetSecret(std::string_view key, std::string_view fallback) const {
    return Secret(Get(key, fallback));
}

// Describe hides a value only by this test, so a new secret setting needs a key with one of these
// endings, in lower case.
bool Settings::IsSecretKey(std::string_view key) {
    for (std::string_view tail : {"_key", "_code", "_secret", "_password", "_token"})
        if (EndsWith(key, tail)) return true;
    return false;
}

std::string Settings::Describe() const {
    std::string text;
    for (const auto& [key, value] : values_) {
        text += key + " = " + (IsSecretKey(key) ? std::string(value.empty() ? "(empty)" : "(set)") : value);
        text += '\n';
    }
    return text;
}

const Settings& Settings::Main() {
    auto& settings = MainSettings();
    // Before SetMain is called, this creates empty settings, so each getter returns its fallback.
    if (!settings) settings = std::make_unique<Settings>();
    return *settings;
}

// Destroys the previous object, so a reference taken from Main earlier must not be used
// afterwards.
void Settings::SetMain(Settings settings) {
    MainSettings() = std::make_unique<Settings>(std::move(settings));
}

}  // namespace veredicto
