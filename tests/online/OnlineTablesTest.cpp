// The online layer's fixed rules: error texts, title data, rank bands, cup picking and the
// tournament state derived from title data. No back-end: every rule here is local.

#include <gtest/gtest.h>

#include <memory>

#include "core/SpriteRefs.h"
#include "online/LocalizedErrors.h"
#include "online/PlayFabLeaderboardManager.h"
#include "online/PlayFabLoginManager.h"
#include "online/PlayFabManagerBase.h"
#include "online/PlayFabSingleton.h"
#include "online/TitleData.h"
#include "online/TournamentManager.h"
#include "platform/services/ManualClock.h"
#include "platform/services/Services.h"
#include "tests/support/SceneHarness.h"

namespace veredicto {
namespace {

using Details = std::map<std::string, std::vector<std::string>>;
using State = TournamentManager::TournamentState;

// Every error carries the same code, so the text chosen in these tests can depend only on the
// message and on the details map.
BackendError Error(std::string message, Details details = {}) { return {1160, std::move(message), std::move(details)}; }

// Order matters where phrases overlap. "Invalid email address" opens both the no-account message
// and the email-or-password one, so testing the short phrase first would hide the longer. The
// message about victorias also contains "User not found", yet must give the victorias text.
TEST(LocalizedErrors, EveryMessageOurServiceSendsMapsToItsText) {
    // The service's fixed messages (docs/backend-api.md), and the phrase tests that order matters for.
    const struct {
        // For "Invalid input parameters" the field names in the details pick the text, and an
        // empty list of reasons counts as much as a filled one. INVALIDEMAILADRESS, with one D,
        // belongs to these field errors, while INVALIDEMAILADDRESS belongs to the message phrase;
        // the two are easily swapped.
        BackendError error;
        const std::string& expected;
    } cases[] = {
        {Error("User not found"), LocalizedErrors::USERNOTFOUND},
        {Error("Invalid email address: no account uses it"), LocalizedErrors::INVALIDEMAILADDRESS},
        {Error("Email address not available"), LocalizedErrors::EMAILNOTAVAILABLE},
        {Error("Username not available"), LocalizedErrors::USERNAMENOTAVAILABLE},
        {Error("Name not available"), LocalizedErrors::NAMENOTAVAILABLE},
        {Error("That device is already linked to another account"), LocalizedErrors::DEVICEALREADYLINKED},
        {Error("Invalid email address or password"), LocalizedErrors::INVALIDEMAILPASSWORD},
        {Error("This group name is already in use"), LocalizedErrors::NOMBREGRUPOTOMADO},
        {Error("xx Las victorias totales ya han sido calculadas. User not found"),
         LocalizedErrors::VICTORIASTOTALESYACALCULADAS},
        {Error("Invalid input parameters", {{"Email", {"x"}}}), LocalizedErrors::INVALIDEMAILADRESS},
        {Error("Invalid input parameters", {{"Email", {}}, {"Username", {}}}), LocalizedErrors::INVALIDEMAILUSERNAME},
        {Error("Invalid input parameters", {{"Email", {}}, {"Username", {}}, {"Password", {}}}),
         LocalizedErrors::INVALIDEMAILUSERNAMEPASSWORD},
        {Error("Invalid input parameters", {{"Username", {}}}), LocalizedErrors::INVALIDUSERNAME},
        {Error("Invalid input parameters", {{"Username", {}}, {"Password", {}}}), LocalizedErrors::INVALIDUSERNAMEPASSWORD},
        {Error("Invalid input parameters", {{"Password", {}}}), LocalizedErrors::INVALIDPASSWORD},
    };
    for (const auto& c : cases) EXPECT_EQ(LocalizedErrors::GetLocalizedError(c.error), c.expected) << c.error.message;

    // Unmatched messages, and the field combinations without a text, come back as they are.
    for (const auto& m : {std::string("Session not valid or expired, sign in again"),
                          std::string("Statistic XGuardian cannot be written by a client"),
                          std::string("Too many sign-in attempts, try again later"), std::string("Function F not found")})
        EXPECT_EQ(LocalizedErrors::GetLocalizedError(Error(m)), m);
    // Email and Password each have a text when they fail alone, but the pair falls back to the raw
    // message instead of naming just one of the fields.
    EXPECT_EQ(LocalizedErrors::GetLocalizedError(Error("Invalid input parameters", {{"Email", {}}, {"Password", {}}})),
              "Invalid input parameters");
    EXPECT_EQ(LocalizedErrors::GetLocalizedError(Error("Invalid input parameters", {{"DisplayName", {}}})),
              "Invalid input parameters");
}

TEST(TitleDataTest, KeysMissingOrNotNumbersTakeTheirDefaults) {
    // A missing DeckTheme gives -1, while one that is present but not a number gives 0, as
    // "cuatro" does below. The two cases stay distinguishable.
    const TitleData empty(TitleData::Map{});
    EXPECT_FALSE(empty.currentLeaderBoard);
    EXPECT_EQ(empty.deckTheme, -1);
    EXPECT_EQ(empty.finDeTorneo, 0);
    EXPECT_EQ(empty.fechaTerminoDeTorneo(), "");
    EXPECT_FALSE(empty.ExisteTorneoActivo());

    // Spaces around a number and a leading plus are accepted, and so is a negative value. A number
    // must be valid as a whole: "1.5" gives 0, not 1, and 99999999999, too large for a 32-bit int,
    // gives 0 rather than a truncated value.
    const TitleData data(TitleData::Map{{"CurrentLeaderboard", "ScienceLeaderboard"},
                          {"DeckTheme", "cuatro"},
                          {"TerminoTorneoActual", " +1700000000 "},
                          {"JugadoresParticipandoActualmente", "-12"},
                          {"TotalGuardianGeografia", "7"},
                          {"TotalGuardianPersonasFamosas", "1.5"},
                          {"TotalGuardianBrontal", "99999999999"}});
    EXPECT_TRUE(data.ExisteTorneoActivo());
    EXPECT_EQ(data.deckTheme, 0);
    EXPECT_EQ(data.finDeTorneo, 1700000000);
    EXPECT_EQ(data.jugadoresParticipandoEnTorneoActual, -12);
    EXPECT_EQ(data.GetTotalJugadoresGuardian(DeckTheme::Destinos), 7);
    EXPECT_EQ(data.GetTotalJugadoresGuardian(DeckTheme::Famosos), 0);
    EXPECT_EQ(data.GetTotalJugadoresGuardian(DeckTheme::MundialBrontal), 0);
    // The map holds no total for this theme, so the answer is -1, unlike the 0 of an unreadable
    // total.
    EXPECT_EQ(data.GetTotalJugadoresGuardian(DeckTheme::Mundial), -1);
    // A leaderboard name made only of blanks counts as no tournament, just like a missing key.
    EXPECT_FALSE(TitleData(TitleData::Map{{"CurrentLeaderboard", "  \t"}}).ExisteTorneoActivo());
}

TEST(PlayFabManagerBaseTest, AliasCheck) {
    // The accepted names sit on the limits: 3 characters and 20 characters. The refused ones are
    // one short, one over, or contain something other than plain ASCII letters and digits.
    for (const char* ok : {"abc", "Jugador20", "ABCDEFGHIJKLMNOPQRST"}) EXPECT_TRUE(PlayFabManagerBase::isValidUsername(ok)) << ok;
    for (const char* bad : {"ab", "ABCDEFGHIJKLMNOPQRSTU", "ju_gador", "jugadór", "ju gador", ""})
        EXPECT_FALSE(PlayFabManagerBase::isValidUsername(bad)) << bad;
}

TEST(RankBands, CutOffsByParticipants) {
    using R = RadivoPorcentaje;
    // Positions start at 0 and each cut-off is exclusive: of 100 participants, 9 is still Top15
    // and 10 is Top30. The cuts fall at 10, 25 and 50 percent, whatever the band names suggest.
    // With 5000 participants the guardian boards keep those shares (500, 1250, 2500), while the
    // tournament bands end sooner, Top15 at 200 and Top50 at 1000.
    const struct {
        int p, n;
        // The screen flag matters in the rows with no participants: position 5 of 0 is below 50
        // without it and Top50 with it.
        bool tournament, screen;
        R band;
    } cases[] = {
        {0, 100, true, false, R::Top5},     {2, 100, true, false, R::Top5},     {3, 100, true, false, R::Top15},
        {9, 100, true, false, R::Top15},    {10, 100, true, false, R::Top30},   {24, 100, true, false, R::Top30},
        {25, 100, true, false, R::Top50},   {49, 100, true, false, R::Top50},   {50, 100, true, false, R::Bellow50},
        {3, 10, true, false, R::Top50},     {4, 10, true, false, R::Top50},     {5, 10, true, false, R::Bellow50},
        {3, 0, true, false, R::Top15},      {4, 0, true, false, R::Top30},      {5, 0, true, false, R::Bellow50},
        {5, 0, true, true, R::Top50},       {199, 5000, true, false, R::Top15}, {200, 5000, true, false, R::Top30},
        {999, 5000, true, false, R::Top50}, {1000, 5000, true, false, R::Bellow50},
        {499, 5000, false, false, R::Top15}, {1249, 5000, false, false, R::Top30}, {2499, 5000, false, false, R::Top50},
        {2500, 5000, false, false, R::Bellow50},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PlayFabLeaderboardManager::RankBand(c.p, c.n, c.tournament, c.screen), c.band)
            << "p " << c.p << " N " << c.n << (c.tournament ? " tournament" : " guardian");
    // A theme without a guardian board yields an empty result, so callers must test it before use.
    // Board names need not match the enum: Destinos uses "GeografiaGuardian".
    EXPECT_FALSE(PlayFabLeaderboardManager::GetGuardianLeaderboardName(DeckTheme::Mundial));
    EXPECT_EQ(PlayFabLeaderboardManager::GetGuardianLeaderboardName(DeckTheme::Destinos), "GeografiaGuardian");
}

TEST(PushMessages, ChallengeNameFromANotice) {
    // The name runs from the word "reta" to the next exclamation mark, with outer blanks trimmed.
    // "retaron" must not count as that word, or the name would start too early.
    EXPECT_EQ(PlayFabLoginManager::ExtractRetaName("¡Te retaron a la revancha de la reta  Los Primos !"), "Los Primos");
    // Case is ignored, a tab separates as well as a space, and the first match wins over the later
    // "reta b!".
    EXPECT_EQ(PlayFabLoginManager::ExtractRetaName("RETA\tamigos! y otra reta b!"), "amigos");
    EXPECT_EQ(PlayFabLoginManager::ExtractRetaName("revancha sin nombre"), "");
    EXPECT_EQ(PlayFabLoginManager::ExtractRetaName("la reta!"), "");
}

// A scene with the holder and the tournament manager, no back-end: every call fails as unreachable.
class OnlineSceneTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The flag is static and outlives each fixture, so a value left by an earlier test would
        // leak into this one.
        TournamentManager::OnOperation = false;
        holder_ = h_.Create("Online/Holder")->AddComponent<PlayFabSingleton>();
        manager_ = h_.Create("Online/Tournament")->AddComponent<TournamentManager>();
        h_.Start();
    }
    // Declaration order matters: the scope takes the clock's address, and members are destroyed in
    // reverse, so the scene goes first while its clock is still installed.
    ManualClock clock_{1'700'000'000};
    ServiceScope<Clock> clockScope_{&clock_};
    SceneHarness h_;
    PlayFabSingleton* holder_ = nullptr;
    TournamentManager* manager_ = nullptr;
};

TEST_F(OnlineSceneTest, WithoutTheServiceTheStateIsAConnectionErrorAndAccountOperationsAreRefused) {
    h_.Step(2);
    EXPECT_EQ(manager_->curTournamentState, State::ConnectionError);
    EXPECT_FALSE(holder_->userAlreadySignedIn());
    manager_->TryUserlogin("a@b.co", "secreto1");
    EXPECT_FALSE(TournamentManager::OnOperation);
    // A tournament score or load without title data ends as a failed load, and frees the flag.
    manager_->TryToSubmitLeaderboardScore(7);
    // The flag is raised within the call itself and drops only once the scene steps, so this check
    // has to come before Step.
    EXPECT_TRUE(TournamentManager::OnOperation);
    h_.Step(2);
    EXPECT_FALSE(TournamentManager::OnOperation);
    // Guardian submissions are skipped without a connection.
    manager_->TryToSubmitLeaderboardScore(7, DeckTheme::Ciencia);
    EXPECT_FALSE(TournamentManager::OnOperation);
}

TEST_F(OnlineSceneTest, TournamentStateFromTitleData) {
    // The board name is never blank, so each of these data sets counts as an active tournament and
    // only the theme and end time decide the outcome.
    auto data = [](std::string theme, int64_t end) {
        return std::make_shared<const TitleData>(TitleData::Map{
            {"CurrentLeaderboard", "B"}, {"DeckTheme", theme}, {"TerminoTorneoActual", std::to_string(end)}});
    };
    // Must equal the fixture's clock start, since the end times are compared with that clock.
    const int64_t now = 1'700'000'000;
    const struct {
        std::shared_ptr<const TitleData> data;
        State before;
        State after;
        DeckTheme tournament;
    } cases[] = {
        {data("4", now + 60), State::Connecting, State::TournamentAvailable, DeckTheme::Ciencia},
        {data("4", now - 60), State::Connecting, State::TournamentFinished, DeckTheme::Ciencia},
        {data("999", now + 60), State::Connecting, State::TournamentAvailable, DeckTheme::TorneoGuardian},
        {data("29", now + 60), State::TournamentAvailable, State::AppNeedsUpdate, DeckTheme::Ciencia},
        {data("-1", now + 60), State::TournamentAvailable, State::AppNeedsUpdate, DeckTheme::Ciencia},
        {data("0", now + 60), State::TournamentAvailable, State::AppNeedsUpdate, DeckTheme::Ciencia},
        {nullptr, State::ConnectionError, State::ConnectionError, DeckTheme::Ciencia},
        {nullptr, State::TournamentAvailable, State::TournamentClosed, DeckTheme::Ciencia},
        {std::make_shared<const TitleData>(TitleData::Map{}), State::Connecting, State::TournamentClosed,
         DeckTheme::Ciencia},
    };
    // Themes 29, -1 and 0 ask for an update and leave CurTournament alone. The empty map also has
    // theme -1 but ends as closed, so the check for an active tournament must come before the
    // theme check. Missing data closes an available tournament but does not overwrite a connection
    // error.
    for (const auto& c : cases) {
        manager_->CurTournament = DeckTheme::Ciencia;
        manager_->curTournamentState = c.before;
        manager_->OnTournamentDataReceived(c.data);
        // The -100 only labels rows without data in a failure message; no row uses it as a theme.
        EXPECT_EQ(manager_->curTournamentState, c.after) << (c.data ? c.data->deckTheme : -100);
        EXPECT_EQ(manager_->CurTournament, c.tournament);
    }
}

TEST_F(OnlineSceneTest, TheTournamentDeckTakesTheSponsorsBackgroundWhileItsTournamentRuns) {
    SpriteRefs refs;
    // The background lookup receives only the theme, so the running tournament reaches it through
    // the scene's manager, which is why this test needs the fixture.
    manager_->CurTournament = DeckTheme::MundialBrontal;
    EXPECT_EQ(refs.GetStaticBgForTheme(DeckTheme::TorneoGuardian), refs.StaticBGMundialBrontal);
    manager_->CurTournament = DeckTheme::Ciencia;
    EXPECT_EQ(refs.GetStaticBgForTheme(DeckTheme::TorneoGuardian), refs.StaticBGTournament);
}

TEST_F(OnlineSceneTest, NewCupsArePickedUpToTheDeliveredOneAndAParticipationCupBesideARankedOneIsNotAnnounced) {
    // One inner list per event, which lets the test tell a single announcement of two cups from
    // two announcements.
    std::vector<std::vector<std::string>> raised;
    const int handle = PlayFabSingleton::nuevasCopasPorMostrar.Subscribe([&](const PlayFabSingleton::CupList& cups) {
        raised.emplace_back();
        for (const auto& c : cups) raised.back().push_back(c.instanceId);
    });
    // The pairs put the id first, but the cup's constructor takes the name before the id.
    auto cups = [](std::vector<std::pair<std::string, std::string>> idsAndNames) {
        auto list = std::make_shared<PlayFabSingleton::CupList>();
        for (auto& [id, name] : idsAndNames) list->emplace_back("Copa", name, id, "2026", 1'700'000'000);
        return list;
    };
    // Held cups are listed newest first, and those ahead of the delivered id are new: with "b"
    // delivered, a, b, c announces only a. An empty or unknown id makes the whole list new.
    // Participation cups are recognised with or without the accent, and are announced when no
    // ranked cup is among the new ones.
    const struct {
        std::string delivered;
        std::vector<std::pair<std::string, std::string>> held;
        std::vector<std::string> announced;  // empty: no event
    } cases[] = {
        {"", {{"p", "Copa Ciencia Participación"}, {"r", "Copa Historia Oro"}}, {"r"}},
        {"", {{"p1", "Copa Ciencia Participación"}, {"p2", "Copa Historia Participacion"}}, {"p1", "p2"}},
        {"b", {{"a", "Copa Ciencia Oro"}, {"b", "Copa Historia Plata"}, {"c", "Copa Arte Oro"}}, {"a"}},
        {"zz", {{"a", "Copa Ciencia Oro"}, {"b", "Copa Historia Plata"}}, {"a", "b"}},
        {"a", {{"a", "Copa Ciencia Oro"}}, {}},
    };
    for (const auto& c : cases) {
        raised.clear();
        // Clearing the list first keeps the previous row's cups out of this one. The delivered id
        // must be set before the new list, because assigning the list is what triggers the
        // comparison and the event.
        holder_->SetCopasJugador(nullptr);
        holder_->SetLastCupReceived(c.delivered);
        holder_->SetCopasJugador(cups(c.held));
        if (c.announced.empty()) {
            EXPECT_TRUE(raised.empty());
        } else {
            ASSERT_EQ(raised.size(), 1u);
            EXPECT_EQ(raised[0], c.announced);
        }
        // The held cups stay whole whatever is announced.
        EXPECT_EQ(holder_->copasJugador()->size(), c.held.size());
    }
    // The event is static while the handler refers to the local list, so it must be detached
    // before that list goes out of scope.
    PlayFabSingleton::nuevasCopasPorMostrar.Unsubscribe(handle);
}

}  // namespace
}  // namespace veredicto
