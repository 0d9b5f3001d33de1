/*
 * Stands in for a system share dialog by keeping a copy of the picture and passing the text to the
 * clipboard hook. ResolveFolder picks the target folder from the environment; Share then stamps a
 * name, finds a free variant, copies and reports on stderr. A failed picture copy stops neither
 * the text nor the closed callback.
 */
#include "platform/services/DesktopShareSheet.h"

#include <cstdio>
#include <ctime>
#include <fstream>
#include <system_error>

#include "platform/engine/MainThreadQueue.h"
#include "platform/services/Clock.h"
#include "platform/services/Services.h"

namespace veredicto {

namespace {

namespace fs = std::filesystem;

// What the desktop's stand-in for the system UI did is for the player to see, so it is printed
// whether or not the game's own log is switched on.
void Report(const std::string& line) {
    std::fprintf(stderr, "veredicto: %s\n", line.c_str());
}


// The PICTURES entry of user-dirs.dirs: XDG_PICTURES_DIR="$HOME/Pictures".
std::optional<std::string> PicturesFromUserDirs(const fs::path& file, const std::string& home) {
    // A missing file needs no check: the first getline fails and the result is nullopt.
    std::ifstream in(file);
    std::string line;
    const std::string key = "XDG_PICTURES_DIR=";
    while (std::getline(in, line)) {
        if (line.rfind(key, 0) != 0) continue;
        std::string value = line.substr(key.size());
        if (value.size() >= 2 && value.front() == '"' && value.back() == '"') value = value.substr(1, value.size() - 2);
        // With home /home/me, "$HOME/Pictures" becomes /home/me/Pictures; 5 is the length of
        // "$HOME".
        if (value.rfind("$HOME", 0) == 0) value = home + value.substr(5);
        // The first matching line decides, and a value that is not absolute counts as no entry.
        if (value.empty() || value.front() != '/') return std::nullopt;
        return value;
    }
    return std::nullopt;
}

// Uses the Clock service's time and zone when one is registered, else the system's. Zero-padded
// fields, largest unit first, make file names sort by time.
std::string LocalStamp() {
    int64_t now = static_cast<int64_t>(std::time(nullptr));
    Clock* clock = Services::TryGet<Clock>();
    if (clock != nullptr) now = clock->NowUnixSeconds();
    LocalDateTime t;
    if (clock != nullptr) {
        t = clock->ToLocal(now);
    } else {
        std::time_t raw = static_cast<std::time_t>(now);
        std::tm tm{};
        localtime_r(&raw, &tm);
        t = LocalDateTime{tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec};
    }
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%04d%02d%02d-%02d%02d%02d", t.year, t.month, t.day, t.hour, t.minute,
                  t.second);
    return buffer;
}

}  // namespace

fs::path DesktopShareSheet::ResolveFolder(const Environment& env, const fs::path& dataFolder) {
    std::optional<std::string> pictures = env.Get("XDG_PICTURES_DIR");
    const std::optional<std::string> home = env.Get("HOME");
    // The file is consulted only when the variable is unset or empty; a set variable wins even if
    // its folder turns out unusable.
    if ((!pictures || pictures->empty()) && home && !home->empty()) {
        const std::optional<std::string> config = env.Get("XDG_CONFIG_HOME");
        const fs::path configDir = config && !config->empty() ? fs::path(*config) : fs::path(*home) / ".config";
        pictures = PicturesFromUserDirs(configDir / "user-dirs.dirs", *home);
    }
    // A pictures folder that is not there is not made up: the data folder keeps the shares then.
    std::error_code ec;
    // The error_code overload makes an unreadable path count as no folder instead of throwing.
    if (pictures && !pictures->empty() && fs::path(*pictures).is_absolute() && fs::is_directory(*pictures, ec))
        return fs::path(*pictures) / kPicturesSubfolder;
    return dataFolder / kFallbackSubfolder;
}

// For a stamp S and .png it tries Veredicto-S.png, then Veredicto-S-2.png, and so on. If the check
// itself fails, exists returns false and the loop ends.
fs::path DesktopShareSheet::FreeName(const std::string& stamp, const std::string& extension) const {
    std::error_code ec;
    fs::path candidate = folder_ / ("Veredicto-" + stamp + extension);
    for (int n = 2; fs::exists(candidate, ec); ++n)
        candidate = folder_ / ("Veredicto-" + stamp + "-" + std::to_string(n) + extension);
    return candidate;
}

void DesktopShareSheet::Share(const fs::path& file, const std::string& /*subject*/, const std::string& text,
                              std::function<void()> closed) {
    // Cleared first, so after a failed copy it does not still name an earlier share's file.
    lastCopy_.clear();
    std::error_code ec;
    fs::create_directories(folder_, ec);
    // A later capture overwrites the source file, so the shared picture is kept under its own name.
    const fs::path copy = FreeName(LocalStamp(), file.extension().string());
    // An error from creating the folder skips the copy and is reported below. With
    // copy_options::none, an existing target is an error and is not overwritten.
    if (!ec && fs::copy_file(file, copy, fs::copy_options::none, ec) && !ec) {
        lastCopy_ = copy;
        Report("Compartido: imagen " + copy.string());
    } else {
        Report("Compartido: no se pudo copiar " + file.string() + " a " + copy.string() +
                     (ec ? ": " + ec.message() : ""));
    }
    if (!text.empty()) {
        if (clipboard_) clipboard_(text);
        Report("Compartido: texto en el portapapeles \"" + text + "\"");
    }
    // Posted whether or not the copy worked, so a caller waiting for the sheet to close can go on.
    if (closed) MainThreadQueue::Main().Post(std::move(closed));
}

}  // namespace veredicto
