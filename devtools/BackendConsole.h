#pragma once
// `veredicto-devtools --backend-console`: the back-end test console in its own scene
// (resources/scene/devtools/backend_console.json), on the data folder's settings, device and
// back-end, in a window or headless with an input script.

#include <filesystem>
#include <optional>

namespace veredicto {

struct ConsoleRun {
    bool headless = false;
    int width = 0;
    int height = 0;
    std::optional<std::filesystem::path> input;       // headless only
    std::optional<std::filesystem::path> screenshot;  // the first frame, then exit
    std::optional<double> screenshotAt;  // a console that runs on: when the screenshot is taken
    std::optional<double> seconds;       // a console that runs on: when a headless run ends
};

int RunBackendConsole(const ConsoleRun& run);

}  // namespace veredicto
