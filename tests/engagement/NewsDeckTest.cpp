// The news deck from the home screen's button to the game: the manager's cache and states and
// the panels, on the game's scene. One run goes to the real service; the others hold the
// replies on a recorded web layer.

#include <gtest/gtest.h>

#include "core/TimeStepManager.h"
#include "gameplay/GameLoopManager.h"
#include "gameplay/RazBarHandler.h"
#include "online/AccountPopupPanelHandler.h"
#include "platform/services/FakeWebRequests.h"
#include "platform/services/Json.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "tests/engagement/NewsFixture.h"
#include "tests/engagement/NewsScene.h"
#include "tests/support/SceneInput.h"
#include "tests/support/SceneScreenshots.h"

namespace veredicto::test {
namespace {

namespace fs = std::filesystem;
using server::testing::Json;

// Reads the file whole through stream iterators. A file that cannot be opened gives an empty
// string rather than an error, so a wrong source folder shows up later, when the deck is parsed.
std::string SampleDeck() {
    std::ifstream in(std::string(VEREDICTO_SOURCE_DIR) + "/resources/news/2024_01_31/es.json");
    return std::string(std::istreambuf_iterator<char>(in), {});
}
// The deck travels as a string inside the reply, so dump() escapes it and the client has to parse
// twice: the envelope, then its content. The status is 200 even for a refusal, which leaves
// success and title to tell the outcomes apart.
std::string Envelope(bool success, const std::string& title, const std::string& content = "",
                     const std::string& detail = "") {
    return Json{{"status", 200}, {"success", success}, {"title", title}, {"detail", detail},
                {"instance", "i"}, {"content", content}}
        .dump();
}

// ---- on the real service ----

class NewsOnServiceTest : public NewsServiceFixture {};

TEST_F(NewsOnServiceTest, NewsButtonDownloadsTheDeckAndStartsTheNewsGame) {
    NewsScene game;
    game.Start();
    SceneObject* button = game.harness->scene().Find("HomeCanvas/HomeCanvasGroup/NewsHomeBtn");
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(button->activeSelf()) << "offered in Spanish";
    SceneInput input(*game.harness);
    input.Tap("HomeCanvas/HomeCanvasGroup/NewsHomeBtn");
    game.harness->Step();
    EXPECT_EQ(HomeManager::Instance->curThemeSelected, DeckTheme::News) << "the tap reaches the deck's gates";
    // Past the gates (the home flow's own tests), the news sub-menu's play button downloads.
    Until(*game.harness, [] { return !GlobalVars::OnAnimLock; });
    // Whatever box the tap brought up is hidden with a zero time, and the animation lock is
    // awaited before and after, so that the press below does not fall into a running animation.
    HomeManager::Instance->HideRazTxtBox(0.0f);
    Until(*game.harness, [] { return !GlobalVars::OnAnimLock; });
    game.Press();
    game.harness->Step();
    EXPECT_EQ(AndroidBackBtnManager::curGameSection, GameSection::NewsTournamentPanel);
    EXPECT_TRUE(game.UpdatePanelShown());
    // The replies come from a real server, so frames alone are not enough: Until sleeps a
    // millisecond between steps and gives up after ten real seconds. The state in the message
    // tells where a stuck download stopped.
    ASSERT_TRUE(Until(*game.harness, [&] {
        return GameLoopManager::Instance->curGameMode == GameMode::News;
    })) << "state " << int(game.manager().curDeckState);
    EXPECT_EQ(game.manager().curDeckState, DeckState::DeckLoaded);
    EXPECT_EQ(HomeManager::Instance->Questions[DeckTheme::News].size(), 10u);
    EXPECT_EQ(HomeManager::Instance->curThemeSelected, DeckTheme::News);
    EXPECT_FALSE(game.UpdatePanelShown());
    // The picture is looked for under the temporary data folder, which the fixture made the main
    // one before the scene started.
    EXPECT_TRUE(fs::exists(Pictures() / "News_3.png"));
    const std::string stored = game.store.GetString(NewsDeckManager::kNewsDataKey, "");
    // Searching backwards from position 0 can only match at the very start, so this is a prefix
    // test. It pins the order of the stored fields as well as their values, and a save in another
    // order fails here.
    EXPECT_EQ(stored.rfind(R"({"version":2,"date":{"Day":31,"Month":1,"Year":2024,"badgeTier":0},"questions":[{"QuestionTxt":)", 0), 0u)
        << stored.substr(0, 120);
    EXPECT_NE(stored.find(R"("Difficulty":1,"Theme":1060,"ID":0,)"), std::string::npos);

    // With the service gone the next press ends on the failed popup, not on a waiting panel.
    game.manager().curDeckState = DeckState::None;
    // The service scope holds a pointer to this endpoint, so the change reaches the next request
    // without a restart. Nothing is expected to listen on port 1, so the connection is refused
    // quickly and the wait below stays short.
    endpoint_.host = "http://127.0.0.1:1";
    game.Press();
    ASSERT_TRUE(Until(*game.harness, [&] { return game.PopupShown() && !GlobalVars::OnAnimLock; }));
    EXPECT_EQ(game.manager().curDeckState, DeckState::DeckFailedToLoad);
    EXPECT_EQ(AndroidBackBtnManager::curGameSection, GameSection::NewsTournamentPanel);
}

// ---- on a recorded web layer ----

class NewsDeckTest : public ::testing::Test {
  protected:
    // Runs after the scene object is built but before any test calls Start, so the running game
    // sees these values. The host is never contacted, because the recorded layer takes the
    // requests.
    void SetUp() override {
        endpoint.host = "https://news.example.com";
        endpoint.deckCode = Secret("dc");
        endpoint.imageCode = Secret("ic");
    }
    // Steps game time, not real time. The default second is enough for a panel to finish sliding
    // in or out before its state is checked.
    void Settle(float seconds = 1.0f) { game.harness->StepSeconds(seconds); }
    // Replies to the oldest pending request, which then leaves the list. The ASSERT only returns
    // from this helper, so a test goes on after it fails and its later checks fail too.
    void Answer(const std::string& body) {
        ASSERT_FALSE(web.PendingRequests().empty());
        web.Respond(0, FakeWebRequests::Success(body));
    }
    // Plays a full download in which the deck arrives and its pictures do not. The tests that use
    // it still expect DeckLoaded, so a missing picture must not hold back or fail the deck.
    void AnswerSample() {
        Answer(Envelope(true, "Deck obtenido", SampleDeck()));
        // The sample's three pictures.
        for (int i = 0; i < 3; ++i) {
            // A frame goes by first, to let the client ask for the next picture after the previous
            // reply. The check below tolerates a round with nothing pending.
            game.harness->Step();
            if (!web.PendingRequests().empty())
                web.Respond(0, FakeWebRequests::Failure(WebResult::ConnectionError, 0, "offline"));
        }
    }
    // The newest request's address, or an empty text when none is pending, so that a failed
    // expectation prints it instead of reading past an empty list.
    std::string LastUrl() const { return web.PendingRequests().empty() ? "" : web.PendingRequests().back().request.url; }

    DeviceClock clock{kSampleDay};
    FakeWebRequests web;
    ServiceScope<WebRequests> webScope{&web};
    AzureFunctionsHandler::Endpoint endpoint;
    ServiceScope<AzureFunctionsHandler::Endpoint> endpointScope{&endpoint};
    // Declared last so that it is destroyed first: the clock, the web layer and the endpoint are
    // in place before the scene is built and are still there while it shuts down.
    NewsScene game;
};

TEST_F(NewsDeckTest, PlayedTodayShowsTheMascotMessageAndAsksNothing) {
    game.Start();
    HomeManager::Instance->CurUserData.SetLastNewsDeckPlayed();
    game.Press();
    // No frame passes between the two presses, so the second lands while the message is still
    // coming up. It must neither ask the service nor open the downloading panel.
    game.Press();
    EXPECT_TRUE(web.PendingRequests().empty());
    EXPECT_EQ(game.manager().curDeckState, DeckState::None);
    EXPECT_FALSE(game.UpdatePanelShown());
    RazBarHandler* bar = GameLoopManager::Instance->razBarHandler;
    EXPECT_EQ(bar->tmpStep, 800);
    EXPECT_TRUE(bar->OnNewsDeckPlayedPanel);
    game.harness->StepSeconds(0.5f);
    EXPECT_FALSE(GlobalVars::OnAnimLock) << "the message box releases the lock once it is up";
    // Its button closes it (outside the first-run guide, which a fresh record is in).
    const bool guide = GlobalVars::OnOnboarding;
    GlobalVars::OnOnboarding = false;
    bar->OnTutoBoxBtnPressed(false);
    game.harness->StepSeconds(0.5f);
    // The flag is global and outlives this test's scene, so the value found is put back for the
    // tests that follow.
    GlobalVars::OnOnboarding = guide;
    EXPECT_FALSE(bar->OnNewsDeckPlayedPanel);
    EXPECT_FALSE(bar->TutoBoxGroup->gameObject().activeSelf());
    EXPECT_FALSE(GlobalVars::OnAnimLock);
}

TEST_F(NewsDeckTest, BackingOutMidDownloadThenPressingAgainWaitsForTheFirstDownload) {
    game.Start();
    game.Press();
    ASSERT_EQ(web.PendingRequests().size(), 1u);
    // The path carries the device's day, the language with its ñ as percent-encoded UTF-8, and the
    // held version, where -1 says that no deck is in hand.
    EXPECT_NE(LastUrl().find("/api/GetDeck/2024_01_31/espa%C3%B1ol/-1?code=dc"), std::string::npos) << LastUrl();
    Settle();
    // The downloading panel bounces its waiting picture.
    SceneObject& waiting = game.panels().newsUpdatePanelHandler->WaitingResponseImg->gameObject();
    EXPECT_TRUE(waiting.activeSelf());
    // An id of -1 means no animation is running, so any other value shows that the bounce was
    // started.
    EXPECT_NE(game.panels().newsUpdatePanelHandler->waitingForResponseAnimId, -1);

    // Backing out hides the panels but leaves the request running. That is why the count is still
    // one after the next press, which joins this download instead of starting its own.
    game.panels().HideCurShownPanel();
    Settle();
    EXPECT_EQ(AndroidBackBtnManager::curGameSection, GameSection::MainMenu);
    EXPECT_FALSE(game.UpdatePanelShown());
    EXPECT_FALSE(game.panels().BackPanel->gameObject().activeSelf()) << "the back panel goes too";
    EXPECT_EQ(game.panels().curPanelShown, nullptr);

    game.Press();
    EXPECT_EQ(web.PendingRequests().size(), 1u) << "no second download while one runs";
    Settle();
    EXPECT_TRUE(game.UpdatePanelShown());
    AnswerSample();
    Settle();
    EXPECT_EQ(GameLoopManager::Instance->curGameMode, GameMode::News);
    EXPECT_FALSE(game.UpdatePanelShown());
    EXPECT_EQ(game.manager().curDeckState, DeckState::DeckLoaded);
}

// The counterpart of the test above, without the second press. The deck is still taken in and
// marked loaded, but the player is back on the main menu and must not be pulled into a game.
TEST_F(NewsDeckTest, ADownloadEndingAfterBackingOutChangesNoScreen) {
    game.Start();
    game.Press();
    Settle();
    game.panels().OnPanelBackBtnPressed();
    Settle();
    AnswerSample();
    Settle();
    EXPECT_EQ(game.manager().curDeckState, DeckState::DeckLoaded);
    EXPECT_EQ(GameLoopManager::Instance->curGameMode, GameMode::None);
    EXPECT_EQ(AndroidBackBtnManager::curGameSection, GameSection::MainMenu);
}

TEST_F(NewsDeckTest, FailedPopupRetriesAndNotYetAvailableCloses) {
    game.Start();
    LangDataManager& texts = *LangDataManager::Instance;
    game.Press();
    Settle();
    web.Respond(0, FakeWebRequests::Failure(WebResult::ConnectionError, 0, "refused"));
    Settle();
    EXPECT_EQ(game.manager().curDeckState, DeckState::DeckFailedToLoad);
    ASSERT_TRUE(game.PopupShown());
    // One popup object serves both outcomes, and its bottom button follows the mode set last: it
    // retries after a failed download and closes after a deck that is not yet available.
    NewsPopupPanelHandler& popup = *game.panels().newsPopupPanelHandler;
    EXPECT_EQ(popup.Title->text, texts.GetLangTxt("TituloError"));
    EXPECT_EQ(popup.Desc->text, texts.GetLangTxt("News_UpdateFailedA"));
    EXPECT_EQ(popup.TopIcon->sprite, "TournamentPanelTopIconError");
    EXPECT_EQ(AndroidBackBtnManager::curGameSection, GameSection::NewsTournamentPanel);

    popup.OnBottomBtnPressed();  // retry
    Settle();
    EXPECT_FALSE(game.PopupShown());
    EXPECT_TRUE(game.UpdatePanelShown());
    ASSERT_EQ(web.PendingRequests().size(), 1u);
    // The service was reached and refused, so this is not the failure above. An unpublished deck
    // gives DeckNotYetAvailable, and asking again at once would not help.
    Answer(Envelope(false, "Deck no publicado", "", "El deck del 2024_01_31 está en estado draft"));
    Settle();
    EXPECT_EQ(game.manager().curDeckState, DeckState::DeckNotYetAvailable);
    EXPECT_EQ(popup.Title->text, texts.GetLangTxt("News_UpdateFailedBTitle"));
    EXPECT_EQ(popup.BtnTxt->text, texts.GetLangTxt("News_UpdateRetryB"));
    popup.OnBottomBtnPressed();  // close
    Settle();
    EXPECT_FALSE(game.PopupShown());
    EXPECT_FALSE(game.panels().BackPanel->gameObject().activeSelf());
    EXPECT_EQ(AndroidBackBtnManager::curGameSection, GameSection::MainMenu);
    EXPECT_TRUE(web.PendingRequests().empty());
}

TEST_F(NewsDeckTest, SeeResultsWithoutADeckForcesTheFailedPopupInAnySection) {
    game.Start();
    // The section is set by hand to one outside the download flow. The true argument below forces
    // the popup there, and closing it has to lead back to this section, not to the main menu.
    AndroidBackBtnManager::curGameSection = GameSection::NewsSubmenuAnswers;
    game.panels().OnNewsDownloadError(DeckState::DeckFailedToLoad, true);
    Settle();
    EXPECT_TRUE(game.PopupShown());
    EXPECT_TRUE(game.panels().BackPanel->gameObject().activeSelf());
    EXPECT_EQ(AndroidBackBtnManager::curGameSection, GameSection::NewsTournamentPanel);
    game.panels().HideCurShownPanel();
    Settle();
    EXPECT_EQ(AndroidBackBtnManager::curGameSection, GameSection::NewsSubmenuAnswers);
}

TEST_F(NewsDeckTest, YesterdaysCacheIsBrowsableThenReplacedByTheFirstRequest) {
    NewsDeckManager::NewsDeck old;
    old.version = 7;
    old.date = DailyDeckDay(30, 1, 2024);
    for (int i = 0; i < 10; ++i) old.questions.emplace_back("Ayer " + std::to_string(i), true, 1, DeckTheme::News, i);
    old.answers.assign(10, true);
    // Stored before Start because the manager reads its cache while starting. The deck is dated
    // the 30th and the clock stands on the 31st, so it is one day old.
    game.store.SetString(NewsDeckManager::kNewsDataKey, veredicto::Json::Write(old));
    game.Start();
    ASSERT_TRUE(game.manager().CurLoadedNews);
    EXPECT_EQ(game.manager().CurLoadedNews->answers.size(), 10u) << "round trip";
    EXPECT_EQ(HomeManager::Instance->Questions[DeckTheme::News].at(9).QuestionTxt, "Ayer 9");
    // The old deck fills the question bank but does not count as loaded, so a press still has to
    // ask the service.
    EXPECT_FALSE(game.manager().NewsDeckIsLoaded());

    game.Press();
    // The old deck is emptied when the request goes out, before any reply. The address therefore
    // carries -1 and not the cached version 7, which belonged to another day.
    EXPECT_EQ(game.manager().CurLoadedNews->version, -1);
    EXPECT_TRUE(game.manager().CurLoadedNews->questions.empty());
    EXPECT_NE(LastUrl().find("/-1?code="), std::string::npos) << LastUrl();
}

TEST_F(NewsDeckTest, HeldVersionIsSentAndVersionActualNeedsTenQuestions) {
    game.Start();
    game.Press();
    Settle();
    AnswerSample();
    Settle();
    // Cleared so that the check for the news mode further down can only pass through the second
    // start.
    GameLoopManager::Instance->curGameMode = GameMode::None;

    // The held version: the service says it is current, so the game starts on the deck in hand.
    game.manager().curDeckState = DeckState::None;
    game.Press();
    EXPECT_NE(LastUrl().find("/espa%C3%B1ol/2?code="), std::string::npos) << LastUrl();
    Settle();
    // This reply has success false, yet with ten questions in hand it counts as a good outcome.
    // The client goes by the title here, so its wording is part of the contract with the service.
    Answer(Envelope(false, "Ya tienes la version actual del deck"));
    Settle();
    EXPECT_EQ(game.manager().curDeckState, DeckState::DeckLoaded);
    EXPECT_EQ(GameLoopManager::Instance->curGameMode, GameMode::News);

    // Fewer than ten in hand: "current" is a failure.
    game.manager().CurLoadedNews->questions.resize(9);
    // The same answer handed straight to the manager, with no request behind it. Nine questions
    // cannot make a game, so the state drops from DeckLoaded to DeckFailedToLoad.
    game.manager().OnError(AzureResponse::CreateErrorResponse(200, "Ya tienes la version actual del deck", ""));
    EXPECT_EQ(game.manager().curDeckState, DeckState::DeckFailedToLoad);
}

TEST_F(NewsDeckTest, ShortDeckIsNeitherStoredNorBankedAndShortAnswersAreIgnored) {
    game.Start();
    game.Press();
    Settle();
    Json deck = Json::parse(SampleDeck());
    // Index 9 is the tenth and last card, so nine are left, one short of a playable deck.
    deck["listadoTarjetas"].erase(deck["listadoTarjetas"].begin() + 9);
    Answer(Envelope(true, "Deck obtenido", deck.dump()));
    for (int i = 0; i < 3; ++i) {
        game.harness->Step();
        if (!web.PendingRequests().empty()) web.Respond(0, FakeWebRequests::Failure(WebResult::ConnectionError, 0, "x"));
    }
    Settle();
    EXPECT_EQ(game.manager().curDeckState, DeckState::DeckNotYetAvailable);
    EXPECT_EQ(game.store.GetString(NewsDeckManager::kNewsDataKey, ""), "");
    EXPECT_TRUE(HomeManager::Instance->Questions[DeckTheme::News].empty());
    EXPECT_TRUE(game.PopupShown());

    std::vector<bool> nine(9, true), ten(10, false);
    // Filled up to ten blank questions, so that the number of answers is the only thing that can
    // make the calls below be refused.
    game.manager().CurLoadedNews->questions.resize(10);
    game.manager().SetAnswersForNewsDeck(&nine);
    EXPECT_TRUE(game.manager().CurLoadedNews->answers.empty());
    // A null list is ignored just like one of the wrong length. The ten answers that follow are
    // accepted and written to the store at once, with no separate save.
    game.manager().SetAnswersForNewsDeck(nullptr);
    game.manager().SetAnswersForNewsDeck(&ten);
    EXPECT_EQ(game.manager().CurLoadedNews->answers, ten);
    EXPECT_NE(game.store.GetString(NewsDeckManager::kNewsDataKey, "").find(R"("answers":[false,)"), std::string::npos);
}

TEST_F(NewsDeckTest, LanguageChangeForgetsTheHeldVersion) {
    game.Start();
    game.Press();
    Settle();
    AnswerSample();
    Settle();
    LangDataManager::Instance->OnNewLangSelected(Language::EN);
    game.manager().curDeckState = DeckState::None;
    game.manager().ReloadCurDayNews();
    // Version 2 is in hand, but it was counted for the Spanish deck. Sending it for English could
    // bring back "current" and leave the player with the wrong language, so -1 goes out.
    EXPECT_NE(LastUrl().find("/ingles/-1?code="), std::string::npos) << LastUrl();
    EXPECT_EQ(HomeManager::Instance->Questions[DeckTheme::News].size(), 10u) << "the deck in hand stays browsable";
}

TEST_F(NewsDeckTest, SwitchedOffLeavesNoManager) {
    // Set before Start, since the scene decides while starting whether to create the manager. The
    // helpers manager() and panels() dereference Instance and must not be called in this test.
    GlobalVars::NewsEnabled = false;
    game.Start();
    EXPECT_EQ(NewsDeckManager::Instance, nullptr);
    EXPECT_FALSE(game.harness->scene().Find("HomeCanvas/HomeCanvasGroup/NewsHomeBtn")->activeSelf());
    GlobalVars::NewsEnabled = true;
}


// ---- what the player sees (written to the build folder's screenshots/) ----

class NewsScreensTest : public NewsDeckTest {
  protected:
    FolderResources art{std::string(VEREDICTO_SOURCE_DIR) + "/resources"};
    // Holds a pointer to the resources above, so it has to be declared after them and destroyed
    // before them.
    SceneScreenshots shots{{.resources = &art}};
};

TEST_F(NewsScreensTest, DownloadingPanelPopupsAndAMessageMode) {
    ASSERT_TRUE(shots.ok()) << shots.error();
    game.Start();
    game.Press();
    game.harness->StepSeconds(0.9f);  // slid in, the waiting picture on its way up
    shots.Shot(*game.harness, "news_downloading");
    web.Respond(0, FakeWebRequests::Failure(WebResult::ConnectionError, 0, "refused"));
    Settle();
    shots.Shot(*game.harness, "news_failed_popup");
    game.panels().newsPopupPanelHandler->OnBottomBtnPressed();
    Settle();
    Answer(Envelope(false, "No existe un deck para esta fecha"));
    Settle();
    shots.Shot(*game.harness, "news_not_yet_popup");
    // The news popup is closed first so that it does not show up in the account popup's pictures.
    game.panels().HideCurShownPanel();
    Settle();

    auto* popup = game.harness->scene().Find("OnlinePopupsCanvas/AccountPopupPanel")->GetComponent<AccountPopupPanelHandler>();
    ASSERT_NE(popup, nullptr);
    popup->Init();
    popup->SetClosingRetaMode();
    popup->ShowPanel(true, nullptr);
    game.harness->StepSeconds(0.7f);
    shots.Shot(*game.harness, "account_popup_closing_reta");
    // The mode changes while the panel is already open, so one frame is enough before the picture,
    // with no slide to wait for.
    popup->SetGenericErrorMode(nullptr);
    game.harness->Step();
    shots.Shot(*game.harness, "account_popup_generic_error");
}

}  // namespace
}  // namespace veredicto::test
