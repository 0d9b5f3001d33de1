#pragma once
// The group test console's scene (resources/scene/devtools/group_console.json) and its run: in a
// window, or headless for a timed run with a screenshot.

#include <filesystem>

#include "devtools/ConsoleSetup.h"

namespace veredicto {

class ComponentRegistry;
class Scene;

// When a run's screenshot is taken, unless it names a time.
constexpr double kGroupConsoleScreenshotAt = 6.0;

// The built-in elements and the console's own component.
void RegisterGroupConsoleComponents(ComponentRegistry& registry);
// Builds the console's scene from the resources' "scene/devtools" folder.
void BuildGroupConsoleScene(Scene& scene, const std::filesystem::path& resourcesRoot);
int RunGroupConsole(const ConsoleRun& run);

}  // namespace veredicto
