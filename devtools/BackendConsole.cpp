#include "devtools/BackendConsole.h"

#include <cstdio>
#include <exception>

#include "app/InputScript.h"
#include "core/BackendStartup.h"
#include "devtools/PlayFabManager.h"
#include "platform/engine/ManualFrameClock.h"
#include "platform/engine/Scene.h"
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
#include "platform/services/SilentAudio.h"
#include "platform/services/SqliteKeyValueStore.h"
#include "platform/services/SystemClock.h"
#include "platform/services/SystemDevice.h"
#include "platform/ui/InputField.h"
#include "platform/ui/SpriteSizes.h"
#include "platform/ui/Text.h"

namespace veredicto {

namespace {

constexpr const char* kSceneFile = "scene/devtools/backend_console.json";

void RegisterConsole(ComponentRegistry& registry) {
    registry.RegisterBuiltins();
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
    auto console = [&scene]() -> PlayFabManager* {
        SceneObject* o = scene.Find("BackendConsole");
        return o ? o->GetComponent<PlayFabManager>() : nullptr;
    };
    commands.conditions["message"] = [console](const ScriptCommands::Args& words) {
        PlayFabManager* c = console();
        if (c == nullptr) return false;
        std::string wanted;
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

int RunBackendConsole(const ConsoleRun& run) {
    const Environment env = Environment::Process();
    const Settings& settings = Settings::Main();
    std::string rootError;
    FolderResources resources(FolderResources::FindRoot(env, &rootError));
    if (!rootError.empty()) Log::Warning(rootError);
    SqliteKeyValueStore store(Folders::Main().Data() / SqliteKeyValueStore::kFileName);
    SystemDevice device(Folders::Main().Data(), settings, env);
    SystemClock clock;
    SdlSession sdl(!run.headless);
    if (!sdl.ok()) {
        std::fprintf(stderr, "veredicto-devtools: %s\n", sdl.error().c_str());
        return 1;
    }
    SilentAudio audio(resources);
    ServiceScope<Resources> resourcesScope(&resources);
    ServiceScope<KeyValueStore> storeScope(&store);
    ServiceScope<Device> deviceScope(&device);
    ServiceScope<Clock> clockScope(&clock);
    ServiceScope<Audio> audioScope(&audio);
    Presenter::InstallSpriteSizes(&resources);

    CurlWebRequests::GlobalInit();
    std::string backendError;
    BackendStartup backend(settings, Folders::Main().Data(), resources.Root(), &backendError);
    if (!backendError.empty()) Log::Warning(backendError);
    ServiceScope<BackendClient> backendScope(&backend.client());
    CurlWebRequests web;
    ServiceScope<WebRequests> webScope(&web);

    ManualFrameClock fixedClock;
    SteadyFrameClock steadyClock;
    int result = 0;
    {
        Scene scene(run.headless ? static_cast<const FrameClock&>(fixedClock) : steadyClock);
        ComponentRegistry registry;
        RegisterConsole(registry);
        try {
            SceneBuilder(scene, registry).BuildFile(resources.Root() / kSceneFile);
        } catch (const std::exception& e) {
            std::fprintf(stderr, "veredicto-devtools: %s\n", e.what());
            return 1;
        }
        ScriptCommands commands;
        AddConsoleCommands(commands, scene);
        std::optional<InputScript> driver;
        if (run.input) {
            std::string error;
            auto script = InputScript::ReadFile(*run.input, error, &commands);
            if (!script) {
                std::fprintf(stderr, "veredicto-devtools: %s\n", error.c_str());
                return 2;
            }
            driver.emplace(std::move(*script), scene, &commands);
        }
        FrameLoop::Options loop;
        loop.headless = run.headless;
        loop.width = run.width;
        loop.height = run.height > 0 ? run.height : FrameLoop::kDefaultHeight;
        loop.screenshot = run.screenshot;
        loop.fontsFolder = resources.Root() / "fonts";
        loop.title = "Veredicto · consola del back-end";
        FrameLoop frames(scene, run.headless ? &fixedClock : nullptr, &resources, loop);
        frames.SetQuitCheck([&device] { return device.QuitRequested(); });
        if (driver) frames.SetDriver(&*driver);
        result = frames.Run();
        if (result != 0) std::fprintf(stderr, "veredicto-devtools: %s\n", frames.error().c_str());
    }
    SpriteSizes::SetLookup(nullptr);
    return result;
}

}  // namespace veredicto
