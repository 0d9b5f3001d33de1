#pragma once
// What every developer console runs on, set up in one order: the resources; for a console with a
// screen the data folder's store and device, the clock, the SDL session, silent audio and the
// sprite sizes; then the back-end of the data folder's settings (its embedded service, or
// backend_host) with its client installed, and the web requests. Undone in reverse.

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "core/BackendStartup.h"
#include "platform/render/FrameLoop.h"
#include "platform/services/CurlWebRequests.h"
#include "platform/services/Environment.h"
#include "platform/services/FolderResources.h"
#include "platform/services/Services.h"

namespace veredicto {

class Audio;
class Clock;
class Device;
class KeyValueStore;
class Scene;
class SdlSession;
class SilentAudio;
class SqliteKeyValueStore;
class SystemClock;
class SystemDevice;

// How a console was asked to run, from the devtools' options.
struct ConsoleRun {
    bool headless = false;
    int width = 0;
    int height = 0;
    std::optional<std::filesystem::path> input;       // headless only
    std::optional<std::filesystem::path> screenshot;  // the first frame, then exit
    std::optional<double> screenshotAt;  // a console that runs on: when the screenshot is taken
    std::optional<double> seconds;       // a console that runs on: when a headless run ends
};

class ConsoleSetup {
  public:
    enum class Screen { None, Shown };

    // A console without a screen (the news tester) gets the resources, the back-end and the web.
    // A failed SDL session is printed; ok() is then false and no back-end starts.
    ConsoleSetup(Screen screen, const ConsoleRun& run);
    ~ConsoleSetup();
    ConsoleSetup(const ConsoleSetup&) = delete;
    ConsoleSetup& operator=(const ConsoleSetup&) = delete;

    bool ok() const { return ok_; }
    FolderResources& resources() { return resources_; }
    BackendStartup& backend() { return *backend_; }

    // The frame loop's options for this run: headless or windowed, size, screenshot, fonts, title.
    FrameLoop::Options Loop(std::string title) const;

    // Fills the scene; 0, or the exit code of a console that cannot start (its reason printed).
    // It may hand over a driver that plays into the frames.
    using Build = std::function<int(Scene& scene, std::unique_ptr<FrameDriver>& driver)>;
    // Builds the console's scene (a fault thrown while building is printed: exit 1) and runs its
    // frames until they end or the window closes.
    int RunScene(const FrameLoop::Options& loop, const Build& build);

  private:
    ConsoleRun run_;
    Environment env_;
    FolderResources resources_;
    std::unique_ptr<SqliteKeyValueStore> store_;
    std::unique_ptr<SystemDevice> device_;
    std::unique_ptr<SystemClock> clock_;
    std::unique_ptr<SdlSession> sdl_;
    std::unique_ptr<SilentAudio> audio_;
    std::optional<ServiceScope<Resources>> resourcesScope_;
    std::optional<ServiceScope<KeyValueStore>> storeScope_;
    std::optional<ServiceScope<Device>> deviceScope_;
    std::optional<ServiceScope<Clock>> clockScope_;
    std::optional<ServiceScope<Audio>> audioScope_;
    bool spriteSizes_ = false;
    std::optional<BackendStartup> backend_;
    std::optional<ServiceScope<BackendClient>> backendScope_;
    std::optional<CurlWebRequests> web_;
    std::optional<ServiceScope<WebRequests>> webScope_;
    bool ok_ = true;
};

}  // namespace veredicto
