// Sign-in, accounts, boards, cups and pushes of the online layer against the real service,
// started in-process on a free loopback port with a temporary database.

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <thread>

#include "challenges/RetasManager.h"
#include "online/LeaderboardUIHandler.h"
#include "online/LocalizedErrors.h"
#include "online/PlayFabLoginManager.h"
#include "online/PlayFabSingleton.h"
#include "online/TournamentManager.h"
#include "online/TournamentUIHandler.h"
#include "platform/backend/BackendClient.h"
#include "platform/backend/PushService.h"
#include "platform/services/FakeDevice.h"
#include "platform/services/Log.h"
#include "platform/services/ManualClock.h"
#include "platform/services/MemoryKeyValueStore.h"
#include "tests/server/ServiceFixture.h"
#include "tests/support/SceneHarness.h"

namespace veredicto {
namespace {

using State = TournamentManager::TournamentState;
// The tests build game clients against the service on port_, step frames until a reply has changed
// the state they wait for, then read what the handlers recorded. This is the instant they count
// from: the game clock starts here, the tournament ends 3600 later, and the rollover test moves
// both the game clock and the service's now_ to 3601 later.
constexpr int64_t kNow = 1'700'000'000;

// One run of the game for one device: the client, the push service and the online scene.
struct GameRun {
    // Builds the online scene by hand. The device id, the handlers and both subscriptions are in
    // place before Start, so events from the first frame on are recorded.
    GameRun(int port, const std::string& deviceId)
        : client(BackendClient::Options{"http://127.0.0.1:" + std::to_string(port), 5, 30, 2}),
          push(client, "token-" + deviceId) {
        device.id = deviceId;
        holder = h.Create("Online/Holder")->AddComponent<PlayFabSingleton>();
        retas = h.Create("Online/Retas")->AddComponent<RetasManager>();
        ui = h.Create("Online/TournamentUI")->AddComponent<TournamentUIHandler>();
        board = h.Create("Online/LeaderboardUI")->AddComponent<LeaderboardUIHandler>();
        manager = h.Create("Online/Tournament")->AddComponent<TournamentManager>();
        manager->tournamentUIHandler = ui;
        manager->leaderboardUIHandler = board;
        loginHandle = PlayFabSingleton::OnLoginStatusChanged.Subscribe([this](bool in) { logins.push_back(in); });
        // Keeps only whether title data was present: false stands for the null sent when the data
        // is dropped.
        titleHandle = PlayFabSingleton::informacionTorneo.Subscribe(
            [this](std::shared_ptr<const TitleData> d) { titles.push_back(d != nullptr); });
        h.Start();
    }
    // Both events are static and their callbacks capture this run. Tests create several runs one
    // after another, so a subscription left behind would write into a destroyed object.
    ~GameRun() {
        PlayFabSingleton::OnLoginStatusChanged.Unsubscribe(loginHandle);
        PlayFabSingleton::informacionTorneo.Unsubscribe(titleHandle);
    }

    // The frame loop's part: frames until the condition holds, waiting for real replies.
    bool Until(const std::function<bool()>& done, double seconds = 30) {
        // Real time, not the ManualClock, which stands still during the wait and would never reach
        // a limit.
        const auto limit = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (!done() && std::chrono::steady_clock::now() < limit) {
            h.Step();
            // Gives the service and the network threads time to work between frames.
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        // Asked again after the loop, so a condition met in the very last frame still counts. With
        // a condition that is always false, Until simply runs frames for the given time.
        return done();
    }
    // Signed in with profile and title data read.
    bool Ready() {
        // Leaving Connecting alone would not do, since ConnectionError leaves it as well.
        return Until([&] { return holder->userAlreadySignedIn() && holder->titleData() && manager->curTournamentState != State::Connecting; });
    }

    // Declaration order matters from here on: each scope follows the object it points to, and the
    // scene comes after them all. Destruction runs backwards, so the scene goes first, while the
    // services its components use are still installed.
    FakeDevice device;
    ServiceScope<Device> deviceScope{&device};
    // Empty for every run. A second run with the same device id therefore acts like a device with
    // nothing stored, and what it still knows comes from the service.
    MemoryKeyValueStore store;
    ServiceScope<KeyValueStore> storeScope{&store};
    BackendClient client;
    ServiceScope<BackendClient> clientScope{&client};
    PushService push;
    ServiceScope<PushService> pushScope{&push};
    SceneHarness h;
    PlayFabSingleton* holder = nullptr;
    RetasManager* retas = nullptr;
    TournamentUIHandler* ui = nullptr;
    LeaderboardUIHandler* board = nullptr;
    TournamentManager* manager = nullptr;
    std::vector<bool> logins;
    std::vector<bool> titles;
    int loginHandle = -1, titleHandle = -1;
};

class SignInServiceTest : public server::testing::ServiceFixture {
  protected:
    // The themes are taken in order: 4 is the one SetUp starts, read by the game as Ciencia, and 1
    // is the next, read as CulturaGeneral after the rollover.
    void Configure(server::ServiceConfig& config) override {
        config.tournamentPeriodSeconds = server::ServiceConfig::kWeekSeconds;
        config.tournamentThemes = {4, 1};
    }
    void SetUp() override {
        ServiceFixture::SetUp();
        // Static, so it outlives a test. Most waits below end when it turns false, and a value
        // left true by an aborted test would spoil them.
        TournamentManager::OnOperation = false;
        StartTournament("ScienceLeaderboard", kNow + 3600, 4);
    }
    ManualClock gameClock_{static_cast<double>(kNow)};
    ServiceScope<Clock> clockScope_{&gameClock_};
};

TEST_F(SignInServiceTest, FirstRunCreatesTheAccountThroughNoAccountThenSignsInSilently) {
    std::string firstPlayer;
    {
        GameRun run(port_, "device-a");
        ASSERT_TRUE(run.Ready());
        firstPlayer = run.holder->loginManager->playFabId;
        // The first sign-in failed with 1001 while the flag was already false: listeners saw true only.
        EXPECT_EQ(run.logins, std::vector<bool>{true});
        EXPECT_EQ(run.manager->curTournamentState, State::TournamentAvailable);
        EXPECT_EQ(run.manager->CurTournament, DeckTheme::Ciencia);
        EXPECT_FALSE(run.holder->HasUserFinishedRegister());
        // The name is waited for separately because Ready does not cover it. It may hold a value
        // while registration is still unfinished.
        EXPECT_TRUE(run.Until([&] { return run.holder->userDisplayName.has_value(); }));
    }
    GameRun again(port_, "device-a");
    ASSERT_TRUE(again.Ready());
    // The store is new, so only the device id can have led back to the same player.
    EXPECT_EQ(again.holder->loginManager->playFabId, firstPlayer);
}

TEST_F(SignInServiceTest, RegistrationEmailLoginLogoutAndRecoveryWhileSignedOut) {
    {
        // The inner block ends this run, with its static subscriptions and installed services,
        // before device-b sets up its own.
        GameRun a(port_, "device-a");
        ASSERT_TRUE(a.Ready());
        // Registering an account without an alias also sets the alias: one completion.
        a.manager->TryFinishRegistrationForAccount("ana@example.com", "Ana2026", "secreto1");
        // This wait relies on the call having raised OnOperation before it returned; otherwise it
        // would end at once and the result below would not be there yet.
        ASSERT_TRUE(a.Until([&] { return !TournamentManager::OnOperation; }));
        EXPECT_EQ(a.ui->lastResult, "OnCompleteRegistrationComplete");
        EXPECT_EQ(a.holder->userDisplayName, "Ana2026");
        EXPECT_EQ(a.store.GetString("CachedAlias"), "Ana2026");
        EXPECT_TRUE(a.holder->HasUserFinishedRegister());
    }
    GameRun b(port_, "device-b");
    ASSERT_TRUE(b.Ready());
    // Drops the events of the automatic sign-in. The list compared further down then covers both
    // login attempts, so it also shows that the wrong password caused no event.
    b.logins.clear();
    b.titles.clear();
    b.manager->TryUserlogin("ana@example.com", "wrong-password");
    ASSERT_TRUE(b.Until([&] { return !TournamentManager::OnOperation; }));
    EXPECT_EQ(b.ui->lastLoginError, LocalizedErrors::INVALIDEMAILPASSWORD);
    // A refused login leaves the device's own session in place.
    EXPECT_EQ(b.manager->curTournamentState, State::TournamentAvailable);

    b.manager->TryUserlogin("ana@example.com", "secreto1");
    ASSERT_TRUE(b.Until([&] { return !TournamentManager::OnOperation; }));
    EXPECT_EQ(b.ui->lastResult, "OnLoginSuccessfull");
    // A sign-out and a sign-in; title data none in between, then the account's values again.
    EXPECT_EQ(b.logins, (std::vector<bool>{false, true}));
    // The account's data arrives after the operation has ended, so it needs its own wait: two
    // title events, first none and then the values, and the account's mail.
    ASSERT_TRUE(b.Until([&] { return b.titles.size() >= 2 && b.holder->userEmail == "ana@example.com"; }));
    EXPECT_EQ(b.titles[0], false);
    EXPECT_EQ(b.holder->userDisplayName, "Ana2026");

    // Log-out: the unlink goes out with the session still valid, so no lost connection shows.
    b.manager->CloseSession();
    // Read without stepping a frame: the session must be gone as soon as CloseSession returns.
    EXPECT_FALSE(b.holder->userAlreadySignedIn());
    EXPECT_EQ(b.store.GetString("CachedAlias"), "");
    // Half a second of frames lets late replies come in. A refused unlink would show up here as a
    // changed state.
    b.Until([] { return false; }, 0.5);
    EXPECT_EQ(b.manager->curTournamentState, State::TournamentClosed);
    EXPECT_FALSE(b.client.IsLoggedIn());

    // A player who forgot the password asks for the mail without any session.
    b.manager->TryResetPassword("  ana@example.com ");
    ASSERT_TRUE(b.Until([&] { return !TournamentManager::OnOperation; }));
    // The address was given with spaces on both sides, so success also shows that they are removed
    // before the account is looked up.
    EXPECT_EQ(b.ui->lastResult, "OnRecoverPasswordSuccess");
    b.manager->TryResetPassword("nadie@example.com");
    ASSERT_TRUE(b.Until([&] { return !TournamentManager::OnOperation; }));
    EXPECT_EQ(b.ui->lastRecoverPasswordError, LocalizedErrors::INVALIDEMAILADDRESS);
}

// The sponsor's registration makes the login, then sets the typed alias. When the alias turns out
// taken, the login stays; the player's second press, with another alias, sets only the alias.
TEST_F(SignInServiceTest, ARegistrationWhoseAliasWasTakenIsFinishedByTheNextAliasAlone) {
    {
        // Device-b takes the alias first, so that the registration below meets it already in use.
        GameRun b(port_, "device-b");
        ASSERT_TRUE(b.Ready());
        b.manager->TrySetAliasForAccount("Carla");
        ASSERT_TRUE(b.Until([&] { return !TournamentManager::OnOperation; }));
        ASSERT_EQ(b.ui->lastResult, "OnAliasSetSuccessfully");
    }
    GameRun a(port_, "device-a");
    ASSERT_TRUE(a.Ready());
    a.manager->TryFinishRegistrationForAccount("ana@example.com", "Carla", "secreto1");
    ASSERT_TRUE(a.Until([&] { return !TournamentManager::OnOperation; }));
    EXPECT_EQ(a.ui->lastResult, "OnCompleteRegistrationFailed");
    EXPECT_EQ(a.ui->lastCompleteRegistrationError, LocalizedErrors::NAMENOTAVAILABLE);
    // The operation failed as a whole, yet its first half stands: the login exists, which is what
    // this flag reports.
    EXPECT_TRUE(a.holder->HasUserFinishedRegister());

    a.manager->TryFinishRegistrationForAccount("ana@example.com", "Ana2026", "secreto1");
    ASSERT_TRUE(a.Until([&] { return !TournamentManager::OnOperation; }));
    EXPECT_EQ(a.ui->lastResult, "OnCompleteRegistrationComplete") << a.ui->lastCompleteRegistrationError;
    EXPECT_EQ(a.holder->userDisplayName, "Ana2026");
    EXPECT_EQ(a.store.GetString("CachedAlias"), "Ana2026");
}

TEST_F(SignInServiceTest, ScoresReachTheBoardsAndAfterTheRolloverEachPlayerGetsItsCupOnce) {
    // Plays one game on a fresh run and sends its score twice, to the tournament board and to a
    // theme's board. ASSERT returns only from this lambda, which must therefore return void; the
    // test itself carries on.
    auto play = [&](const std::string& device, const std::string& alias, int score) {
        GameRun run(port_, device);
        ASSERT_TRUE(run.Ready());
        run.manager->TrySetAliasForAccount(alias);
        ASSERT_TRUE(run.Until([&] { return !TournamentManager::OnOperation; }));
        run.board->PrepareForResults(GameSection::LeaderboardResults, DeckTheme::TorneoGuardian);
        run.manager->TryToSubmitLeaderboardScore(score);
        ASSERT_TRUE(run.Until([&] { return run.board->ranksReceived; }));
        // Not an exact count, because the board already holds the first player's row when the
        // second one plays.
        EXPECT_GE(run.board->rows.size(), 1u);
        // A guardian score of the same game goes to its theme's statistic.
        run.board->PrepareForResults(GameSection::GuardianLeaderboardResults, DeckTheme::Destinos);
        run.manager->TryToSubmitLeaderboardScore(score, DeckTheme::Destinos);
        // Meaningful only because PrepareForResults clears ranksReceived; otherwise the first
        // board's reply would satisfy this wait.
        ASSERT_TRUE(run.Until([&] { return run.board->ranksReceived; }));
    };
    play("device-a", "Ana", 12);
    play("device-b", "Beto", 9);
    {
        GameRun a(port_, "device-a");
        ASSERT_TRUE(a.Ready());
        a.manager->TryGetTopLeaderboardData(GameSection::LeaderboardSubmenu);
        ASSERT_TRUE(a.Until([&] { return a.board->ranksReceived; }));
        EXPECT_EQ(a.board->rows, (std::vector<PlayerScore>{{"Ana", 12}, {"Beto", 9}}));
        // Ranks count from 0, so the leader with 12 points has rank 0.
        EXPECT_EQ(a.board->playerRank, 0);
        EXPECT_EQ(a.board->radivo, RadivoPorcentaje::Top5);

        // The tournament ends while this client runs: its next score is refused.
        now_ = kNow + 3601;
        // The game's clock moves together with the service's, one second past the end at kNow +
        // 3600, so both sides agree that the tournament is over.
        gameClock_.Set(static_cast<double>(kNow + 3601));
        a.board->PrepareForResults(GameSection::LeaderboardResults, DeckTheme::TorneoGuardian);
        a.manager->TryToSubmitLeaderboardScore(15);
        ASSERT_TRUE(a.Until([&] { return !TournamentManager::OnOperation; }));
        // Extra frames for a board reply that might still arrive; without them the next check
        // could pass merely by being early.
        a.Until([] { return false; }, 0.2);
        EXPECT_FALSE(a.board->ranksReceived);
        // The failure message is read only after the end of the game-over animation has been
        // reported.
        a.board->OnGameOverAnimEnded();
        EXPECT_EQ(a.board->shownMessageKey, LeaderboardUIHandler::kLoadFailedKey);
    }
    // The schedule wrote the next tournament.
    server::testing::Reply titles = Admin("GetTitleData", server::testing::Json::object());
    // The second entry of tournamentThemes is now current. Title data carries the theme as text,
    // hence "1" and not a number.
    EXPECT_EQ(titles.data()["Data"].value("CurrentLeaderboard", ""), "GeneralCultureLeaderboard");
    EXPECT_EQ(titles.data()["Data"].value("DeckTheme", ""), "1");

    // First and second place earn the same tier here, so both rows expect the same cup.
    for (const auto& [device, tier] : {std::pair{"device-a", "Copa Ciencia Platino"}, std::pair{"device-b", "Copa Ciencia Platino"}}) {
        GameRun run(port_, device);
        ASSERT_TRUE(run.Ready());
        EXPECT_EQ(run.manager->CurTournament, DeckTheme::CulturaGeneral);
        ASSERT_TRUE(run.Until([&] { return run.manager->TrophyToShow.has_value(); })) << device;
        EXPECT_EQ(run.manager->TrophyToShow->displayName, tier);
        // Its place comes from the finished board, the next-to-last version.
        ASSERT_TRUE(run.Until([&] { return run.manager->TrophyToShow->positionInTournament() >= 0; }));
        run.holder->MarcarCopasEntregadas();
        // Keeps the run alive long enough for the delivery report to reach the service. If the run
        // ended at once, the cup could be shown again at the next start.
        run.Until([] { return false; }, 0.3);
    }
    GameRun again(port_, "device-a");
    ASSERT_TRUE(again.Ready());
    again.Until([] { return false; }, 0.5);
    EXPECT_FALSE(again.manager->TrophyToShow.has_value()) << "a cup is shown once";
}

TEST_F(SignInServiceTest, PolledPushesReachTheChallengesManager) {
    std::vector<std::string> lines;
    Log::SetSink([&](Log::Level, std::string_view line) { lines.emplace_back(line); });
    GameRun run(port_, "device-a");
    ASSERT_TRUE(run.Ready());
    const std::string player = run.holder->loginManager->playFabId;
    ASSERT_EQ(Admin("SendPushNotification", server::testing::Json{{"Recipient", player}, {"Data", {{"IdRevancha", "grupo-7"}}}}).status, 200);
    bool got = false;
    // t is simulated time handed to Tick, so polling intervals pass without real waiting: at most
    // 100 ticks with about 0.05 s of real frames each.
    for (double t = 0; t < 100 && !got; t += 1) {
        run.push.Tick(t);
        run.Until([&] {
            for (const auto& l : lines)
                if (l.find("grupo-7") != std::string::npos) return true;
            return false;
        }, 0.05);
        for (const auto& l : lines) got = got || l.find("grupo-7") != std::string::npos;
    }
    // The sink refers to the local list of lines, so it is removed before that list goes out of
    // scope.
    Log::SetSink(nullptr);
    EXPECT_TRUE(got);
}

TEST(SignInOffline, AServiceThatCannotBeReachedLeavesTheGamePlayableOffline) {
    ManualClock clock(static_cast<double>(kNow));
    ServiceScope<Clock> clockScope(&clock);
    // Reset here because this test has no fixture to do it.
    TournamentManager::OnOperation = false;
    // A closed port (the service is down) and an address refused before any request.
    for (const std::string address : {"http://127.0.0.1:9", "http://example.com:8080"}) {
        FakeDevice device;
        ServiceScope<Device> deviceScope(&device);
        BackendClient client(BackendClient::Options{address, 1, 1, 1});
        ServiceScope<BackendClient> clientScope(&client);
        SceneHarness h;
        auto* holder = h.Create("Holder")->AddComponent<PlayFabSingleton>();
        auto* manager = h.Create("Tournament")->AddComponent<TournamentManager>();
        h.Start();
        const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (manager->curTournamentState != State::ConnectionError && std::chrono::steady_clock::now() < limit) {
            h.Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        EXPECT_EQ(manager->curTournamentState, State::ConnectionError) << address;
        EXPECT_FALSE(holder->userAlreadySignedIn());
        // A score sent while offline must not leave an operation open, since no reply would ever
        // come to close it.
        manager->TryToSubmitLeaderboardScore(5, DeckTheme::Ciencia);
        EXPECT_FALSE(TournamentManager::OnOperation);
    }
    // The function returns a reason, or an empty text when the address is accepted. Plain http
    // passes for the local machine only; other hosts need https.
    EXPECT_NE(BackendClient::RefusedAddress("http://example.com"), "");
    EXPECT_EQ(BackendClient::RefusedAddress("https://example.com:443/api"), "");
    EXPECT_EQ(BackendClient::RefusedAddress("http://localhost:8080"), "");
}

}  // namespace
}  // namespace veredicto

namespace veredicto {
namespace {

// The log-out sends the unlink and forgets the session at once; the revoke must not overtake the
// unlink, or the unlink is refused as unauthenticated (a lost connection to the game).
TEST_F(SignInServiceTest, TheRevokeOfAForgottenSessionNeverOvertakesTheCallsMadeWithIt) {
    // Uses the client alone, without a scene. No frame loop runs, so the test drains the
    // main-thread queue itself to have the callbacks called.
    BackendClient client(BackendClient::Options{"http://127.0.0.1:" + std::to_string(port_), 2, 10, 4});
    int refused = 0, answered = 0;
    // The order of the requests is a race between connections, so one good round proves little and
    // the sequence is repeated.
    for (int i = 0; i < 8; ++i) {  // under the sign-in limit of one device
        bool signedIn = false;
        client.LoginWithAndroidDeviceID("device-r", "", "", true, [&](const LoginResult&) { signedIn = true; },
                                        [&](const BackendError&) { signedIn = true; });
        while (!signedIn) MainThreadQueue::Main().Drain();
        // Three calls are still unanswered when the credentials are forgotten: nothing drains the
        // queue between these lines.
        for (int k = 0; k < 3; ++k)
            client.GetTitleData([&](const BackendClient::StringMap&) { ++answered; },
                                [&](const BackendError& e) { refused += e.code == 1074; ++answered; });
        client.ForgetAllCredentials();
        while (answered < 3 * (i + 1)) MainThreadQueue::Main().Drain();
    }
    // All 24 replies, three in each of eight rounds, have been counted by now. The callbacks refer
    // to these locals, which is another reason to wait for every reply before leaving.
    EXPECT_EQ(refused, 0);
}

}  // namespace
}  // namespace veredicto
