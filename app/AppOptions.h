#pragma once
// The command line of `veredicto`.

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

namespace veredicto {

struct AppOptions {
    enum class Outcome { Run, Help, Error };

    bool headless = false;
    std::optional<std::filesystem::path> screenshot;
    std::optional<double> at;
    std::optional<double> seconds;
    std::optional<std::filesystem::path> input;  // an input script to replay
    std::optional<std::filesystem::path> sync;   // the folder of the script's signal/await markers
    std::optional<std::string> dataDir;  // read by Folders::Resolve; kept here for --help's sake
    int width = 0;
    int height = 0;
    bool overlay = false;
    bool debugNames = false;
    // A challenge invitation link to open (`veredicto [options] LINK`, as the desktop's link
    // handler passes it); handed to a running game on the same data folder when there is one.
    std::optional<std::string> link;
    static constexpr size_t kMaxLinkLength = 2048;

    // Outcome::Error with the reason in error.
    static Outcome Parse(int argc, const char* const* argv, AppOptions& options, std::string& error);
    static const char* Usage();
};

}  // namespace veredicto
