// A challenge record on its own and against a back-end whose replies the test releases in any
// order: the name rule, the states and their bounds, the queries, the configuration and file
// protocol, the score reply forms, the count, close, rematch, notices, members, leave and rename.

#include <gtest/gtest.h>

#include "challenges/PlayFabGroupManager.h"
#include "challenges/Reta.h"
#include "core/HomeManager.h"
#include "gameplay/GameLoopManager.h"
#include "online/LocalizedErrors.h"
#include "online/PlayFabSingleton.h"
#include "platform/services/ManualClock.h"
#include "platform/services/Services.h"
#include "tests/challenges/FakeRetaBackend.h"

namespace veredicto {
namespace {

using testing::FakeRetaBackend;
using testing::PendingCall;
using testing::RecordingCallback;
using Json = RetaBackend::Json;
using Reports = std::vector<std::string>;

// Serves both as the number placed after the dash in group names and as the zero point of the
// clock, so a test's elapsed seconds are simply the clock minus this value.
constexpr int64_t kEpoch = 1'700'000'000;

// Every test gets its own back-end, clock, signed-in player and question bank. Requests wait in
// backend_ until the test takes them by operation name and answers them, and cb_ records each
// report as text, so a test can check both what was sent and what was announced at each step.
class RetaTest : public ::testing::Test {
  protected:
    // The body runs after all members are built, so the three singleton pointers refer to finished
    // objects. The display name "Ana" matters throughout: ownership and participation are decided
    // by comparing it with names in the configuration and score files.
    RetaTest() {
        holder_.userDisplayName = "Ana";
        holder_.entityKey = {"A1A1A1A1A1A1A1A1", "title_player_account"};
        PlayFabSingleton::instance = &holder_;
        HomeManager::Instance = &hub_;
        GameLoopManager::Instance = &loop_;
        // Only this deck is filled. The rematch tests ask for theme 4, which is Ciencia, and
        // expect ten questions, so the bank must hold at least that many.
        QuestionList& bank = hub_.Questions[DeckTheme::Ciencia];
        for (int k = 0; k < 40; ++k) bank[k] = Question("statement", k % 2 == 0, 1, DeckTheme::Ciencia, k);
    }
    // The pointers refer to members of this fixture, which are destroyed right after this body, so
    // they are cleared here and the next test cannot see a dangling one.
    ~RetaTest() override {
        PlayFabSingleton::instance = nullptr;
        HomeManager::Instance = nullptr;
        GameLoopManager::Instance = nullptr;
    }

    // Builds a challenge that is `elapsed` seconds old, named "Copa-1700000000" so that its epoch
    // is kEpoch. The clock is shared: a second Make with another age also moves time for records
    // built earlier in the same test.
    Reta Make(int64_t elapsed = 10) {
        clock_.Set(static_cast<double>(kEpoch + elapsed));
        Reta reta("00000000000000A1", "Copa-" + std::to_string(kEpoch), "group");
        reta.callback = &cb_;
        return reta;
    }
    // An active, uncounted challenge with no rematch requested. DeckThemeRematch has to be set to
    // -1 by hand, because a value missing from a stored configuration reads as 0, and a value such
    // as 3 counts as a rematch already asked for.
    static GroupConfiguration Config(const std::string& owner = "Ana") {
        GroupConfiguration c;
        c.Status = "activa";
        c.OwnerName = owner;
        c.DeckThemeRematch = -1;
        c.Preguntas = {"1", "2"};
        return c;
    }
    // Encodes a reply twice. The inner dump turns the object into text, and the outer one quotes
    // that text as a JSON string, so the receiver must parse once to get a string and again to get
    // the object.
    static std::string Wrapped(const Json& j) { return Json(j.dump()).dump(); }

    // Declared before its scope, as the clock is below, so that it is built first and outlives the
    // scope that points to it; members are destroyed in reverse order.
    FakeRetaBackend backend_;
    ServiceScope<RetaBackend> backendScope_{&backend_};
    ManualClock clock_{static_cast<double>(kEpoch)};
    ServiceScope<Clock> clockScope_{&clock_};
    PlayFabSingleton holder_;
    HomeManager hub_;
    GameLoopManager loop_;
    RecordingCallback cb_;
};

TEST_F(RetaTest, NameRuleSplitsAtTheFirstDashAndReadsAWholeDecimalEpoch) {
    struct Case {
        std::string groupName, name;
        int64_t epoch;
    };
    // In "A-100-7" the name ends at the first dash and the number at the second, giving 100. "12x"
    // is rejected whole instead of being read as 12, "A--5" does not become a negative epoch, and
    // the twenty-digit number does not fit in 64 bits, so it gives 0 and not a wrapped value.
    for (const Case& c : {Case{"Copa Amigos-100", "Copa Amigos", 100}, Case{"Solo", "Solo", 0},
                          Case{"A-100-7", "A", 100}, Case{"A-12x", "A", 0}, Case{"A-", "A", 0},
                          Case{"A--5", "A", 0}, Case{"A-99999999999999999999", "A", 0}}) {
        Reta reta("id", c.groupName, "group");
        EXPECT_EQ(reta.name, c.name) << c.groupName;
        EXPECT_EQ(reta.epochGrupo, c.epoch) << c.groupName;
    }
    // With an epoch of 0 the age is the whole clock value, about 1.7 billion seconds, far beyond
    // the 432000 limit. A name without a usable number therefore behaves as a finished challenge.
    clock_.Set(kEpoch);
    EXPECT_EQ(Reta("id", "Solo", "group").GetEstadoReta(), EstadoReta::Cerrada);
    EXPECT_EQ(Reta("id", "A-12x", "group").GetEstadoReta(), EstadoReta::Cerrada);
    EXPECT_EQ(Reta("id", "A-1", "group").ToString(), "ID: id - A");
}

TEST_F(RetaTest, StateBoundsAreInclusiveWithAndWithoutConfiguration) {
    struct Case {
        int64_t elapsed;
        EstadoReta state;
    };
    // Participation lasts 12 hours (43200 s) and the challenge 5 days (432000 s). The second equal
    // to a limit still belongs to the earlier state, and the next one starts the new state.
    for (const Case& c :
         {Case{43200, EstadoReta::ParticipacionAbierta}, Case{43201, EstadoReta::ParticipacionCerrada},
          Case{432000, EstadoReta::ParticipacionCerrada}, Case{432001, EstadoReta::Cerrada}}) {
        Reta bare = Make(c.elapsed);
        EXPECT_EQ(bare.GetEstadoReta(), c.state) << c.elapsed;
        Reta counted = Make(c.elapsed);
        counted.configuration = Config();
        // GetEstadoReta is not a pure query: on a closed, uncounted challenge it starts the count.
        // Marking the victories as calculated keeps these calls silent, which the empty call list
        // below confirms.
        counted.configuration->VictoriasCalculadas = true;
        EXPECT_EQ(counted.GetEstadoReta(), c.state) << c.elapsed;
    }
    EXPECT_TRUE(backend_.calls.empty());
    // 43200 - 3600 = 39600: the remaining time runs to the end of participation, not to the end of
    // the challenge.
    EXPECT_EQ(Make(3600).SegundosHastaElCierre(), 39600);
}

TEST_F(RetaTest, AClosedUncountedPeriodStartsOneCountAndAnOpenOneNone) {
    Reta open = Make(43200);
    open.configuration = Config();
    EXPECT_EQ(open.GetEstadoReta(), EstadoReta::ParticipacionAbierta);
    EXPECT_TRUE(backend_.calls.empty());

    // Only 10 seconds old, so the age alone would say open. The stored status closes it, which is
    // how an early close by the owner takes effect.
    Reta closed = Make(10);
    closed.configuration = Config();
    closed.configuration->Status = "ParticipacionCerrada";
    EXPECT_EQ(closed.GetEstadoReta(), EstadoReta::ParticipacionCerrada);
    // The first query has sent the count and its reply is still held back. Asking again must not
    // send a second one, since callers may query the state often.
    EXPECT_EQ(closed.GetEstadoReta(), EstadoReta::ParticipacionCerrada);
    EXPECT_EQ(backend_.Ops(), (std::vector<std::string>{"CalcularVictoriasTotalesConDuracionV2"}));
}

TEST_F(RetaTest, OwnerAndParticipationCompareTheDisplayNameExactly) {
    Reta reta = Make();
    EXPECT_FALSE(reta.IsOwner());  // no configuration yet
    reta.configuration = Config("Ana");
    EXPECT_TRUE(reta.IsOwner());
    reta.configuration->OwnerName = "ana";
    EXPECT_FALSE(reta.IsOwner());

    // This query has a side effect: with no score file loaded it stores an empty one, whose list
    // is still unset. An unset list, an empty list and a list without the player's name all allow
    // participation.
    EXPECT_TRUE(reta.PuedeParticipar());  // no score file: an empty one is stored
    ASSERT_TRUE(reta.puntajes);
    EXPECT_FALSE(reta.puntajes->data);
    reta.puntajes->data.emplace();
    EXPECT_TRUE(reta.PuedeParticipar());
    reta.puntajes->data->push_back({"ana", "3"});
    EXPECT_TRUE(reta.PuedeParticipar());
    // The exact display name is now in the list, so the player has already taken part. The "ana"
    // entry above did not count, because letter case matters.
    reta.puntajes->data->push_back({"Ana", "5"});
    EXPECT_FALSE(reta.PuedeParticipar());
    // With no signed-in player there is no name to compare, so both queries answer false. The link
    // needs only the group id and still works.
    PlayFabSingleton::instance = nullptr;
    EXPECT_FALSE(reta.PuedeParticipar());
    EXPECT_FALSE(reta.IsOwner());
    EXPECT_EQ(reta.GetURLReta(), "veredicto://app/reta?00000000000000A1");
}

TEST_F(RetaTest, ConfigurationIsWrittenInKeyOrderAndReadWithoutRegardToCase) {
    Reta reta = Make();
    reta.SetInformacionInicial(4, {11, 12}, true);
    PendingCall set = backend_.Take("SetObjects");
    // The whole text is compared, so key order is part of the check, and the questions must go out
    // as numbers even though the record holds them as strings.
    EXPECT_EQ(
        set.args["DataObject"].dump(),
        R"({"DeckTheme":4,"Preguntas":[11,12],"Status":"activa","OwnerName":"Ana","DeckThemeRematch":-1,)"
        R"("VictoriasCalculadas":false,"IsCalculatingVictories":false,"UltimoGanador":"","UltimoPuntaje":0,)"
        R"("PartidasTotales":0,"IsSubiendoPuntaje":false,"Is1v1":true})");
    set.succeed({});
    // A successful write does not fill in the record. The configuration appears only after
    // GetObjectData reads it back.
    EXPECT_FALSE(reta.configuration);

    reta.GetObjectData();
    // Keys match whatever their letter case, an object with another name is ignored, and questions
    // given as a number or as text both end up as strings.
    backend_.Take("GetObjects")
        .succeed({{"Configuration",
                   {{"deckTHEME", 4}, {"preguntas", {11, "12"}}, {"status", "activa"}, {"is1v1", true}}},
                  {"Other", 5}});
    ASSERT_TRUE(reta.configuration);
    EXPECT_EQ(reta.configuration->DeckTheme, DeckTheme::Ciencia);
    EXPECT_EQ(reta.configuration->Preguntas, (std::vector<std::string>{"11", "12"}));
    EXPECT_TRUE(reta.configuration->Is1v1);
    EXPECT_EQ(reta.configuration->DeckThemeRematch, 0);  // missing: the default

    // An unreadable object is logged and leaves the record as it was; the report still comes.
    reta.GetObjectData();
    backend_.Take("GetObjects").succeed({{"Configuration", {{"DeckTheme", "cuatro"}}}});
    EXPECT_TRUE(reta.configuration->Is1v1);
    // One report for the write and one for each read, the unreadable one included, so a caller
    // waiting for the read is not left hanging.
    EXPECT_EQ(cb_.reports, (Reports{"ConfiguracionActualizada", "InfoRetaObtenida:00000000000000A1",
                                    "InfoRetaObtenida:00000000000000A1"}));

    PlayFabSingleton::instance = nullptr;
    reta.SetInformacionInicial(4, {1}, false);
    EXPECT_EQ(cb_.reports.back(), "PlayFabError:" + LocalizedErrors::ERRORSERVIDOR);
    EXPECT_TRUE(backend_.calls.empty());
}

TEST_F(RetaTest, FileLoadReportsOnceAfterTheLastDownloadWhicheverEnds) {
    const Json listing = Json::array({{{"name", "Puntajes"}, {"url", "u/p"}},
                                      {{"name", "Duraciones"}, {"url", "u/d"}},
                                      {{"name", "VictoriasTotales"}, {"url", "u/v"}}});
    // The two orders finish with different files, so completion cannot depend on one particular
    // file arriving last.
    for (const auto& order :
         std::vector<std::vector<std::string>>{{"u/p", "u/d", "u/v"}, {"u/v", "u/p", "u/d"}}) {
        Reta reta = Make();
        cb_.reports.clear();
        ASSERT_TRUE(reta.LoadAllFiles());
        backend_.Take("GetFiles").succeed(listing);
        // The lock is the number of downloads still running. It goes from 3 to 0 as they end, and
        // a new load is refused while it is above 0, which keeps two loads from mixing their
        // counts and results.
        EXPECT_EQ(reta.globalFileLock, 3);
        EXPECT_FALSE(reta.LoadAllFiles());  // refused while downloading, nothing sent
        EXPECT_EQ(backend_.calls.size(), 3u);
        for (const auto& url : order) {
            // Checked before each of the three releases, so a report sent after the first or
            // second file would fail here.
            EXPECT_TRUE(cb_.reports.empty());
            // The files spell their keys in different letter case ("data", "NOMBRE"), and each
            // body arrives as a text to be parsed, not as a ready object.
            const Json text = url == "u/p"   ? Json(R"({"data":[{"NOMBRE":"Ana","puntaje":"8"}]})")
                              : url == "u/d" ? Json(R"({"Data":[{"nombre":"Ana","duracion":"45000"}]})")
                                             : Json(R"({"Data":[{"nombre":"Ana","puntaje":"2"}]})");
            backend_.Take("GET " + url).succeed(text);
        }
        EXPECT_EQ(cb_.reports, Reports{"ArchivoPuntajeObtenido:00000000000000A1"});
        EXPECT_EQ(reta.globalFileLock, 0);
        EXPECT_EQ(reta.puntajes->data->at(0).nombre, "Ana");
        EXPECT_EQ(reta.duraciones->data->at(0).duracion, "45000");
        EXPECT_EQ(reta.victoriasTotales->data->at(0).puntaje, "2");
        EXPECT_EQ(reta._entityFileJson.size(), 3u);
    }
}

TEST_F(RetaTest, AFailedDownloadReportsThenTheLoadStillEnds) {
    Reta reta = Make();
    // Scores held before the load, to show that a failed download does not erase them.
    reta.puntajes = ObjetoPuntajes{std::vector<EntryPuntaje>{{"Beto", "3"}}};
    reta.LoadAllFiles();
    backend_.Take("GetFiles")
        .succeed(
            Json::array({{{"name", "Puntajes"}, {"url", "u/p"}}, {{"name", "Duraciones"}, {"url", "u/d"}}}));
    backend_.Take("GET u/p").fail({2, "refused", {}});
    backend_.Take("GET u/d").succeed(R"({"Data":[]})");
    // The failure is reported at once, while the other file is still on its way. It still lowers
    // the counter, otherwise the load would never finish and later loads would be refused.
    EXPECT_EQ(cb_.reports, (Reports{"PlayFabError:" + LocalizedErrors::ERRORARCHIVO,
                                    "ArchivoPuntajeObtenido:00000000000000A1"}));
    EXPECT_EQ(reta.puntajes->data->at(0).nombre, "Beto");  // the failed file keeps what it held

    // No files at all: the held list is reported, the counter is back to 0 and loads go on.
    cb_.reports.clear();
    reta.LoadAllFiles();
    backend_.Take("GetFiles").succeed(Json::array());
    EXPECT_EQ(reta.globalFileLock, 0);
    EXPECT_EQ(cb_.lastPuntajes->data->at(0).nombre, "Beto");
    // A record that never held scores reports an empty object with no list, so a receiver must
    // check the list before reading entries.
    Reta fresh = Make();
    fresh.LoadAllFiles();
    backend_.Take("GetFiles").succeed(Json::array());
    ASSERT_TRUE(cb_.lastPuntajes);
    EXPECT_FALSE(cb_.lastPuntajes->data);
    // Accepted because the empty listing left the counter at 0.
    EXPECT_TRUE(fresh.LoadAllFiles());
}

TEST_F(RetaTest, PendingFileCodeNeverDrivesTheCounterBelowZero) {
    // A 1350 on a request made with no transfer in flight (here the member listing).
    Reta reta = Make();
    reta.ObtenerParticipantes();
    // The pending-file code makes the record abort the upload of the scores file, whichever
    // request returned it. Nothing had raised the counter here, so lowering it blindly would leave
    // -1.
    backend_.Take("ListGroupMembers").fail({Reta::kCodigoArchivoPendiente, "pending", {}});
    EXPECT_EQ(cb_.reports, Reports{"PlayFabError:" + LocalizedErrors::ERRORARCHIVO});
    PendingCall abort = backend_.Take("AbortFileUploads");
    EXPECT_EQ(abort.args["FileNames"], Json::array({"Puntajes"}));
    abort.succeed({});
    EXPECT_EQ(reta.globalFileLock, 0);
    EXPECT_TRUE(reta.LoadAllFiles());
    backend_.Take("GetFiles").succeed(Json::array());
    EXPECT_EQ(cb_.reports.back(), "ArchivoPuntajeObtenido:00000000000000A1");

    // Another failure of the listing is reported through the error table.
    reta.LoadAllFiles();
    // The listing fails before any download starts, so this path must release the load itself or
    // the record would stay locked.
    backend_.Take("GetFiles").fail({1093, "The claim was not allowed to perform the requested action", {}});
    EXPECT_EQ(reta.globalFileLock, 0);
}

TEST_F(RetaTest, ScoreReplyForms) {
    // The reply that ends a one-on-one challenge. The scores come as JSON text and the durations
    // as an object on purpose: both forms must be accepted within the same reply.
    const Json closing = {
        {"success", true},
        {"puntajes", R"({"Data":[{"nombre":"Ana","puntaje":"8"},{"nombre":"Beto","puntaje":"6"}]})"},
        {"duraciones", {{"Data", Json::array({{{"nombre", "Ana"}, {"duracion", "1"}}})}}}};
    struct Case {
        Json result;
        bool oneOnOne;
        std::string report;
    };
    // The first column is the raw reply, as an object, as text or as twice-encoded text. The score
    // files close the challenge only when it is one-on-one; otherwise the same reply is a plain
    // update. A false or missing success is a server error, text that does not parse or files of
    // the wrong type are an unexpected error, and a null reply has its own message.
    for (const Case& c : {Case{{{"success", true}}, false, "PuntajeActualizado"},
                          Case{Wrapped({{"success", true}}), false, "PuntajeActualizado"},
                          Case{closing, false, "PuntajeActualizado"},
                          Case{{{"success", true}, {"message", "ok"}}, true, "PuntajeActualizado"},
                          Case{closing, true, "PuntajeActualizadoRetaCerrada"},
                          Case{Wrapped(closing), true, "PuntajeActualizadoRetaCerrada"},
                          Case{closing.dump(), true, "PuntajeActualizadoRetaCerrada"},
                          Case{{{"success", false}}, false, "PlayFabError:Error en servidor"},
                          Case{{{"message", "x"}}, false, "PlayFabError:Error en servidor"},
                          Case{"no json", false, "PlayFabError:Error inesperado"},
                          Case{{{"success", true}, {"puntajes", 5}}, true, "PlayFabError:Error inesperado"},
                          Case{nullptr, false, "PlayFabError:Respuesta vacía del servidor"}}) {
        Reta reta = Make();
        reta.configuration = Config();
        reta.configuration->Is1v1 = c.oneOnOne;
        cb_.reports.clear();
        reta.SetPuntaje(8, 0);  // a duration of 0 is sent
        PendingCall call = backend_.Take("SubirPuntajeGrupoV2");
        EXPECT_EQ(call.args["args"].dump(),
                  R"({"groupId":"00000000000000A1","playerName":"Ana","playerScore":8,"playerDuration":0})");
        call.succeed(c.result);
        EXPECT_EQ(cb_.reports, Reports{c.report}) << c.result.dump();
        // A closing reply already brings the final scores, so the record takes them over and marks
        // itself closed and counted. Without the counted mark, the next state query would start a
        // count.
        if (c.report == "PuntajeActualizadoRetaCerrada") {
            EXPECT_EQ(reta.puntajes->data->size(), 2u);
            EXPECT_EQ(reta.duraciones->data->at(0).duracion, "1");
            EXPECT_EQ(reta.configuration->Status, "ParticipacionCerrada");
            EXPECT_TRUE(reta.configuration->VictoriasCalculadas);
        }
    }
    Reta reta = Make();
    cb_.reports.clear();
    // Zero is a valid duration, so the limit lies just below it. A negative one is refused locally
    // and nothing is sent.
    reta.SetPuntaje(8, -1);
    EXPECT_EQ(cb_.reports, Reports{"PlayFabError:" + LocalizedErrors::DURACIONNEGATIVA});
    EXPECT_TRUE(backend_.calls.empty());
}

TEST_F(RetaTest, CountWaitsTwoSecondsAndSendsTheNoticeOnlyAfterAnEarlyClose) {
    struct Case {
        int64_t elapsed;
        bool notice;
    };
    // Ages of 1 hour, 20 hours and 6 days: participation still open, participation over, challenge
    // over. Only in the first does the count mean that the challenge ended before its time, so
    // only there are the members told.
    for (const Case& c : {Case{3600, true}, Case{20 * 3600, false}, Case{6 * 86400, false}}) {
        Reta reta = Make(c.elapsed);
        reta.configuration = Config();
        cb_.reports.clear();
        // The timer check below looks at the last entry, so timers from the previous round must be
        // gone or a missing timer could pass unnoticed.
        backend_.timers.clear();
        reta.CalcularVictoriasTotalesEnServidor();
        reta.CalcularVictoriasTotalesEnServidor();  // in flight: nothing more
        backend_.Take("CalcularVictoriasTotalesConDuracionV2")
            .succeed(
                {{"success", true}, {"victoriasTotales", R"({"Data":[{"nombre":"Ana","puntaje":"1"}]})"}});
        EXPECT_TRUE(reta.configuration->VictoriasCalculadas);
        EXPECT_FALSE(reta.configuration->IsCalculatingVictories);
        EXPECT_EQ(reta.victoriasTotales->data->at(0).puntaje, "1");
        EXPECT_EQ(backend_.Has("ListGroupMembers"), c.notice) << c.elapsed;
        if (c.notice) {
            backend_.Take("ListGroupMembers")
                .succeed(Json::array({Json::array({"M1", "M2", HouseAccount::MasterPlayerId()})}));
            // The house account is in the member list but is not a player, so it is taken out of
            // the recipients. The game name goes out without its epoch.
            PendingCall notice = backend_.Take("sendPushNotificationCierre");
            EXPECT_EQ(notice.args["args"].dump(), R"({"playerIds":["M1","M2"],"gameName":"Copa"})");
            EXPECT_FALSE(reta.enviandoCierreAnticipado);
        }
        // The results are already stored, yet the close is not announced until the two-second
        // timer fires. The test runs that timer by hand.
        EXPECT_TRUE(cb_.reports.empty());
        ASSERT_EQ(backend_.timerSeconds.back(), 2.0);
        backend_.timers.back()();
        EXPECT_EQ(cb_.reports, Reports{"RetaCerrada"});
        // Counted: at once, without a request.
        reta.CalcularVictoriasTotalesEnServidor();
        EXPECT_EQ(cb_.reports.size(), 2u);
        EXPECT_TRUE(backend_.calls.empty());
    }
}

TEST_F(RetaTest, AnUnsuccessfulOrFailedCountIsAnErrorNeverAClose) {
    // The server did answer in all three cases, but without a usable result. The in-progress flag
    // then stays set, so state queries do not repeat a request that would probably fail the same
    // way.
    for (const Json& reply : {Json{{"success", false}, {"message", "no"}}, Json("not json"), Json(nullptr)}) {
        Reta reta = Make(50000);
        reta.configuration = Config();
        cb_.reports.clear();
        reta.CalcularVictoriasTotalesEnServidor();
        backend_.Take("CalcularVictoriasTotalesConDuracionV2").succeed(reply);
        EXPECT_EQ(cb_.reports, Reports{"PlayFabError:" + LocalizedErrors::ERRORCARGAARCHIVO}) << reply.dump();
        EXPECT_TRUE(reta.configuration->IsCalculatingVictories);  // no count storm until read again
        reta.GetEstadoReta();
        EXPECT_TRUE(backend_.calls.empty());
    }
    Reta reta = Make(50000);
    reta.configuration = Config();
    reta.CalcularVictoriasTotalesEnServidor();
    // Here the request itself failed and no answer came. The flag is cleared, and the next state
    // query sends the count again, unlike the replies above.
    backend_.Take("CalcularVictoriasTotalesConDuracionV2").fail({2, "down", {}});
    EXPECT_FALSE(reta.configuration->IsCalculatingVictories);  // may be started again
    reta.GetEstadoReta();
    EXPECT_TRUE(backend_.Has("CalcularVictoriasTotalesConDuracionV2"));
}

TEST_F(RetaTest, EarlyCloseByTheOwnerWritesTheStatusThenCounts) {
    Reta stranger = Make(3600);
    // Called first without a configuration and then with another owner. Ownership cannot be shown
    // in either case, so both calls are refused and two reports are expected.
    stranger.CerrarReta();
    stranger.configuration = Config("Beto");
    stranger.CerrarReta();
    EXPECT_EQ(cb_.reports, Reports(2, "PlayFabError:" + LocalizedErrors::NOESDUENO));
    EXPECT_TRUE(backend_.calls.empty());

    Reta reta = Make(3600);
    reta.configuration = Config();
    reta.CerrarReta();
    PendingCall set = backend_.Take("SetObjects");
    EXPECT_EQ(set.args["DataObject"]["Status"], "ParticipacionCerrada");
    EXPECT_EQ(set.args["DataObject"]["Preguntas"], Json::array({"1", "2"}));
    // The new status goes out in a copy. The record keeps the old one while the write is pending,
    // so a failed write would not leave it closed locally only.
    EXPECT_EQ(reta.configuration->Status, "activa");
    set.succeed({});
    // The count starts from the reply to the write, so the stored status is already closed when
    // the server counts.
    EXPECT_TRUE(backend_.Has("CalcularVictoriasTotalesConDuracionV2"));
}

// The steps form a chain, each started by the reply to the one before: load the files, write the
// configuration, rename the group, wipe the scores, report, then list the members for the notice.
// Answering them in turn checks that order, because a step cannot be taken before it was sent.
TEST_F(RetaTest, RematchWritesNewKeysRenamesWipesThenReportsBeforeTheNotice) {
    Reta reta = Make(50000);
    // The spaces must be gone from the new group name, which is built from this name, a dash and
    // the new epoch.
    reta.name = " Copa ";
    reta.configuration = Config();
    reta.configuration->UltimoGanador = "Beto";
    reta.puntajes = ObjetoPuntajes{std::vector<EntryPuntaje>{{"Ana", "3"}}};
    reta.RequestRematch(4);
    backend_.Take("GetFiles").succeed(Json::array());
    PendingCall set = backend_.Take("SetObjects");
    const Json& data = set.args["DataObject"];
    EXPECT_EQ(data["DeckTheme"], 4);
    ASSERT_EQ(data["Preguntas"].size(), 10u);
    EXPECT_TRUE(data["Preguntas"][0].is_number_integer());
    EXPECT_EQ(data["Status"], "activa");
    EXPECT_EQ(data["DeckThemeRematch"], -1);
    // The last winner is carried into the new round, while the status, the rematch mark and the
    // counted flag are reset.
    EXPECT_EQ(data["UltimoGanador"], "Beto");
    EXPECT_FALSE(data["VictoriasCalculadas"].get<bool>());
    // Time moves on while the write is pending. The new epoch is taken when the reply arrives,
    // 60000 seconds after the old one and not 50000, so the new round starts with its full
    // participation time.
    clock_.Set(kEpoch + 60000);
    set.succeed({});
    EXPECT_EQ(reta.epochGrupo, kEpoch + 60000);
    PendingCall rename = backend_.Take("UpdateGroup");
    EXPECT_EQ(rename.args["GroupName"], "Copa-" + std::to_string(kEpoch + 60000));
    rename.succeed({});
    backend_.Take("BorrarPuntajesGrupo").succeed({{"success", true}, {"message", "ok"}});
    // Checked before the member list is answered: the player learns of the rematch without waiting
    // for the notice, and the old scores are already dropped.
    EXPECT_EQ(cb_.reports, Reports{"RematchSolicitado"});
    EXPECT_FALSE(reta.puntajes);
    backend_.Take("ListGroupMembers")
        .succeed(Json::array({Json::array({"M1", HouseAccount::MasterPlayerId(), "M2", "M3"})}));
    PendingCall notice = backend_.Take("sendPushNotificationRematchV2");
    EXPECT_EQ(notice.args["args"]["playerIds"], Json::array({"M1", "M2", "M3"}));
    EXPECT_EQ(notice.args["args"]["gameId"], "00000000000000A1");
}

TEST_F(RetaTest, RematchRefusalsAndWipeReplies) {
    // A rematch theme of 3 instead of -1 means that one was already requested. The refusal comes
    // after the file load, so the internal-load flag must be cleared on this path too. That load
    // makes no report of its own.
    Reta asked = Make(50000);
    asked.configuration = Config();
    asked.configuration->DeckThemeRematch = 3;
    asked.RequestRematch(4);
    backend_.Take("GetFiles").succeed(Json::array());
    EXPECT_EQ(cb_.reports, Reports{"PlayFabError:" + LocalizedErrors::REMATCHYASOLICITADO});
    EXPECT_FALSE(asked.cargaArchivosInterna);
    EXPECT_TRUE(backend_.calls.empty());

    // Replies to the last step, the wipe. A plain false is a deletion error, while "yes" is not a
    // boolean and "[]" parses to an array, so both count as unexpected. None of them may also
    // report the rematch as requested.
    for (const auto& [reply, report] : std::vector<std::pair<Json, std::string>>{
             {{{"success", false}}, "PlayFabError:" + LocalizedErrors::ERROR_BORRADO_ARCHIVOS},
             {{{"success", "yes"}}, "PlayFabError:Error inesperado"},
             {"[]", "PlayFabError:Error inesperado"}}) {
        Reta reta = Make(50000);
        reta.configuration = Config();
        cb_.reports.clear();
        reta.RequestRematch(4);
        backend_.Take("GetFiles").succeed(Json::array());
        backend_.Take("SetObjects").succeed({});
        backend_.Take("UpdateGroup").succeed({});
        backend_.Take("BorrarPuntajesGrupo").succeed(reply);
        EXPECT_EQ(cb_.reports, Reports{report});
    }
}

TEST_F(RetaTest, MembersLeaveAndRename) {
    Reta reta = Make();
    reta.ObtenerParticipantes();
    backend_.Take("ListGroupMembers")
        .succeed(Json::array({Json::array({"ME", "F1", "F2", HouseAccount::MasterPlayerId()})}));
    reta.ObtenerParticipantes();
    backend_.Take("ListGroupMembers").succeed(Json::array());
    // The house account is not counted, so four listed members give 3. An empty list is reported
    // as -1, which a receiver must not take for a number of players.
    EXPECT_EQ(cb_.reports, (Reports{"ParticipantesActuales:3", "ParticipantesActuales:-1"}));

    cb_.reports.clear();
    reta.AbandonarReta();
    PendingCall leave = backend_.Take("RemoveMembers");
    // Leaving means removing the player's own entity from the group, so the id and type come from
    // the signed-in holder.
    EXPECT_EQ(leave.args["Members"],
              Json::parse(R"([{"Id":"A1A1A1A1A1A1A1A1","Type":"title_player_account"}])"));
    leave.succeed({});
    reta.AbandonarReta();
    backend_.Take("RemoveMembers").fail({1093, "no", {}});  // logged only
    EXPECT_EQ(cb_.reports, Reports{"RetaAbandonada:00000000000000A1"});

    cb_.reports.clear();
    // An unchanged name is dropped silently: no request and no report, unlike the missing and
    // empty names below, which are reported as errors.
    reta.ActualizarNombreJugadorEnReta("Ana", "Ana");
    EXPECT_TRUE(backend_.calls.empty());
    // Names are exact everywhere: a change of letter case is a rename.
    reta.ActualizarNombreJugadorEnReta("Xq7", "xq7");
    PendingCall rename = backend_.Take("UpdatePlayerNameInGroupFilesEnhanced");
    EXPECT_EQ(rename.args["args"].dump(), R"({"Id":"00000000000000A1","oldName":"Xq7","newName":"xq7"})");
    EXPECT_FALSE(rename.args["event"].get<bool>());
    reta.ActualizarNombreJugadorEnReta(std::nullopt, "b");
    reta.ActualizarNombreJugadorEnReta("a", "");
    EXPECT_EQ(cb_.reports, Reports(2, "PlayFabError:Nombres inválidos"));
}

// The record is destroyed while its read is still pending. The late reply must not touch it or
// reach the callback object, which is still alive here and would have recorded a report.
TEST_F(RetaTest, RepliesToAGoneRecordAreDropped) {
    {
        Reta reta = Make();
        reta.GetObjectData();
    }
    backend_.Take("GetObjects").succeed({{"Configuration", Config().ToJson()}});
    EXPECT_TRUE(cb_.reports.empty());
}

// --- The group service ---

TEST_F(RetaTest, CreateRefusesADashAndNamesTheGroupTrimmedWithTheEpoch) {
    PlayFabGroupManager groups(&cb_);
    // A dash in the name would break the name rule: "Copa-Amigos-1700000000" would read back as
    // "Copa" with an epoch of 0, a challenge that is over from the start. It is refused before
    // anything is sent.
    groups.CreateGroup("Copa-Amigos");
    EXPECT_EQ(cb_.reports, Reports{"PlayFabError:" + LocalizedErrors::CARACTERINVALIDOGRUPO});
    EXPECT_TRUE(backend_.calls.empty());

    cb_.reports.clear();
    clock_.Set(kEpoch);
    groups.CreateGroup("  Copa Amigos ");
    PendingCall create = backend_.Take("CreateGroup");
    EXPECT_EQ(create.args["GroupName"], "Copa Amigos-" + std::to_string(kEpoch));
    create.succeed({{"Id", "00000000000000B2"}, {"GroupName", "Copa Amigos-" + std::to_string(kEpoch)}});
    // Creation is reported before the house account joins, so the failure of that second request
    // below does not undo or delay it. The name is reported without the epoch, which is read back
    // from the returned group name.
    ASSERT_EQ(cb_.reports, Reports{"GroupCreated:Copa Amigos"});
    EXPECT_EQ(cb_.retas[0].epochGrupo, kEpoch);
    EXPECT_EQ(cb_.retas[0].GetEstadoReta(), EstadoReta::ParticipacionAbierta);
    PendingCall house = backend_.Take("AddPlayerToGroup");
    EXPECT_EQ(house.args["args"]["entityKey"], HouseAccount::TitlePlayerId());
    house.fail({2, "down", {}});  // only logged
    EXPECT_EQ(cb_.reports.size(), 1u);

    groups.CreateGroup("Copa");
    backend_.Take("CreateGroup").fail({1368, "This group name is already in use", {}});
    EXPECT_EQ(cb_.reports.back(), "PlayFabError:" + LocalizedErrors::GetLocalizedError(
                                                        {1368, "This group name is already in use", {}}));
}

TEST_F(RetaTest, JoinReadsTheGroupItAskedForAndReportsEveryReply) {
    PlayFabGroupManager groups(&cb_);
    struct Case {
        Json result;
        std::string report;
    };
    // These requests succeed as calls, and the refusal is in the reply's text or in its absence.
    // Each must end in one report, and the group must not be read afterwards.
    for (const Case& c :
         {Case{"inexistente y miembros", "PlayFabError:" + LocalizedErrors::GRUPOEXPIRADOINEXISTENTE},
          Case{"ya tiene 2 miembros", "PlayFabError:" + LocalizedErrors::ERROR_GRUPO_LLENO_1V1},
          Case{nullptr, "PlayFabError:" + LocalizedErrors::ERRORSERVIDOR}}) {
        cb_.reports.clear();
        groups.RequestGroupJoinServer("00000000000000C3");
        backend_.Take("AddPlayerToGroupV2").succeed(c.result);
        EXPECT_EQ(cb_.reports, Reports{c.report});
        EXPECT_TRUE(backend_.calls.empty());
    }
    cb_.reports.clear();
    // Two joins overlap before either is answered. Each reply must lead to a read of its own
    // group; keeping the id in one shared field would make the first reply read D4 instead of C3.
    groups.RequestGroupJoinServer("00000000000000C3");
    groups.RequestGroupJoinServer("00000000000000D4");
    EXPECT_EQ(backend_.calls[0].args["args"]["entityKey"], "A1A1A1A1A1A1A1A1");
    backend_.Take("AddPlayerToGroupV2").succeed(Json::object());
    EXPECT_EQ(backend_.Take("GetGroup").args["Group"]["Id"], "00000000000000C3");
    backend_.Take("AddPlayerToGroupV2").succeed(Json::object());
    PendingCall read = backend_.Take("GetGroup");
    EXPECT_EQ(read.args["Group"]["Id"], "00000000000000D4");
    read.succeed({{"Id", "00000000000000D4"}, {"GroupName", "X-5"}});
    EXPECT_EQ(cb_.reports, Reports{"GroupJoined:00000000000000D4"});

    PlayFabSingleton::instance = nullptr;
    groups.RequestGroupJoinServer("00000000000000C3");
    EXPECT_EQ(cb_.reports.back(), "PlayFabError:" + LocalizedErrors::ERRORSERVIDOR);
}

TEST_F(RetaTest, ListingLeavesOutChallengesThatAreOver) {
    PlayFabGroupManager groups(&cb_);
    clock_.Set(kEpoch);
    groups.ListMyGroups();
    // "Solo" has an epoch of 0, and "Vieja" is 6 days old (518400 s, over the 432000 limit), so
    // both are finished. "Nueva" is 11 hours old (39600 s), still within participation, and is the
    // one that remains.
    backend_.Take("ListMembership")
        .succeed(Json::array({{{"Id", "1"}, {"GroupName", "Solo"}},
                              {{"Id", "2"}, {"GroupName", "Vieja-" + std::to_string(kEpoch - 6 * 86400)}},
                              {{"Id", "3"}, {"GroupName", "Nueva-" + std::to_string(kEpoch - 11 * 3600)}}}));
    ASSERT_EQ(cb_.reports, Reports{"MyGroups:1"});
    EXPECT_EQ(cb_.retas[0].name, "Nueva");
}

}  // namespace
}  // namespace veredicto
