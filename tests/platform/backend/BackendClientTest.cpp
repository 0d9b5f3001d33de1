/*
 * Exercises BackendClient over real loopback sockets, against the service started by
 * ServiceFixture and, for failure cases, against a small local server or a port without a
 * listener. A call is issued on the test thread, its completion is posted to a MainThreadQueue,
 * and DrainUntil pumps that queue until the callback has set a flag. The fixture raises draining_
 * around each Drain, which lets a callback check both its thread and its moment. BackendGroupsTest
 * wraps this in blocking helpers, so that two clients sharing one queue can play a long scenario
 * in straight-line code. A flag has to be lowered again before the next call is awaited.
 */
#include "platform/backend/BackendClient.h"

#include "tests/server/ServiceFixture.h"

#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <mutex>
#include <thread>

namespace veredicto {
namespace {

using server::testing::Json;

// Real sockets: drains the queue, as the frame loop would, until the awaited callback has run.
bool DrainUntil(MainThreadQueue& queue, const bool& flag, bool* draining = nullptr) {
    // The limit bounds a hang and does not pace the test: the loop ends as soon as a callback sets
    // the flag. A steady clock keeps a change of the system time from stretching or cutting the
    // ten seconds.
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!flag && std::chrono::steady_clock::now() < limit) {
        // Raised just around Drain, so a callback that runs at any other moment, such as inside
        // the call that started the request, finds it false and fails OnMainThread.
        if (draining) *draining = true;
        queue.Drain();
        if (draining) *draining = false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return flag;
}

class BackendClientTest : public server::testing::ServiceFixture {
  protected:
    // The base fixture goes first because the client's URL is built from its port_.
    void SetUp() override {
        ServiceFixture::SetUp();
        backend_ = std::make_unique<BackendClient>(
            BackendClient::Options{"http://127.0.0.1:" + std::to_string(port_), 2, 10, 2}, queue_);
    }
    void TearDown() override {
        // The client goes while the service still runs and queue_ still exists; the base TearDown
        // follows.
        backend_.reset();
        ServiceFixture::TearDown();
    }

    // A failed ASSERT leaves just this helper, not the test that called it. After a timeout the
    // test goes on with default values, so later checks may fail as a consequence of the first.
    void Await(const bool& flag) { ASSERT_TRUE(DrainUntil(queue_, flag, &draining_)) << "no callback"; }
    // Builds the error callback for calls that should succeed. It raises the flag as well as the
    // failure, so Await ends at once instead of sitting out ten seconds. The flag is held by
    // reference and must outlive the call.
    BackendClient::Failed Unexpected(bool& flag) {
        return [&flag](const BackendError& e) {
            ADD_FAILURE() << e.code << " " << e.message;
            flag = true;
        };
    }
    // Runs inside every callback: completions reach the game only on the main thread, while it drains.
    void OnMainThread() {
        EXPECT_TRUE(draining_);
        EXPECT_EQ(std::this_thread::get_id(), mainThread_);
    }

    // Declared before backend_, and so destroyed after it: the client is given this queue by
    // reference in SetUp.
    MainThreadQueue queue_;
    std::unique_ptr<BackendClient> backend_;
    bool draining_ = false;
    // Taken when the fixture is constructed, which happens on the thread that later runs the test
    // body and drains the queue.
    std::thread::id mainThread_ = std::this_thread::get_id();
};

// One account goes through the calls in an order that matters: the sign-in creates it, the display
// name shows up in the leaderboard row, and the script's score of 8 is what that row holds.
TEST_F(BackendClientTest, SignsInAndDeliversTypedResultsOnTheMainThread) {
    bool done = false;
    BackendError refused;
    // The fourth argument decides what an unknown device gets. With false the service refuses with
    // 1001 and the client stays signed out; the same call with true, further down, creates the
    // account.
    backend_->LoginWithAndroidDeviceID(
        "phone-1", "Pixel", "Android", false, [&](const LoginResult&) { ADD_FAILURE() << "no account yet"; },
        [&](const BackendError& e) {
            OnMainThread();
            refused = e;
            done = true;
        });
    Await(done);
    EXPECT_EQ(refused.code, 1001);
    EXPECT_FALSE(backend_->IsLoggedIn());

    // Without this reset the next Await would see the old true, return without draining and let
    // the checks read an empty result.
    done = false;
    LoginResult login;
    backend_->LoginWithAndroidDeviceID(
        "phone-1", "Pixel", "Android", true,
        [&](const LoginResult& r) {
            OnMainThread();
            login = r;
            done = true;
        },
        Unexpected(done));
    Await(done);
    EXPECT_TRUE(login.newlyCreated);
    EXPECT_EQ(login.entityKey.type, "title_player_account");
    EXPECT_TRUE(backend_->IsLoggedIn());
    EXPECT_EQ(backend_->PlayFabId(), login.playFabId);

    done = false;
    std::string alias;
    backend_->UpdateUserTitleDisplayName(
        "Ana",
        [&](const std::string& stored) {
            OnMainThread();
            alias = stored;
            done = true;
        },
        Unexpected(done));
    Await(done);
    EXPECT_EQ(alias, "Ana");

    // The title data read at the end must name this leaderboard under CurrentLeaderboard, so the
    // tournament has to be running before the score is sent.
    StartTournament("ScienceLeaderboard", now_ + 100);
    done = false;
    CloudScriptResult script;
    backend_->ExecuteCloudScript(
        "UpdateLeaderboardScore", {{"Leaderboardname", "ScienceLeaderboard"}, {"Playerscore", 8}}, true,
        [&](const CloudScriptResult& r) {
            script = r;
            done = true;
        },
        Unexpected(done));
    Await(done);
    // A completed call is not taken as proof that the script succeeded: its returned JSON is
    // turned into text, and "Error" may appear nowhere in it, neither as a key nor inside a value.
    EXPECT_EQ(script.functionResult.dump().find("Error"), std::string::npos);

    done = false;
    std::vector<LeaderboardEntry> rows;
    backend_->GetLeaderboardAroundPlayer(
        "ScienceLeaderboard", 1, std::nullopt,
        [&](const std::vector<LeaderboardEntry>& r) {
            rows = r;
            done = true;
        },
        Unexpected(done));
    Await(done);
    // Fatal on purpose: the lines below index rows[0]. Positions count from zero, so the one
    // player on the board stands at 0.
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].displayName, "Ana");
    EXPECT_EQ(rows[0].statValue, 8);
    EXPECT_EQ(rows[0].position, 0);

    done = false;
    BackendClient::StringMap titles;
    backend_->GetTitleData(
        [&](const BackendClient::StringMap& t) {
            titles = t;
            done = true;
        },
        Unexpected(done));
    Await(done);
    EXPECT_EQ(titles["CurrentLeaderboard"], "ScienceLeaderboard");
    // Title data is a map of strings, so the number is compared as the text "1".
    EXPECT_EQ(titles["JugadoresParticipandoActualmente"], "1");
}

TEST_F(BackendClientTest, ErrorRecordCarriesCodeMessageAndFieldDetails) {
    bool done = false;
    backend_->LoginWithAndroidDeviceID(
        "phone-1", "", "", true, [&](const LoginResult&) { done = true; }, Unexpected(done));
    Await(done);
    done = false;
    BackendError error;
    // The first argument is no e-mail address and the third has three characters, while the name
    // between them is acceptable. The details must list the two bad fields and leave the good one
    // out, hence the counts 1, 1 and 0.
    backend_->AddUsernamePassword(
        "no-es-correo", "Ana", "123", [&] { ADD_FAILURE(); },
        [&](const BackendError& e) {
            OnMainThread();
            error = e;
            done = true;
        });
    Await(done);
    EXPECT_EQ(error.message, "Invalid input parameters");
    EXPECT_EQ(error.details.count("Email"), 1u);
    EXPECT_EQ(error.details.count("Password"), 1u);
    EXPECT_EQ(error.details.count("Username"), 0u);
}

TEST_F(BackendClientTest, ForgottenCredentialsAreNotSentAgain) {
    bool done = false;
    backend_->LoginWithAndroidDeviceID(
        "phone-1", "", "", true, [&](const LoginResult&) { done = true; }, Unexpected(done));
    Await(done);
    // Signing out does not block later calls. The next one still completes, through its error
    // callback with 1074, which shows that the earlier session no longer goes along with it.
    backend_->ForgetAllCredentials();
    EXPECT_FALSE(backend_->IsLoggedIn());
    done = false;
    BackendError error;
    backend_->GetTitleData([&](const BackendClient::StringMap&) { ADD_FAILURE(); },
                           [&](const BackendError& e) {
                               error = e;
                               done = true;
                           });
    Await(done);
    EXPECT_EQ(error.code, 1074);
}

TEST_F(BackendClientTest, ACompletionStillQueuedWhenTheClientGoesDoesNotRun) {
    bool ran = false;
    // No sign-in comes first and the outcome is irrelevant, so both callbacks set the same flag:
    // neither may run.
    backend_->GetTitleData([&](const BackendClient::StringMap&) { ran = true; },
                           [&](const BackendError&) { ran = true; });
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // Waits for the completion to reach the queue without draining it, which DrainUntil would do.
    // The client can then be destroyed exactly between delivery and execution.
    while (queue_.PendingCount() == 0 && std::chrono::steady_clock::now() < limit)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    // Without a task known to be waiting, Drain would have nothing to run and the last check would
    // pass without testing anything.
    ASSERT_EQ(queue_.PendingCount(), 1u);
    // The callbacks may hold references into objects that die with the client's owner, so a
    // completion posted earlier has to turn into a no-op. TearDown resets the pointer again, which
    // does nothing on an empty one.
    backend_.reset();
    queue_.Drain();
    EXPECT_FALSE(ran);
}

TEST_F(BackendClientTest, PushMessagesKeepTheirDataOrder) {
    bool done = false;
    LoginResult login;
    backend_->LoginWithAndroidDeviceID(
        "phone-1", "", "", true,
        [&](const LoginResult& r) {
            login = r;
            done = true;
        },
        Unexpected(done));
    Await(done);
    // The push is addressed by playFabId, so the sign-in must have finished first. The two data
    // keys are sent against alphabetical order: a sorted map anywhere on the way would deliver
    // IdRevancha first and fail the check on data[0].
    ASSERT_EQ(
        Admin("SendPushNotification", {{"Recipient", login.playFabId},
                                       {"Data", {{"NombreCierreAnticipado", "Amigos"}, {"IdRevancha", "G1"}}},
                                       {"Notification", {{"Title", "Reta"}, {"Body", "Cerrada"}}}})
            .status,
        200);
    done = false;
    std::vector<PushMessage> messages;
    backend_->GetPushMessages(
        [&](const std::vector<PushMessage>& m) {
            messages = m;
            done = true;
        },
        Unexpected(done));
    Await(done);
    ASSERT_EQ(messages.size(), 1u);
    ASSERT_EQ(messages[0].data.size(), 2u);
    EXPECT_EQ(messages[0].data[0].first, "NombreCierreAnticipado");
    EXPECT_EQ(messages[0].body, "Cerrada");
}

TEST(BackendClientOffline, UnreachableServiceIsAConnectionError) {
    MainThreadQueue queue;
    // A port nobody listens on: bind one, then let it go.
    httplib::Server probe;
    const int port = probe.bind_to_any_port("127.0.0.1");
    probe.stop();
    // Declared after the queue, so the client is destroyed first. There is no fixture here, hence
    // no draining flag; what counts is that the failure arrives through the queue like any reply.
    BackendClient backend({"http://127.0.0.1:" + std::to_string(port), 1, 1, 1}, queue);
    bool done = false;
    BackendError error;
    backend.LoginWithAndroidDeviceID(
        "phone-1", "", "", true, [&](const LoginResult&) { ADD_FAILURE(); },
        [&](const BackendError& e) {
            error = e;
            done = true;
        });
    ASSERT_TRUE(DrainUntil(queue, done));
    // No service answered, so this code comes from the client itself and not from an error record.
    EXPECT_EQ(error.code, BackendError::kConnectionError);
}

// Error records of any shape are read on the worker thread; a field of the wrong kind must give
// an error record, not end the game.
TEST(BackendClientOffline, MalformedErrorRecordsBecomeErrors) {
    // Each row pairs a reply with the code and message expected from it. Fields are judged one by
    // one: a message of 5 or null becomes empty while code 1074 survives. The code 99999999999
    // exceeds the int32_t maximum of 2147483647 and becomes kUnclassified, yet its message "big"
    // is kept. A code sent as the text "1074" is not converted. Details that are no list, or a
    // list mixing a number with a string, leave code 1 untouched.
    struct Case {
        const char* reply;
        int32_t code;
        const char* message;
    } cases[] = {
        {R"({"errorCode": 1074, "errorMessage": "Not logged in"})", 1074, "Not logged in"},
        {R"({"errorCode": 1074, "errorMessage": 5})", 1074, ""},
        {R"({"errorCode": 1074, "errorMessage": null})", 1074, ""},
        {R"({"errorCode": 99999999999, "errorMessage": "big"})", BackendError::kUnclassified, "big"},
        {R"({"errorCode": "1074"})", BackendError::kUnclassified, ""},
        {R"({"errorCode": 1, "errorDetails": {"Email": "not a list", "Name": [3, "short"]}})", 1, ""},
    };
    httplib::Server server;
    std::string reply;
    // Guards reply, which the test thread writes and the server's handler threads read.
    std::mutex replyMutex;
    server.Post(R"(/Client/.*)", [&](const httplib::Request&, httplib::Response& res) {
        std::lock_guard lock(replyMutex);
        // Status 400 makes the client treat the body as an error record whichever call was made;
        // the pattern above matches any path under /Client/.
        res.status = 400;
        res.set_content(reply, "application/json");
    });
    const int port = server.bind_to_any_port("127.0.0.1");
    // Binding happens before the thread starts, so the port is known here; listen_after_bind then
    // blocks that thread until stop() is called.
    std::thread serving([&] { server.listen_after_bind(); });
    while (!server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    MainThreadQueue queue;
    {
        // Lives in an inner block so that the client is gone before the server stops, while the
        // queue outlives them both.
        BackendClient backend({"http://127.0.0.1:" + std::to_string(port), 2, 10, 1}, queue);
        for (const auto& c : cases) {
            {
                // The lock covers the assignment alone. Held during the wait below, it would block
                // the handler, and no reply could arrive before the time limit.
                std::lock_guard lock(replyMutex);
                reply = c.reply;
            }
            // Fresh for each row, so a result from the row before cannot satisfy this one.
            bool done = false;
            BackendError error;
            backend.GetTitleData([&](const BackendClient::StringMap&) { ADD_FAILURE() << c.reply; },
                                 [&](const BackendError& e) {
                                     error = e;
                                     done = true;
                                 });
            ASSERT_TRUE(DrainUntil(queue, done)) << c.reply;
            EXPECT_EQ(error.code, c.code) << c.reply;
            EXPECT_EQ(error.message, c.message) << c.reply;
        }
    }
    // stop() must precede join(): the thread sits in listen_after_bind until then. The handler
    // refers to reply and replyMutex, so it must be finished before they go out of scope.
    server.stop();
    serving.join();
}

// The HTTP library writes with a plain send() and looks at the connection just before each
// write. A connection cut in between, by the service or by a client going away with a call in
// flight, must fail that write: the broken-pipe signal would end the game.
TEST(BackendClientOffline, AWriteOnACutConnectionFailsInsteadOfEndingTheGame) {
    MainThreadQueue queue;
    // No call is made through this client. Constructing it is what must leave the process able to
    // survive a broken pipe.
    BackendClient backend({"http://127.0.0.1:9", 1, 1, 1}, queue);
    int pair[2];
    ASSERT_EQ(socketpair(AF_UNIX, SOCK_STREAM, 0, pair), 0);
    // Shuts both directions but keeps the descriptor open, so the write meets a dead connection
    // (EPIPE) and not an invalid descriptor (EBADF).
    shutdown(pair[0], SHUT_RDWR);
    errno = 0;
    // Flags are 0, without MSG_NOSIGNAL, so the signal is not suppressed for this write. If its
    // default action were still in place, the test process would die here instead of returning -1.
    EXPECT_EQ(send(pair[0], "x", 1, 0), -1);
    EXPECT_EQ(errno, EPIPE);
    close(pair[0]);
    close(pair[1]);
}

// Two players on their own clients play one challenge from its creation to its rematch, through
// the typed group calls and the challenge scripts.
class BackendGroupsTest : public BackendClientTest {
  protected:
    // Thirty days, 2592000 seconds, so that moving the clock forward by 3600 in mid-game does not
    // end either player's session.
    void Configure(server::ServiceConfig& config) override { config.sessionSeconds = 30 * 86400; }

    // Turns a callback call into a blocking one. The caller names T and passes a function that
    // receives the success and failure callbacks and starts the request. After an error or a
    // timeout the failure is recorded and a value-initialized T comes back, so T needs a default
    // constructor and callers go on with empty data.
    template <class T, class Start>
    T Wait(Start start) {
        bool done = false;
        T value{};
        start(
            [&](const T& v) {
                OnMainThread();
                value = v;
                done = true;
            },
            Unexpected(done));
        Await(done);
        return value;
    }
    // The same for calls whose success callback carries no value.
    template <class Start>
    void WaitOk(Start start) {
        bool done = false;
        start(
            [&] {
                OnMainThread();
                done = true;
            },
            Unexpected(done));
        Await(done);
    }
    // Shares queue_ with backend_, so waiting on one client also runs completions that belong to
    // the other.
    std::unique_ptr<BackendClient> Client() {
        return std::make_unique<BackendClient>(
            BackendClient::Options{"http://127.0.0.1:" + std::to_string(port_), 2, 10, 2}, queue_);
    }
    // The device id comes from the name ("device-Ana"), which gives each player an account of
    // their own. The name is set second because it needs the session; the record returned is the
    // one from the login.
    LoginResult SignIn(BackendClient& client, const std::string& name) {
        const auto login = Wait<LoginResult>([&](auto done, auto failed) {
            client.LoginWithAndroidDeviceID("device-" + name, "Pixel", "Android", true, done, failed);
        });
        Wait<std::string>([&](auto done, auto failed) { client.UpdateUserTitleDisplayName(name, done, failed); });
        return login;
    }
    Json Run(BackendClient& client, const std::string& fn, const Json& args) {
        return Wait<CloudScriptResult>([&](auto done, auto failed) {
                   client.ExecuteCloudScript(fn, args, true, done, failed);
               }).functionResult;
    }
    // Fetches a file through the fixture's HTTP client, which wants a path. The scheme, host and
    // port are cut off by length: with port 8080 the prefix is 21 characters. The URL must
    // therefore point at this very service.
    Json Download(const std::string& url) {
        const std::string prefix = "http://127.0.0.1:" + std::to_string(port_);
        auto res = client_->Get(url.substr(prefix.size()).c_str());
        EXPECT_TRUE(res && res->status == 200) << url;
        // The last argument, false, turns off exceptions: a body that is not JSON gives a
        // discarded value, and a missing response gives null.
        return res ? Json::parse(res->body, nullptr, false) : Json();
    }
};

TEST_F(BackendGroupsTest, TwoClientsPlayAChallengeFromCreationToRematch) {
    auto anaClient = Client();
    BackendClient& ana = *anaClient;
    BackendClient& beto = *backend_;
    const LoginResult anaLogin = SignIn(ana, "Ana");
    const LoginResult betoLogin = SignIn(beto, "Beto");

    const GroupInfo created =
        Wait<GroupInfo>([&](auto done, auto failed) { ana.CreateGroup("Copa-1", done, failed); });
    EXPECT_EQ(created.group.type, "group");
    // The number sent was 1, but the name comes back with the service's clock in its place. Later
    // comparisons therefore use the returned name.
    EXPECT_EQ(created.groupName, "Copa-" + std::to_string(now_.load()));
    const EntityKey group = created.group;
    EXPECT_TRUE(Run(ana, "AddPlayerToGroup", {{"groupId", group.id}, {"entityKey", config_.houseEntityId}})
                    .value("success", false));
    // Beto reads this object back, and the rematch starts from his copy with two fields replaced.
    const Json configuration = {{"DeckTheme", 4}, {"Preguntas", {3, 1, 4, 1, 5, 9, 2, 6, 5, 3}},
                                {"Status", "activa"}, {"OwnerName", "Ana"}, {"DeckThemeRematch", -1},
                                {"VictoriasCalculadas", false}, {"IsCalculatingVictories", false},
                                {"UltimoGanador", ""}, {"UltimoPuntaje", 0}, {"PartidasTotales", 0},
                                {"IsSubiendoPuntaje", false}, {"Is1v1", true}};
    WaitOk([&](auto done, auto failed) { ana.SetObjects(group, "Configuration", configuration, done, failed); });

    // Beto joins by the invitation's id and reads the challenge.
    const Json joined = Run(beto, "AddPlayerToGroupV2", {{"groupId", group.id}, {"entityKey", betoLogin.entityKey.id}});
    EXPECT_EQ(joined.dump().find("inexistente"), std::string::npos);
    EXPECT_EQ(joined.dump().find("miembros"), std::string::npos);
    EXPECT_EQ(Wait<GroupInfo>([&](auto done, auto failed) { beto.GetGroup(group, done, failed); }).groupName,
              created.groupName);
    const auto objects =
        Wait<std::map<std::string, Json>>([&](auto done, auto failed) { beto.GetObjects(group, done, failed); });
    ASSERT_TRUE(objects.count("Configuration"));
    EXPECT_EQ(objects.at("Configuration").value("OwnerName", ""), "Ana");

    const auto roles =
        Wait<std::vector<GroupRole>>([&](auto done, auto failed) { beto.ListGroupMembers(group, done, failed); });
    ASSERT_EQ(roles.size(), 1u);
    EXPECT_EQ(roles[0].members.size(), 3u);  // Ana, the house account, Beto
    // The creator is listed first. A member has two ids: the title-level entity key, used to add
    // or remove, and the master account id in the lineage, which equals playFabId and is what
    // pushes are addressed to.
    EXPECT_EQ(roles[0].members[0].lineage.at("master_player_account").id, anaLogin.playFabId);

    // Both play; the second score closes the one-against-one and answers both lists.
    auto score = [&](BackendClient& c, const std::string& name, int points, int ms) {
        return Run(c, "SubirPuntajeGrupoV2",
                   {{"groupId", group.id}, {"playerName", name}, {"playerScore", points}, {"playerDuration", ms}});
    };
    EXPECT_TRUE(score(ana, "Ana", 12, 61000).value("success", false));
    // Beto has more points, 15 against 12, but also the longer duration, 70000 against 61000. The
    // count below must still name him, so points outrank time.
    const Json closing = score(beto, "Beto", 15, 70000);
    EXPECT_TRUE(closing.contains("puntajes") && closing.contains("duraciones"));
    const Json counted = Run(ana, "CalcularVictoriasTotalesConDuracionV2", {{"groupId", group.id}});
    EXPECT_EQ(counted["victoriasTotales"]["Data"][0].value("nombre", ""), "Beto");

    const auto files = Wait<std::vector<FileMetadata>>([&](auto done, auto failed) { ana.GetFiles(group, done, failed); });
    ASSERT_GE(files.size(), 2u);
    EXPECT_EQ(files[0].fileName, "Puntajes");
    // One entry for each of the two scores.
    EXPECT_EQ(Download(files[0].downloadUrl)["Data"].size(), 2u);

    // Beto asks for the rematch: new questions, the group renamed with a new start, the
    // wipe's answer, and the push Ana polls.
    now_ += 3600;
    // Starts from the copy read earlier and changes two fields, because SetObjects is given the
    // complete object.
    Json rematch = objects.at("Configuration");
    rematch["DeckTheme"] = 2;
    rematch["Preguntas"] = {7, 7, 7, 7, 7, 7, 7, 7, 7, 7};
    WaitOk([&](auto done, auto failed) { beto.SetObjects(group, "Configuration", rematch, done, failed); });
    Wait<std::string>([&](auto done, auto failed) { beto.UpdateGroup(group, "Copa-" + std::to_string(now_.load()), done, failed); });
    EXPECT_TRUE(Run(beto, "BorrarPuntajesGrupo", {{"groupId", group.id}}).value("success", false));
    std::vector<std::string> ids;
    // Uses the member list read before the rematch. Of its three members the house account is left
    // out, so two ids go to the script and "sent" must be 2, Beto himself included.
    for (const auto& m : roles[0].members)
        if (m.lineage.at("master_player_account").id != config_.houseMasterId)
            ids.push_back(m.lineage.at("master_player_account").id);
    EXPECT_EQ(Run(beto, "sendPushNotificationRematchV2", {{"playerIds", ids}, {"gameId", group.id}, {"groupName", "Copa"}})
                  .value("sent", 0),
              2);
    const auto pushes = Wait<std::vector<PushMessage>>([&](auto done, auto failed) { ana.GetPushMessages(done, failed); });
    ASSERT_EQ(pushes.size(), 1u);
    EXPECT_EQ(pushes[0].data.at(0), (std::pair<std::string, std::string>{"IdRevancha", group.id}));

    const auto mine = Wait<std::vector<GroupInfo>>([&](auto done, auto failed) { ana.ListMembership(done, failed); });
    ASSERT_EQ(mine.size(), 1u);
    EXPECT_EQ(mine[0].groupName, "Copa-" + std::to_string(now_.load()));
    // The rename and the wipe leave membership alone: Ana is still in one group, with the
    // creator's role.
    EXPECT_EQ(mine[0].role, "admins");
    const auto fresh = Wait<std::vector<FileMetadata>>([&](auto done, auto failed) { ana.GetFiles(group, done, failed); });
    // The wipe empties the score list but leaves a file to download. Ana's next score must then be
    // accepted although she already played the first round.
    EXPECT_TRUE(Download(fresh[0].downloadUrl)["Data"].empty());
    EXPECT_TRUE(score(ana, "Ana", 3, 1000).value("success", false));

    // Beto leaves; a stranger's read is refused with the service's code.
    WaitOk([&](auto done, auto failed) { beto.RemoveMembers(group, {betoLogin.entityKey}, done, failed); });
    bool refused = false;
    beto.GetGroup(group, [&](const GroupInfo&) { ADD_FAILURE() << "not a member any more"; },
                  [&](const BackendError& e) {
                      EXPECT_EQ(e.code, 1093);
                      refused = true;
                  });
    Await(refused);
    // ana refers to this object, so nothing may use it from here on.
    anaClient.reset();
}

}  // namespace
}  // namespace veredicto
