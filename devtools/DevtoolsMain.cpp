#include "devtools/DevtoolsMain.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

#include "core/BackendStartup.h"
#include "devtools/AzureTester.h"
#include "devtools/GroupConsole.h"
#include "engagement/AzureFunctionsHandler.h"
#include "platform/engine/ManualFrameClock.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneObject.h"
#include "platform/services/CurlWebRequests.h"
#include "platform/services/Environment.h"
#include "platform/services/FolderResources.h"
#include "platform/services/Folders.h"
#include "platform/services/Log.h"
#include "platform/services/Services.h"
#include "platform/services/Settings.h"

namespace veredicto {

namespace {

constexpr const char* kUsage =
    "Usage: veredicto-devtools CONSOLE [--data-dir D]\n"
    "\n"
    "Consoles:\n"
    "  --news-tester   asks the news service for the deck of 2024_01_31 in English (version 2)\n"
    "                  and prints what it answered\n"
    "  --group-console the challenge groups' test console, in a window, signed in as the player\n"
    "                  of the data folder (the service of its settings)\n"
    "\n"
    "Options:\n"
    "  --data-dir D    the data folder (settings.json, the embedded service's files)\n"
    "  --headless      (group console) run off-screen\n"
    "  --screenshot P  (group console) write a PNG of the console after --at seconds (6)\n"
    "  --at S, --seconds S  (group console) when to take it, when a headless run ends\n"
    "  -h, --help      print this help and exit\n";

int RunNewsTester() {
    const Environment env = Environment::Process();
    const Settings& settings = Settings::Main();
    std::string rootError;
    FolderResources resources(FolderResources::FindRoot(env, &rootError));
    CurlWebRequests::GlobalInit();
    std::string backendError;
    BackendStartup backend(settings, Folders::Main().Data(), resources.Root(), &backendError);
    if (!backendError.empty()) Log::Warning(backendError);
    CurlWebRequests web;
    ServiceScope<WebRequests> webScope(&web);
    AzureFunctionsHandler::Endpoint endpoint =
        AzureFunctionsHandler::Endpoint::FromSettings(settings, backend.newsEndpoint());
    ServiceScope<AzureFunctionsHandler::Endpoint> endpointScope(&endpoint);

    ManualFrameClock clock;
    Scene scene(clock);
    AzureTester* tester = scene.CreateObject("AzureTester")->AddComponent<AzureTester>();
    scene.Start();
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(40);
    while (!tester->finished && std::chrono::steady_clock::now() < limit) {
        clock.Advance(1.0 / 60.0);
        scene.Step();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    if (!tester->finished) {
        std::fprintf(stderr, "veredicto-devtools: the news service did not answer\n");
        return 1;
    }
    return tester->succeeded ? 0 : 1;
}

}  // namespace

int RunDevtools(int argc, const char* const* argv) {
    bool newsTester = false;
    bool groupConsole = false;
    GroupConsoleOptions console;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            std::fputs(kUsage, stdout);
            return 0;
        }
        if (arg == "--news-tester") {
            newsTester = true;
        } else if (arg == "--group-console") {
            groupConsole = true;
        } else if (arg == "--headless") {
            console.headless = true;
        } else if (arg == "--screenshot" || arg == "--at" || arg == "--seconds") {
            if (++i >= argc) {
                std::fprintf(stderr, "veredicto-devtools: %s needs a value\n%s", arg.c_str(), kUsage);
                return 2;
            }
            if (arg == "--screenshot") {
                console.screenshot = std::filesystem::path(argv[i]);
            } else {
                char* end = nullptr;
                const double value = std::strtod(argv[i], &end);
                if (end == argv[i] || *end != '\0' || !(value >= 0.0)) {
                    std::fprintf(stderr, "veredicto-devtools: %s needs a number of seconds\n%s", arg.c_str(), kUsage);
                    return 2;
                }
                if (arg == "--at") console.screenshotAt = value;
                else console.seconds = value;
            }
        } else if (arg == Folders::kDataDirOption) {
            if (++i >= argc) {
                std::fprintf(stderr, "veredicto-devtools: --data-dir needs a folder\n%s", kUsage);
                return 2;
            }
        } else if (arg.rfind(std::string(Folders::kDataDirOption) + "=", 0) != 0) {
            std::fprintf(stderr, "veredicto-devtools: unknown option %s\n%s", arg.c_str(), kUsage);
            return 2;
        }
    }
    if (newsTester == groupConsole) {
        std::fprintf(stderr, "veredicto-devtools: name one console\n%s", kUsage);
        return 2;
    }
    const Environment env = Environment::Process();
    Folders::SetMain(Folders::Resolve(argc, argv, env));
    Settings::SetMain(Settings::Load(Folders::Main().Data(), env));
    return groupConsole ? RunGroupConsole(console) : RunNewsTester();
}

}  // namespace veredicto
