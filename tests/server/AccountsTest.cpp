/*
 * Exercises the account operations over HTTP: device and e-mail sign-in, registration, linking,
 * display names, sessions, access to other players' records, and sign-in limits. Signing in yields
 * a session ticket, which the tests pass as the last argument of Call to act as that player.
 * Expectations cover the HTTP status and also the error codes and message texts, since the game
 * picks its reaction from them. Time is the fixture's now_, which tests move forward to reach an
 * expiry or a new limit window without waiting.
 */
#include "tests/server/ServiceFixture.h"

namespace veredicto::server::testing {
namespace {

// Adds nothing to the fixture; it gives the tests their suite name and leaves the configuration as
// ServiceFixture sets it.
class Accounts : public ServiceFixture {};

TEST_F(Accounts, DeviceSignInNeedsCreateFlagThenFindsTheSameAccount) {
    // With CreateAccount false an unknown device gets an error and no account, which is why the
    // next call, with true, still reports NewlyCreated.
    Reply missing =
        Call("LoginWithAndroidDeviceID", {{"AndroidDeviceId", "phone-1"}, {"CreateAccount", false}});
    EXPECT_EQ(missing.errorCode(), 1001) << "the game signs up only on code 1001";

    Reply created = Call("LoginWithAndroidDeviceID", {{"AndroidDeviceId", "phone-1"},
                                                      {"AndroidDevice", "Pixel"},
                                                      {"OS", "Android 14"},
                                                      {"CreateAccount", true}});
    ASSERT_EQ(created.status, 200);
    EXPECT_TRUE(created.data()["NewlyCreated"].get<bool>());
    const std::string id = created.data()["PlayFabId"];
    EXPECT_EQ(id.size(), 16u);
    EXPECT_FALSE(created.data()["EntityToken"]["Entity"]["Id"].get<std::string>().empty());

    // The create flag is off again, so success proves the account was found by its device id. Each
    // sign-in hands out a different ticket even though the account is the same.
    Reply again =
        Call("LoginWithAndroidDeviceID", {{"AndroidDeviceId", "phone-1"}, {"CreateAccount", false}});
    ASSERT_EQ(again.status, 200);
    EXPECT_EQ(again.data()["PlayFabId"], id);
    EXPECT_FALSE(again.data()["NewlyCreated"].get<bool>());
    EXPECT_NE(again.data()["SessionTicket"], created.data()["SessionTicket"]);
}

TEST_F(Accounts, EmailSignInAcceptsTheRightPasswordOnly) {
    std::string player;
    // The account id comes back through the pointer, to be compared with what the e-mail sign-in
    // returns below.
    const std::string ticket = SignIn("phone-1", &player);
    ASSERT_EQ(Call("AddUsernamePassword",
                   {{"Email", "ana@example.com"}, {"Username", "Ana"}, {"Password", "secreto1"}}, ticket)
                  .status,
              200);

    Reply right = Call("LoginWithEmailAddress", {{"Email", "ana@example.com"}, {"Password", "secreto1"}});
    ASSERT_EQ(right.status, 200);
    EXPECT_EQ(right.data()["PlayFabId"], player);

    // One pair has a wrong password, the other an unknown address. Both must give the same status
    // and message, so the reply does not tell which half was wrong.
    for (const auto& [email, password] : std::vector<std::pair<std::string, std::string>>{
             {"ana@example.com", "secreto2"}, {"nadie@example.com", "secreto1"}}) {
        Reply wrong = Call("LoginWithEmailAddress", {{"Email", email}, {"Password", password}});
        EXPECT_EQ(wrong.status, 401) << email;
        // The game turns this message into its "wrong e-mail or password" text.
        EXPECT_NE(wrong.message().find("Invalid email address or password"), std::string::npos);
        EXPECT_FALSE(wrong.data().contains("SessionTicket"));
    }

    Reply info = Call("GetAccountInfo", {{"PlayFabId", player}}, ticket);
    EXPECT_EQ(info.data()["AccountInfo"]["PrivateInfo"]["Email"], "ana@example.com");
}

TEST_F(Accounts, RegistrationRefusalsNameTheFieldsTheGameMaps) {
    const std::string first = SignIn("phone-1");
    ASSERT_EQ(Call("AddUsernamePassword",
                   {{"Email", "ana@example.com"}, {"Username", "Ana"}, {"Password", "secreto1"}}, first)
                  .status,
              200);
    // The conflicts need a second account, because the address and username are already attached
    // to the first.
    const std::string second = SignIn("phone-2");
    // Username "ana" clashes with the existing "Ana", so case is ignored. The last case has three
    // bad fields at once, and the reply has to name them all, not stop at the first.
    struct Case {
        Json body;
        std::string message;
        std::vector<std::string> fields;
    } cases[] = {
        {{{"Email", "ana@example.com"}, {"Username", "Otra"}, {"Password", "secreto1"}},
         "Email address not available",
         {"Email"}},
        {{{"Email", "otra@example.com"}, {"Username", "ana"}, {"Password", "secreto1"}},
         "Username not available",
         {"Username"}},
        {{{"Email", "no-es-correo"}, {"Username", "x"}, {"Password", "123"}},
         "Invalid input parameters",
         {"Email", "Password", "Username"}},
    };
    for (const auto& c : cases) {
        Reply r = Call("AddUsernamePassword", c.body, second);
        EXPECT_NE(r.message().find(c.message), std::string::npos) << c.body.dump() << " -> " << r.body.dump();
        // The keys are gathered in the order items() walks the object, so each expected list must
        // use that order, which is alphabetical here.
        std::vector<std::string> fields;
        for (auto& [k, v] : r.body["errorDetails"].items()) fields.push_back(k);
        EXPECT_EQ(fields, c.fields) << c.body.dump();
        EXPECT_NE(r.errorCode(), 1000) << "input errors must not look like a lost connection";
    }
}

TEST_F(Accounts, ForcedLinkMovesTheDeviceAndEndsItsFormerSessions) {
    std::string anaId, beaId;
    const std::string ana = SignIn("phone-1", &anaId);
    const std::string bea = SignIn("phone-2", &beaId);
    // Without ForceLink a device that belongs to another account is refused with 1012, and the
    // owner's session keeps working.
    const Json link = {{"AndroidDeviceId", "phone-1"}, {"ForceLink", false}};
    EXPECT_EQ(Call("LinkAndroidDeviceID", link, bea).errorCode(), 1012);
    EXPECT_EQ(Call("GetTitleData", Json::object(), ana).status, 200);

    // Forcing the link moves phone-1 from ana to bea. Ana's ticket stops working although she
    // never logged out, and the next sign-in from that device opens bea's account.
    ASSERT_EQ(Call("LinkAndroidDeviceID", {{"AndroidDeviceId", "phone-1"}, {"ForceLink", true}}, bea).status,
              200);
    EXPECT_EQ(Call("GetTitleData", Json::object(), ana).status, 401) << "the device's old session must end";
    Reply again = Call("LoginWithAndroidDeviceID", {{"AndroidDeviceId", "phone-1"}});
    EXPECT_EQ(again.data()["PlayFabId"], beaId);
}

TEST_F(Accounts, RegistrationWithoutDeviceOpensASession) {
    // No ticket is passed: registration creates the account itself, where AddUsernamePassword adds
    // an e-mail to an account already signed in.
    Reply r = Call("RegisterPlayFabUser",
                   {{"Email", "dev@example.com"}, {"Username", "Dev"}, {"Password", "secreto1"}});
    ASSERT_EQ(r.status, 200) << r.body.dump();
    EXPECT_TRUE(r.data()["NewlyCreated"].get<bool>());
    EXPECT_EQ(Call("LoginWithEmailAddress", {{"Email", "DEV@example.com"}, {"Password", "secreto1"}})
                  .data()["PlayFabId"],
              r.data()["PlayFabId"])
        << "addresses compare without case";
    // The username is new this time, so the repeated address alone has to cause the refusal.
    EXPECT_EQ(Call("RegisterPlayFabUser",
                   {{"Email", "dev@example.com"}, {"Username", "Dev2"}, {"Password", "secreto1"}})
                  .errorCode(),
              1006);
}

TEST_F(Accounts, DisplayNamesAreUniqueWhateverTheirCase) {
    const std::string ana = SignIn("phone-1");
    const std::string other = SignIn("phone-2");
    Reply set = Call("UpdateUserTitleDisplayName", {{"DisplayName", "Ana"}}, ana);
    ASSERT_EQ(set.status, 200);
    EXPECT_EQ(set.data()["DisplayName"], "Ana");
    EXPECT_EQ(Call("UpdateUserTitleDisplayName", {{"DisplayName", "Ana"}}, ana).status, 200)
        << "keeping one's own name";

    // " ANA " is refused too, so surrounding spaces are dropped and case is ignored before names
    // are compared.
    for (const char* taken : {"Ana", "ana", " ANA "}) {
        Reply r = Call("UpdateUserTitleDisplayName", {{"DisplayName", taken}}, other);
        EXPECT_EQ(r.status, 409) << taken;
        EXPECT_NE(r.message().find("Name not available"), std::string::npos) << taken;
    }
    // Length is judged after trimming: "  ab  " has six characters but counts as two, which is too
    // short. The 26-letter name is too long.
    for (const char* bad : {"ab", "  ab  ", "abcdefghijklmnopqrstuvwxyz"}) {
        Reply r = Call("UpdateUserTitleDisplayName", {{"DisplayName", bad}}, other);
        EXPECT_EQ(r.status, 400) << bad;
    }
    Reply profile = Call("GetPlayerProfile", {{"ProfileConstraints", {{"ShowDisplayName", true}}}}, ana);
    EXPECT_EQ(profile.data()["PlayerProfile"]["DisplayName"], "Ana");
}

TEST_F(Accounts, SessionIsRefusedAfterLogoutUnlinkAndExpiry) {
    const std::string ticket = SignIn("phone-1");
    EXPECT_EQ(Call("GetTitleData", Json::object(), ticket).status, 200);
    ASSERT_EQ(Call("Logout", Json::object(), ticket).status, 200);
    Reply after = Call("GetTitleData", Json::object(), ticket);
    EXPECT_EQ(after.status, 401);
    EXPECT_EQ(after.errorCode(), 1074);

    // Logging out ended the first session but kept the device linked, so phone-1 can sign in
    // again. Unlinking then ends the session and also breaks the tie between device and account.
    const std::string unlinked = SignIn("phone-1");
    ASSERT_EQ(Call("UnlinkAndroidDeviceID", {{"AndroidDeviceId", "phone-1"}}, unlinked).status, 200);
    EXPECT_EQ(Call("GetTitleData", Json::object(), unlinked).status, 401);
    EXPECT_EQ(Call("LoginWithAndroidDeviceID", {{"AndroidDeviceId", "phone-1"}}).errorCode(), 1001)
        << "an unlinked device no longer opens the account";

    const std::string fresh = SignIn("phone-3");
    // The boundary is exact: a ticket works at sessionSeconds - 1 and is refused at
    // sessionSeconds. The successful call one second earlier does not extend it, so a session's
    // life counts from sign-in, not from last use.
    now_ += config_.sessionSeconds - 1;
    EXPECT_EQ(Call("GetTitleData", Json::object(), fresh).status, 200);
    now_ += 1;
    EXPECT_EQ(Call("GetTitleData", Json::object(), fresh).status, 401);

    for (const char* forged : {"", "not-a-ticket"})
        EXPECT_EQ(Call("GetTitleData", Json::object(), forged).status, 401) << forged;
}

TEST_F(Accounts, AnotherPlayersRecordsAreRefused) {
    std::string anaId, beaId;
    const std::string ana = SignIn("phone-1", &anaId);
    const std::string bea = SignIn("phone-2", &beaId);
    ASSERT_EQ(Call("UpdateUserData", {{"Data", {{"LastCupReceived", "CUP1"}}}}, ana).status, 200);

    Reply own = Call("GetUserData", {{"PlayFabId", anaId}}, ana);
    EXPECT_EQ(own.data()["Data"]["LastCupReceived"]["Value"], "CUP1");
    // One body serves the three operations, carrying both a player id and a statistic name. The
    // answer is 403, not 401, because bea's session is valid and only the record is not hers.
    for (const char* op : {"GetUserData", "GetAccountInfo", "GetLeaderboardAroundPlayer"}) {
        Reply r = Call(op, {{"PlayFabId", anaId}, {"StatisticName", "CienciaGuardian"}}, bea);
        EXPECT_EQ(r.status, 403) << op;
    }
    // Writes always go to the caller, whatever the request names.
    ASSERT_EQ(
        Call("UpdateUserData", {{"PlayFabId", anaId}, {"Data", {{"LastCupReceived", "FORGED"}}}}, bea).status,
        200);
    // With no PlayFabId the read goes to the caller. Ana still has CUP1, and the value bea sent
    // under ana's id landed in bea's own data.
    EXPECT_EQ(Call("GetUserData", Json::object(), ana).data()["Data"]["LastCupReceived"]["Value"], "CUP1");
    EXPECT_EQ(Call("GetUserData", Json::object(), bea).data()["Data"]["LastCupReceived"]["Value"], "FORGED");

    // Someone else's profile shows the public name only.
    Reply profile = Call("GetPlayerProfile",
                         {{"PlayFabId", anaId}, {"ProfileConstraints", {{"ShowLinkedAccounts", true}}}}, bea);
    EXPECT_FALSE(profile.data()["PlayerProfile"].contains("LinkedAccounts"));
}

TEST_F(Accounts, MalformedRequestsAreInputErrorsNotOutages) {
    const std::string ticket = SignIn("phone-1");
    // The body is a raw string because "not json" could not be built as a Json value.
    struct Case {
        std::string op;
        std::string body;
        int status;
    } cases[] = {
        {"GetTitleData", "not json", 400},
        {"GetTitleData", "[1,2]", 400},
        {"UpdateUserTitleDisplayName", R"({"DisplayName": 12})", 400},
        {"UpdateUserData", R"({"Data": {"k": 1}})", 400},
        {"GetLeaderboard", R"({"StatisticName": "CienciaGuardian", "MaxResultsCount": 1000})", 400},
        {"GetLeaderboard", R"({"StatisticName": "CienciaGuardian", "StartPosition": -1})", 400},
        {"NoSuchOperation", "{}", 404},
    };
    for (const auto& c : cases) {
        // Posts straight through the client to send that raw text. The valid ticket goes in the
        // header, so a refusal can only concern the operation or the body, not the session.
        auto res = client_->Post(("/Client/" + c.op).c_str(), {{"X-Authorization", ticket}}, c.body,
                                 "application/json");
        // The result is empty when no response arrived, so it is checked before being
        // dereferenced.
        ASSERT_TRUE(res);
        EXPECT_EQ(res->status, c.status) << c.op << " " << c.body;
        const Json reply = Json::parse(res->body);
        // Even a refused request must be answered with JSON holding an integer errorCode outside
        // this list. One of the listed codes, 1074, is what a logged-out session gets.
        for (int connectionClass : {1, 2, 1000, 1004, 1039, 1071, 1074, 1089, 1123, 1347, 1558})
            EXPECT_NE(reply["errorCode"].get<int>(), connectionClass) << c.op << " " << c.body;
    }
    // Lengths count UTF-16 units as the game does: "Más" is three.
    EXPECT_EQ(Call("UpdateUserTitleDisplayName", {{"DisplayName", "Más"}}, ticket).status, 200);
}

class RateLimitedAccounts : public ServiceFixture {
    // The device limit is set below the address limit so that the test can reach each of them
    // separately: 3 for one device, 5 for all devices together.
    void Configure(ServiceConfig& c) override {
        c.signInPerDevicePerMinute = 3;
        c.signInPerAddressPerMinute = 5;
    }
};

TEST_F(RateLimitedAccounts, SignInIsLimitedPerDeviceAndPerAddress) {
    // Uses up phone-1's three sign-ins, which also count as three of the address's five.
    for (int i = 0; i < 3; ++i) SignIn("phone-1");
    Reply limited =
        Call("LoginWithAndroidDeviceID", {{"AndroidDeviceId", "phone-1"}, {"CreateAccount", true}});
    EXPECT_EQ(limited.status, 429);
    EXPECT_NE(limited.errorCode(), 2) << "a limit is not a lost connection";
    // The refused attempt used none of the address's: two are left for other devices, then it
    // runs out too.
    SignIn("phone-2");
    SignIn("phone-3");
    // phone-4 has never signed in, so its own limit cannot be the cause: 3 + 1 + 1 sign-ins have
    // used the address's five.
    Reply address =
        Call("LoginWithAndroidDeviceID", {{"AndroidDeviceId", "phone-4"}, {"CreateAccount", true}});
    EXPECT_EQ(address.status, 429);
    // E-mail sign-ins draw on the same address limit. The 429 comes in place of the 401 that wrong
    // credentials would get.
    Reply email = Call("LoginWithEmailAddress", {{"Email", "x@example.com"}, {"Password", "whatever"}});
    EXPECT_EQ(email.status, 429);

    // One minute on, both limits have room again, so the device that was refused first can sign
    // in.
    now_ += 60;
    SignIn("phone-1");
}

}  // namespace
}  // namespace veredicto::server::testing
