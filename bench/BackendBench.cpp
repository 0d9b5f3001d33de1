// The back-end service over loopback, at 16 and 256 concurrent clients: a bare JSON echo (what
// the transport alone allows), the tournament score script with each answer given only once
// its write is on disk (WAL, synchronous=FULL), and, single-threaded on the same disk, a plain
// write+fsync loop and a bare SQLite durable commit, the flush every group commit pays.
// The write+fsync loop is timed twice more, while 16 and 256 clients send the score script to a
// twin service whose database is in memory: the same work for the machine, none for the disk,
// so what one flush costs while the clients run.
// Run with --benchmark_repetitions=3 --benchmark_report_aggregates_only=true.
//
// The clients speak raw HTTP/1.1 on kept-alive sockets, so the client costs little next to the
// server; a server that closes a connection gets a new one (counted in "reconnects").
//
// VEREDICTO_BENCH_ECHO_PORT=N points the echo at another service's /Echo on 127.0.0.1:N (an
// older build, say), so two transports are compared with the same clients on the same machine;
// the in-process service then serves only the score script.

#include "server/Accounts.h"
#include "server/Database.h"
#include "server/Envelope.h"
#include "server/RateLimiter.h"
#include "server/Schema.h"
#include "server/Service.h"
#include "server/ServiceCore.h"
#include "server/Statistics.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <thread>
#include <vector>

namespace {

using Json = nlohmann::ordered_json;
using veredicto::server::Service;
using veredicto::server::ServiceConfig;

constexpr int kMaxClients = 256;
constexpr const char* kBoard = "ScienceLeaderboard";
constexpr const char* kAdminKey = "bench-admin-key";

// One kept-alive HTTP/1.1 connection, blocking; enough of the protocol for our own replies
// (always with Content-Length).
class Connection {
  public:
    explicit Connection(int port) : port_(port) {}
    ~Connection() { Close(); }

    // Sends one request and reads its reply; returns the HTTP status, or 0 when the exchange failed.
    int Exchange(const std::string& request, std::string* body = nullptr) {
        for (int attempt = 0; attempt < 2; ++attempt) {
            if (fd_ < 0 && !Open()) return 0;
            if (SendAll(request)) {
                const int status = ReadReply(body);
                if (status > 0) return status;
            }
            Close();
            ++reconnects;
        }
        return 0;
    }

    int64_t reconnects = 0;

  private:
    bool Open() {
        fd_ = socket(AF_INET, SOCK_STREAM, 0);
        if (fd_ < 0) return false;
        int one = 1;
        setsockopt(fd_, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_port = htons(static_cast<uint16_t>(port_));
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        if (connect(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) {
            Close();
            return false;
        }
        buffer_.clear();
        return true;
    }
    void Close() {
        if (fd_ >= 0) close(fd_);
        fd_ = -1;
    }
    bool SendAll(const std::string& data) {
        size_t sent = 0;
        while (sent < data.size()) {
            const ssize_t n = send(fd_, data.data() + sent, data.size() - sent, MSG_NOSIGNAL);
            if (n <= 0) return false;
            sent += static_cast<size_t>(n);
        }
        return true;
    }
    bool Fill() {
        char chunk[16384];
        const ssize_t n = recv(fd_, chunk, sizeof chunk, 0);
        if (n <= 0) return false;
        buffer_.append(chunk, static_cast<size_t>(n));
        return true;
    }
    static bool HasHeader(std::string_view head, std::string_view nameAndValue) {
        auto lower = [](char c) { return static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c); };
        auto it = std::search(head.begin(), head.end(), nameAndValue.begin(), nameAndValue.end(),
                              [&](char a, char b) { return lower(a) == lower(b); });
        return it != head.end();
    }
    int ReadReply(std::string* body) {
        size_t headEnd;
        while ((headEnd = buffer_.find("\r\n\r\n")) == std::string::npos)
            if (!Fill()) return 0;
        const std::string_view head(buffer_.data(), headEnd);
        if (head.size() < 12) return 0;
        const int status = std::atoi(buffer_.c_str() + 9);
        size_t length = 0;
        static constexpr std::string_view kLength = "\r\ncontent-length:";
        for (size_t i = 0; i + kLength.size() < head.size(); ++i)
            if (HasHeader(head.substr(i, kLength.size()), kLength)) {
                length = std::strtoul(buffer_.c_str() + i + kLength.size(), nullptr, 10);
                break;
            }
        const bool closing = HasHeader(head, "\r\nconnection: close");
        while (buffer_.size() < headEnd + 4 + length)
            if (!Fill()) return 0;
        if (body) body->assign(buffer_, headEnd + 4, length);
        buffer_.erase(0, headEnd + 4 + length);
        if (closing) {
            Close();
            ++reconnects;
        }
        return status;
    }

    int port_;
    int fd_ = -1;
    std::string buffer_;
};

std::string Request(const std::string& path, const std::string& body, const std::string& header = "",
                    const std::string& value = "") {
    std::string r = "POST " + path + " HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/json\r\n";
    if (!header.empty()) r += header + ": " + value + "\r\n";
    r += "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
    return r;
}

// CPU time so far of this process's threads, in seconds, summed by thread name (the service's
// threads are named: veredicto-io, veredicto-write, veredicto-sync), so the service's own cost
// per request can be told from the clients'.
std::map<std::string, double> ThreadCpu() {
    std::map<std::string, double> cpu;
    for (const auto& task : std::filesystem::directory_iterator("/proc/self/task")) {
        std::ifstream comm(task.path() / "comm"), schedstat(task.path() / "schedstat");
        std::string name;
        double nanoseconds = 0;
        if (std::getline(comm, name) && schedstat >> nanoseconds) cpu[name] += nanoseconds / 1e9;
    }
    return cpu;
}

struct Bench {
    Service service;
    int port = 0;
    std::string folder;
    std::vector<std::string> tickets;

    explicit Bench(const std::string& parent) {
        std::string pattern = parent + "/veredicto-bench-XXXXXX";
        folder = mkdtemp(pattern.data());
        ServiceConfig config;
        config.databasePath = folder + "/service.db";
        config.adminKey = kAdminKey;
        config.passwordStrength = veredicto::server::Secrets::Strength::Minimal;
        config.maxScore = 2'000'000'000;  // every submission raises the score, so every one writes
        config.scheduleCheckSeconds = 0;
        config.signInPerAddressPerMinute = 0;
        // VEREDICTO_BENCH_THREADS sets the service's I/O threads (default: the service's, one per core).
        if (const char* threads = std::getenv("VEREDICTO_BENCH_THREADS")) config.threads = std::atoi(threads);
        port = service.Start(config);
        Connection http(port);
        const Json tournament = {{"Data",
                                  {{"CurrentLeaderboard", kBoard},
                                   {"TerminoTorneoActual", std::to_string(4'000'000'000LL)},
                                   {"DeckTheme", "4"}}}};
        http.Exchange(Request("/Admin/SetTitleData", tournament.dump(), "X-SecretKey", kAdminKey));
        for (int i = 0; i < kMaxClients; ++i) {
            const Json login = {{"AndroidDeviceId", "bench-" + std::to_string(i)}, {"CreateAccount", true}};
            std::string reply;
            http.Exchange(Request("/Client/LoginWithAndroidDeviceID", login.dump()), &reply);
            tickets.push_back(Json::parse(reply)["data"]["SessionTicket"].get<std::string>());
        }
    }
    ~Bench() {
        service.Stop();
        std::filesystem::remove_all(folder);
    }
};

Bench& Shared() {
    // VEREDICTO_BENCH_FOLDER puts the database elsewhere (another disk; /dev/shm to leave the
    // flush out and see the transport and the writer alone); default /tmp.
    static Bench bench([] {
        const char* parent = std::getenv("VEREDICTO_BENCH_FOLDER");
        return std::string(parent && *parent ? parent : "/tmp");
    }());
    return bench;
}

// The same service with its database in memory, started only when a benchmark needs it.
Bench& Twin() {
    static Bench bench("/dev/shm");
    return bench;
}

std::string ScoreRequest(const std::string& ticket, int64_t score) {
    const std::string body = std::string(R"({"FunctionName":"UpdateLeaderboardScore",)") +
                             R"("FunctionParameter":{"Leaderboardname":")" + kBoard + R"(","Playerscore":)" +
                             std::to_string(score) + R"(},"GeneratePlayStreamEvent":true})";
    return Request("/Client/ExecuteCloudScript", body, "X-Authorization", ticket);
}

// The port of another service whose /Echo the echo drives instead of ours, or 0.
int ExternalEchoPort() {
    static const int port = [] {
        const char* value = std::getenv("VEREDICTO_BENCH_ECHO_PORT");
        return value ? std::atoi(value) : 0;
    }();
    return port;
}

void Drive(benchmark::State& state, bool script) {
    Bench& bench = Shared();
    Connection http(!script && ExternalEchoPort() > 0 ? ExternalEchoPort() : bench.port);
    const std::string& ticket = bench.tickets[static_cast<size_t>(state.thread_index())];
    static std::atomic<int64_t> score{0};
    const std::string echo = Request("/Echo",
                                     R"({"FunctionName":"UpdateLeaderboardScore","FunctionParameter":)"
                                     R"({"Leaderboardname":"ScienceLeaderboard","Playerscore":1},)"
                                     R"("GeneratePlayStreamEvent":true})",
                                     "X-Authorization", ticket);
    std::vector<double> latencies;
    latencies.reserve(1 << 16);
    // CPU time of the whole process (service and clients) per request: on a shared machine it
    // moves far less than the throughput does, so it is what tells two builds apart.
    auto processCpu = [] {
        rusage usage{};
        getrusage(RUSAGE_SELF, &usage);
        auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + t.tv_usec / 1e6; };
        return seconds(usage.ru_utime) + seconds(usage.ru_stime);
    };
    const double cpuAtStart = processCpu();
    std::map<std::string, double> threadCpuAtStart;
    if (state.thread_index() == 0) threadCpuAtStart = ThreadCpu();
    const auto wallAtStart = std::chrono::steady_clock::now();
    int64_t failures = 0;
    auto& writes = bench.service.Core().writes;
    const uint64_t commits = writes.Commits(), jobs = writes.JobsCommitted(), flushes = writes.Flushes();
    const uint64_t flushTime = writes.FlushNanoseconds(), logPages = writes.LogPagesWritten();
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        int status;
        if (script) {
            status = http.Exchange(ScoreRequest(ticket, ++score));
        } else {
            status = http.Exchange(echo);
        }
        latencies.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        if (status != 200) ++failures;
    }
    state.SetItemsProcessed(state.iterations());
    if (state.thread_index() == 0 && state.iterations() > 0) {
        const auto requests = static_cast<double>(state.iterations() * state.threads());
        state.counters["cpu_us_per_request"] = (processCpu() - cpuAtStart) * 1e6 / requests;
        // The service's I/O threads alone per request, and how busy the writer was (1: always).
        const auto threadCpu = ThreadCpu();
        auto spent = [&](const char* name) {
            auto now = threadCpu.find(name);
            auto then = threadCpuAtStart.find(name);
            return (now == threadCpu.end() ? 0.0 : now->second) -
                   (then == threadCpuAtStart.end() ? 0.0 : then->second);
        };
        // (Another service's own CPU is not counted: it runs in its own process.)
        if (script || ExternalEchoPort() == 0)
            state.counters["io_us_per_request"] = spent("veredicto-io") * 1e6 / requests;
        if (script) {
            const double wall =
                std::chrono::duration<double>(std::chrono::steady_clock::now() - wallAtStart).count();
            state.counters["writer_busy"] = spent("veredicto-write") / wall;
            state.counters["writer_us_per_request"] = spent("veredicto-write") * 1e6 / requests;
        }
    }
    double p99 = 0;
    if (!latencies.empty()) {
        const size_t at = latencies.size() * 99 / 100;
        std::nth_element(latencies.begin(), latencies.begin() + static_cast<std::ptrdiff_t>(at),
                         latencies.end());
        p99 = latencies[at];
    }
    // Each client's own 99th percentile, averaged over the clients.
    state.counters["p99_ms"] = benchmark::Counter(p99, benchmark::Counter::kAvgThreads);
    state.counters["failures"] = benchmark::Counter(static_cast<double>(failures));
    state.counters["reconnects"] = benchmark::Counter(static_cast<double>(http.reconnects));
    // Callers per transaction and per log flush (one flush may cover several transactions), as
    // the first client saw them over its run.
    if (script && state.thread_index() == 0 && writes.Commits() > commits) {
        const auto answered = static_cast<double>(writes.JobsCommitted() - jobs);
        state.counters["jobs_per_commit"] = answered / static_cast<double>(writes.Commits() - commits);
        state.counters["log_pages_per_commit"] = static_cast<double>(writes.LogPagesWritten() - logPages) /
                                                 static_cast<double>(writes.Commits() - commits);
        if (writes.Flushes() > flushes) {
            const auto count = static_cast<double>(writes.Flushes() - flushes);
            state.counters["jobs_per_flush"] = answered / count;
            // A commit's own flush, against the bare write+fsync loop's median.
            state.counters["flush_us"] =
                static_cast<double>(writes.FlushNanoseconds() - flushTime) / count / 1000;
        }
    }
}

void BM_JsonEcho(benchmark::State& state) {
    Drive(state, false);
}
void BM_UpdateLeaderboardScore(benchmark::State& state) {
    Drive(state, true);
}

// write+fsync of one 4 KB page, over and over, beside the service's database.
void FsyncLoop(benchmark::State& state) {
    const std::string path = Shared().folder + "/fsync.bin";
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    std::vector<char> page(4096, 'v');
    std::vector<double> times;
    off_t at = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        if (pwrite(fd, page.data(), page.size(), at) != static_cast<ssize_t>(page.size()) || fsync(fd) != 0)
            state.SkipWithError("write or fsync failed");
        times.push_back(
            std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
        at = (at + 4096) % (1 << 20);
    }
    close(fd);
    state.SetItemsProcessed(state.iterations());
    if (!times.empty()) {
        std::nth_element(times.begin(), times.begin() + static_cast<std::ptrdiff_t>(times.size() / 2),
                         times.end());
        state.counters["median_us"] = times[times.size() / 2];
    }
}

void BM_WriteFsync(benchmark::State& state) {
    FsyncLoop(state);
}

// The same loop while state.range(0) clients send scores to the twin in memory as fast as it
// answers them.
void BM_WriteFsyncUnderLoad(benchmark::State& state) {
    // The loop's folder is the service's on disk: set up before the load starts, so its sign-ins
    // fall neither in the loop's time nor in the load's.
    Shared();
    Bench& twin = Twin();
    const auto clients = static_cast<size_t>(state.range(0));
    // Each score higher than the last, as in the score benchmark, so each one writes.
    static std::atomic<int64_t> score{0};
    std::atomic<bool> stop{false};
    std::atomic<int64_t> answered{0};
    std::vector<std::thread> load;
    for (size_t i = 0; i < clients; ++i)
        load.emplace_back([&, ticket = twin.tickets[i]] {
            Connection http(twin.port);
            while (!stop.load(std::memory_order_relaxed))
                if (http.Exchange(ScoreRequest(ticket, ++score)) == 200)
                    answered.fetch_add(1, std::memory_order_relaxed);
        });
    std::this_thread::sleep_for(std::chrono::milliseconds(300));  // every client under way
    const int64_t before = answered.load();
    const auto start = std::chrono::steady_clock::now();
    FsyncLoop(state);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    state.counters["load_per_second"] = static_cast<double>(answered.load() - before) / seconds;
    stop = true;
    for (auto& client : load) client.join();
}

// One durable SQLite commit after another on the same disk.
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

// The writer's own cost of one score, as it applies them: 50 players' submissions in one
// transaction, the commit unsynced. One writer applies every change, so this bounds the score
// script however many clients wait. Argument 1: each submission alone in its savepoint, as any
// other job; 50: all of them as one run of one savepoint, as the writer applies neighbours.
void BM_ScoreApply(benchmark::State& state) {
    using veredicto::server::Statistics;
    const std::string path = Shared().folder + "/apply.db";
    veredicto::server::Database db(path, veredicto::server::Database::Mode::ReadWrite);
    veredicto::server::Schema::Migrate(db);
    db.Exec("PRAGMA synchronous=OFF");
    db.Exec("PRAGMA temp_store=MEMORY");
    std::vector<Statistics::Submission> submissions;
    for (int i = 0; i < kMaxClients; ++i)
        submissions.push_back({kBoard, veredicto::server::Accounts::CreatePlayer(db, 1), 0, 2});
    constexpr size_t kBatch = 50;
    const auto run = static_cast<size_t>(state.range(0));
    std::vector<const Statistics::Submission*> items;
    int64_t score = 0;
    size_t next = 0;
    for (auto _ : state) {
        db.Prepare("BEGIN IMMEDIATE").Run();
        for (size_t done = 0; done < kBatch; done += run) {
            items.clear();
            for (size_t i = 0; i < run; ++i) {
                submissions[next].value = ++score;
                items.push_back(&submissions[next]);
                next = (next + 1) % submissions.size();
            }
            db.Prepare("SAVEPOINT job").Run();
            Statistics::SubmitAll(db, items);
            db.Prepare("RELEASE job").Run();
        }
        db.Prepare("COMMIT").Run();
    }
    state.SetItemsProcessed(state.iterations() * kBatch);
}

// What every score request pays in JSON alone, with no transport: its body read, its reply
// written.
void BM_ScoreEnvelope(benchmark::State& state) {
    const std::string body = R"({"FunctionName":"UpdateLeaderboardScore","FunctionParameter":)"
                             R"({"Leaderboardname":"ScienceLeaderboard","Playerscore":123456},)"
                             R"("GeneratePlayStreamEvent":true})";
    for (auto _ : state) {
        const auto parsed = veredicto::server::Envelope::ParseBody(body);
        Json result = Json::object();
        result["FunctionName"] = parsed["FunctionName"];
        result["FunctionResult"] = {{"Resultado", "Puntaje registrado"},
                                    {"Leaderboard", kBoard},
                                    {"Puntaje", parsed["FunctionParameter"]["Playerscore"]}};
        benchmark::DoNotOptimize(veredicto::server::Envelope::Ok(result));
    }
    state.SetItemsProcessed(state.iterations());
}

// Sign-in checks while a flood of new device ids keeps 50,000 keys live: each check should cost
// the same however many keys there are.
void BM_SignInLimiterFlood(benchmark::State& state) {
    veredicto::server::RateLimiter limiter(10, 60);
    int64_t n = 0;
    for (; n < 50'000; ++n) limiter.Allow("device:" + std::to_string(n), 1000);
    for (auto _ : state) benchmark::DoNotOptimize(limiter.Allow("device:" + std::to_string(n++), 1000));
    state.SetItemsProcessed(state.iterations());
}

BENCHMARK(BM_JsonEcho)->Threads(16)->Threads(kMaxClients)->UseRealTime()->MinTime(2.0);
BENCHMARK(BM_UpdateLeaderboardScore)->Threads(16)->Threads(kMaxClients)->UseRealTime()->MinTime(2.0);
BENCHMARK(BM_WriteFsync)->UseRealTime()->MinTime(1.0);
BENCHMARK(BM_WriteFsyncUnderLoad)->Arg(16)->Arg(kMaxClients)->UseRealTime()->MinTime(1.0);
BENCHMARK(BM_DurableCommit)->UseRealTime()->MinTime(1.0);
BENCHMARK(BM_ScoreApply)->Arg(1)->Arg(50)->MinTime(0.5);
BENCHMARK(BM_ScoreEnvelope)->MinTime(0.5);
BENCHMARK(BM_SignInLimiterFlood)->MinTime(0.5);

}  // namespace
