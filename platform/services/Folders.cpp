/*
 * Decides where the data and cache folders lie and creates each one on first use. Resolve takes
 * the location from the command line, then the environment, then the home folder, and creates
 * nothing; Ensure does that later, when a folder is asked for. One process-wide instance sits
 * behind Main and SetMain. SetMain replaces that object, so a reference obtained earlier from Main
 * no longer holds afterwards.
 */
#include "platform/services/Folders.h"

#include <pwd.h>
#include <unistd.h>

#include <cstring>
#include <memory>
#include <system_error>

#include "platform/services/Log.h"

namespace veredicto {
namespace fs = std::filesystem;

namespace {

// A non-empty HOME wins, then the user's passwd entry, then the temporary folder. getpwuid_r
// returns 0 with found left null when the user has no entry, so both are checked. pw_dir points
// into the local buffer and is copied into the returned path.
fs::path HomeFolder(const Environment& env) {
    if (auto home = env.Get("HOME"); home && !home->empty()) return *home;
    struct passwd entry {};
    struct passwd* found = nullptr;
    char buffer[4096];
    if (getpwuid_r(getuid(), &entry, buffer, sizeof buffer, &found) == 0 && found && found->pw_dir)
        return found->pw_dir;
    return fs::temp_directory_path();
}

// XDG asks to ignore relative values.
std::optional<fs::path> AbsoluteVariable(const Environment& env, const char* name) {
    auto value = env.Get(name);
    if (!value || value->empty()) return std::nullopt;
    fs::path path(*value);
    if (!path.is_absolute()) return std::nullopt;
    return path;
}

std::unique_ptr<Folders>& MainFolders() {
    static std::unique_ptr<Folders> folders;
    return folders;
}

}  // namespace

// The first match wins. With argc 0 the loop never runs, so argv may be null, as in the call from
// Main.
std::optional<std::string> Folders::DataDirArgument(int argc, const char* const* argv) {
    const size_t optionLength = std::strlen(kDataDirOption);
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg(argv[i]);
        if (arg == kDataDirOption && i + 1 < argc) return std::string(argv[i + 1]);
        // For "--data-dir=/tmp/x" optionLength is 10: the '=' stands at index 10 and the value
        // starts at 11. "--data-directory" has an 'e' there and does not match.
        if (arg.size() > optionLength && arg.substr(0, optionLength) == kDataDirOption &&
            arg[optionLength] == '=')
            return std::string(arg.substr(optionLength + 1));
    }
    return std::nullopt;
}

Folders Folders::Resolve(int argc, const char* const* argv, const Environment& env) {
    std::optional<std::string> chosen = DataDirArgument(argc, argv);
    // An empty option value, as from "--data-dir=", counts as not given.
    if (!chosen || chosen->empty()) chosen = env.Get(kDataDirVariable);
    if (chosen && !chosen->empty()) {
        std::error_code ec;
        fs::path data = fs::absolute(*chosen, ec);
        if (ec) data = *chosen;
        fs::path cache = data / "cache";
        if (auto own = AbsoluteVariable(env, kCacheDirVariable)) cache = *own;
        return Folders(data, cache);
    }
    const fs::path home = HomeFolder(env);
    const fs::path dataBase = AbsoluteVariable(env, "XDG_DATA_HOME").value_or(home / ".local" / "share");
    const fs::path cacheBase = AbsoluteVariable(env, "XDG_CACHE_HOME").value_or(home / ".cache");
    fs::path cache = cacheBase / kAppFolder;
    if (auto own = AbsoluteVariable(env, kCacheDirVariable)) cache = *own;
    return Folders(dataBase / kAppFolder, cache);
}

const fs::path& Folders::Ensure(const fs::path& folder, bool& ready) {
    if (ready) return folder;
    std::error_code ec;
    if (fs::is_directory(folder, ec)) {
        // On failure ready stays false, so the next call tries again.
        ready = true;
        return folder;
    }
    fs::create_directories(folder, ec);
    if (ec) {
        Log::Error("cannot create folder " + folder.string() + ": " + ec.message());
        return folder;
    }
    // The data folder holds the settings file with access codes.
    fs::permissions(folder, fs::perms::owner_all, fs::perm_options::replace, ec);
    ready = true;
    return folder;
}

const Folders& Folders::Main() {
    auto& folders = MainFolders();
    if (!folders) folders = std::make_unique<Folders>(Resolve(0, nullptr, Environment::Process()));
    return *folders;
}

void Folders::SetMain(Folders folders) {
    MainFolders() = std::make_unique<Folders>(std::move(folders));
}

}  // namespace veredicto
