// veredicto-server: the back-end service as a program. Settings come from the file named by
// the first argument (default "veredicto-server.json") and the VEREDICTO_SERVER_* variables.

#include "server/NewsPublisher.h"
#include "server/Service.h"

#include <csignal>
#include <cstdio>
#include <exception>
#include <string>

namespace {
volatile std::sig_atomic_t gStop = 0;
void OnSignal(int) {
    gStop = 1;
}
}  // namespace

int main(int argc, char** argv) {
    using veredicto::server::Service;
    using veredicto::server::ServiceConfig;
    if (argc > 1 && std::string(argv[1]) == "publish-news")
        return veredicto::server::NewsPublisher::RunCommand(argc - 2, argv + 2);
    const char* path = argc > 1 ? argv[1] : "veredicto-server.json";
    try {
        ServiceConfig config = ServiceConfig::Load(path);
        config.ApplyEnvironment();
        if (config.databasePath.empty()) config.databasePath = "veredicto-server.db";
        if (config.adminKey.empty())
            std::fprintf(stderr, "veredicto-server: no admin key set; admin operations are refused\n");
        std::signal(SIGINT, OnSignal);
        std::signal(SIGTERM, OnSignal);
        Service service;
        const int port = service.Start(config);
        std::fprintf(stderr, "veredicto-server: listening on %s:%d\n", config.host.c_str(), port);
        while (!gStop && service.IsRunning()) {
            struct timespec ts {
                0, 200 * 1000 * 1000
            };
            nanosleep(&ts, nullptr);
        }
        service.Stop();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "veredicto-server: %s\n", e.what());
        return 1;
    }
    return 0;
}
