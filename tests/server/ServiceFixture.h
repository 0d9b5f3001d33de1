/*
 * Gives each test its own running service and the calls to drive it. SetUp fills config_, passes
 * it through Configure, starts the service and points client_ at the port Start returned. Every
 * request goes through Post, which turns the HTTP answer into a Reply; Call and Admin add the path
 * prefix and the credential header, and the sign-in and tournament helpers build on those two. The
 * service asks now_ for the time, so a test moves time by storing to it.
 */
#pragma once
// The real service on a free loopback port with a fresh database in a temporary folder, its
// clock in the test's hands, and a raw HTTP client to speak to it.

#include "server/Service.h"

#include <gtest/gtest.h>
#include <httplib.h>
#include <nlohmann/json.hpp>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace veredicto::server::testing {

using Json = nlohmann::ordered_json;

struct Reply {
    int status = 0;
    Json body;
    // The reference points into this Reply, or to a static empty object when there is no "data",
    // so chained value() lookups fall back to their defaults.
    const Json& data() const {
        static const Json kNone = Json::object();
        return body.is_object() && body.contains("data") ? body["data"] : kNone;
    }
    // Gives 0 when the key is absent, but the body must be an object: value() throws on the null
    // body of a failed request.
    int errorCode() const { return body.value("errorCode", 0); }
    std::string message() const { return body.value("errorMessage", ""); }
};

class ServiceFixture : public ::testing::Test {
  protected:
    static constexpr const char* kAdminKey = "test-admin-key";
    static constexpr const char* kDeckCode = "deck-code-for-tests";
    static constexpr const char* kImageCode = "image-code-for-tests";

    void SetUp() override {
        char pattern[] = "/tmp/veredicto-service-XXXXXX";
        // mkdtemp rewrites the X's in place, hence the writable array.
        folder_ = mkdtemp(pattern);
        config_.databasePath = folder_ + "/service.db";
        config_.newsFolder = std::string(VEREDICTO_SOURCE_DIR) + "/resources/news";
        config_.adminKey = kAdminKey;
        config_.newsDeckCode = kDeckCode;
        config_.newsImageCode = kImageCode;
        config_.passwordStrength = Secrets::Strength::Minimal;
        config_.scheduleCheckSeconds = 0;
        config_.threads = 8;
        config_.clock = [this] { return now_.load(); };
        // Runs after the defaults and before Start, so an override can replace any of them.
        Configure(config_);
        port_ = service_.Start(config_);
        client_ = std::make_unique<httplib::Client>("127.0.0.1", port_);
    }

    void TearDown() override {
        // The client goes before its service, and the folder last because the database lies in it.
        client_.reset();
        service_.Stop();
        std::filesystem::remove_all(folder_);
    }

    virtual void Configure(ServiceConfig&) {}

    Reply Post(const std::string& path, const Json& body, const std::string& header = "",
               const std::string& value = "") {
        httplib::Headers headers;
        if (!header.empty()) headers.emplace(header, value);
        auto res = client_->Post(path.c_str(), headers, body.dump(), "application/json");
        // A transport failure is recorded without stopping the test; the caller gets status 0 and
        // a null body.
        if (!res) {
            ADD_FAILURE() << "no reply to " << path;
            return {};
        }
        // With exceptions off, a body that isn't JSON becomes a discarded value, and the status
        // can still be checked.
        return {res->status, Json::parse(res->body, nullptr, false)};
    }
    Reply Call(const std::string& op, const Json& body, const std::string& ticket = "") {
        return Post("/Client/" + op, body, ticket.empty() ? "" : "X-Authorization", ticket);
    }
    Reply Admin(const std::string& op, const Json& body, const std::string& key = kAdminKey) {
        return Post("/Admin/" + op, body, "X-SecretKey", key);
    }

    // Signs in (creating the account) and returns the session ticket.
    std::string SignIn(const std::string& deviceId, std::string* playerId = nullptr) {
        Reply r = Call("LoginWithAndroidDeviceID", {{"AndroidDeviceId", deviceId}, {"CreateAccount", true}});
        EXPECT_EQ(r.status, 200) << r.body.dump();
        if (playerId) *playerId = r.data().value("PlayFabId", "");
        return r.data().value("SessionTicket", "");
    }
    std::string SignInNamed(const std::string& deviceId, const std::string& name,
                            std::string* playerId = nullptr) {
        const std::string ticket = SignIn(deviceId, playerId);
        EXPECT_EQ(Call("UpdateUserTitleDisplayName", {{"DisplayName", name}}, ticket).status, 200);
        return ticket;
    }
    void StartTournament(const std::string& board, int64_t end, int theme = 4) {
        // ASSERT_EQ leaves only this helper, so the calling test goes on after a failure.
        ASSERT_EQ(Admin("SetTitleData", {{"Data",
                                          {{"CurrentLeaderboard", board},
                                           {"TerminoTorneoActual", std::to_string(end)},
                                           {"DeckTheme", std::to_string(theme)}}}})
                      .status,
                  200);
    }
    Reply SubmitTournamentScore(const std::string& ticket, const std::string& board, const Json& score) {
        return Call("ExecuteCloudScript",
                    {{"FunctionName", "UpdateLeaderboardScore"},
                     {"FunctionParameter", {{"Leaderboardname", board}, {"Playerscore", score}}},
                     {"GeneratePlayStreamEvent", true}},
                    ticket);
    }

    // Declared before service_, so it is destroyed after the service whose clock reads it.
    std::atomic<int64_t> now_{1'700'000'000};
    ServiceConfig config_;
    Service service_;
    int port_ = 0;
    std::string folder_;
    std::unique_ptr<httplib::Client> client_;
};

}  // namespace veredicto::server::testing
