#pragma once
// The group test console's scene (resources/scene/devtools/group_console.json) and its run: in a
// window, or headless for a timed run with a screenshot.

#include <filesystem>
#include <optional>

namespace veredicto {

class ComponentRegistry;
class Scene;

struct GroupConsoleOptions {
    bool headless = false;
    std::optional<std::filesystem::path> screenshot;  // taken after `screenshotAt` seconds
    double screenshotAt = 6.0;
    std::optional<double> seconds;  // a headless run ends after this many seconds
};

// The built-in elements and the console's own component.
void RegisterGroupConsoleComponents(ComponentRegistry& registry);
// Builds the console's scene from the resources' "scene/devtools" folder.
void BuildGroupConsoleScene(Scene& scene, const std::filesystem::path& resourcesRoot);
int RunGroupConsole(const GroupConsoleOptions& options);

}  // namespace veredicto
