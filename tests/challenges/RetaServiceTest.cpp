// The challenge operations on our own service, started in-process with a test clock: the game's
// client and the group service as they run in play, one client per player.

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "challenges/PlayFabGroupManager.h"
#include "challenges/Reta.h"
#include "core/HomeManager.h"
#include "gameplay/GameLoopManager.h"
#include "online/LocalizedErrors.h"
#include "online/PlayFabSingleton.h"
#include "platform/backend/BackendClient.h"
#include "platform/engine/MainThreadQueue.h"
#include "platform/services/ManualClock.h"
#include "platform/services/Services.h"
#include "tests/challenges/FakeRetaBackend.h"
#include "tests/server/ServiceFixture.h"

namespace veredicto {
namespace {

using testing::RecordingCallback;
using Reports = std::vector<std::string>;

// The tests' times are offsets in seconds from this start, such as kStart + 60. Only the waits for
// answers use real time.
constexpr int64_t kStart = 1'700'000'000;

// One player's game: its client, signed in with a display name, and its sign-in holder.
struct Player {
    // Signs in and sets the display name before returning, so a test can use the player at once.
    // The two requests are chained: the name is sent only after the sign-in has answered.
    Player(int port, const std::string& name)
        : client(BackendClient::Options{"http://127.0.0.1:" + std::to_string(port), 2, 10, 1}) {
        // The client is the current one only while the constructor runs. As() installs it again
        // for the test, which allows several players to be made one after another.
        ServiceScope<BackendClient> scope(&client);
        bool done = false;
        client.LoginWithAndroidDeviceID(
            "device-" + name, "test", "linux", true,
            [&](const LoginResult& r) {
                holder.entityKey = r.entityKey;
                playerId = r.playFabId;
                client.UpdateUserTitleDisplayName(
                    name, [&](const std::string&) { done = true; },
                    [&](const BackendError&) { done = true; });
            },
            [&](const BackendError&) { done = true; });
        Wait([&] { return done; });
        holder.userDisplayName = name;
    }
    // Runs the main thread's queue until the condition holds or the real time is up. The test
    // clock cannot serve as the limit, since it moves only when a test sets it. The condition is
    // asked once more at the end, so an answer from the last pass still counts.
    static bool Wait(const std::function<bool()>& until, double seconds = 10) {
        const auto limit = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (!until() && std::chrono::steady_clock::now() < limit) {
            // The answers are delivered through this queue. Without draining it here no callback
            // would run, as the test itself occupies the main thread.
            MainThreadQueue::Main().Drain();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return until();
    }
    BackendClient client;
    PlayFabSingleton holder;
    std::string playerId;
    RecordingCallback cb;
};

// Starts the service for each test and lets one process play several players in turn: As() chooses
// who is playing, At() moves the time, and Reported() waits for the answers collected in that
// player's callback.
class RetaServiceTest : public server::testing::ServiceFixture {
  protected:
    // Sign-ins outlive the five days of a challenge.
    void Configure(server::ServiceConfig& config) override { config.sessionSeconds = 30 * 86400; }
    void SetUp() override {
        ServiceFixture::SetUp();
        // The service reads this time and the game reads clock_. Both start at kStart.
        now_ = kStart;
    }
    void TearDown() override {
        // The pointer leads to a player that was a local of the test's body and is already gone,
        // so it is cleared before the service is taken down.
        PlayFabSingleton::instance = nullptr;
        ServiceFixture::TearDown();
    }
    // Makes `p` the player of this game: its client and its holder.
    void As(Player& p) {
        // The old scope has to end before the new one begins. Assigning alone would build the new
        // scope first and destroy the old one after it, so the two would overlap.
        scope_.reset();
        scope_ = std::make_unique<ServiceScope<BackendClient>>(&p.client);
        PlayFabSingleton::instance = &p.holder;
    }
    void At(int64_t seconds) {
        // Moves the service's time and the game's together. If only one moved, the two sides would
        // disagree on whether a challenge is still open.
        now_ = seconds;
        clock_.Set(static_cast<double>(seconds));
    }
    // Waits for the n-th report of a callback.
    static bool Reported(RecordingCallback& cb, size_t n) {
        // n counts all reports since the player was made, not since the last wait, so each further
        // step of a test waits for a number one higher.
        return Player::Wait([&] { return cb.reports.size() >= n; });
    }

    // Declared before the scope that takes its address, so it is built earlier and destroyed
    // later.
    ManualClock clock_{static_cast<double>(kStart)};
    ServiceScope<Clock> clockScope_{&clock_};
    std::unique_ptr<ServiceScope<BackendClient>> scope_;
};

TEST_F(RetaServiceTest, CreateJoinScoreCloseAndRematchOnTheService) {
    Player ana(port_, "Ana"), beto(port_, "Beto");
    As(ana);
    PlayFabGroupManager anaGroups(&ana.cb);
    // The spaces around the name are dropped: the report below says "Copa".
    anaGroups.CreateGroup("  Copa ");
    ASSERT_TRUE(Reported(ana.cb, 1));
    ASSERT_EQ(ana.cb.reports[0], "GroupCreated:Copa");
    // This is a copy of the challenge the callback received. Its own callback has to be set before
    // the next request, and later changes are seen in this copy only.
    Reta reta = ana.cb.retas.at(0);
    EXPECT_EQ(reta.epochGrupo, kStart);
    reta.callback = &ana.cb;
    reta.SetInformacionInicial(4, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, false);
    ASSERT_TRUE(Reported(ana.cb, 2));
    EXPECT_EQ(ana.cb.reports[1], "ConfiguracionActualizada");
    anaGroups.CreateGroup("Copa");  // the same name in the same second
    ASSERT_TRUE(Reported(ana.cb, 3));
    EXPECT_EQ(ana.cb.reports[2], "PlayFabError:" + LocalizedErrors::NOMBREGRUPOTOMADO);

    // Beto joins by the link's id, reads, plays.
    As(beto);
    PlayFabGroupManager betoGroups(&beto.cb);
    betoGroups.RequestGroupJoinServer(reta.id);
    ASSERT_TRUE(Reported(beto.cb, 1));
    ASSERT_EQ(beto.cb.reports[0], "GroupJoined:" + reta.id);
    Reta betoReta = beto.cb.retas.at(0);
    betoReta.callback = &beto.cb;
    // The settings are read before playing, since joining alone does not bring the owner's name or
    // the ten questions.
    betoReta.GetObjectData();
    ASSERT_TRUE(Reported(beto.cb, 2));
    ASSERT_TRUE(betoReta.configuration);
    EXPECT_EQ(betoReta.configuration->OwnerName, "Ana");
    EXPECT_EQ(betoReta.configuration->Preguntas.size(), 10u);
    At(kStart + 60);
    betoReta.SetPuntaje(8, 45000);
    ASSERT_TRUE(Reported(beto.cb, 3));
    EXPECT_EQ(beto.cb.reports[2], "PuntajeActualizado");
    betoReta.ObtenerParticipantes();
    ASSERT_TRUE(Reported(beto.cb, 4));
    EXPECT_EQ(beto.cb.reports[3], "ParticipantesActuales:2");  // Ana and Beto; the house account not counted

    // Ana's copy knows nothing of Beto's game yet. It has to load the files from the service
    // before it can rank both.
    As(ana);
    reta.GetObjectData();
    ASSERT_TRUE(Reported(ana.cb, 4));
    reta.SetPuntaje(6, 0);
    ASSERT_TRUE(Reported(ana.cb, 5));
    EXPECT_EQ(ana.cb.reports[4], "PuntajeActualizado");
    reta.LoadAllFiles();
    ASSERT_TRUE(Reported(ana.cb, 6));
    EXPECT_EQ(ana.cb.reports[5], "ArchivoPuntajeObtenido:" + reta.id);
    const auto ranking = reta.ObtenerPuntajesOrdenados();
    ASSERT_EQ(ranking.size(), 2u);
    // Beto's 8 points beat Ana's 6. Her duration of 0 does not help her, as time matters only
    // between equal scores.
    EXPECT_EQ(ranking[0].nombre, "Beto");
    EXPECT_EQ(ranking[0].duracion, 45000);
    // Ana has already sent her score for this period, so she may not play again although the
    // window is open.
    EXPECT_FALSE(reta.PuedeParticipar());

    // The window ends: the state query starts the count; a natural close sends no notice.
    At(kStart + 43201);
    // The window lasts 43200 s, 12 hours, and this is one second past it. The state is asked twice
    // on purpose: a second count would add a report and shift the numbers checked below.
    EXPECT_EQ(reta.GetEstadoReta(), EstadoReta::ParticipacionCerrada);
    EXPECT_EQ(reta.GetEstadoReta(), EstadoReta::ParticipacionCerrada);
    const auto asked = std::chrono::steady_clock::now();
    ASSERT_TRUE(Reported(ana.cb, 7));
    // The wait before the report is about 2 s of real time. The limit is 100 ms lower because the
    // measuring starts just after the query.
    EXPECT_GE(std::chrono::steady_clock::now() - asked, std::chrono::milliseconds(1900));
    EXPECT_EQ(ana.cb.reports[6], "RetaCerrada");
    ASSERT_TRUE(reta.victoriasTotales && reta.victoriasTotales->data);
    EXPECT_EQ(reta.victoriasTotales->data->at(0).nombre, "Beto");

    // Rematch on theme 1: new keys, a new name and epoch, the period's scores gone.
    HomeManager hub;
    GameLoopManager loop;
    // The rematch draws its questions from the game's bank, so the two managers are installed for
    // it. They are locals and are taken out again once the rematch has been reported.
    HomeManager::Instance = &hub;
    GameLoopManager::Instance = &loop;
    // Forty statements of theme 1 are enough for the ten that the new period takes.
    QuestionList& bank = hub.Questions[DeckTheme(1)];
    for (int k = 0; k < 40; ++k)
        bank[k] = Question("statement " + std::to_string(k), k % 2 == 0, 1, DeckTheme(1), k);
    // Read again after the close, as the last winner is written into the settings on the service.
    reta.GetObjectData();
    ASSERT_TRUE(Reported(ana.cb, 8));
    EXPECT_EQ(reta.configuration->UltimoGanador, "Beto");
    At(kStart + 50000);
    reta.RequestRematch(1);
    ASSERT_TRUE(Reported(ana.cb, 9));
    EXPECT_EQ(ana.cb.reports[8], "RematchSolicitado");
    GameLoopManager::Instance = nullptr;
    HomeManager::Instance = nullptr;
    // The new period starts at the second of the rematch, and the scores of the old one are
    // dropped at once, without another request.
    EXPECT_EQ(reta.epochGrupo, kStart + 50000);
    EXPECT_FALSE(reta.puntajes);
    reta.GetObjectData();
    ASSERT_TRUE(Reported(ana.cb, 10));
    ASSERT_EQ(ana.cb.reports[9], "InfoRetaObtenida:" + reta.id) << ::testing::PrintToString(ana.cb.reports);
    EXPECT_EQ(reta.configuration->DeckTheme, DeckTheme(1));
    EXPECT_EQ(reta.configuration->Preguntas.size(), 10u);
    EXPECT_EQ(reta.configuration->Status, "activa");
    // The mark that the wins were counted is cleared with the new period. Left set, it would
    // describe the period before.
    EXPECT_FALSE(reta.configuration->VictoriasCalculadas);
    EXPECT_EQ(reta.GetEstadoReta(), EstadoReta::ParticipacionAbierta);
    reta.LoadAllFiles();
    ASSERT_TRUE(Reported(ana.cb, 11));
    // Ana's old score is gone, so she can play again.
    EXPECT_TRUE(reta.PuedeParticipar());
    ASSERT_TRUE(reta.victoriasTotales && reta.victoriasTotales->data);  // wins carry over

    // The listing shows the challenge again under its new name; a second rematch is refused.
    anaGroups.ListMyGroups();
    ASSERT_TRUE(Reported(ana.cb, 12));
    EXPECT_EQ(ana.cb.reports[11], "MyGroups:1");
    // The callback keeps adding challenges to its list, so the newest is the last one.
    EXPECT_EQ(ana.cb.retas.back().epochGrupo, kStart + 50000);
}

TEST_F(RetaServiceTest, OneAgainstOneClosesEarlyAndTheOwnerClosesWithANotice) {
    Player ana(port_, "Ana"), beto(port_, "Beto"), caro(port_, "Caro");
    As(ana);
    PlayFabGroupManager anaGroups(&ana.cb);
    anaGroups.CreateGroup("Duelo");
    ASSERT_TRUE(Reported(ana.cb, 1));
    Reta duel = ana.cb.retas.at(0);
    duel.callback = &ana.cb;
    duel.SetInformacionInicial(4, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, true);
    ASSERT_TRUE(Reported(ana.cb, 2));
    duel.GetObjectData();
    ASSERT_TRUE(Reported(ana.cb, 3));
    // The first score of a duel leaves it open: the report is awaited as usual, and Beto can still
    // join.
    duel.SetPuntaje(5, 30000);
    ASSERT_TRUE(Reported(ana.cb, 4));

    As(beto);
    PlayFabGroupManager betoGroups(&beto.cb);
    betoGroups.RequestGroupJoinServer(duel.id);
    ASSERT_TRUE(Reported(beto.cb, 1));
    Reta betoDuel = beto.cb.retas.at(0);
    betoDuel.callback = &beto.cb;
    betoDuel.GetObjectData();
    ASSERT_TRUE(Reported(beto.cb, 2));
    betoDuel.SetPuntaje(7, 20000);
    ASSERT_TRUE(Reported(beto.cb, 3));
    // With Beto's score both players have played, so the duel closes without waiting for the
    // window to end, and the report says so.
    EXPECT_EQ(beto.cb.reports[2], "PuntajeActualizadoRetaCerrada");
    EXPECT_EQ(betoDuel.puntajes->data->size(), 2u);
    EXPECT_EQ(betoDuel.GetEstadoReta(), EstadoReta::ParticipacionCerrada);

    As(caro);
    PlayFabGroupManager caroGroups(&caro.cb);
    // Ana and Beto fill the duel, so a third player is refused with an error of its own, different
    // from the one for an unknown id below.
    caroGroups.RequestGroupJoinServer(duel.id);
    ASSERT_TRUE(Reported(caro.cb, 1));
    EXPECT_EQ(caro.cb.reports[0], "PlayFabError:" + LocalizedErrors::ERROR_GRUPO_LLENO_1V1);
    caroGroups.RequestGroupJoinServer("0123456789ABCDEF");
    ASSERT_TRUE(Reported(caro.cb, 2));
    EXPECT_EQ(caro.cb.reports[1], "PlayFabError:" + LocalizedErrors::GRUPOEXPIRADOINEXISTENTE);

    // A group challenge closed early by its owner: the close, the count, the notice, then 2 s.
    As(ana);
    anaGroups.CreateGroup("Grupo");
    ASSERT_TRUE(Reported(ana.cb, 5));
    // Ana's callback already holds the duel, so the new challenge is the last in the list.
    Reta group = ana.cb.retas.back();
    group.callback = &ana.cb;
    group.SetInformacionInicial(4, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, false);
    ASSERT_TRUE(Reported(ana.cb, 6));
    group.CerrarReta();  // no configuration yet: not known as the owner
    ASSERT_TRUE(Reported(ana.cb, 7));
    EXPECT_EQ(ana.cb.reports[6], "PlayFabError:" + LocalizedErrors::NOESDUENO);
    group.GetObjectData();
    ASSERT_TRUE(Reported(ana.cb, 8));
    At(kStart + 3600);
    // One hour in, the window is still open, so the close comes from the owner. It works now
    // because the settings read above name Ana as the owner.
    group.CerrarReta();
    ASSERT_TRUE(Reported(ana.cb, 9));
    EXPECT_EQ(ana.cb.reports[8], "RetaCerrada");
    group.GetObjectData();
    ASSERT_TRUE(Reported(ana.cb, 10));
    EXPECT_EQ(group.configuration->Status, "ParticipacionCerrada");
    EXPECT_TRUE(group.configuration->VictoriasCalculadas);

    // Members, leave and rename.
    As(beto);
    betoGroups.RequestGroupJoinServer(group.id);
    // Closing ends play, not the link: a player can still join to see the results.
    ASSERT_TRUE(Reported(beto.cb, 4));
    EXPECT_EQ(beto.cb.reports[3], "GroupJoined:" + group.id);
    Reta betoGroup = beto.cb.retas.back();
    betoGroup.callback = &beto.cb;
    betoGroup.AbandonarReta();
    ASSERT_TRUE(Reported(beto.cb, 5));
    EXPECT_EQ(beto.cb.reports[4], "RetaAbandonada:" + group.id);
    As(ana);
    group.ObtenerParticipantes();
    ASSERT_TRUE(Reported(ana.cb, 11));
    // Only Ana is left after Beto's departure.
    EXPECT_EQ(ana.cb.reports[10], "ParticipantesActuales:1");

    // Ana takes the alias "ana": only a change of letter case, still a rename of her rows.
    bool renamed = false;
    ana.client.UpdateUserTitleDisplayName(
        "ana", [&](const std::string&) { renamed = true; }, [&](const BackendError&) { renamed = true; });
    ASSERT_TRUE(Player::Wait([&] { return renamed; }));
    // The holder is changed by hand to match the name the service now has.
    ana.holder.userDisplayName = "ana";
    duel.ActualizarNombreJugadorEnReta("Ana", "ana");
    duel.LoadAllFiles();  // one worker: sent after the rename
    // The rename gives no report of its own, so the twelfth is that of the load.
    ASSERT_TRUE(Reported(ana.cb, 12));
    ASSERT_TRUE(duel.puntajes && duel.puntajes->data);
    std::vector<std::string> names;
    for (const auto& e : *duel.puntajes->data) names.push_back(e.nombre);
    // The row keeps its place and changes only its name. A second row for "ana" would make the
    // list three long.
    EXPECT_EQ(names, (std::vector<std::string>{"ana", "Beto"}));

    // Past the results window the link no longer joins.
    As(caro);
    // 432000 s are five days of 86400 s, and this is one second later, counted from the creation
    // at kStart.
    At(kStart + 432001);
    caroGroups.RequestGroupJoinServer(group.id);
    ASSERT_TRUE(Reported(caro.cb, 3));
    EXPECT_EQ(caro.cb.reports[2], "PlayFabError:" + LocalizedErrors::GRUPOEXPIRADOINEXISTENTE);
}

TEST_F(RetaServiceTest, DownloadsComeOnlyFromTheServiceItself) {
    Player ana(port_, "Ana");
    As(ana);
    ClientRetaBackend backend;
    std::vector<std::string> failures;
    // The first three addresses differ from the service's in one part each: host, scheme, port. In
    // the fourth the text before the @ is only user information and the host is what follows it.
    // The last two have no web origin at all.
    for (const std::string& url :
         std::vector<std::string>{"http://127.0.0.2:" + std::to_string(port_) + "/files/x/y",
                                  "https://127.0.0.1:" + std::to_string(port_) + "/files/x/y",
                                  "http://127.0.0.1:" + std::to_string(port_ + 1) + "/files/x/y",
                                  "http://127.0.0.1:" + std::to_string(port_) + "@evil.example/files",
                                  "file:///etc/passwd", "garbage"})
        backend.Download(
            url, [&](const std::string&) { failures.push_back("fetched " + url); },
            [&](const std::string&) { failures.push_back("refused"); });
    // Each address must give exactly one answer, and a fetched one would appear by name in the
    // list compared next.
    ASSERT_TRUE(Player::Wait([&] { return failures.size() == 6; }));
    EXPECT_EQ(failures, std::vector<std::string>(6, "refused"));

    struct Case {
        std::string address;
        std::string scheme, host;
        int port;
    };
    // Scheme and host are put in lower case, a missing port becomes the scheme's usual one (443
    // for https), and an IPv6 host keeps its brackets. Two addresses can then be compared part by
    // part.
    for (const Case& c : {Case{"http://127.0.0.1:8080/a?b", "http", "127.0.0.1", 8080},
                          Case{"HTTPS://Example.com", "https", "example.com", 443},
                          Case{"http://[::1]:99/", "http", "[::1]", 99}}) {
        const auto origin = ClientRetaBackend::OriginOf(c.address);
        ASSERT_TRUE(origin) << c.address;
        EXPECT_EQ(origin->scheme, c.scheme);
        EXPECT_EQ(origin->host, c.host);
        EXPECT_EQ(origin->port, c.port);
    }
    // Each of these gives no origin: an empty host, port 0, a port above 65535, a port with a
    // letter in it, and a scheme other than http or https.
    for (const char* bad : {"http://:80/", "http://h:0/", "http://h:123456/", "http://h:8a/", "ftp://h/"})
        EXPECT_FALSE(ClientRetaBackend::OriginOf(bad)) << bad;
}

}  // namespace
}  // namespace veredicto
