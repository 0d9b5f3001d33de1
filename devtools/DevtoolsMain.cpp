/*
 * Reads the command line of the developer tool and runs the one console it names. RunDevtools()
 * collects the options into a ConsoleRun, checks the combinations, makes the data folder and then
 * its settings the process-wide ones, and calls the console's function from kConsoles. That order
 * matters, because ConsoleSetup reads both while it is constructed. The news tester runs here
 * without a screen; the other consoles live in their own files.
 */
#include "devtools/DevtoolsMain.h"

#include <chrono>
#include <exception>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

#include "devtools/AzureTester.h"
#include "devtools/BackendConsole.h"
#include "devtools/GroupConsole.h"
#include "engagement/AzureFunctionsHandler.h"
#include "platform/engine/ManualFrameClock.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneObject.h"
#include "platform/services/Environment.h"
#include "platform/services/Folders.h"
#include "platform/services/Services.h"
#include "platform/services/Settings.h"

namespace veredicto {

namespace {

constexpr const char* kUsage =
    "Usage: veredicto-devtools CONSOLE [options]\n"
    "\n"
    "Consoles:\n"
    "  --news-tester       asks the news service for the deck of 2024_01_31 in English (version 2)\n"
    "                      and prints what it answered\n"
    "  --backend-console   the back-end test console: account, statistics, title data, scripts\n"
    "                      and challenge groups, one button each, on the data folder's device\n"
    "  --group-console     the challenge groups' test console, signed in as the player of the\n"
    "                      data folder (the service of its settings)\n"
    "\n"
    "Options:\n"
    "  --data-dir D        the data folder (settings.json, the embedded service's files)\n"
    "  --headless          a console with a screen: run it off-screen, fixed 1/60 s step\n"
    "  --size WxH          window or off-screen size in pixels (default 900 high)\n"
    "  --input FILE        with --headless: replay the input script FILE (see veredicto --help)\n"
    "  --screenshot FILE   write a frame to FILE (PNG) and exit: the first one, or the one at --at\n"
    "  --at S              (group console) take the screenshot after S seconds (default 6)\n"
    "  --seconds S         (group console) a headless run ends after S seconds\n"
    "  -h, --help          print this help and exit\n";

// Steps a scene by hand until the tester component reports that it finished or the time limit
// passes. The exit code is 0 only for an answer that succeeded; a timeout and a failed answer both
// give 1.
int RunNewsTester(const ConsoleRun& run) {
    ConsoleSetup setup(ConsoleSetup::Screen::None, run);
    AzureFunctionsHandler::Endpoint endpoint =
        AzureFunctionsHandler::Endpoint::FromSettings(Settings::Main(), setup.backend().newsEndpoint());
    // Published before the tester is created and in force until the function returns, so the
    // component can find the endpoint during the whole run.
    ServiceScope<AzureFunctionsHandler::Endpoint> endpointScope(&endpoint);

    ManualFrameClock clock;
    Scene scene(clock);
    AzureTester* tester = scene.CreateObject("AzureTester")->AddComponent<AzureTester>();
    scene.Start();
    // The limit is in real time, since the scene's clock is advanced by hand and says nothing
    // about how long the network takes.
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(40);
    while (!tester->finished && std::chrono::steady_clock::now() < limit) {
        // Each turn moves the scene by 1/60 s but sleeps about 5 ms, so scene time can run up to
        // about three times faster than real time. The sleep keeps the wait from using a whole
        // processor core.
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


// Splits at the first 'x' and needs a whole number on both sides. "1280x720" gives 1280 and 720;
// "1280x720p" fails because stoi reads 3 of the 4 characters left. On failure run may already hold
// a new width, so the caller must give up on the run.
bool ParseSize(const std::string& text, ConsoleRun& run) {
    const size_t x = text.find('x');
    if (x == std::string::npos) return false;
    try {
        size_t used = 0;
        run.width = std::stoi(text.substr(0, x), &used);
        if (used != x) return false;
        run.height = std::stoi(text.substr(x + 1), &used);
        if (used != text.size() - x - 1) return false;
    } catch (const std::exception&) {
        // stoi throws on text without digits, such as "x720", and on numbers too large for an int.
        return false;
    }
    // Zero and negative sizes are refused here, which leaves 0 in ConsoleRun free to mean that no
    // size was given.
    return run.width > 0 && run.height > 0 && run.width <= 8192 && run.height <= 8192;
}

// One entry per console: its option and how it runs. A console is added here and in the usage.
struct Console {
    const char* option;
    int (*run)(const ConsoleRun&);
};

const Console kConsoles[] = {
    {"--news-tester", &RunNewsTester},
    {"--backend-console", &RunBackendConsole},
    {"--group-console", &RunGroupConsole},
};

// A number of seconds, 0 or more.
bool ParseSeconds(const char* text, double& seconds) {
    // Null means the option was the last argument and had no value.
    if (text == nullptr) return false;
    char* end = nullptr;
    seconds = std::strtod(text, &end);
    // The whole text has to be a number: "2.5" passes, "2.5s" stops at the 's' and fails, and an
    // empty text fails because end never moves.
    return end != text && *end == '\0' && seconds >= 0.0;
}

}  // namespace

// Returns 2 for a command line it refuses, 0 after printing the help, and otherwise the console's
// own exit code.
int RunDevtools(int argc, const char* const* argv) {
    const Console* chosen = nullptr;
    ConsoleRun run;
    auto fail = [](const std::string& why) {
        std::fprintf(stderr, "veredicto-devtools: %s\n%s", why.c_str(), kUsage);
        return 2;
    };
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // Takes the next argument as the option's value and moves i past it, so the loop does not
        // read the value as an option. Past the end it returns null.
        auto value = [&](const char* /*option*/) -> const char* { return ++i < argc ? argv[i] : nullptr; };
        if (arg == "--help" || arg == "-h") {
            std::fputs(kUsage, stdout);
            return 0;
        }
        const Console* console = nullptr;
        for (const Console& c : kConsoles)
            if (arg == c.option) console = &c;
        if (console != nullptr) {
            // Naming the same console twice is accepted; two different ones are not.
            if (chosen != nullptr && chosen != console) return fail("name one console");
            chosen = console;
        } else if (arg == Folders::kDataDirOption) {
            // Only the presence of the value is checked. Folders::Resolve reads the folder from
            // argv itself further down.
            if (value("--data-dir") == nullptr) return fail("--data-dir needs a folder");
        } else if (arg == "--headless") {
            run.headless = true;
        } else if (arg == "--size") {
            const char* v = value("--size");
            if (v == nullptr || !ParseSize(v, run)) return fail("--size needs WIDTHxHEIGHT");
        } else if (arg == "--input") {
            const char* v = value("--input");
            if (v == nullptr) return fail("--input needs a file");
            run.input = v;
        } else if (arg == "--screenshot") {
            const char* v = value("--screenshot");
            if (v == nullptr) return fail("--screenshot needs a file name");
            run.screenshot = v;
        } else if (arg == "--at" || arg == "--seconds") {
            double seconds = 0.0;
            if (!ParseSeconds(value(arg.c_str()), seconds)) return fail(arg + " needs a number of seconds");
            (arg == "--at" ? run.screenshotAt : run.seconds) = seconds;
        } else if (arg.rfind(std::string(Folders::kDataDirOption) + "=", 0) != 0) {
            return fail("unknown option " + arg);
        }
    }
    if (chosen == nullptr) return fail("name a console");
    // Checked after the loop so that --input and --headless may come in either order.
    if (run.input && !run.headless) return fail("--input needs --headless");
    const Environment env = Environment::Process();
    Folders::SetMain(Folders::Resolve(argc, argv, env));
    // The settings are loaded from the data folder, so that folder has to be the main one first.
    Settings::SetMain(Settings::Load(Folders::Main().Data(), env));
    return chosen->run(run);
}

}  // namespace veredicto
