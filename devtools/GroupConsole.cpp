/*
 * Runs the challenge groups' console: ConsoleSetup brings up the services, the scene is built from
 * a JSON file, and the frame loop plays it. GroupTesterScript has to be registered under the name
 * the scene file uses before the builder reads it.
 */
#include "devtools/GroupConsole.h"

#include "devtools/GroupTesterScript.h"
#include "online/PlayFabSingleton.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneObject.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/SceneBuilder.h"

namespace veredicto {

void RegisterGroupConsoleComponents(ComponentRegistry& registry) {
    registry.RegisterBuiltins();
    registry.Register<GroupTesterScript>("GroupTesterScript");
}

void BuildGroupConsoleScene(Scene& scene, const std::filesystem::path& resourcesRoot) {
    // The registry is needed only while the file is being built, so it lives on the stack.
    ComponentRegistry registry;
    RegisterGroupConsoleComponents(registry);
    SceneBuilder builder(scene, registry);
    builder.BuildFile(resourcesRoot / "scene" / "devtools" / "group_console.json");
}

int RunGroupConsole(const ConsoleRun& run) {
    ConsoleSetup setup(ConsoleSetup::Screen::Shown, run);
    // Without a session there is no back-end either; the reason is already printed.
    if (!setup.ok()) return 1;
    FrameLoop::Options loop = setup.Loop("Veredicto: consola de grupos");
    // A run without --at uses 6 seconds, which leaves time for answers to reach the log.
    loop.screenshotAt = run.screenshotAt.value_or(kGroupConsoleScreenshotAt);
    loop.seconds = run.seconds;
    const std::filesystem::path root = setup.resources().Root();
    return setup.RunScene(loop, [&root](Scene& scene, std::unique_ptr<FrameDriver>&) {
        // The challenge record reads the signed-in alias from the account-state holder.
        scene.CreateObject("PlayFabSingleton")->AddComponent<PlayFabSingleton>();
        BuildGroupConsoleScene(scene, root);
        return 0;
    });
}

}  // namespace veredicto
