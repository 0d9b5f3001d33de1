/*
 * Runs the back-end console scene in a window loop, optionally driven by an input script.
 * RunBackendConsole prepares the setup, then a callback builds the scene from its file and, if a
 * script was given, installs it as the frame driver. The script reads the console's messages
 * through commands that look up the scene's PlayFabManager.
 */
#include "devtools/BackendConsole.h"

#include <cstdio>
#include <memory>

#include "app/InputScript.h"
#include "devtools/PlayFabManager.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneObject.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/SceneBuilder.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"

namespace veredicto {

namespace {

constexpr const char* kSceneFile = "scene/devtools/backend_console.json";

void RegisterConsole(ComponentRegistry& registry) {
    registry.RegisterBuiltins();
    // The field names must match the keys in the scene file, since the builder links references
    // through them.
    registry.Register<PlayFabManager>("PlayFabManager", [](PlayFabManager& c, SceneFields& f) {
        f.Reference("messageBox", c.messageBox);
        f.Reference("correo", c.correo);
        f.Reference("password", c.password);
        f.Reference("messagePanel", c.messagePanel);
        f.Reference("buttons", c.buttons);
    });
}

// The console's script commands: what its box says, for a headless run's checks.
void AddConsoleCommands(ScriptCommands& commands, Scene& scene) {
    // Looks the console up on each call instead of keeping a pointer, so a missing object yields
    // null and the commands fall back to false or "none".
    auto console = [&scene]() -> PlayFabManager* {
        SceneObject* o = scene.Find("BackendConsole");
        return o ? o->GetComponent<PlayFabManager>() : nullptr;
    };
    commands.conditions["message"] = [console](const ScriptCommands::Args& words) {
        PlayFabManager* c = console();
        if (c == nullptr) return false;
        std::string wanted;
        // The script splits its line into words, so they are joined again with single spaces. The
        // result may match any part of a line, and without words it matches any line there is.
        for (const std::string& w : words) wanted += (wanted.empty() ? "" : " ") + w;
        for (const std::string& line : c->lines())
            if (line.find(wanted) != std::string::npos) return true;
        return false;
    };
    commands.values["last-message"] = [console](const ScriptCommands::Args&) {
        PlayFabManager* c = console();
        return c && !c->lines().empty() ? c->lines().back() : std::string("none");
    };
}

}  // namespace

// Returns 1 when the setup fails; an unreadable script makes the callback return 2.
int RunBackendConsole(const ConsoleRun& run) {
    ConsoleSetup setup(ConsoleSetup::Screen::Shown, run);
    if (!setup.ok()) return 1;
    const std::filesystem::path scene = setup.resources().Root() / kSceneFile;
    ScriptCommands commands;  // outlives the script that calls them
    return setup.RunScene(setup.Loop("Veredicto · consola del back-end"),
                          [&](Scene& built, std::unique_ptr<FrameDriver>& driver) {
                              ComponentRegistry registry;
                              RegisterConsole(registry);
                              SceneBuilder(built, registry).BuildFile(scene);
                              // Without a script the driver is left as it was and the scene runs
                              // without scripted input.
                              if (!run.input) return 0;
                              AddConsoleCommands(commands, built);
                              std::string error;
                              auto script = InputScript::ReadFile(*run.input, error, &commands);
                              if (!script) {
                                  std::fprintf(stderr, "veredicto-devtools: %s\n", error.c_str());
                                  return 2;
                              }
                              driver = std::make_unique<InputScript>(std::move(*script), built, &commands);
                              return 0;
                          });
}

}  // namespace veredicto
