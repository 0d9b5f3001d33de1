#include "platform/backend/BackendClient.h"

#include "tests/server/ServiceFixture.h"

#include <chrono>
#include <mutex>
#include <thread>

namespace veredicto {
namespace {

using server::testing::Json;

// Real sockets: drains the queue, as the frame loop would, until the awaited callback has run.
bool DrainUntil(MainThreadQueue& queue, const bool& flag, bool* draining = nullptr) {
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!flag && std::chrono::steady_clock::now() < limit) {
        if (draining) *draining = true;
        queue.Drain();
        if (draining) *draining = false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return flag;
}

class BackendClientTest : public server::testing::ServiceFixture {
  protected:
    void SetUp() override {
        ServiceFixture::SetUp();
        backend_ = std::make_unique<BackendClient>(
            BackendClient::Options{"http://127.0.0.1:" + std::to_string(port_), 2, 10, 2}, queue_);
    }
    void TearDown() override {
        backend_.reset();
        ServiceFixture::TearDown();
    }

    void Await(const bool& flag) { ASSERT_TRUE(DrainUntil(queue_, flag, &draining_)) << "no callback"; }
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

    MainThreadQueue queue_;
    std::unique_ptr<BackendClient> backend_;
    bool draining_ = false;
    std::thread::id mainThread_ = std::this_thread::get_id();
};

TEST_F(BackendClientTest, SignsInAndDeliversTypedResultsOnTheMainThread) {
    bool done = false;
    BackendError refused;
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
    EXPECT_EQ(titles["JugadoresParticipandoActualmente"], "1");
}

TEST_F(BackendClientTest, ErrorRecordCarriesCodeMessageAndFieldDetails) {
    bool done = false;
    backend_->LoginWithAndroidDeviceID(
        "phone-1", "", "", true, [&](const LoginResult&) { done = true; }, Unexpected(done));
    Await(done);
    done = false;
    BackendError error;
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
    backend_->GetTitleData([&](const BackendClient::StringMap&) { ran = true; },
                           [&](const BackendError&) { ran = true; });
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (queue_.PendingCount() == 0 && std::chrono::steady_clock::now() < limit)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ASSERT_EQ(queue_.PendingCount(), 1u);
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
    EXPECT_EQ(error.code, BackendError::kConnectionError);
}

// Error records of any shape are read on the worker thread; a field of the wrong kind must give
// an error record, not end the game.
TEST(BackendClientOffline, MalformedErrorRecordsBecomeErrors) {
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
    std::mutex replyMutex;
    server.Post(R"(/Client/.*)", [&](const httplib::Request&, httplib::Response& res) {
        std::lock_guard lock(replyMutex);
        res.status = 400;
        res.set_content(reply, "application/json");
    });
    const int port = server.bind_to_any_port("127.0.0.1");
    std::thread serving([&] { server.listen_after_bind(); });
    while (!server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    MainThreadQueue queue;
    {
        BackendClient backend({"http://127.0.0.1:" + std::to_string(port), 2, 10, 1}, queue);
        for (const auto& c : cases) {
            {
                std::lock_guard lock(replyMutex);
                reply = c.reply;
            }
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
    server.stop();
    serving.join();
}

}  // namespace
}  // namespace veredicto
