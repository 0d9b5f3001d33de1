// The challenges manager on a back-end whose replies the test releases in any order and on
// screens that record what they were asked: the first load and the full refresh, the single
// operations and their errors, joins by link and push, and the operations' own answers (a late
// answer acts on the operation that asked for it).

#include <gtest/gtest.h>

#include "challenges/RetasManager.h"
#include "challenges/RetasScreens.h"
#include "core/HomeManager.h"
#include "gameplay/GameLoopManager.h"
#include "home/AndroidBackBtnManager.h"
#include "online/LocalizedErrors.h"
#include "online/PlayFabSingleton.h"
#include "platform/engine/MainThreadQueue.h"
#include "platform/services/ManualClock.h"
#include "platform/services/MemoryKeyValueStore.h"
#include "platform/services/Services.h"
#include "tests/challenges/FakeRetaBackend.h"

namespace veredicto {
namespace {

using testing::FakeRetaBackend;
using testing::PendingCall;
using Json = RetaBackend::Json;
using Calls = std::vector<std::string>;
using Op = RetaOperation;

// The start time that Name writes into group names. The clock starts 60 seconds later, so a
// challenge built with the default epoch is in its playing period; tests that need it finished set
// the clock past kEpoch + 43200.
constexpr int64_t kEpoch = 1'700'000'000;
// Ids of 16 digits and uppercase letters, the form that joins accept. They differ in their last
// two characters, which LoadWith cuts out with substr(14) to name the groups, so kA becomes
// "RetaA1".
const std::string kA = "00000000000000A1";
const std::string kB = "00000000000000B2";
const std::string kC = "00000000000000C3";

// Every call as one line: "OnAllRetasUpdated", "Banner:text|join|loading|error", ...
class RecordingScreens : public RetasScreens {
  public:
    // Kept in the order of arrival, so a test can compare the whole list and catch an extra,
    // missing or misplaced call, or use Count when the order does not matter.
    Calls calls;
    int Count(const std::string& call) const { return static_cast<int>(std::count(calls.begin(), calls.end(), call)); }

    void Init() override { calls.push_back("Init"); }
    void OnAllRetasUpdated() override { calls.push_back("OnAllRetasUpdated"); }
    void OnUpdateRetaDataBeforePlayFailed() override { calls.push_back("OnUpdateRetaDataBeforePlayFailed"); }
    // The operation is recorded as its number beside the challenge's id, so a test sees on whose
    // behalf the answer was reported, even when another operation is current by then.
    void OnRetaDataUpdatedBeforePlay(RetaOperation op, const std::string& id) override {
        calls.push_back("OnRetaDataUpdatedBeforePlay:" + std::to_string(static_cast<int>(op)) + ":" + id);
    }
    void TransitionToRetaInstructionCard(bool) override { calls.push_back("InstructionCard"); }
    // The follow-up runs inside the call, as if the panel had closed at once. Without it whatever
    // the manager left for after the panel would not happen, and the creation test would not see
    // the instruction card.
    void HideCreateRetaPanelBeforeSharingReta(std::function<void()> followUp) override {
        calls.push_back("HideCreateRetaPanel");
        followUp();
    }
    void OnCreateRetaFailed(const std::string& e) override { calls.push_back("OnCreateRetaFailed:" + e); }
    void OnCloseRetaFailed() override { calls.push_back("OnCloseRetaFailed"); }
    void OnRetaClosedSuccesfully() override { calls.push_back("OnRetaClosedSuccesfully"); }
    void OnRetaRematchSuccess() override { calls.push_back("OnRetaRematchSuccess"); }
    void OnRetaRematchFailed(const std::string& e) override { calls.push_back("OnRetaRematchFailed:" + e); }
    // Each true flag adds its suffix and a false one adds nothing, so a banner with text T that is
    // only loading is recorded as "Banner:T|loading".
    void SetTopRetaBannerPopup(bool canJoin, const std::string& txt, bool loading, bool error) override {
        calls.push_back("Banner:" + txt + (canJoin ? "|join" : "") + (loading ? "|loading" : "") +
                        (error ? "|error" : ""));
    }
    void VerifyTopBannerAnimOut() override { calls.push_back("BannerOut"); }
    DeckTheme CurSelectedTheme() const override { return DeckTheme::Ciencia; }
    bool LastRetaFromClassicSubmenu() const override { return false; }
    bool NewRetaIs1v1() const override { return oneOnOne; }
    void OnRetaParticipantesCountObtained(int n) override { calls.push_back("Participantes:" + std::to_string(n)); }
    bool oneOnOne = false;
};

class RetasManagerTest : public ::testing::Test {
  protected:
    // The members already exist when this body runs, so the globals can point at them. The static
    // values, the game section and the busy flag, are set here because they outlive a test and
    // would otherwise carry over from the one before.
    RetasManagerTest() {
        // Config names "Ana" as the owner by default, so the signed-in player owns the test
        // challenges unless a test passes or writes another owner. ScoresOf rows count as this
        // player's when they carry the same name.
        holder_.userDisplayName = "Ana";
        holder_.entityKey = {"A1A1A1A1A1A1A1A1", "title_player_account"};
        PlayFabSingleton::instance = &holder_;
        HomeManager::Instance = &hub_;
        hub_.CurUserData.Onboarded = true;
        GameLoopManager::Instance = &loop_;
        QuestionList& bank = hub_.Questions[DeckTheme::Ciencia];
        // Forty questions with keys 0 to 39 and alternating answers, in the theme that the screens
        // report as selected. The creation test draws 10 from them, so the bank must hold at least
        // that many.
        for (int k = 0; k < 40; ++k) bank[k] = Question("statement", k % 2 == 0, 1, DeckTheme::Ciencia, k);
        AndroidBackBtnManager::curGameSection = GameSection::MainMenu;
        RetasManager::OnOperation = false;
        m_.screens = &screens_;
        // Flattens an event to "name key=value key=value" in the order the parameters are
        // iterated. std::get throws if a parameter holds something other than a string, so an
        // event with another type does not slip through.
        m_.sendEvent = [this](const std::string& name, const AnalyticsService::Params& p) {
            std::string line = name;
            for (const auto& [k, v] : p) line += " " + k + "=" + std::get<std::string>(v);
            events_.push_back(line);
        };
        m_.Setup();
        // Drops what Setup asked of the screens, so the exact lists compared later hold just the
        // calls of the test itself.
        screens_.calls.clear();
    }
    // Work still queued for the main thread runs first, while the instances it may reach are set;
    // clearing them before the drain would leave such work with null pointers. The busy flag is
    // static and is lowered for the next test.
    ~RetasManagerTest() override {
        MainThreadQueue::Main().Drain();
        PlayFabSingleton::instance = nullptr;
        HomeManager::Instance = nullptr;
        GameLoopManager::Instance = nullptr;
        RetasManager::OnOperation = false;
    }

    // Group names carry their start time after a "-", for example "Copa-1700000000". The tests
    // expect the player to see the part before it, "Copa".
    static std::string Name(const std::string& name, int64_t epoch = kEpoch) { return name + "-" + std::to_string(epoch); }
    static Json Group(const std::string& id, const std::string& name, int64_t epoch = kEpoch) {
        return {{"Id", id}, {"GroupName", Name(name, epoch)}};
    }
    // A configuration of an open challenge: VictoriasCalculadas is false, which tests turn to true
    // for a finished one. Everything sits one level down under "Configuration"; an empty object in
    // its place stands for a group that has no configuration.
    static Json Config(const std::string& owner = "Ana", bool oneOnOne = false) {
        return {{"Configuration",
                 {{"DeckTheme", 4}, {"Preguntas", Json::array({"1", "2"})}, {"Status", "activa"}, {"OwnerName", owner},
                  {"DeckThemeRematch", -1}, {"VictoriasCalculadas", false}, {"Is1v1", oneOnOne}}}};
    }
    // The download's reply is a JSON string that itself holds JSON text, hence the dump wrapped in
    // Json again. For "Ana" the text is {"Data":[{"nombre":"Ana","puntaje":"7"}]}, with the score
    // as a string too.
    static Json ScoresOf(const std::string& name) {
        return Json(Json{{"Data", Json::array({{{"nombre", name}, {"puntaje", "7"}}})}}.dump());
    }
    // Releases the first pending call of op whose entity or group is id.
    PendingCall TakeFor(const std::string& op, const std::string& id) {
        for (auto it = backend_.calls.begin(); it != backend_.calls.end(); ++it) {
            const Json& a = it->args;
            const bool match = (a.contains("Entity") && a["Entity"]["Id"] == id) ||
                               (a.contains("Group") && a["Group"]["Id"] == id) ||
                               (a.contains("args") && a["args"].contains("groupId") && a["args"]["groupId"] == id);
            if (it->op == op && match) {
                PendingCall c = std::move(*it);
                backend_.calls.erase(it);
                return c;
            }
        }
        throw std::runtime_error("no pending " + op + " for " + id);
    }
    // An empty listing ends the file read at once, with no download to answer.
    void NoFiles(const std::string& id) { TakeFor("GetFiles", id).succeed(Json::array()); }
    // Reading scores takes two replies: the listing gives the address of the "Puntajes" file, and
    // the GET on that address returns its contents. For kA the address is "u/" followed by the id.
    void FilesWithScore(const std::string& id, const std::string& player) {
        TakeFor("GetFiles", id).succeed(Json::array({{{"name", "Puntajes"}, {"url", "u/" + id}}}));
        backend_.Take("GET u/" + id).succeed(ScoresOf(player));
    }
    void SignInAndList(const Json& groups) {
        m_.OnPlayfabLoginStatusChanged(true);
        backend_.Take("ListMembership").succeed(groups);
    }
    // A first load of the given challenges, each answering with Ana's configuration and no files.
    void LoadWith(const std::vector<std::string>& ids) {
        Json groups = Json::array();
        for (const auto& id : ids) groups.push_back(Group(id, "Reta" + id.substr(14)));
        SignInAndList(groups);
        for (const auto& id : ids) TakeFor("GetObjects", id).succeed(Config());
        for (const auto& id : ids) NoFiles(id);
        screens_.calls.clear();
        events_.clear();
    }
    static void Drain() { MainThreadQueue::Main().Drain(); }

    // Declaration order matters here. Each service comes before the scope that registers it, and
    // the manager comes last, so it is destroyed first, while the back-end, clock, store, screens
    // and event list it uses still exist.
    FakeRetaBackend backend_;
    ServiceScope<RetaBackend> backendScope_{&backend_};
    ManualClock clock_{static_cast<double>(kEpoch + 60)};
    ServiceScope<Clock> clockScope_{&clock_};
    MemoryKeyValueStore store_;
    ServiceScope<KeyValueStore> storeScope_{&store_};
    PlayFabSingleton holder_;
    HomeManager hub_;
    GameLoopManager loop_;
    RecordingScreens screens_;
    std::vector<std::string> events_;
    RetasManager m_;
};

// --- First load ---

TEST_F(RetasManagerTest, FirstLoadEndsWhicheverWayEachChallengeAnswers) {
    enum class Answer { Files, NoConfiguration, ConfigurationFails, ListingFails, DownloadFails };
    struct Case {
        const char* what;
        std::vector<Answer> answers;
        size_t cached;
    };
    for (const Case& c : {Case{"no groups", {}, 0},
                          Case{"all answer", {Answer::Files, Answer::Files}, 2},
                          Case{"all lack a configuration", {Answer::NoConfiguration, Answer::NoConfiguration}, 0},
                          Case{"the last to answer lacks one", {Answer::Files, Answer::NoConfiguration}, 1},
                          Case{"a configuration read fails", {Answer::ConfigurationFails, Answer::Files}, 2},
                          Case{"a file listing fails", {Answer::Files, Answer::ListingFails}, 2},
                          Case{"a download fails", {Answer::DownloadFails, Answer::Files}, 2}}) {
        SCOPED_TRACE(c.what);
        // Every case gets a new manager, because the first load runs once per player on a given
        // manager. The busy flag is static and shared, so each case also has to leave it lowered
        // for the next.
        RetasManager m;
        m.screens = &screens_;
        m.Setup();
        screens_.calls.clear();
        Json groups = Json::array();
        const std::vector<std::string> ids{kA, kB};
        for (size_t i = 0; i < c.answers.size(); ++i) groups.push_back(Group(ids[i], "R"));
        m.OnPlayfabLoginStatusChanged(true);
        // The flag goes up before any reply arrives, which keeps other operations out while the
        // membership list is still awaited.
        EXPECT_TRUE(RetasManager::OnOperation);
        backend_.Take("ListMembership").succeed(groups);
        for (size_t i = 0; i < c.answers.size(); ++i) {
            PendingCall read = TakeFor("GetObjects", ids[i]);
            if (c.answers[i] == Answer::NoConfiguration)
                read.succeed(Json::object());
            else if (c.answers[i] == Answer::ConfigurationFails)
                read.fail({BackendError::kConnectionError, "down", {}});
            else
                read.succeed(Config());
        }
        // Files are answered in a second pass, after the configuration replies of all groups. The
        // NoConfiguration and ConfigurationFails cases have no branch here since no listing is
        // expected for them; one sent anyway would show up in the check for leftover calls.
        for (size_t i = 0; i < c.answers.size(); ++i) {
            if (c.answers[i] == Answer::Files) NoFiles(ids[i]);
            if (c.answers[i] == Answer::ListingFails) TakeFor("GetFiles", ids[i]).fail({1000, "refused", {}});
            if (c.answers[i] == Answer::DownloadFails) {
                TakeFor("GetFiles", ids[i]).succeed(Json::array({{{"name", "Puntajes"}, {"url", "u/x"}}}));
                backend_.Take("GET u/x").fail({2, "lost", {}});
            }
        }
        Drain();
        EXPECT_EQ(screens_.Count("OnAllRetasUpdated"), 1) << "the load ends once";
        EXPECT_FALSE(RetasManager::OnOperation);
        ASSERT_TRUE(m.CachedRetas);
        EXPECT_EQ(m.CachedRetas->size(), c.cached);
        EXPECT_TRUE(backend_.calls.empty()) << backend_.Ops().size();
        // Stops a leftover request of a failed case from being taken for a reply of the next one.
        backend_.calls.clear();
    }
}

TEST_F(RetasManagerTest, FirstLoadRefusedWhileBusyRunsOnceThatOperationEnds) {
    // Puts the manager by hand into the state after a finished first load with no challenges, so
    // that a creation is accepted without going through a sign-in.
    m_.playfabLoggedIn = true;
    m_.processedFirstLoad = true;
    m_.CachedRetas.emplace();
    m_.TryCreateNewReta("Copa");
    ASSERT_TRUE(RetasManager::OnOperation);
    // Makes the first load due again while the creation holds the busy flag, so the launch without
    // a link asks for a load that cannot start yet.
    m_.processedFirstLoad = false;
    m_.OnNoDeepLinkDetectedAtLaunch();
    EXPECT_FALSE(backend_.Has("ListMembership")) << "refused while the creation runs";
    // The failure is mapped from the service's message to the text for a taken group name. The
    // waiting load then starts within this same reply, so both can be checked without another
    // step.
    backend_.Take("CreateGroup").fail({1000, "This group name is already in use", {}});
    EXPECT_EQ(screens_.calls, Calls{"OnCreateRetaFailed:" + LocalizedErrors::NOMBREGRUPOTOMADO});
    EXPECT_TRUE(backend_.Has("ListMembership")) << "the refused load runs once the creation ended";
    EXPECT_EQ(m_.curOperation, Op::LoadingGroups);
}

TEST_F(RetasManagerTest, SignInAsAnotherPlayerDropsTheFirstPlayersChallengesAndLoadsTheirs) {
    LoadWith({kA});
    m_.CurActiveReta = m_.CachedRetas->front();
    m_.UpdateRetaDataToPlay(m_.CachedRetas->front(), false);  // in flight when the player changes
    // The player changes while the read for the first one is pending. The manager must forget the
    // cache and the current challenge at the next sign-in, before the new player's list has been
    // answered.
    m_.OnPlayfabLoginStatusChanged(false);
    holder_.entityKey = {"B2B2B2B2B2B2B2B2", "title_player_account"};
    holder_.userDisplayName = "Beto";
    m_.OnPlayfabLoginStatusChanged(true);
    EXPECT_FALSE(m_.CachedRetas);
    EXPECT_FALSE(m_.CurActiveReta);
    // This reply belongs to a player who is gone, so it must reach no screen, neither as a success
    // nor as a failure.
    backend_.Take("GetObjects").succeed(Config());  // the first player's late answer
    EXPECT_TRUE(screens_.calls.empty());
    backend_.Take("ListMembership").succeed(Json::array({Group(kB, "DeBeto")}));
    TakeFor("GetObjects", kB).succeed(Config("Beto"));
    NoFiles(kB);
    ASSERT_EQ(m_.CachedRetas->size(), 1u);
    EXPECT_EQ(m_.CachedRetas->front()->id, kB);
    EXPECT_EQ(screens_.calls, Calls{"OnAllRetasUpdated"});

    // The same player signing in again loads nothing new.
    m_.OnPlayfabLoginStatusChanged(true);
    EXPECT_FALSE(backend_.Has("ListMembership"));
}

// --- Full refresh ---

TEST_F(RetasManagerTest, FullRefreshRulesAndOneErrorPopup) {
    // No cache: done at once, the flag untouched.
    RetasManager::OnOperation = false;
    m_.TryUpdateAllGroupsSubmenu();
    EXPECT_EQ(screens_.calls, Calls{"OnAllRetasUpdated"});
    EXPECT_FALSE(RetasManager::OnOperation);

    LoadWith({kA, kB});
    struct Busy {
        Op op;
        bool refreshes;
    };
    // A running creation blocks the full refresh, whereas leaving a challenge lets it through. The
    // state is set by hand, without starting either operation, and the requests of the allowed
    // refresh are dropped unanswered.
    for (const Busy& b : {Busy{Op::CreatingReta, false}, Busy{Op::AbandoningReta, true}}) {
        RetasManager::OnOperation = true;
        m_.curOperation = b.op;
        m_.TryUpdateAllGroupsSubmenu();
        EXPECT_EQ(backend_.Has("GetObjects"), b.refreshes) << static_cast<int>(b.op);
        backend_.calls.clear();
    }

    // Two failures in one refresh: one popup, and the refresh still ends.
    RetasManager::OnOperation = false;
    screens_.calls.clear();
    m_.TryUpdateAllGroupsSubmenu();
    // The two failures come at different stages: A's configuration read fails, while B's succeeds
    // and its file listing fails. The second must not open another popup, yet it still has to
    // count as an answer, or the refresh would wait forever.
    TakeFor("GetObjects", kA).fail({2, "down", {}});
    TakeFor("GetObjects", kB).succeed(Config());
    TakeFor("GetFiles", kB).fail({2, "down", {}});
    Drain();
    EXPECT_EQ(screens_.calls, (Calls{"OnUpdateRetaDataBeforePlayFailed", "OnAllRetasUpdated"}));
    EXPECT_FALSE(RetasManager::OnOperation);
}

// --- Operations' own answers ---

TEST_F(RetasManagerTest, ALateAnswerActsOnTheOperationThatAskedForIt) {
    LoadWith({kA, kB});
    const auto a = m_.GetRetaForLinkCode(kA), b = m_.GetRetaForLinkCode(kB);

    // A refresh of A is overtaken by a close of B; A's answer does not clear the close's flag.
    m_.UpdateRetaDataToPlay(a, false);
    m_.TryEndRetaEarly(b);
    TakeFor("GetObjects", kA).succeed(Config());
    NoFiles(kA);
    // The 3 is the operation number handed to the screens with the answer. It is the one of the
    // read that asked, although the manager's current operation is already the close.
    EXPECT_EQ(screens_.calls, Calls{"OnRetaDataUpdatedBeforePlay:3:" + kA});
    EXPECT_TRUE(RetasManager::OnOperation) << "the close still runs";
    EXPECT_EQ(m_.curOperation, Op::TerminateRetaEarly);

    // The close ends once; a count a query started on A in the background reports a close later,
    // and neither repeats the success nor its event.
    TakeFor("SetObjects", kB).succeed(Json::object());
    TakeFor("CalcularVictoriasTotalesConDuracionV2", kB).succeed(Json{{"success", true}});
    // The close waits on a timer after the victories are counted, and the fake keeps that timer
    // for the test to fire. Only then does it read the challenge again and report its success.
    backend_.timers.at(0)();
    // These two background requests are answered if they were sent, and the close does not depend
    // on them here.
    if (backend_.Has("ListGroupMembers")) backend_.Take("ListGroupMembers").succeed(Json::array({Json::array()}));
    if (backend_.Has("sendPushNotificationCierre")) backend_.Take("sendPushNotificationCierre").succeed(nullptr);
    TakeFor("GetObjects", kB).succeed(Config());
    NoFiles(kB);
    // A started at kEpoch, so 43210 seconds later its period of 43200 is over. With
    // VictoriasCalculadas still false, merely asking how many challenges are in a state sends the
    // counting request for it.
    clock_.Set(kEpoch + 43200 + 10);  // A's play is over: a query counts it
    a->configuration->VictoriasCalculadas = false;
    m_.GetNumOfRetasWithState(EstadoReta::ParticipacionCerrada);
    TakeFor("CalcularVictoriasTotalesConDuracionV2", kA).succeed(Json{{"success", true}});
    // Indexing the first timer earlier did not remove it, so the close's timer fires a second time
    // here along with those the count added. That repeat is what must not produce another success,
    // event or read.
    for (auto& t : backend_.timers) t();
    EXPECT_EQ(screens_.Count("OnRetaClosedSuccesfully"), 1);
    EXPECT_EQ(std::count(events_.begin(), events_.end(), "Reta_Cerrada_Anticipadamente"), 1);
    EXPECT_FALSE(backend_.Has("GetObjects")) << "no second read of the closed challenge";

    // A count of participants arriving while another operation runs hands the count over and
    // leaves that operation's flag.
    m_.TryGetParticipantesForReta(a);
    // The rematch begins with a read of its own and takes the flag while the participants are
    // still awaited. The participants' reply must therefore report its number without lowering a
    // flag that is no longer its own.
    m_.TryStartRetaRematch(b, DeckTheme::Ciencia);
    backend_.Take("ListGroupMembers").succeed(Json::array({Json::array({"m1", "m2"})}));
    EXPECT_EQ(screens_.calls.back(), "Participantes:1");
    EXPECT_TRUE(RetasManager::OnOperation);
    EXPECT_EQ(m_.curOperation, Op::UpdateBeforeRematch);
}

// Each flow is brought to its final file read, which then fails at the download. The configuration
// has already arrived by then, so a flow that reported success on the configuration alone would
// show both outcomes.
TEST_F(RetasManagerTest, AFailedDownloadShowsTheFailureOnlyNeverAlsoTheSuccess) {
    struct Case {
        const char* what;
        std::function<void(RetasManager&, const std::shared_ptr<Reta>&)> start;
        std::function<void()> before;  // the replies up to the file read
        std::string failure, success;
    };
    const std::vector<Case> cases{
        {"refresh one", [](RetasManager& m, const auto& r) { m.UpdateRetaDataToPlay(r, false); },
         [&] { TakeFor("GetObjects", kA).succeed(Config()); }, "OnUpdateRetaDataBeforePlayFailed",
         "OnRetaDataUpdatedBeforePlay:3:" + kA},
        {"close", [](RetasManager& m, const auto& r) { m.TryEndRetaEarly(r); },
         [&] {
             TakeFor("SetObjects", kA).succeed(Json::object());
             TakeFor("CalcularVictoriasTotalesConDuracionV2", kA).succeed(Json{{"success", true}});
             backend_.timers.back()();
             // The member list is asked for in the background and plays no part in the outcome, so
             // it is dropped unanswered. remove_if copes with there being none.
             backend_.calls.erase(std::remove_if(backend_.calls.begin(), backend_.calls.end(),
                                                 [](const PendingCall& c) { return c.op == "ListGroupMembers"; }),
                                  backend_.calls.end());
             TakeFor("GetObjects", kA).succeed(Config());
         },
         "OnCloseRetaFailed", "OnRetaClosedSuccesfully"},
        {"rematch",
         [&](RetasManager& m, const auto& r) {
             // A rematch needs a finished challenge: the period is past and the victories are
             // counted. The clock stays at this later time, which is why this case comes last; the
             // refresh and the close before it run at kEpoch + 60.
             clock_.Set(static_cast<double>(kEpoch + 43200 + 60));
             r->configuration->VictoriasCalculadas = true;
             m.TryStartRetaRematch(r, DeckTheme::Ciencia);
         },
         [&] {
             Json closed = Config();
             closed["Configuration"]["VictoriasCalculadas"] = true;
             // The rematch reads the challenge twice. The first read, with no files, confirms that
             // it is finished; then come the configuration write, the group update and the
             // deletion of the scores. The second read follows those, and its file download is the
             // one that fails.
             TakeFor("GetObjects", kA).succeed(closed);
             NoFiles(kA);
             TakeFor("SetObjects", kA).succeed(Json::object());
             TakeFor("UpdateGroup", kA).succeed(Json::object());
             TakeFor("BorrarPuntajesGrupo", kA).succeed(Json{{"success", true}});
             backend_.calls.erase(std::remove_if(backend_.calls.begin(), backend_.calls.end(),
                                                 [](const PendingCall& c) { return c.op == "ListGroupMembers"; }),
                                  backend_.calls.end());
             TakeFor("GetObjects", kA).succeed(Config());
         },
         "OnRetaRematchFailed:" + LocalizedErrors::ERRORARCHIVO, "OnRetaRematchSuccess"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        backend_.calls.clear();
        backend_.timers.clear();
        // Together with the new player id set at the end of the previous case, this makes LoadWith
        // run a full first load again on the same manager.
        m_.processedFirstLoad = false;
        m_.loadedGroups.clear();
        screens_.calls.clear();
        LoadWith({kA});
        const auto reta = m_.GetRetaForLinkCode(kA);
        reta->configuration->VictoriasCalculadas = false;
        c.start(m_, reta);
        c.before();
        TakeFor("GetFiles", kA).succeed(Json::array({{{"name", "Puntajes"}, {"url", "u/p"}}}));
        backend_.Take("GET u/p").fail({2, "lost", {}});
        EXPECT_EQ(screens_.Count(c.failure), 1);
        EXPECT_EQ(screens_.Count(c.success), 0);
        EXPECT_FALSE(RetasManager::OnOperation);
        m_.OnPlayfabLoginStatusChanged(false);
        // The id changes but the display name stays "Ana", so the player still owns the challenge
        // that Config describes and may close it.
        holder_.entityKey.id = "X" + std::string(c.what);  // a fresh load for the next case
    }
}

// --- Scores ---

TEST_F(RetasManagerTest, AScoreLostToTheConnectionIsKeptAndSentAgainAtTheNextLoad) {
    LoadWith({kA});
    m_.CurActiveReta = m_.GetRetaForLinkCode(kA);
    m_.TrySubmitCurRetaScore(12, 45000);
    // A connection error means that the score may not have arrived, so it is kept in the store.
    // The operation itself is over and the flag goes down without waiting for the score to be sent
    // again.
    TakeFor("SubirPuntajeGrupoV2", kA).fail({BackendError::kConnectionError, "unreachable", {}});
    EXPECT_FALSE(RetasManager::OnOperation);
    EXPECT_TRUE(store_.HasKey(RetasManager::kPendingScoresKey));

    struct Case {
        const char* what;
        int64_t now;
        std::string scoredBy;  // who already has a score in the period
        bool resent;
    };
    // At kEpoch + 43205 the period has ended and the kept score is discarded; at kEpoch + 120 it
    // is still open and the score goes out. The open case must be last, since its pending request
    // is the one answered after the loop.
    for (const Case& c : {Case{"closed meanwhile", kEpoch + 43200 + 5, "", false},
                          Case{"open, not yet scored", kEpoch + 120, "", true}}) {
        SCOPED_TRACE(c.what);
        clock_.Set(static_cast<double>(c.now));
        m_.TryUpdateAllGroupsSubmenu();
        TakeFor("GetObjects", kA).succeed(Config());
        if (c.scoredBy.empty())
            NoFiles(kA);
        else
            FilesWithScore(kA, c.scoredBy);
        // With the period over and the victories uncounted, the refresh may also ask for the
        // count. It is answered so that it does not stay pending into the next case.
        if (backend_.Has("CalcularVictoriasTotalesConDuracionV2"))
            backend_.Take("CalcularVictoriasTotalesConDuracionV2").succeed(Json{{"success", true}});
        EXPECT_EQ(backend_.Has("SubirPuntajeGrupoV2"), c.resent);
        if (!c.resent) {
            EXPECT_FALSE(store_.HasKey(RetasManager::kPendingScoresKey)) << "a score that can no longer count goes";
            // Kept again for the next case.
            m_.CurActiveReta = m_.GetRetaForLinkCode(kA);
            m_.TrySubmitCurRetaScore(12, 45000);
            TakeFor("SubirPuntajeGrupoV2", kA).fail({BackendError::kConnectionError, "unreachable", {}});
        }
    }
    // The score and duration must come back from the store unchanged. The stored copy goes only
    // once this request succeeds, so a further connection loss would not lose it.
    PendingCall resend = TakeFor("SubirPuntajeGrupoV2", kA);
    EXPECT_EQ(resend.args["args"]["playerScore"], 12);
    EXPECT_EQ(resend.args["args"]["playerDuration"], 45000);
    EXPECT_FALSE(RetasManager::OnOperation) << "sending again holds no flag";
    resend.succeed(Json{{"success", true}});
    EXPECT_FALSE(store_.HasKey(RetasManager::kPendingScoresKey));

    // A refusal by the service is no lost score: nothing is kept.
    m_.TrySubmitCurRetaScore(5, 1000);
    // The request got through and the service said no, which arrives as a successful call with
    // success false. Sending it again would not help, unlike after a connection error.
    TakeFor("SubirPuntajeGrupoV2", kA).succeed(Json{{"success", false}});
    EXPECT_FALSE(store_.HasKey(RetasManager::kPendingScoresKey));
    m_.TrySubmitCurRetaScore(5, -1);  // a negative duration fails at once, without a request
    EXPECT_FALSE(backend_.Has("SubirPuntajeGrupoV2"));
}

// --- Create, leave, rematch ---

TEST_F(RetasManagerTest, CreationSharesTheLinkThenOpensTheCard) {
    LoadWith({});
    m_.TryCreateNewReta("Copa");
    backend_.Take("CreateGroup").succeed(Group(kC, "Copa"));
    if (backend_.Has("AddPlayerToGroup")) backend_.Take("AddPlayerToGroup").succeed(nullptr);
    PendingCall write = TakeFor("SetObjects", kC);
    // The new challenge gets 10 questions out of the 40 in the bank, and the theme is written as
    // its number.
    EXPECT_EQ(write.args["DataObject"]["Preguntas"].size(), 10u);
    EXPECT_EQ(write.args["DataObject"]["DeckTheme"], static_cast<int>(DeckTheme::Ciencia));
    write.succeed(Json::object());
    TakeFor("GetObjects", kC).succeed(Config());
    // A new challenge is finished with the configuration read; no file listing has been answered
    // at this point.
    EXPECT_FALSE(RetasManager::OnOperation);
    // The order matters: the panel goes first, and the card opens in the follow-up that the
    // panel's closing runs.
    EXPECT_EQ(screens_.calls, (Calls{"HideCreateRetaPanel", "InstructionCard"}));
    EXPECT_EQ(events_, (std::vector<std::string>{
                           "Nueva_Reta_Creada Idioma=ES Tema_Deck=Ciencia Tipo_De_Reta=Grupal",
                           "Reta_Creada_Desde_Menu_Retas",
                           "Usuario_Se_Une_A_Reta Es_Nueva_Reta=Si Es_Retador=Si Estado_De_Reta=Abierta",
                           "Usuario_Regresa_De_Compartir_Reta"}));
    ASSERT_EQ(m_.CachedRetas->size(), 1u);
    // Both must be the same object, not two equal ones, so that a change made through the current
    // challenge is also seen in the cache.
    EXPECT_EQ(m_.CurActiveReta, m_.CachedRetas->front());

    // A name with "-": the generic error of the popup.
    screens_.calls.clear();
    // The "-" separates the name from the start time in the group's name, so it cannot be part of
    // what the player types. The error comes at once, with no reply from the back-end.
    m_.TryCreateNewReta("a-b");
    EXPECT_EQ(screens_.calls, Calls{"OnCreateRetaFailed:" + LocalizedErrors::CARACTERINVALIDOGRUPO});
}

TEST_F(RetasManagerTest, LeavingAndRematchingTwice) {
    LoadWith({kA, kB});
    // The owner does not leave; a member leaves the cache at once.
    m_.CurActiveReta = m_.GetRetaForLinkCode(kA);
    RetasManager::OnOperation = false;
    // Ana owns A, so the call does nothing: no operation starts and the challenge stays current.
    m_.TryAbandonCurReta();
    EXPECT_FALSE(RetasManager::OnOperation);
    EXPECT_TRUE(m_.CurActiveReta);
    m_.GetRetaForLinkCode(kB)->configuration->OwnerName = "Beto";
    m_.CurActiveReta = m_.GetRetaForLinkCode(kB);
    m_.TryAbandonCurReta();
    EXPECT_FALSE(m_.CurActiveReta);
    // B is gone from the cache before the service has answered RemoveMembers; the reply serves to
    // end the operation and lower the flag.
    EXPECT_EQ(m_.CachedRetas->size(), 1u);
    TakeFor("RemoveMembers", kB).succeed(Json::object());
    EXPECT_FALSE(RetasManager::OnOperation);

    // A rematch of a finished challenge, then a second one that finds the new period open.
    clock_.Set(kEpoch + 43200 + 60);
    const auto a = m_.GetRetaForLinkCode(kA);
    a->configuration->VictoriasCalculadas = true;
    // Marks the old results as opened. A successful rematch has to forget that mark, or the
    // results of the new period would count as seen already.
    m_.MarkRetaIDAsSeen(kA);
    m_.TryStartRetaRematch(a, DeckTheme::Ciencia);
    Json closed = Config();
    closed["Configuration"]["VictoriasCalculadas"] = true;
    TakeFor("GetObjects", kA).succeed(closed);
    NoFiles(kA);  // the rematch reads the files before it writes
    TakeFor("SetObjects", kA).succeed(Json::object());
    TakeFor("UpdateGroup", kA).succeed(Json::object());
    TakeFor("BorrarPuntajesGrupo", kA).succeed(Json{{"success", true}});
    TakeFor("GetObjects", kA).succeed(Config());
    backend_.calls.erase(std::remove_if(backend_.calls.begin(), backend_.calls.end(),
                                        [](const PendingCall& c) { return c.op == "ListGroupMembers"; }),
                         backend_.calls.end());
    NoFiles(kA);
    EXPECT_EQ(screens_.calls.back(), "OnRetaRematchSuccess");
    EXPECT_TRUE(m_.RetasResultsOpened.empty());

    m_.TryStartRetaRematch(a, DeckTheme::Ciencia);
    // This time the service's copy says VictoriasCalculadas false, meaning that a rematch has
    // already opened a new period. The refusal is shown as soon as the configuration arrives,
    // before the files, and answering those afterwards must not start the writes.
    TakeFor("GetObjects", kA).succeed(Config());
    EXPECT_EQ(screens_.calls.back(), "OnRetaRematchFailed:" + LocalizedErrors::REMATCHYASOLICITADO);
    NoFiles(kA);
    EXPECT_FALSE(backend_.Has("SetObjects")) << "no second rematch is asked for";
    EXPECT_EQ(screens_.Count("OnRetaRematchSuccess"), 1);
}

// --- Joins ---

TEST_F(RetasManagerTest, JoinsByLinkDecideWhatThePlayerSees) {
    enum class Where { MainMenu, Elsewhere };
    struct Case {
        const char* what;
        Where where;
        bool played, closed;
        Calls screens;
        int box;  // the home box code shown, 0 for none
    };
    const std::string loading = "Banner:BannerRetaProcesandose|loading";
    // Two things decide the outcome: whether the challenge can still be played and whether the
    // player is on the main menu. On the menu a playable one opens its card directly, and one that
    // was played or closed shows a home box. Elsewhere the banner carries the result, and only a
    // playable one offers to join.
    for (const Case& c : {
             Case{"playable on the main menu", Where::MainMenu, false, false, {loading, "InstructionCard", "BannerOut"}, 0},
             Case{"playable elsewhere", Where::Elsewhere, false, false, {loading, "Banner:RetasRetaDisponible|join"}, 0},
             Case{"played on the main menu", Where::MainMenu, true, false, {loading, "BannerOut"}, 17},
             Case{"played elsewhere", Where::Elsewhere, true, false,
                  // The challenge's name is a player's text: plain inside the banner's own tags.
                  {loading, "Banner:RetasRetaQuemadaA\n<b><noparse>Copa</noparse></b>\nRetasRetaQuemadaB"}, 0},
             Case{"closed on the main menu", Where::MainMenu, false, true, {loading, "BannerOut"}, 16},
             Case{"closed elsewhere", Where::Elsewhere, false, true, {loading, "Banner:RetasRetaExpirada"}, 0},
         }) {
        SCOPED_TRACE(c.what);
        backend_.calls.clear();
        screens_.calls.clear();
        hub_.lastRazReactionCode = 0;
        m_.processedFirstLoad = false;
        // The link of the current challenge is ignored, so the one joined in the previous case has
        // to be cleared, as does the cache that still holds it.
        m_.CurActiveReta.reset();
        m_.CachedRetas.reset();
        LoadWith({});
        // Set after LoadWith, so the first load runs on the main menu in each case and only the
        // join sees the other section.
        AndroidBackBtnManager::curGameSection = c.where == Where::MainMenu ? GameSection::MainMenu : GameSection::SubMenu;
        clock_.Set(static_cast<double>(kEpoch + (c.closed ? 43200 + 60 : 60)));
        m_.ProcessAppOpenedFromDeepLink(kC);
        // The player is added before anything is known of the challenge; the group, its
        // configuration and its files are read afterwards. That is why a closed one has to be left
        // again with RemoveMembers.
        backend_.Take("AddPlayerToGroupV2").succeed(Json::object());
        backend_.Take("GetGroup").succeed(Group(kC, "Copa"));
        Json config = Config("Beto");
        if (c.closed) config["Configuration"]["VictoriasCalculadas"] = true;
        TakeFor("GetObjects", kC).succeed(config);
        if (c.played)
            FilesWithScore(kC, "Ana");
        else
            NoFiles(kC);
        EXPECT_EQ(screens_.calls, c.screens);
        EXPECT_EQ(hub_.lastRazReactionCode, c.box);
        EXPECT_EQ(backend_.Has("RemoveMembers"), c.closed) << "a closed challenge is left by a member";
        if (c.closed) TakeFor("RemoveMembers", kC).succeed(Json::object());
        EXPECT_FALSE(RetasManager::OnOperation);
        AndroidBackBtnManager::curGameSection = GameSection::MainMenu;
    }
}

TEST_F(RetasManagerTest, LinksBeforeSignInAndDuringTheFirstLoad) {
    // Two links before sign-in: only the second joins, with the first load folded in.
    m_.ProcessAppOpenedFromDeepLink(kA);
    m_.ProcessAppOpenedFromDeepLink(kB);
    EXPECT_TRUE(backend_.calls.empty());
    m_.OnPlayfabLoginStatusChanged(true);
    // Just one join is sent, for the later link, so the earlier one was replaced and not queued.
    PendingCall join = backend_.Take("AddPlayerToGroupV2");
    EXPECT_EQ(join.args["args"]["groupId"], kB);
    join.succeed(Json::object());
    backend_.Take("GetGroup").succeed(Group(kB, "Copa"));
    // The membership list names the joined challenge too. The load must use the entry that the
    // join is already filling and not make a second one, which the pointer comparison further down
    // confirms.
    backend_.Take("ListMembership").succeed(Json::array({Group(kA, "Otra"), Group(kB, "Copa")}));
    TakeFor("GetObjects", kB).succeed(Config("Beto"));
    NoFiles(kB);
    EXPECT_EQ(screens_.calls, (Calls{"Banner:BannerRetaProcesandose|loading", "InstructionCard", "BannerOut"}))
        << "the joined challenge is decided before the first load completes";
    // A is the last challenge to answer, so its file listing completes the first load and the
    // screens are told.
    TakeFor("GetObjects", kA).succeed(Config());
    NoFiles(kA);
    EXPECT_EQ(screens_.calls.back(), "OnAllRetasUpdated");
    EXPECT_EQ(m_.CurActiveReta->id, kB);
    EXPECT_EQ(m_.CurActiveReta, m_.GetRetaForLinkCode(kB));

    // The current challenge's own link is ignored; no internet shows its banner.
    m_.ProcessAppOpenedFromDeepLink(kB);
    EXPECT_TRUE(backend_.calls.empty());
}

TEST_F(RetasManagerTest, AFullOneAgainstOneGroup) {
    struct Case {
        const char* what;
        DeepLinkType road;
        bool cached;
        bool joined;
    };
    // A full group has two readings. For a rematch push on a cached challenge the player is
    // already one of its two members, so it counts as joined. A link shows the occupied banner
    // even when the challenge is cached, and so does a push for one that is not.
    for (const Case& c : {Case{"link", DeepLinkType::RetaLink, true, false},
                          Case{"push, cached", DeepLinkType::RetaRematch, true, true},
                          Case{"push, not cached", DeepLinkType::RetaRematch, false, false}}) {
        SCOPED_TRACE(c.what);
        backend_.calls.clear();
        m_.processedFirstLoad = false;
        m_.CurActiveReta.reset();
        LoadWith(c.cached ? std::vector<std::string>{kA} : std::vector<std::string>{});
        if (c.road == DeepLinkType::RetaLink)
            m_.ProcessAppOpenedFromDeepLink(kA);
        else
            m_.ProcessPushRevanchaRecieved(kA);
        // The refusal comes as a successful reply whose body is a text, so the manager has to
        // recognise it from the content and not from an error.
        backend_.Take("AddPlayerToGroupV2").succeed("ya tiene 2 miembros");
        if (c.joined) {
            // An accepted push goes straight to reading the configuration; no GetGroup comes
            // between, since the cached challenge already has its group.
            TakeFor("GetObjects", kA).succeed(Config("Beto", true));
            NoFiles(kA);
            EXPECT_EQ(screens_.calls.back(), "BannerOut");
            EXPECT_EQ(screens_.Count("InstructionCard"), 1);
        } else {
            EXPECT_EQ(screens_.calls.back(), "Banner:BannerReta1vs1Ocupada|error");
            EXPECT_FALSE(m_.CurActiveReta);
        }
    }
}

TEST_F(RetasManagerTest, OnlyIdsOfTheServicesFormJoin) {
    LoadWith({});
    // Several of these break a single rule: lowercase letters at the right length, 15 characters
    // in place of 16, a valid id with "?x" or a space after it, and valid characters at a length
    // of 5000. Both roads are tried with each, and none may send a request.
    for (const std::string& id : {std::string(""), std::string("00000000000000a1"), std::string("00000000000000A"),
                                  std::string("00000000000000A1?x"), std::string("../../etc/passwd"),
                                  std::string("00000000000000A1 "), std::string(5000, 'A')}) {
        m_.ProcessPushRevanchaRecieved(id);
        m_.ProcessAppOpenedFromDeepLink(id);
    }
    EXPECT_TRUE(backend_.calls.empty());
    m_.ProcessPushRevanchaRecieved(kC);
    EXPECT_EQ(backend_.Take("AddPlayerToGroupV2").args["args"]["groupId"], kC);
    EXPECT_EQ(m_.curDeepLinkType, DeepLinkType::RetaRematch);
}

TEST_F(RetasManagerTest, AJoinDuringTheFirstRunGuideWaitsForIt) {
    hub_.CurUserData.Onboarded = false;
    LoadWith({});
    m_.ProcessAppOpenedFromDeepLink(kC);
    // The join's requests still go out during the guide; only what the player would see is held
    // back.
    EXPECT_TRUE(screens_.calls.empty()) << "no loading banner in the guide";
    backend_.Take("AddPlayerToGroupV2").succeed(Json::object());
    backend_.Take("GetGroup").succeed(Group(kC, "Copa"));
    TakeFor("GetObjects", kC).succeed(Config("Beto"));
    NoFiles(kC);
    // The result of the join is remembered here instead of being shown. Once the guide is done,
    // calling ProcessJoinedRetaStatus shows it as a home box, without asking the service again.
    EXPECT_TRUE(m_.WillReprocessJoinedRetaAfterOnboarding);
    hub_.CurUserData.Onboarded = true;
    m_.ProcessJoinedRetaStatus(true);
    EXPECT_EQ(hub_.lastRazReactionCode, 20);
}

}  // namespace
}  // namespace veredicto
