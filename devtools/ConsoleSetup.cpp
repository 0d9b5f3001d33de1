/*
 * Brings up the services a console runs on, then plays one scene in them. The constructor
 * publishes each service through a scope object. With a screen, a failed SDL session stops it
 * before any scope or back-end exists, so callers check ok() before using backend() or RunScene().
 * RunScene() lets the console fill a scene and hands that scene to the frame loop, whose result
 * becomes the exit code.
 */
#include "devtools/ConsoleSetup.h"

#include <cstdio>
#include <exception>

#include "platform/engine/ManualFrameClock.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SteadyFrameClock.h"
#include "platform/render/Presenter.h"
#include "platform/render/SdlSession.h"
#include "platform/services/Folders.h"
#include "platform/services/Log.h"
#include "platform/services/Settings.h"
#include "platform/services/SilentAudio.h"
#include "platform/services/SqliteKeyValueStore.h"
#include "platform/services/SystemClock.h"
#include "platform/services/SystemDevice.h"
#include "platform/ui/SpriteSizes.h"

namespace veredicto {

namespace {

// An error text from the search is only logged; whatever root came back is still used.
std::filesystem::path ResourcesRoot(const Environment& env) {
    std::string error;
    std::filesystem::path root = FolderResources::FindRoot(env, &error);
    if (!error.empty()) Log::Warning(error);
    return root;
}

}  // namespace

// Reads Settings::Main() and Folders::Main(), so both have to be set before a console is built.
ConsoleSetup::ConsoleSetup(Screen screen, const ConsoleRun& run)
    : run_(run), env_(Environment::Process()), resources_(ResourcesRoot(env_)) {
    const Settings& settings = Settings::Main();
    const std::filesystem::path& data = Folders::Main().Data();
    if (screen == Screen::Shown) {
        store_ = std::make_unique<SqliteKeyValueStore>(data / SqliteKeyValueStore::kFileName);
        device_ = std::make_unique<SystemDevice>(data, settings, env_);
        clock_ = std::make_unique<SystemClock>();
        sdl_ = std::make_unique<SdlSession>(!run.headless);
        // An early return here leaves backend_ and web_ empty, and backend() would dereference an
        // empty optional.
        if (!sdl_->ok()) {
            std::fprintf(stderr, "veredicto-devtools: %s\n", sdl_->error().c_str());
            ok_ = false;
            return;
        }
        audio_ = std::make_unique<SilentAudio>(resources_);
        resourcesScope_.emplace(&resources_);
        storeScope_.emplace(store_.get());
        deviceScope_.emplace(device_.get());
        clockScope_.emplace(clock_.get());
        audioScope_.emplace(audio_.get());
        Presenter::InstallSpriteSizes(&resources_);
        spriteSizes_ = true;
    }
    // libcurl wants its global initialisation done before other use of it, hence ahead of the
    // back-end and of web_.
    CurlWebRequests::GlobalInit();
    std::string backendError;
    backend_.emplace(settings, data, resources_.Root(), &backendError);
    // A back-end error is a warning, not a failure: ok() stays true and the console still opens.
    if (!backendError.empty()) Log::Warning(backendError);
    backendScope_.emplace(&backend_->client());
    web_.emplace();
    webScope_.emplace(&*web_);
}

ConsoleSetup::~ConsoleSetup() {
    // The lookup was installed with the address of resources_, so it is taken out before the
    // members are destroyed. The flag is false when the constructor never installed it.
    if (spriteSizes_) SpriteSizes::SetLookup(nullptr);
}

FrameLoop::Options ConsoleSetup::Loop(std::string title) const {
    FrameLoop::Options loop;
    loop.headless = run_.headless;
    // A size of 0 means none was asked for, and the frame loop's own default stays.
    if (run_.width > 0) loop.width = run_.width;
    if (run_.height > 0) loop.height = run_.height;
    loop.screenshot = run_.screenshot;
    loop.fontsFolder = resources_.Root() / "fonts";
    loop.title = std::move(title);
    return loop;
}

int ConsoleSetup::RunScene(const FrameLoop::Options& loop, const Build& build) {
    ManualFrameClock fixedClock;
    SteadyFrameClock steadyClock;
    // The cast gives both branches one common type, so the scene gets a reference to one of the
    // two clocks above. They are declared first in order to outlive it.
    Scene scene(loop.headless ? static_cast<const FrameClock&>(fixedClock) : steadyClock);
    std::unique_ptr<FrameDriver> driver;
    try {
        // A non-zero result from the builder is the exit code, and no frame runs.
        if (const int refused = build(scene, driver); refused != 0) return refused;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "veredicto-devtools: %s\n", e.what());
        return 1;
    }
    FrameLoop frames(scene, loop.headless ? &fixedClock : nullptr, &resources_, loop);
    // Null for a console without a screen, hence the check inside the lambda.
    SystemDevice* device = device_.get();
    frames.SetQuitCheck([device] { return device != nullptr && device->QuitRequested(); });
    if (driver) frames.SetDriver(driver.get());
    const int result = frames.Run();
    if (result != 0) std::fprintf(stderr, "veredicto-devtools: %s\n", frames.error().c_str());
    return result;
}

}  // namespace veredicto
