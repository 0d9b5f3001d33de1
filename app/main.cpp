// `veredicto`: installs the platform services, builds the one scene and runs it in a window, or
// headless off-screen (see --help).

#include <cstdio>
#include <exception>
#include <memory>

#include "app/AppOptions.h"
#include "app/GameScene.h"
#include "app/InputScript.h"
#include "app/ScriptCommands.h"
#include "core/BackendStartup.h"
#include "engagement/AzureFunctionsHandler.h"
#include "platform/backend/PushService.h"
#include "platform/engine/ManualFrameClock.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SteadyFrameClock.h"
#include "platform/render/FrameLoop.h"
#include "platform/render/Presenter.h"
#include "platform/render/SdlSession.h"
#include "platform/services/Audio.h"
#include "platform/services/DeepLinks.h"
#include "platform/services/LinkSocket.h"
#include "platform/services/DeferredAudio.h"
#include "platform/services/DesktopShareSheet.h"
#include "platform/services/DesktopAdvertService.h"
#include "platform/services/FfmpegVideo.h"
#include "platform/services/Environment.h"
#include "platform/services/FolderResources.h"
#include "platform/services/Folders.h"
#include "platform/services/Log.h"
#include "platform/services/NotificationService.h"
#include "platform/services/ScreenCapture.h"
#include "platform/services/Services.h"
#include "platform/services/Settings.h"
#include "platform/services/CurlWebRequests.h"
#include "platform/services/SqliteKeyValueStore.h"
#include "platform/services/SystemClock.h"
#include "platform/services/SystemDevice.h"
#include "platform/ui/SpriteSizes.h"

using namespace veredicto;

namespace {

// The phone engine's cap on one frame's delta: coming back from a stall does not jump the game.
constexpr float kMaximumDeltaTime = 1.0f / 3.0f;

std::filesystem::path ChooseFont(const Settings& settings) {
    const std::string chosen = settings.Get("font");
    if (chosen.empty()) return FontSet::kDefaultFont;
    std::error_code ec;
    if (std::filesystem::is_regular_file(chosen, ec)) return chosen;
    Log::Warning("font setting names no file, using the default: " + chosen);
    return FontSet::kDefaultFont;
}

}  // namespace

int main(int argc, char** argv) {
    AppOptions options;
    std::string error;
    switch (AppOptions::Parse(argc, argv, options, error)) {
        case AppOptions::Outcome::Help:
            std::fputs(AppOptions::Usage(), stdout);
            return 0;
        case AppOptions::Outcome::Error:
            std::fprintf(stderr, "veredicto: %s\n%s", error.c_str(), AppOptions::Usage());
            return 2;
        case AppOptions::Outcome::Run:
            break;
    }

    // A script with a bad line is refused before anything starts.
    ScriptCommands programCommands;
    AddProgramScriptCommands(programCommands);
    std::optional<std::vector<InputCommand>> script;
    if (options.input) {
        script = InputScript::ReadFile(*options.input, error, &programCommands);
        if (!script) {
            std::fprintf(stderr, "veredicto: %s\n", error.c_str());
            return 2;
        }
        if (InputScript::UsesSync(*script) && !options.sync) {
            std::fprintf(stderr, "veredicto: %s: signal and await need --sync DIR\n", options.input->string().c_str());
            return 2;
        }
        if (options.sync) {
            std::error_code ec;
            std::filesystem::create_directories(*options.sync, ec);
            if (ec) {
                std::fprintf(stderr, "veredicto: cannot make the sync folder %s: %s\n", options.sync->string().c_str(),
                             ec.message().c_str());
                return 2;
            }
        }
    }

    const Environment env = Environment::Process();
    Folders::SetMain(Folders::Resolve(argc, argv, env));
    Settings::SetMain(Settings::Load(Folders::Main().Data(), env));
    const Settings& settings = Settings::Main();

    // A link for a game already running on this data folder goes to it; this start ends there.
    const std::filesystem::path linkSocketPath = Folders::Main().Data() / LinkSocket::kFileName;
    if (options.link) {
        std::string sendError;
        if (LinkSocket::Send(linkSocketPath, *options.link, &sendError)) {
            std::puts("veredicto: link handed to the running game");
            return 0;
        }
        DeepLinks::Main().launchLink = *options.link;
    }

    std::string rootError;
    FolderResources resources(FolderResources::FindRoot(env, &rootError));
    if (!rootError.empty()) Log::Warning(rootError);
    SqliteKeyValueStore store(Folders::Main().Data() / SqliteKeyValueStore::kFileName);
    SystemDevice device(Folders::Main().Data(), settings, env);
    SystemClock clock;

    SdlSession sdl(!options.headless);
    if (!sdl.ok()) {
        std::fprintf(stderr, "veredicto: %s\n", sdl.error().c_str());
        return 1;
    }
    // Opens its own SDL audio subsystem on top of the session, on a worker thread so the first
    // frame does not wait for the device, and closes it when dropped.
    std::unique_ptr<Audio> audio = std::make_unique<DeferredAudio>(resources);

    ServiceScope<Resources> resourcesScope(&resources);
    ServiceScope<KeyValueStore> storeScope(&store);
    ServiceScope<Device> deviceScope(&device);
    ServiceScope<Clock> clockScope(&clock);
    ServiceScope<Audio> audioScope(audio.get());
    DesktopAdvertService adverts;
    ServiceScope<AdvertService> advertScope(&adverts);
    FfmpegVideo video(resources);
    ServiceScope<Video> videoScope(&video);
    Presenter::InstallSpriteSizes(&resources);

    // Before the embedded service or any transfer starts a thread.
    CurlWebRequests::GlobalInit();
    std::string backendError;
    BackendStartup backend(settings, Folders::Main().Data(), resources.Root(), &backendError);
    if (!backendError.empty()) Log::Warning(backendError);
    ServiceScope<BackendClient> backendScope(&backend.client());
    // No system push channel on the desktop: the service polls the back-end's queue.
    PushService push(backend.client(), "desktop-" + device.DeviceId());
    ServiceScope<PushService> pushScope(&push);
    CurlWebRequests web;
    ServiceScope<WebRequests> webScope(&web);
    AzureFunctionsHandler::Endpoint newsEndpoint =
        AzureFunctionsHandler::Endpoint::FromSettings(settings, backend.newsEndpoint());
    if (const std::string refused = AzureFunctionsHandler::Endpoint::RefusedHost(newsEndpoint.host); !refused.empty())
        Log::Warning(refused);
    ServiceScope<AzureFunctionsHandler::Endpoint> newsScope(&newsEndpoint);

    // Share pictures: captured by the frame loop, kept in the pictures folder, text on the
    // clipboard (a window only: headless there is no clipboard to put it on).
    ScreenCapture screenCapture;
    ServiceScope<ScreenCapture> captureScope(&screenCapture);
    const bool windowed = !options.headless;
    DesktopShareSheet shareSheet(DesktopShareSheet::ResolveFolder(env, Folders::Main().Data()),
                                 [windowed](const std::string& text) {
                                     if (windowed) SDL_SetClipboardText(text.c_str());
                                 });
    ServiceScope<ShareSheet> shareScope(&shareSheet);
    // Local notices: on the session bus when there is one, else recorded (CI).
    NotificationService notifications(Folders::Main().Data(), [&clock] { return clock.NowUnixSeconds(); },
                                      NotificationService::DeliveryFor(env.Get("DBUS_SESSION_BUS_ADDRESS")));
    notifications.StartWorker();
    ServiceScope<NotificationService> notificationsScope(&notifications);
    // Links opened while the game runs (the desktop's handler starts a second `veredicto LINK`).
    LinkSocket linkSocket(linkSocketPath, [](const std::string& link) { DeepLinks::Main().LinkActivated.Raise(link); });
    if (!linkSocket.listening()) Log::Warning("no link socket: " + linkSocket.error());

    ManualFrameClock fixedClock;
    SteadyFrameClock steadyClock;
    int result = 0;
    {
        Scene scene(options.headless ? static_cast<const FrameClock&>(fixedClock) : steadyClock);
        scene.time().SetMaximumDeltaTime(kMaximumDeltaTime);
        try {
            Log::Info("scene: " + BuildGameScene(scene, resources.Root()));
        } catch (const std::exception& e) {
            std::fprintf(stderr, "veredicto: %s\n", e.what());
            return 1;
        }

        FrameLoop::Options loop;
        loop.headless = options.headless;
        loop.width = options.width;
        loop.height = options.height > 0 ? options.height : FrameLoop::kDefaultHeight;
        loop.screenshot = options.screenshot;
        loop.screenshotAt = options.at.value_or(0.0);
        loop.seconds = options.seconds;
        loop.overlay = options.overlay;
        loop.debugNames = options.debugNames;
        loop.font = ChooseFont(settings);
        loop.fontsFolder = resources.Root() / "fonts";
        FrameLoop frames(scene, options.headless ? &fixedClock : nullptr, &resources, loop);
        frames.SetQuitCheck([&device] { return device.QuitRequested(); });
        std::optional<InputScript> driver;
        if (script) {
            driver.emplace(std::move(*script), scene, &programCommands);
            if (options.sync) driver->SetSyncFolder(*options.sync);
            frames.SetDriver(&*driver);
        }
        result = frames.Run();
        if (result != 0) std::fprintf(stderr, "veredicto: %s\n", frames.error().c_str());
    }
    SpriteSizes::SetLookup(nullptr);
    return result;
}
