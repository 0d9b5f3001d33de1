// veredicto-server: the back-end service as a program. Settings come from the file named on
// the command line (default "veredicto-server.json" in the current folder, if there is one)
// and the VEREDICTO_SERVER_* variables.

#include "server/NewsPublisher.h"
#include "server/Service.h"

#include <csignal>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <exception>
#include <string>

namespace {

// A signal handler can portably do little more than write a volatile sig_atomic_t, so it just
// raises this flag and the loop in main does the stopping.
volatile std::sig_atomic_t gStop = 0;
void OnSignal(int) {
    gStop = 1;
}

constexpr const char* kDefaultSettings = "veredicto-server.json";

void PrintUsage(std::FILE* out) {
    std::fprintf(out,
                 "Usage: veredicto-server [--help] [SETTINGS.json]\n"
                 "       veredicto-server publish-news [SETTINGS.json] DATE LANGUAGE DECK.json [PICTURES...]\n"
                 "\n"
                 "Runs the Veredicto back-end service until SIGINT or SIGTERM.\n"
                 "\n"
                 "Arguments:\n"
                 "  SETTINGS.json  the settings file; it must exist when named. Without one,\n"
                 "                 %s in the current folder is read if it exists.\n"
                 "  -h, --help     print this help and exit\n"
                 "  publish-news   store a day's news deck and its pictures (publish-news --help)\n"
                 "\n"
                 "Environment variables (over the file): VEREDICTO_SERVER_HOST, VEREDICTO_SERVER_PORT,\n"
                 "  VEREDICTO_SERVER_DB, VEREDICTO_SERVER_NEWS, VEREDICTO_SERVER_ADMIN_KEY,\n"
                 "  VEREDICTO_SERVER_NEWS_DECK_CODE, VEREDICTO_SERVER_NEWS_IMAGE_CODE\n"
                 "\n"
                 "%s",
                 kDefaultSettings, veredicto::server::ServiceConfig::Usage().c_str());
}

}  // namespace

int main(int argc, char** argv) {
    using veredicto::server::Service;
    using veredicto::server::ServiceConfig;
    // The subcommand counts only as the first argument. Program name and subcommand are dropped:
    // with argc 5, RunCommand gets 3 arguments.
    if (argc > 1 && std::string(argv[1]) == "publish-news")
        return veredicto::server::NewsPublisher::RunCommand(argc - 2, argv + 2);
    std::string path;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            PrintUsage(stdout);
            return 0;
        }
        // The length test lets a lone "-" through as a file name.
        if (arg.size() > 1 && arg[0] == '-') {
            std::fprintf(stderr, "veredicto-server: unknown option %s (see --help)\n", arg.c_str());
            return 2;
        }
        if (!path.empty()) {
            std::fprintf(stderr, "veredicto-server: one settings file only (see --help)\n");
            return 2;
        }
        path = arg;
    }
    try {
        // A named file has to exist, while the default one may be absent; this flag tells Load
        // which case it is.
        const bool named = !path.empty();
        ServiceConfig config = ServiceConfig::Load(named ? path : kDefaultSettings, named);
        // Variables are applied after the file so that they win over it. The database default
        // comes last and fills in only when neither gave a path.
        config.ApplyEnvironment();
        if (config.databasePath.empty()) config.databasePath = "veredicto-server.db";
        if (config.adminKey.empty())
            std::fprintf(stderr, "veredicto-server: no admin key set; admin operations are refused\n");
        // Handlers go in before Start, so a signal during start-up is remembered and the loop
        // below ends at its first check.
        std::signal(SIGINT, OnSignal);
        std::signal(SIGTERM, OnSignal);
        Service service;
        const int port = service.Start(config);
        std::fprintf(stderr, "veredicto-server: listening on %s:%d\n", config.host.c_str(), port);
        // The flag is polled every 200,000,000 ns, or 0.2 s, which bounds the usual delay before a
        // stop. The loop also ends when the service stops running by itself.
        while (!gStop && service.IsRunning()) {
            struct timespec ts {
                0, 200 * 1000 * 1000
            };
            nanosleep(&ts, nullptr);
        }
        service.Stop();
    } catch (const std::exception& e) {
        // Failures while loading or running exit with 1; a bad command line exits with 2 above.
        std::fprintf(stderr, "veredicto-server: %s\n", e.what());
        return 1;
    }
    return 0;
}
