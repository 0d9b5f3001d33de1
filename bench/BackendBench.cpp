// The back-end service over loopback: the tournament score script from concurrent clients,
// each answer given only once its write is on disk (WAL, synchronous=FULL), next to a bare JSON
// echo of the same server, which is what the transport alone allows; and the bare durable
// commit of the disk underneath. Run with --benchmark_repetitions=3.

#include "server/Database.h"
#include "server/Service.h"

#include <benchmark/benchmark.h>
#include <httplib.h>
#include <nlohmann/json.hpp>

#include <atomic>
#include <filesystem>
#include <mutex>
#include <string>
#include <vector>

namespace {

using Json = nlohmann::ordered_json;
using veredicto::server::Service;
using veredicto::server::ServiceConfig;

constexpr int kClients = 16;
constexpr const char* kBoard = "ScienceLeaderboard";
constexpr const char* kAdminKey = "bench-admin-key";

struct Bench {
    Service service;
    int port = 0;
    std::string folder;
    std::vector<std::string> tickets;

    Bench() {
        char pattern[] = "/tmp/veredicto-bench-XXXXXX";
        folder = mkdtemp(pattern);
        ServiceConfig config;
        config.databasePath = folder + "/service.db";
        config.adminKey = kAdminKey;
        config.passwordStrength = veredicto::server::Secrets::Strength::Minimal;
        config.maxScore = 2'000'000'000;  // every submission raises the score, so every one writes
        config.scheduleCheckSeconds = 0;
        config.signInPerAddressPerMinute = 0;
        port = service.Start(config);
        httplib::Client http("127.0.0.1", port);
        const Json tournament = {{"Data",
                                  {{"CurrentLeaderboard", kBoard},
                                   {"TerminoTorneoActual", std::to_string(4'000'000'000LL)},
                                   {"DeckTheme", "4"}}}};
        http.Post("/Admin/SetTitleData", {{"X-SecretKey", kAdminKey}}, tournament.dump(), "application/json");
        for (int i = 0; i < kClients; ++i) {
            const Json login = {{"AndroidDeviceId", "bench-" + std::to_string(i)}, {"CreateAccount", true}};
            auto res = http.Post("/Client/LoginWithAndroidDeviceID", login.dump(), "application/json");
            tickets.push_back(Json::parse(res->body)["data"]["SessionTicket"].get<std::string>());
        }
    }
    ~Bench() {
        service.Stop();
        std::filesystem::remove_all(folder);
    }
};

Bench& Shared() {
    static Bench bench;
    return bench;
}

void Drive(benchmark::State& state, bool script) {
    Bench& bench = Shared();
    httplib::Client http("127.0.0.1", bench.port);
    http.set_keep_alive(true);
    http.set_tcp_nodelay(true);
    const httplib::Headers headers = {{"X-Authorization", bench.tickets[state.thread_index()]}};
    static std::atomic<int64_t> score{0};
    int64_t failures = 0;
    for (auto _ : state) {
        const Json body =
            script ? Json{{"FunctionName", "UpdateLeaderboardScore"},
                          {"FunctionParameter", {{"Leaderboardname", kBoard}, {"Playerscore", ++score}}},
                          {"GeneratePlayStreamEvent", true}}
                   : Json{{"FunctionName", "UpdateLeaderboardScore"},
                          {"FunctionParameter", {{"Leaderboardname", kBoard}, {"Playerscore", 1}}},
                          {"GeneratePlayStreamEvent", true}};
        auto res = http.Post(script ? "/Client/ExecuteCloudScript" : "/Echo", headers, body.dump(),
                             "application/json");
        if (!res || res->status != 200) ++failures;
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["failures"] =
        benchmark::Counter(static_cast<double>(failures), benchmark::Counter::kDefaults);
}

void BM_UpdateLeaderboardScore(benchmark::State& state) {
    Drive(state, true);
}
void BM_JsonEcho(benchmark::State& state) {
    Drive(state, false);
}

// One durable commit after another on the same disk: the flush every group commit pays, so the
// two figures above can be read against what the disk gives in this run.
void BM_DurableCommit(benchmark::State& state) {
    const std::string path = Shared().folder + "/commit.db";
    veredicto::server::Database db(path, veredicto::server::Database::Mode::ReadWrite);
    db.Exec("CREATE TABLE IF NOT EXISTS t (n INTEGER)");
    int64_t n = 0;
    for (auto _ : state) {
        db.Prepare("BEGIN IMMEDIATE").Run();
        db.Prepare("INSERT INTO t (n) VALUES (?1)").Bind(1, ++n).Run();
        db.Prepare("COMMIT").Run();
    }
    state.SetItemsProcessed(state.iterations());
}

BENCHMARK(BM_JsonEcho)->Threads(kClients)->UseRealTime()->MinTime(2.0);
BENCHMARK(BM_UpdateLeaderboardScore)->Threads(kClients)->UseRealTime()->MinTime(2.0);
BENCHMARK(BM_DurableCommit)->UseRealTime()->MinTime(1.0);

}  // namespace
