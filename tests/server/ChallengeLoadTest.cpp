// One challenge played by 100 players at once, each on its own loopback connection: every
// score is kept once, retries count once and the period is counted once. Bounded: 100 players,
// at most four requests each, every connection with its own time-outs.

#include "server/Challenges.h"
#include "tests/server/ChallengeFixture.h"

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace veredicto::server::testing {
namespace {

// The expectations below lean on this being 100. The retry total needs a multiple of ten, the
// second round pairs players by i / 2, and i % 21 reaches 20 exactly four times below 100.
constexpr int kPlayers = 100;

class ChallengeLoad : public ChallengeFixture {
  protected:
    // The base configuration runs first, so the value set after it is the one that stays.
    void Configure(ServiceConfig& config) override {
        ChallengeFixture::Configure(config);
        config.signInPerAddressPerMinute = 0;  // every player signs in from loopback
    }
};

// Blocks each thread until all are ready, so the requests arrive together.
class StartLine {
  public:
    // The count must equal the number of Wait calls. With fewer calls the waiting threads would
    // never wake.
    explicit StartLine(int count) : waiting_(count) {}
    void Wait() {
        std::unique_lock lock(mutex_);
        // The last thread to arrive brings the count to zero and wakes the rest. Its own wait then
        // returns at once, because the predicate already holds, and the predicate also absorbs
        // spurious wake-ups.
        if (--waiting_ == 0) wake_.notify_all();
        wake_.wait(lock, [&] { return waiting_ <= 0; });
    }

  private:
    std::mutex mutex_;
    std::condition_variable wake_;
    // Guarded by mutex_ and never reset, so each round needs its own StartLine.
    int waiting_;
};

TEST_F(ChallengeLoad, AHundredPlayersAnswerOneChallengeAtOnce) {
    // The owner creates the challenge but never scores, which is why the totals below are 100 and
    // not 101.
    const Player owner = MakePlayer("Owner");
    const std::string id = Create(owner, "Carrera");
    std::vector<Player> players;
    for (int i = 0; i < kPlayers; ++i) players.push_back(MakePlayer("Jugador" + std::to_string(i)));

    // Folds a lost reply, an HTTP error and a malformed result into an object with "failed".
    // Callers can then read "success" with a default and print the cause.
    auto post = [](httplib::Client& http, const Player& p, const Json& body) {
        auto res = http.Post("/Client/ExecuteCloudScript", {{"X-Authorization", p.ticket}}, body.dump(),
                             "application/json");
        if (!res) return Json{{"failed", "no reply"}};
        // With exceptions off, an unreadable body becomes a discarded value, which the is_object
        // test below rejects.
        Json reply = Json::parse(res->body, nullptr, false);
        if (res->status != 200 || !reply.is_object() || !reply["data"].is_object())
            return Json{{"failed", res->body}};
        Json result = reply["data"].value("FunctionResult", Json());
        return result.is_object() ? result : Json{{"failed", res->body}};
    };
    // Each player's connection is opened before the start, so the requests, not the connects,
    // arrive together.
    auto connect = [this] {
        auto http = std::make_unique<httplib::Client>("127.0.0.1", port_);
        http->set_connection_timeout(5, 0);
        http->set_read_timeout(20, 0);
        http->set_write_timeout(20, 0);
        http->set_keep_alive(true);
        // The client connects on its first request, so this one opens the socket and keep-alive
        // holds it for the real calls.
        auto res = http->Post("/Echo", "{}", "application/json");
        EXPECT_TRUE(res && res->status == 200);
        return http;
    };
    std::vector<std::unique_ptr<httplib::Client>> connections;
    for (int i = 0; i < kPlayers; ++i) connections.push_back(connect());

    std::atomic<int> joined{0}, accepted{0};
    {
        StartLine start(kPlayers);
        std::vector<std::thread> threads;
        // The index is captured by value because the loop changes it while earlier threads run.
        // Each thread then touches only its own connection and player.
        for (int i = 0; i < kPlayers; ++i)
            threads.emplace_back([&, i] {
                httplib::Client* http = connections[i].get();
                const Player& p = players[i];
                start.Wait();
                const Json join = post(*http, p,
                                       {{"FunctionName", "AddPlayerToGroupV2"},
                                        {"FunctionParameter", {{"groupId", id}, {"entityKey", p.entity}}}});
                if (join.value("success", false))
                    ++joined;
                else
                    ADD_FAILURE() << join.dump();
                // Durations rise with the index, so the lowest index wins a tie: player 20 plays
                // 30020 and player 41 plays 30041.
                const Json score = {{"FunctionName", "SubirPuntajeGrupoV2"},
                                    {"FunctionParameter",
                                     {{"groupId", id},
                                      {"playerName", p.name},
                                      {"playerScore", i % 21},
                                      {"playerDuration", 30000 + i}}}};
                // Players 0, 10 and so on up to 90 send the same score twice, which gives 110
                // accepted replies for 100 scores.
                for (int attempt = 0; attempt < (i % 10 == 0 ? 2 : 1); ++attempt)
                    if (post(*http, p, score).value("success", false)) ++accepted;
            });
        for (auto& t : threads) t.join();
    }
    EXPECT_EQ(joined.load(), kPlayers);
    EXPECT_EQ(accepted.load(), kPlayers + kPlayers / 10);  // an equal retry succeeds again

    connections.clear();
    for (int i = 0; i < kPlayers / 2; ++i) connections.push_back(connect());
    // The window includes its last second, so the count needs one second more.
    now_ += Challenges::kParticipationSeconds + 1;
    std::atomic<int> counts{0};
    {
        StartLine start(kPlayers / 2);
        std::vector<std::thread> threads;
        // Only even players count: player 98 uses connection 49, the last of the fifty.
        for (int i = 0; i < kPlayers; i += 2)
            threads.emplace_back([&, i] {
                httplib::Client* http = connections[i / 2].get();
                start.Wait();
                const Json r = post(*http, players[i],
                                    {{"FunctionName", "CalcularVictoriasTotalesConDuracionV2"},
                                     {"FunctionParameter", {{"groupId", id}}}});
                if (r.value("success", false))
                    ++counts;
                else
                    ADD_FAILURE() << r.dump();
            });
        for (auto& t : threads) t.join();
    }
    EXPECT_EQ(counts.load(), kPlayers / 2);

    auto files = Files(owner, id);
    // Rows added by the ten retries would make this 110.
    EXPECT_EQ(files["Puntajes"]["Data"].size(), static_cast<size_t>(kPlayers));
    EXPECT_EQ(files["Duraciones"]["Data"].size(), static_cast<size_t>(kPlayers));
    ASSERT_EQ(files["VictoriasTotales"]["Data"].size(), 1u);
    // Scores i % 21: 20 is reached by players 20, 41, 62 and 83; 20 has the shortest game.
    EXPECT_EQ(files["VictoriasTotales"]["Data"][0].value("nombre", ""), "Jugador20");
    // This file holds wins, not points. Fifty simultaneous counts must still leave a single win.
    EXPECT_EQ(files["VictoriasTotales"]["Data"][0].value("puntaje", ""), "1");
    ASSERT_EQ(files["EstadisticasGlobales"]["Data"].size(), static_cast<size_t>(kPlayers));
    int perfect = 0;
    for (const auto& s : files["EstadisticasGlobales"]["Data"]) {
        EXPECT_EQ(s.value("PartidasTotales", 0), 1) << s.dump();
        perfect += s.value("PartidasPerfectas", 0);
    }
    EXPECT_EQ(perfect, 4);
    const Json config = Configuration(owner, id);
    // The group's total grows by one for each score in the period, not by one for each period.
    EXPECT_EQ(config.value("PartidasTotales", 0), kPlayers);
    EXPECT_EQ(config.value("UltimoGanador", ""), "Jugador20");
}

}  // namespace
}  // namespace veredicto::server::testing
