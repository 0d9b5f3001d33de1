#include "devtools/GroupConsole.h"

#include <cstdio>
#include <exception>

#include "core/BackendStartup.h"
#include "devtools/GroupTesterScript.h"
#include "online/PlayFabSingleton.h"
#include "platform/engine/ManualFrameClock.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/SteadyFrameClock.h"
#include "platform/render/FrameLoop.h"
#include "platform/render/Presenter.h"
#include "platform/render/SdlSession.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/SceneBuilder.h"
#include "platform/services/CurlWebRequests.h"
#include "platform/services/Environment.h"
#include "platform/services/FolderResources.h"
#include "platform/services/Folders.h"
#include "platform/services/Log.h"
#include "platform/services/Services.h"
#include "platform/services/Settings.h"
#include "platform/services/SqliteKeyValueStore.h"
#include "platform/services/SystemClock.h"
#include "platform/services/SystemDevice.h"
#include "platform/ui/SpriteSizes.h"

namespace veredicto {

void RegisterGroupConsoleComponents(ComponentRegistry& registry) {
    registry.RegisterBuiltins();
    registry.Register<GroupTesterScript>("GroupTesterScript");
}

void BuildGroupConsoleScene(Scene& scene, const std::filesystem::path& resourcesRoot) {
    ComponentRegistry registry;
    RegisterGroupConsoleComponents(registry);
    SceneBuilder builder(scene, registry);
    builder.BuildFile(resourcesRoot / "scene" / "devtools" / "group_console.json");
}

int RunGroupConsole(const GroupConsoleOptions& options) {
    const Environment env = Environment::Process();
    const Settings& settings = Settings::Main();
    std::string rootError;
    FolderResources resources(FolderResources::FindRoot(env, &rootError));
    if (!rootError.empty()) Log::Warning(rootError);
    SqliteKeyValueStore store(Folders::Main().Data() / SqliteKeyValueStore::kFileName);
    SystemDevice device(Folders::Main().Data(), settings, env);
    SystemClock clock;
    SdlSession sdl(!options.headless);
    if (!sdl.ok()) {
        std::fprintf(stderr, "veredicto-devtools: %s\n", sdl.error().c_str());
        return 1;
    }
    ServiceScope<Resources> resourcesScope(&resources);
    ServiceScope<KeyValueStore> storeScope(&store);
    ServiceScope<Device> deviceScope(&device);
    ServiceScope<Clock> clockScope(&clock);
    Presenter::InstallSpriteSizes(&resources);
    CurlWebRequests::GlobalInit();
    std::string backendError;
    // The service the game on this data folder uses: its own embedded one, or backend_host.
    BackendStartup backend(settings, Folders::Main().Data(), resources.Root(), &backendError);
    if (!backendError.empty()) Log::Warning(backendError);
    ServiceScope<BackendClient> backendScope(&backend.client());

    ManualFrameClock fixedClock;
    SteadyFrameClock steadyClock;
    int result = 0;
    {
        Scene scene(options.headless ? static_cast<const FrameClock&>(fixedClock) : steadyClock);
        try {
            // The challenge record reads the signed-in alias from the account-state holder.
            scene.CreateObject("PlayFabSingleton")->AddComponent<PlayFabSingleton>();
            BuildGroupConsoleScene(scene, resources.Root());
        } catch (const std::exception& e) {
            std::fprintf(stderr, "veredicto-devtools: %s\n", e.what());
            return 1;
        }
        FrameLoop::Options loop;
        loop.headless = options.headless;
        loop.screenshot = options.screenshot;
        loop.screenshotAt = options.screenshotAt;
        loop.seconds = options.seconds;
        loop.fontsFolder = resources.Root() / "fonts";
        loop.title = "Veredicto: consola de grupos";
        FrameLoop frames(scene, options.headless ? &fixedClock : nullptr, &resources, loop);
        frames.SetQuitCheck([&device] { return device.QuitRequested(); });
        result = frames.Run();
        if (result != 0) std::fprintf(stderr, "veredicto-devtools: %s\n", frames.error().c_str());
    }
    SpriteSizes::SetLookup(nullptr);
    return result;
}

}  // namespace veredicto
