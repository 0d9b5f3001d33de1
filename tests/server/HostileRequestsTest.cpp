// Requests an attacker sends to the service itself: bodies nested to exhaust the stack, names
// that display as someone else's, sign-up floods that cost a password hash each, and sign-in
// floods from one address aimed at a stranger's device.

#include "tests/server/ServiceFixture.h"

#include "server/ClientApi.h"
#include "server/ServiceCore.h"

#include <thread>
#include <vector>

namespace veredicto::server::testing {
namespace {

class HostileRequests : public ServiceFixture {};

// {"d":[[...]]} nested `depth` deep, the object counted.
std::string Nested(const std::string& field, int depth) {
    return "{\"" + field + "\":" + std::string(static_cast<size_t>(depth - 1), '[') +
           std::string(static_cast<size_t>(depth - 1), ']') + "}";
}

TEST_F(HostileRequests, BodiesNestedPastTheGamesDepthAreRefusedBeforeAnyHandler) {
    const std::string ticket = SignIn("phone-1");
    struct Case {
        const char* path;
        const char* field;
        int depth;
        int status;
    } cases[] = {
        {"/Echo", "d", 257, 200},  // the outer object and 256 levels in it: the game's own cap
        {"/Echo", "d", 258, 400},
        {"/Echo", "d", 70'000, 400},  // about 140 KB, no sign-in needed
        {"/Client/GetUserData", "Keys", 150'000, 400},
        {"/Client/UpdateUserData", "Data", 150'000, 400},
        {"/Client/GetPlayerProfile", "ProfileConstraints", 150'000, 400},
        {"/Client/ExecuteCloudScript", "FunctionParameter", 150'000, 400},
        {"/Admin/SetTitleData", "Data", 150'000, 400},
    };
    for (const Case& c : cases) {
        const bool admin = std::string(c.path).rfind("/Admin/", 0) == 0;
        auto res =
            client_->Post(c.path, {{admin ? "X-SecretKey" : "X-Authorization", admin ? kAdminKey : ticket}},
                          Nested(c.field, c.depth), "application/json");
        ASSERT_TRUE(res) << c.path << " at depth " << c.depth << ": the service went away";
        EXPECT_EQ(res->status, c.status) << c.path << " at depth " << c.depth;
        if (c.status == 400) {
            EXPECT_EQ(Json::parse(res->body)["errorCode"], 1160) << c.path << " at depth " << c.depth;
        }
    }
    EXPECT_EQ(Call("GetTitleData", Json::object(), ticket).status, 200);
}

TEST_F(HostileRequests, DisplayNamesRefuseC1ControlsAndBidiOverridesAndIsolates) {
    const std::string ticket = SignIn("phone-1");
    struct Case {
        const char* name;
        int status;
    } cases[] = {
        {"Ana\xC2\x80Paz", 400},      // U+0080, first C1 control
        {"Ana\xC2\x9FPaz", 400},      // U+009F, last C1 control
        {"Ana\xC2\xA0Paz", 200},      // U+00A0, just past them: no-break space
        {"Ana\xE2\x80\xAAPaz", 400},  // U+202A, left-to-right embedding
        {"Ana\xE2\x80\xAEPaz", 400},  // U+202E, right-to-left override
        {"Ana\xE2\x80\xA9Paz", 200},  // U+2029, just before them (not a bidi control)
        {"Ana\xE2\x80\xAFPaz", 200},  // U+202F, just after them: narrow no-break space
        {"Ana\xE2\x81\xA6Paz", 400},  // U+2066, left-to-right isolate
        {"Ana\xE2\x81\xA9Paz", 400},  // U+2069, pop directional isolate
        {"Ana\xE2\x81\xAAPaz", 200},  // U+206A, just after the isolates
        {"Jos\xC3\xA9 Mar\xC3\xADn", 200},
    };
    for (const Case& c : cases) {
        Reply r = Call("UpdateUserTitleDisplayName", {{"DisplayName", c.name}}, ticket);
        EXPECT_EQ(r.status, c.status) << Json(c.name).dump();
        if (c.status == 400) {
            EXPECT_EQ(r.errorCode(), 1160) << Json(c.name).dump();
        }
    }
}

class SignUps : public ServiceFixture {
    void Configure(ServiceConfig& c) override {
        c.passwordHashThreads = 2;
        c.signInPerDevicePerMinute = 3;
        c.signInPerAddressPerMinute = 0;
    }
};

Json Registration(const std::string& who) {
    return {{"Email", who + "@example.com"}, {"Username", who}, {"Password", "secret-" + who}};
}

TEST_F(SignUps, AddUsernamePasswordChecksTheAccountBeforePayingForAHash) {
    PasswordHasher& hasher = service_.Core().hasher;
    const std::string first = SignIn("phone-1");
    ASSERT_EQ(Call("AddUsernamePassword", Registration("anapaz"), first).status, 200);
    const uint64_t hashes = hasher.Started();

    struct Case {
        const char* why;
        std::string ticket;
        Json body;
        int code;
    } cases[] = {
        {"the account has a login", first, Registration("otra"), 1011},
        {"the e-mail is taken", SignIn("phone-2"), Registration("anapaz"), 1006},
    };
    for (const Case& c : cases) {
        Reply r = Call("AddUsernamePassword", c.body, c.ticket);
        EXPECT_EQ(r.errorCode(), c.code) << c.why;
        EXPECT_EQ(hasher.Started(), hashes) << c.why << ": no hash paid for a refusal";
    }
}

TEST_F(SignUps, AddUsernamePasswordIsLimitedLikeASignIn) {
    const std::string ticket = SignIn("phone-1");
    ASSERT_EQ(Call("AddUsernamePassword", Registration("anapaz"), ticket).status, 200);
    for (int i = 0; i < 2; ++i)
        EXPECT_EQ(Call("AddUsernamePassword", Registration("otra"), ticket).errorCode(), 1011);
    EXPECT_EQ(Call("AddUsernamePassword", Registration("otra"), ticket).errorCode(), 1199);
}

TEST_F(SignUps, ConcurrentSignUpsHashAFewAtATimeAndAllFinish) {
    constexpr int kPlayers = 8;
    std::vector<std::string> tickets;
    for (int i = 0; i < kPlayers; ++i) tickets.push_back(SignIn("phone-" + std::to_string(i)));
    std::vector<int> status(kPlayers);
    std::vector<std::thread> callers;
    for (int i = 0; i < kPlayers; ++i)
        callers.emplace_back([&, i] {
            httplib::Client http("127.0.0.1", port_);
            const std::string who = "player" + std::to_string(i);
            auto res = http.Post("/Client/AddUsernamePassword", {{"X-Authorization", tickets[i]}},
                                 Registration(who).dump(), "application/json");
            status[i] = res ? res->status : 0;
        });
    for (auto& c : callers) c.join();
    for (int i = 0; i < kPlayers; ++i) EXPECT_EQ(status[i], 200) << "player " << i;
    EXPECT_LE(service_.Core().hasher.MostAtOnce(), 2);
    EXPECT_EQ(service_.Core().hasher.Started(), static_cast<uint64_t>(kPlayers));
}

class SignInFlood : public ServiceFixture {
    void Configure(ServiceConfig& c) override {
        c.signInPerDevicePerMinute = 3;
        c.signInPerAddressPerMinute = 5;
    }
};

TEST_F(SignInFlood, AttemptsAnAddressRefusesDoNotUseUpTheDevice) {
    ServiceCore& core = service_.Core();
    auto signIn = [&](const std::string& device, const std::string& address) {
        const Json body = {{"AndroidDeviceId", device}, {"CreateAccount", true}};
        return ClientApi::RunToCompletion(core, "LoginWithAndroidDeviceID", body.dump(), "", address).status;
    };
    for (int i = 0; i < 5; ++i) ASSERT_EQ(signIn("attacker-" + std::to_string(i), "10.0.0.1"), 200);
    // The attacker's address is used up; its tries at the stranger's device are refused...
    for (int i = 0; i < 5; ++i) EXPECT_EQ(signIn("stranger", "10.0.0.1"), 429);
    // ...and cost the stranger nothing.
    EXPECT_EQ(signIn("stranger", "10.0.0.2"), 200);
}

}  // namespace
}  // namespace veredicto::server::testing
