// The challenge lists in the game's real scene: rows as their challenge's state gives them, the
// list filled in cache order with its rows reused, opening and closing it, the row actions (play
// after a refresh, results seen, the early close, the rematch), the instruction card and the top
// banner.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "challenges/RetaResultEntryHandler.h"
#include "challenges/RetaResultadosGeneralesUIHandler.h"
#include "challenges/RetasManager.h"
#include "challenges/RetasUIHandler.h"
#include "core/GlobalVars.h"
#include "core/LangDataManager.h"
#include "core/SpriteRefs.h"
#include "core/TimeStepManager.h"
#include "gameplay/GameLoopManager.h"
#include "gameplay/RateMePanelHandler.h"
#include "engagement/NewsDeckHandler.h"
#include "engagement/NewsDeckManager.h"
#include "engagement/NewsPopupPanelHandler.h"
#include "online/TournamentManager.h"
#include "online/TournamentUIHandler.h"
#include "home/AndroidBackBtnManager.h"
#include "online/AccountPopupPanelHandler.h"
#include "online/LocalizedErrors.h"
#include "online/PlayFabSingleton.h"
#include "challenges/CreateRetaPanelHandler.h"
#include "challenges/RetaRematchPanelHandler.h"
#include "gameplay/RazBarHandler.h"
#include "home/CameraSlide.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/Camera.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/RichText.h"
#include "platform/ui/Text.h"
#include "tests/challenges/FakeRetaBackend.h"
#include "tests/core/hub/HubFixture.h"
#include "tests/support/SceneInput.h"
#include "tests/support/SceneScreenshots.h"

namespace veredicto {
namespace {

// Scene paths are looked up by name at run time, so renaming an object in the scene breaks these
// tests without a compile error. kList is the panel that slides in front of the camera; kRows is
// the group deep inside it whose children are the rows.
constexpr const char* kList = "RetasCanvas/RetasUI/RetasResults";
constexpr const char* kRows = "RetasCanvas/RetasUI/RetasResults/Scroll/Viewport/Content/PanelBG/EntryGroup";
constexpr const char* kCard = "RetasCanvas/RetasUI/RulesCard";
constexpr const char* kBanner = "RetasCanvas/RetasUI/TopBanner";
// Ages are in seconds. The tests treat a period as open for 12 hours, 43200 s: ages of 1 and 2
// hours give an open challenge, 20 and 30 hours a finished one.
constexpr int64_t kHour = 3600;

// The tables below fill this by position, so the field order matters: {"b", "Ana", kHour, true,
// true, true} is name, owner, age, oneOnOne, played, wins. A field inserted in the middle would
// silently shift the bools of those rows; add new ones at the end.
struct RetaSpec {
    std::string name;
    std::string owner = "Beto";
    int64_t age = kHour;  // seconds since the period started
    bool oneOnOne = false;
    bool played = false;  // the player has a score in this period
    bool wins = false;    // an earlier period ended
};

// Starts the real scene as a returning player named Ana, with an empty challenge cache that each
// test fills through Add. Tests drive the screen through its handlers or through taps, and where a
// service reply is needed they call the handler's outcome method themselves. Time moves only by
// stepping the scene, so a wait in a test is an exact bound on an animation or delay.
class RetasListsSceneTest : public HubFixture {
  protected:
    void SetUp() override {
        HubFixture::SetUp();
        // The record is stored before StartGame so that the game comes up with it. With these
        // lessons marked as given, none of them steps in front of the screen under test; the
        // lesson's own test turns one flag back off.
        StoreRecord([](UserData& r) {
            r.Onboarded = true;
            r.RetaResultsOnboarded = true;
            r.RetasOnboarded = true;
            r.RetasNotifCTAOnboarded = true;
        });
        StartGame();
        input = std::make_unique<SceneInput>(harness());
        StepSeconds(8.0f);  // the splash
        manager = RetasManager::Instance;
        ui = manager->retasUIHandler;
        ASSERT_NE(ui, nullptr);
        // This name decides what the player is in every test: a challenge owned by "Ana" is the
        // player's own, and a score entered under "Ana" means the player has already played it.
        if (PlayFabSingleton::instance != nullptr) PlayFabSingleton::instance->userDisplayName = "Ana";
        // Add dereferences this optional for its size and to append, so it must hold a list, even
        // an empty one, before the first call.
        manager->CachedRetas = RetasManager::RetaList{};
    }

    // Builds a challenge in the state the spec asks for, appends it to the manager's cache and
    // returns the shared pointer. Tests keep that pointer to change the same object later, such as
    // ageing it or adding a score while it is on screen.
    std::shared_ptr<Reta> Add(const RetaSpec& spec) {
        const int64_t now = TimeStepManager::CurTimestampInSecs();
        // The id takes the cache size before the append, so the first Add({"Uno"}) gives "G0Uno"
        // and two challenges of one name still differ. The second argument joins the name and the
        // start time, for example "Uno-" followed by now - 3600; no other field here receives the
        // name, and the rows' titles come out of it.
        auto reta = std::make_shared<Reta>("G" + std::to_string(manager->CachedRetas->size()) + spec.name,
                                           spec.name + "-" + std::to_string(now - spec.age), "group");
        reta->configuration.emplace();
        reta->configuration->OwnerName = spec.owner;
        reta->configuration->Is1v1 = spec.oneOnOne;
        reta->configuration->DeckTheme = DeckTheme::Peliculas;
        reta->configuration->VictoriasCalculadas = true;
        for (int k = 0; k < 10; ++k) reta->configuration->Preguntas.push_back(std::to_string(k));
        reta->puntajes.emplace();
        // The score list is created even when nobody has played, since several tests append a
        // score to it later without checking that it exists.
        reta->puntajes->data.emplace();
        // The name has to equal the display name set in SetUp for the score to count as the
        // player's. The 7 itself is not checked by any test here.
        if (spec.played) reta->puntajes->data->push_back({"Ana", "7"});
        // An empty list of total wins is enough to stand for an earlier period; without one the
        // optional stays unset, which is a challenge in its first period.
        if (spec.wins) {
            reta->victoriasTotales.emplace();
            reta->victoriasTotales->data.emplace();
        }
        manager->CachedRetas->push_back(reta);
        return reta;
    }
    // Looks the row up anew at each call, because refilling the list can destroy rows. An index
    // past the end throws and fails the test instead of reading a stray pointer.
    RetaResultEntryHandler* Row(size_t k) { return ui->RetaResultEntries.at(k); }
    // Reads the object's own flag, not its parents'. A button inside a hidden group can therefore
    // be on, which the table of row states relies on; where real visibility matters, the tests use
    // activeInHierarchy.
    static bool On(const SceneObject* o) { return o != nullptr && o->activeSelf(); }
    std::string TextOf(const std::string& path) { return Find(path)->GetComponent<Text>()->VisibleText(); }

    // The popup of this screen in front, by its title.
    std::string PopupTitle() {
        // Gives "-" when the popup is missing or hidden anywhere up its hierarchy, so comparing
        // with "-" is the test for no popup in front, and a leftover title in a hidden popup is
        // not mistaken for a live one.
        AccountPopupPanelHandler* popup = ui->accountPopupPanelHandler;
        return popup != nullptr && popup->gameObject().activeInHierarchy() ? popup->TopTitle->text : std::string("-");
    }
    // The rematch uses a popup of its own, separate from the account popup, so a test about
    // rematches has to ask this one; PopupTitle would answer "-" or the title of something else.
    std::string RematchTitle() {
        RetaRematchPanelHandler* popup = ui->rematchPanelHandler;
        return popup != nullptr && popup->gameObject().activeInHierarchy() ? popup->TopTitle->text : std::string("-");
    }
    // The card's object being active is not enough: the animation lock must be off too, so a wait
    // on this ends once the card has settled and can be pressed or sent away.
    bool CardOpen() { return Find(kCard)->activeSelf() && !GlobalVars::OnAnimLock; }
    // By the checks below, 0 is the camera's home, where the menu and the card stand, and one
    // screen width to the right is where the lists stand.
    float CameraX() { return CameraSlide::CameraX(harness().scene()); }

    testing::FakeRetaBackend backend;
    // Takes the address of backend, so it is declared after it: members are built in order and
    // destroyed in reverse, and the scope goes while the backend still exists. Both are in place
    // before SetUp starts the game.
    ServiceScope<RetaBackend> backendScope{&backend};
    std::unique_ptr<SceneInput> input;
    RetasManager* manager = nullptr;
    RetasUIHandler* ui = nullptr;
};

TEST_F(RetasListsSceneTest, RowsShowTheButtonsOfTheirChallengesState) {
    // One row state and everything expected of it. The last four numbers are layout widths and
    // heights that change with the buttons on show, so that the remaining ones stay placed.
    struct Case {
        const char* what;
        RetaSpec spec;
        bool finished;
        bool resultsSeen;
        // expected
        const char* group;  // "member", "owner", "closed"
        // These compare the objects' own flags. closeEarly is true even for a member or a finished
        // challenge, because the button's flag stays on inside an owner group that is itself
        // hidden; among these cases just the one-against-one turns it off.
        bool play, results, ranking, closeEarly, badge;
        float rankingPad, ownerPad, leftPad, bottomPad;
    };
    // The numbers follow the buttons. The left padding is 60 when play and results stand side by
    // side, as in the third case, and 272 otherwise. The bottom padding grows to 42 when neither
    // is there, as in the fourth. The one-against-one hides the ranking and widens its paddings
    // from 180 and 30 to 309 and 288.
    const std::vector<Case> cases = {
        {"member, first period, to play", {"a"}, false, false, "member", true, false, true, true, false, 180, 30, 272, 7},
        {"owner 1v1, played, later period", {"b", "Ana", kHour, true, true, true}, false, false, "owner", false, true,
         false, false, true, 309, 288, 272, 7},
        {"member, later period, to play", {"c", "Beto", kHour, false, false, true}, false, false, "member", true, true,
         true, true, true, 180, 30, 60, 7},
        {"owner, played, first period", {"d", "Ana", kHour, false, true, false}, false, false, "owner", false, false,
         true, true, false, 180, 30, 272, 42},
        {"finished, results not seen", {"e", "Beto", 20 * kHour}, true, false, "closed", false, true, true, true, true,
         180, 30, 272, 7},
        {"finished, results seen", {"f", "Beto", 20 * kHour}, true, true, "closed", false, true, true, true, false, 180,
         30, 272, 7},
    };
    // The single row is reused from one case to the next, so every flag and padding has to be set
    // again by the row itself; a value left over from the previous case would show up as a failure
    // here.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The opened lists are cleared together with the cache: ids are built from the cache size
        // and the name, and an id left in either list could hide a badge that the case expects.
        manager->CachedRetas->clear();
        manager->RetasResultsOpened.clear();
        manager->RetasRematchOpened.clear();
        auto reta = Add(c.spec);
        // A seen list that is empty counts everything unseen; another id keeps it non-empty.
        manager->RetasResultsOpened.push_back(c.resultsSeen ? reta->id : std::string("other"));
        // The argument picks the list: true fills it with open challenges, false with finished
        // ones.
        ui->SetRetaResultsPanel(!c.finished);
        ASSERT_EQ(ui->RetaResultEntries.size(), 1u);
        RetaResultEntryHandler* row = Row(0);
        EXPECT_EQ(row->RetaTitleTxt->VisibleText(), c.spec.name);
        EXPECT_EQ(row->RetaTag->sprite, c.spec.oneOnOne ? "RetaTag1v1PinkIcon" : "RetaTagGroupalPinkIcon");
        EXPECT_EQ(row->RetaIcon->sprite, SpriteRefs::Instance->GetTournamentThemeDeckIcon(DeckTheme::Peliculas));
        // Collapsed: only the bar, its badge and the small spacer.
        EXPECT_FALSE(row->curAccordionState);
        EXPECT_TRUE(On(&row->OpenBtn->gameObject()));
        EXPECT_FALSE(On(&row->CloseBtn->gameObject()));
        EXPECT_FALSE(On(row->CollapsableContent));
        EXPECT_FALSE(On(row->ActiveRetaPlayBtnGroup));
        // 7 is the collapsed height in every case, including the one that grows to 42 when
        // expanded; that growth must not show before the row is opened.
        EXPECT_FLOAT_EQ(row->BottomPadding->minHeight, 7);
        EXPECT_EQ(On(row->OpenAccordionBtnNotifIcon), c.badge);
        EXPECT_EQ(row->OpenBtn->sprite, c.badge ? "RetasResultsAccordionOpenYellow" : "RetasResultsAccordionOpenBlue");

        row->OnAccordionBtnPressed(true);
        EXPECT_TRUE(On(row->CollapsableContent));
        EXPECT_EQ(On(row->ActiveRetaBtnsGroup), std::string(c.group) == "member");
        EXPECT_EQ(On(row->ActiveRetaBtnsOwnerGroup), std::string(c.group) == "owner");
        EXPECT_EQ(On(row->ClosedRetaBtnsGroup), std::string(c.group) == "closed");
        // The group that holds play and results is on if either is. A member who can play a later
        // period has both, an owner who has played the first period has neither.
        EXPECT_EQ(On(row->ActiveRetaPlayBtnGroup), c.play || c.results);
        EXPECT_EQ(On(row->PlayBtn), c.play);
        EXPECT_EQ(On(row->ResultsBtn), c.results);
        EXPECT_EQ(On(row->ResultsBtnPadding), c.results);
        EXPECT_EQ(On(row->ActiveRetaRankingBtn), c.ranking);
        // Checked with the same value as the member's ranking button, although one of the two
        // groups is hidden in each case: both flags follow the challenge, and the group decides
        // which one the player sees.
        EXPECT_EQ(On(row->ActiveRetaOwnerRankingBtn), c.ranking);
        EXPECT_EQ(On(row->ActiveRetaOwnerCloseRetaBtn), c.closeEarly);
        // Once expanded, the badge moves to the button that explains it: on results for a finished
        // challenge, on the rematch marker for an open one in a later period. The two are never on
        // together.
        EXPECT_EQ(On(row->ResultsBtnNotifIcon), c.finished && c.badge);
        EXPECT_EQ(On(row->RematchBtnNotifIcon), !c.finished && c.badge);
        EXPECT_FLOAT_EQ(row->ActiveRetaRankingPadding->minWidth, c.rankingPad);
        EXPECT_FLOAT_EQ(row->ActiveRetaOwnerRankingPadding->minWidth, c.ownerPad);
        EXPECT_FLOAT_EQ(row->PlayBtnGroupLeftPadding->minWidth, c.leftPad);
        EXPECT_FLOAT_EQ(row->BottomPadding->minHeight, c.bottomPad);
        row->OnAccordionBtnPressed(false);
        EXPECT_FALSE(On(row->CollapsableContent));
    }
}

// Of the five cached challenges, three belong in the open list: Uno, Dos and Tres, in that order.
// Vieja is 20 hours old and goes to the finished list, and Sin is skipped for lack of a
// configuration.
TEST_F(RetasListsSceneTest, ListsFillInCacheOrderReuseRowsAndGrowTheirBackground) {
    Add({"Uno"});
    Add({"Vieja", "Beto", 20 * kHour});
    Add({"Dos", "Ana"});
    auto noConfig = Add({"Sin"});
    // The challenge stays in the cache with an open window and no configuration. The list has to
    // pass over it without reading through the empty optional.
    noConfig->configuration.reset();
    Add({"Tres"});
    ui->SetRetaResultsPanel(true);
    ASSERT_EQ(ui->RetaResultEntries.size(), 3u);
    EXPECT_EQ(Row(0)->RetaTitleTxt->VisibleText(), "Uno");
    EXPECT_EQ(Row(1)->RetaTitleTxt->VisibleText(), "Dos");
    EXPECT_EQ(Row(2)->RetaTitleTxt->VisibleText(), "Tres");
    EXPECT_EQ(ui->RetasResultsPanelTopTxt->text, LangDataManager::GetLangTxt("RetasTusRetasActivas"));
    const float h = ui->RetasResultsEntryGroup->rectSize().y;
    // A lower bound, three rows of more than 170 each, so that the sums below are not checked
    // against a collapsed or empty group.
    EXPECT_GT(h, 3 * 170.0f);
    EXPECT_FLOAT_EQ(ui->RetasResultsPanelBG->rectSize().x, 1010);
    // The background and the scroll content take their heights from the group: 510 more for the
    // panel and 1400 more for the scrolled area. Both have to be set again whenever a row changes
    // height.
    EXPECT_FLOAT_EQ(ui->RetasResultsPanelBG->rectSize().y, h + 510);
    EXPECT_FLOAT_EQ(ui->RetasResultsScrollViewContent->sizeDelta().y, h + 1400);
    // Expanding a row makes the list taller at once.
    Row(1)->OnAccordionBtnPressed(true);
    // There is no step between the press and this check, so the layout has to be rebuilt inside
    // the call and not left to the next frame.
    EXPECT_GT(ui->RetasResultsEntryGroup->rectSize().y, h);
    EXPECT_FLOAT_EQ(ui->RetasResultsPanelBG->rectSize().y, ui->RetasResultsEntryGroup->rectSize().y + 510);

    // The finished list reuses the first row and destroys the surplus from the end.
    RetaResultEntryHandler* first = Row(0);
    ui->SetRetaResultsPanel(false);
    ASSERT_EQ(ui->RetaResultEntries.size(), 1u);
    EXPECT_EQ(Row(0), first);
    EXPECT_EQ(Row(0)->RetaTitleTxt->VisibleText(), "Vieja");
    EXPECT_FALSE(Row(0)->curAccordionState) << "a reused row starts collapsed";
    EXPECT_EQ(ui->RetasResultsPanelTopTxt->text, LangDataManager::GetLangTxt("RetasTusRetasConcluidas"));
    // The surplus rows leave the handler's list at once, but the scene's children are counted
    // after a few frames, when destroyed objects are gone from the group.
    StepSeconds(0.1f);
    EXPECT_EQ(Find(kRows)->childCount(), 1u);
}

TEST_F(RetasListsSceneTest, NamesFromOtherPlayersArePlainText) {
    auto reta = Add({"<color=red>Gana</color>", "<b>Beto</b>"});
    ui->SetRetaResultsPanel(true);
    // VisibleText is what the player would read after markup is applied. If the name were taken as
    // markup, the tags would be missing here and the text would be just "Gana".
    EXPECT_EQ(Row(0)->RetaTitleTxt->VisibleText(), "<color=red>Gana</color>");
    manager->CurActiveReta = reta;
    ui->TransitionToRetaInstructionCard(false);
    StepSeconds(0.7f);
    EXPECT_EQ(Find(std::string(kCard) + "/Card/Name")->GetComponent<Text>()->VisibleText(), "<color=red>Gana</color>");
    // Looks for the tagged name inside the title, since the title puts its own words around the
    // owner's name and may use markup itself.
    EXPECT_NE(Find(std::string(kCard) + "/Card/Title")->GetComponent<Text>()->VisibleText().find("<b>Beto</b>"),
              std::string::npos);
    ui->AnimOutInstructionCard(nullptr);
    StepSeconds(0.6f);
    // The banner of a challenge already played, joined again away from the home carousel.
    reta->puntajes->data->push_back({"Ana", "4"});
    AndroidBackBtnManager::curGameSection = GameSection::Store;
    manager->ProcessJoinedRetaStatus(false);
    StepSeconds(0.5f);
    EXPECT_NE(Find(std::string(kBanner) + "/Text")->GetComponent<Text>()->VisibleText().find("<color=red>Gana</color>"),
              std::string::npos);
}

TEST_F(RetasListsSceneTest, OpeningAListSlidesToItAndClosingReturnsToTheMenu) {
    Add({"Uno"});
    // Without this, opening the list could start a refresh first, and the positions checked half a
    // second later would depend on its reply.
    ui->UpdateLastFullGroupRefresh();  // a fresh listing: the list opens without a refresh
    ui->SetRetasMenu(false);
    ui->OnShowResultsPanelBtnPressed(true);
    EXPECT_TRUE(Find(kList)->activeSelf());
    EXPECT_EQ(AndroidBackBtnManager::curGameSection, GameSection::RetaResultsPanel);
    StepSeconds(0.5f);
    EXPECT_FALSE(GlobalVars::OnAnimLock);
    // The list stands one screen width to the right, so the slide is complete when the camera has
    // moved by exactly that width; the next check makes sure the list was put there too.
    EXPECT_NEAR(CameraX(), ScreenManager::ScreenWorldSize.x, 1e-3);
    EXPECT_NEAR(Find(kList)->transform().anchoredPosition().x, 0.0f, 0.5f) << "the list stands in front of the camera";
    // This flag is not among those stored in SetUp; opening the open list is what records it.
    EXPECT_TRUE(hub().CurUserData.ActiveRetasOnboarded);
    input->Tap(std::string(kList) + "/BackBtn");
    // The section is already the submenu's when the tap returns, before the half second given to
    // the slide, so a back press during the slide acts on the menu and not on the list.
    EXPECT_EQ(AndroidBackBtnManager::curGameSection, GameSection::SubMenu);
    StepSeconds(0.5f);
    EXPECT_NEAR(CameraX(), 0.0f, 1e-3);
    EXPECT_FALSE(Find(kList)->activeSelf());
    EXPECT_FALSE(GlobalVars::OnAnimLock);
}

TEST_F(RetasListsSceneTest, TheFinishedListTeachesItsResultsOnce) {
    // Changed in the running game's record, after the start, so that this one lesson is due again
    // while the others stay given.
    hub().CurUserData.RetaResultsOnboarded = false;
    Add({"Vieja", "Beto", 20 * kHour});
    ui->UpdateLastFullGroupRefresh();
    ui->OnShowResultsPanelBtnPressed(false);
    StepSeconds(0.5f);
    RazBarHandler* bar = GameLoopManager::Instance->razBarHandler;
    EXPECT_TRUE(bar->OnRetaResultsOnboarding) << "the lesson of step 703";
    // While the lesson is up the blocker keeps the player from pressing the list behind it. It has
    // to go with the lesson, or the screen would stay locked.
    EXPECT_TRUE(ui->SubmenuInputBlocker->activeSelf());
    StepSeconds(1.0f);
    bar->OnTutoBoxBtnPressed(false);
    StepSeconds(1.0f);
    EXPECT_TRUE(hub().CurUserData.RetaResultsOnboarded);
    EXPECT_FALSE(ui->SubmenuInputBlocker->activeSelf()) << "the lesson's close lifts the blocker";
}

// The press takes one of three ways: straight to the card when the challenge was refreshed
// recently, through the updating popup when it was not, or nowhere when the player has already
// played. Ages of 20 and 40 s are used, one on either side of the limit.
TEST_F(RetasListsSceneTest, PlayGoesToTheCardWithFreshDataAndRefreshesOlderData) {
    auto reta = Add({"Copa"});
    const int64_t now = TimeStepManager::CurTimestampInSecs();
    ui->SetRetaResultsPanel(true);
    // 20 s after the last refresh: straight to the card.
    ui->lastRefreshPerGroup[reta->id] = now - 20;
    Row(0)->OnPlayRetaBtnPressed();
    EXPECT_EQ(PopupTitle(), "-");
    EXPECT_TRUE(harness().StepUntil([&] { return CardOpen(); }, 2.0f));
    EXPECT_EQ(manager->CurActiveReta, reta);
    ui->AnimOutInstructionCard(nullptr);
    StepSeconds(0.6f);

    // 40 s after: the updating popup, then the card once the refresh ends.
    ui->lastRefreshPerGroup[reta->id] = now - 40;
    ui->OnPlayRetaBtnPressed(reta);
    StepSeconds(0.5f);
    EXPECT_EQ(PopupTitle(), LangDataManager::GetLangTxt("RetasActualizandoReta"));
    EXPECT_EQ(manager->curOperation, RetaOperation::UpdatingRetaDataToPlay);
    EXPECT_FALSE(Find(kCard)->activeSelf());
    // The test reports the end of the refresh itself, with the operation that was running and the
    // challenge's id. The popup then gives way to the card without another press.
    ui->OnRetaDataUpdatedBeforePlay(RetaOperation::UpdatingRetaDataToPlay, reta->id);
    EXPECT_TRUE(harness().StepUntil([&] { return CardOpen(); }, 3.0f));
    // Compared with the now read at the start of the test, so it holds only if the timestamp
    // stands still while the scene is stepped; that also keeps the ages of 20 and 40 s exact.
    EXPECT_EQ(ui->lastRefreshPerGroup[reta->id], now);

    // A challenge already played offers no play: pressing it anyway does nothing.
    ui->AnimOutInstructionCard(nullptr);
    StepSeconds(0.6f);
    reta->puntajes->data->push_back({"Ana", "3"});
    // Emptied first, so that the check below can tell a press that did nothing from one that
    // selected the same challenge again.
    manager->CurActiveReta.reset();
    ui->OnPlayRetaBtnPressed(reta);
    StepSeconds(0.5f);
    EXPECT_FALSE(manager->CurActiveReta);
    EXPECT_EQ(PopupTitle(), "-");
}

TEST_F(RetasListsSceneTest, AChallengeThatClosedDuringItsRefreshEndsInTheClosedNotice) {
    auto reta = Add({"Copa"});
    ui->SetRetaResultsPanel(true);
    ui->OnPlayRetaBtnPressed(reta);  // never refreshed: the updating popup
    StepSeconds(0.5f);
    // It began one hour ago, so it is now 14 hours old, past the 12-hour window. The handler must
    // look at the window again after the refresh and not trust the check made at the press.
    reta->epochGrupo -= 13 * kHour;  // its window passed meanwhile
    ui->OnRetaDataUpdatedBeforePlay(RetaOperation::UpdatingRetaDataToPlay, reta->id);
    StepSeconds(0.5f);
    EXPECT_EQ(ui->accountPopupPanelHandler->PanelDesc->text, LangDataManager::GetLangTxt("RetasAvisoRetaConcluida"));
    // The list was filled while the challenge was open; ending the refresh has to fill it again,
    // or the row would still offer play for a closed challenge.
    EXPECT_TRUE(ui->RetaResultEntries.empty()) << "the open list no longer holds it";
    ui->accountPopupPanelHandler->OnBottomBtnPressed();
    StepSeconds(1.0f);
    EXPECT_EQ(PopupTitle(), "-");
    EXPECT_FALSE(Find(kCard)->activeSelf());
}

TEST_F(RetasListsSceneTest, ResultsBadgeGoesAfterTheResultsOpened) {
    auto reta = Add({"Vieja", "Beto", 20 * kHour});
    // An id of another challenge keeps the list of seen results from being empty, so the badge
    // depends on this challenge's own id.
    manager->RetasResultsOpened = {"other"};
    ui->SetRetaResultsPanel(false);
    ASSERT_TRUE(Row(0)->OpenAccordionBtnNotifIcon->activeSelf());
    ui->OnRetaResultsBtnPressed(reta);
    // The result counts as seen at once, while the badge on the row waits. The steps of 0.4 s and
    // then 0.1 s put the two checks on either side of 0.45 s.
    EXPECT_FALSE(manager->HasRetaResultNotBeenSeen(reta->id));
    StepSeconds(0.4f);
    EXPECT_TRUE(Row(0)->OpenAccordionBtnNotifIcon->activeSelf()) << "not before 0.45 s";
    StepSeconds(0.1f);
    EXPECT_FALSE(Row(0)->OpenAccordionBtnNotifIcon->activeSelf());
    EXPECT_EQ(Row(0)->OpenBtn->sprite, "RetasResultsAccordionOpenBlue");
}

// A challenge's ranking opened from its row stands over the list with its own back button: the
// list's one hides meanwhile and is back once the ranking goes, by its button, the back key or
// the instruction card opening over it.
TEST_F(RetasListsSceneTest, TheRankingOverTheListShowsOneBackButton) {
    auto reta = Add({"Vieja", "Beto", 20 * kHour});
    // Needed for the third way of closing: the card shows the current challenge. At one hour old,
    // Copa stays out of the finished list.
    manager->CurActiveReta = Add({"Copa"});
    manager->RetasResultsOpened = {"other"};
    ui->UpdateLastFullGroupRefresh();
    ui->SetRetasMenu(false);
    ui->OnShowResultsPanelBtnPressed(false);
    StepSeconds(0.6f);
    const SceneObject* listBack = Find(std::string(kList) + "/BackBtn");
    const SceneObject* boardBack = Find("LeaderboardCanvas/Leaderboard/BackBtn");
    ASSERT_TRUE(listBack->activeInHierarchy());
    enum class Close { Button, BackKey, Card };
    // The card goes last because opening it leaves the list for good; after the button or the back
    // key the list is in front again and the next turn can open the ranking from it.
    for (Close close : {Close::Button, Close::BackKey, Close::Card}) {
        SCOPED_TRACE(static_cast<int>(close));
        ui->OnRetaResultsBtnPressed(reta);
        StepSeconds(0.8f);
        ASSERT_EQ(AndroidBackBtnManager::curGameSection, GameSection::RetaLeaderboardSubmenu);
        EXPECT_TRUE(boardBack->activeInHierarchy());
        EXPECT_FALSE(listBack->activeInHierarchy()) << "it would peek out under the ranking's";
        switch (close) {
            case Close::Button: input->Tap("LeaderboardCanvas/Leaderboard/BackBtn"); break;
            case Close::BackKey:
                // The key is held for one frame so that the game reads the press, and released
                // before the wait so that it does not act on the list as well.
                input->HoldBack();
                harness().Step();
                input->ReleaseBack();
                break;
            case Close::Card: ui->TransitionToRetaInstructionCard(false); break;
        }
        StepSeconds(0.8f);
        // Asks for the button's own flag, since the card also hides the list around it. The flag
        // must be back all the same, or the list would have no back button when opened next.
        EXPECT_TRUE(listBack->activeSelf());
        if (close != Close::Card) {
            EXPECT_EQ(AndroidBackBtnManager::curGameSection, GameSection::RetaResultsPanel);
            EXPECT_TRUE(listBack->activeInHierarchy());
        }
    }
}

TEST_F(RetasListsSceneTest, EarlyCloseConfirmedInTheBoxClosesAndLeavesTheOpenList) {
    auto reta = Add({"Mia", "Ana"});
    Add({"Otra"});
    ui->UpdateLastFullGroupRefresh();
    ui->SetRetasMenu(false);
    ui->OnShowResultsPanelBtnPressed(true);
    StepSeconds(0.5f);
    Row(0)->OnEndRetaEarlyBtnPressed();
    RazBarHandler* bar = GameLoopManager::Instance->razBarHandler;
    ASSERT_TRUE(bar->OnEndRetaPanel) << "the confirmation of step 704";
    StepSeconds(1.0f);
    bar->OnTutoBoxBtnPressed(false);
    // With the 0.1 s step further down this brackets the delay: at 0.35 s nothing has started, at
    // 0.45 s the close is running.
    StepSeconds(0.35f);
    EXPECT_NE(manager->curOperation, RetaOperation::TerminateRetaEarly) << "not before 0.36 s";
    EXPECT_EQ(PopupTitle(), "-");
    StepSeconds(0.1f);
    EXPECT_EQ(manager->curOperation, RetaOperation::TerminateRetaEarly);
    StepSeconds(0.5f);
    EXPECT_EQ(PopupTitle(), LangDataManager::GetLangTxt("RetasFinalizando_Panel_Titulo"));

    // Mia is only an hour old, so its window is still open and this status alone has to move it
    // out of the open list. It is set before the success is reported, because the handler fills
    // the list again from the cache.
    reta->configuration->Status = "ParticipacionCerrada";  // what the close wrote
    ui->OnRetaClosedSuccesfully();
    EXPECT_EQ(PopupTitle(), LangDataManager::GetLangTxt("RetasFinalizada_Panel_Titulo"));
    ASSERT_EQ(ui->RetaResultEntries.size(), 1u);
    EXPECT_EQ(Row(0)->RetaTitleTxt->VisibleText(), "Otra");
    ui->accountPopupPanelHandler->OnBottomBtnPressed();
    StepSeconds(1.5f);
    EXPECT_FALSE(Find(kList)->activeSelf()) << "the success goes back to the menu";
    EXPECT_NEAR(CameraX(), 0.0f, 1e-3);
    EXPECT_FALSE(ui->BackPanel->gameObject().activeSelf()) << "nothing stays over the menu";
    // A tap goes through the scene's input, so it also proves that no panel or blocker left by the
    // popup lies over the menu; calling the handler would miss that.
    input->Tap("RetasCanvas/RetasUI/Submenu/Entries/FinishedEntry");
    StepSeconds(0.5f);
    EXPECT_TRUE(Find(kList)->activeSelf()) << "the finished list opens from the menu";

    // A failed close keeps the list as it was.
    ui->OnCloseRetaFailed();
    EXPECT_EQ(ui->RetaResultEntries.size(), 1u);
}

TEST_F(RetasListsSceneTest, RematchOutcomes) {
    auto reta = Add({"Vieja", "Ana", 20 * kHour});
    ui->UpdateLastFullGroupRefresh();
    ui->OnShowResultsPanelBtnPressed(false);
    StepSeconds(0.5f);
    // Same theme: the rematching mode and the manager's rematch with the challenge's theme.
    Row(0)->OnRevanchaBtnPressed();
    StepSeconds(0.6f);
    ASSERT_NE(RematchTitle(), "-");
    ui->rematchPanelHandler->OnRematchBottomBtnPressed();
    EXPECT_EQ(RematchTitle(), LangDataManager::GetLangTxt("PreparandoRevancha_Panel_Titulo"));
    // Either operation is accepted: the rematch may first update the challenge's data or go
    // straight to the request, and both mean that the press started it.
    EXPECT_TRUE(manager->curOperation == RetaOperation::UpdateBeforeRematch ||
                manager->curOperation == RetaOperation::RematchingReta);
    // Another member made the new period first: the finished list no longer holds it.
    reta->epochGrupo = TimeStepManager::CurTimestampInSecs() - 60;
    // This particular error is told apart from the rest: it means the rematch exists, so it gets
    // its own title and a refilled list, while the unknown error further down gets the wait title.
    ui->OnRetaRematchFailed(LocalizedErrors::REMATCHYASOLICITADO);
    EXPECT_EQ(RematchTitle(), LangDataManager::GetLangTxt("RevanchaExistente_Panel_Titulo"));
    EXPECT_TRUE(ui->RetaResultEntries.empty());
    ui->rematchPanelHandler->OnRematchBottomBtnPressed();
    StepSeconds(1.0f);
    EXPECT_EQ(RematchTitle(), "-");

    // Any other failure leaves the list as it is.
    Add({"Otra", "Beto", 20 * kHour});
    ui->SetRetaResultsPanel(false);
    // The cache now holds Vieja, open again, and Otra, finished; back() is Otra, the one challenge
    // left in the finished list.
    ui->OnRematchBtnPressedForReta(manager->CachedRetas->back());
    StepSeconds(0.6f);
    ui->rematchPanelHandler->OnRematchBottomBtnPressed();
    ui->OnRetaRematchFailed("Error en servidor");
    EXPECT_EQ(RematchTitle(), LangDataManager::GetLangTxt("PreparandoRevanchaEspera_Panel_Titulo"));
    EXPECT_EQ(ui->RetaResultEntries.size(), 1u);
    ui->rematchPanelHandler->OnRematchBottomBtnPressed();
    StepSeconds(1.0f);

    // Success: its button plays the reopened challenge.
    ui->OnRematchBtnPressedForReta(manager->CachedRetas->back());
    StepSeconds(0.6f);
    ui->rematchPanelHandler->OnRematchBottomBtnPressed();
    // The test puts in place what a successful rematch leaves behind: the challenge as the current
    // one, with a period begun 5 s ago. Without both, the popup's button would have no open
    // challenge to lead to.
    manager->CurActiveReta = manager->CachedRetas->back();
    manager->CurActiveReta->epochGrupo = TimeStepManager::CurTimestampInSecs() - 5;
    ui->OnRetaRematchSuccess();
    EXPECT_EQ(RematchTitle(), LangDataManager::GetLangTxt("RevanchaCreada_Panel_Titulo"));
    // The same button has a different effect by the popup's mode: it asked for the rematch before,
    // closes the notice after a failure, and opens the card here.
    ui->rematchPanelHandler->OnRematchBottomBtnPressed();
    EXPECT_TRUE(harness().StepUntil([&] { return CardOpen(); }, 3.0f));
}

TEST_F(RetasListsSceneTest, ChangingTheThemeOpensThePickerAndBackingOutEndsTheRematchMode) {
    auto reta = Add({"Vieja", "Ana", 20 * kHour});
    ui->OnRematchBtnPressedForReta(reta);
    StepSeconds(0.6f);
    ui->rematchPanelHandler->OnChangeThemeBtnPressed();
    StepSeconds(1.0f);
    // The flag sends the next theme choice to the rematch. Picking a theme is shared with creating
    // a challenge, so the flag has to end with the picker however the player leaves it.
    EXPECT_TRUE(ui->pickingNewThemeForRematch);
    EXPECT_TRUE(ui->PickThemeGroup->activeSelf());
    ui->OnPickThemePanelBackBtnPressed();
    StepSeconds(1.0f);
    EXPECT_FALSE(ui->pickingNewThemeForRematch) << "a later theme choice creates a new challenge";
    // A deck sub-menu's challenge button now opens the create popup, not a rematch.
    ui->TryStartNewRetaFromSubmenu(DeckTheme::Ciencia);
    StepSeconds(0.6f);
    EXPECT_TRUE(ui->createRetaPanelHandler->gameObject().activeInHierarchy());
    EXPECT_EQ(RematchTitle(), "-");
    EXPECT_NE(manager->curOperation, RetaOperation::UpdateBeforeRematch);
}

TEST_F(RetasListsSceneTest, AFailedRefreshBeforePlayEndsInTheFailureNoticeAndNoCard) {
    auto reta = Add({"Copa"});
    ui->OnPlayRetaBtnPressed(reta);
    StepSeconds(0.5f);
    ASSERT_EQ(PopupTitle(), LangDataManager::GetLangTxt("RetasActualizandoReta"));
    // The failure is reported by hand while the updating popup is up. That same popup turns into
    // the notice, and its button must close everything without going on to the card.
    ui->OnUpdateRetaDataBeforePlayFailed();
    EXPECT_EQ(ui->accountPopupPanelHandler->PanelDesc->text, LangDataManager::GetLangTxt("TorneoSubmenuFallaServidores"));
    ui->accountPopupPanelHandler->OnBottomBtnPressed();
    StepSeconds(1.0f);
    EXPECT_EQ(PopupTitle(), "-");
    EXPECT_FALSE(Find(kCard)->activeSelf());
    // The panel behind the popup must go with it; left active, it would lie over the menu.
    EXPECT_FALSE(ui->BackPanel->gameObject().activeSelf());
}

// --- The card ---

TEST_F(RetasListsSceneTest, CardTitlesForOwnerMemberAndALaterPeriod) {
    // title is compared with the raw text, markup included, while button is a language key that is
    // translated at the check.
    struct Case {
        const char* what;
        RetaSpec spec;
        Language lang;
        std::string title, button;
    };
    // The owner's title carries its own size tag. A member's is put together from two phrases with
    // the owner's escaped name between them. A later period replaces both with the rematch title,
    // even though the owner is Beto as in the second case.
    const std::vector<Case> cases = {
        {"owner", {"Mia", "Ana"}, Language::ES, "<size=92>" + LangDataManager::GetLangTxt("RetasSubmenuP1Title"),
         "Iniciar"},
        {"member, Spanish", {"Suya", "Beto"}, Language::ES,
         LangDataManager::GetLangTxt("RetasSubmenuP2TitleA") + RichText::Escape("Beto") + " " +
             LangDataManager::GetLangTxt("RetasSubmenuP2TitleB"),
         "Aceptar"},
        {"member, later period", {"Otra", "Beto", kHour, false, false, true}, Language::ES,
         LangDataManager::GetLangTxt("RetasPanelTitleRevancha"), "Iniciar"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        manager->CurActiveReta = Add(c.spec);
        ui->TransitionToRetaInstructionCard(false);
        ASSERT_TRUE(harness().StepUntil([&] { return CardOpen(); }, 2.0f));
        EXPECT_EQ(Find(std::string(kCard) + "/Card/Title")->GetComponent<Text>()->text, c.title);
        EXPECT_EQ(TextOf(std::string(kCard) + "/Card/AcceptBtn/Label"), LangDataManager::GetLangTxt(c.button));
        EXPECT_EQ(TextOf(std::string(kCard) + "/Card/Name"), c.spec.name);
        EXPECT_EQ(AndroidBackBtnManager::curGameSection, GameSection::RetasInstructionCard);
        if (c.spec.wins) {
            // Opening the card counts as having seen the new period, which is what takes the badge
            // off the challenge's row.
            EXPECT_FALSE(manager->HasRetaRematchNotBeenSeen(*manager->CurActiveReta));
        }
        // The card is sent away before the next case, so that the next wait sees it open anew and
        // does not pass on the card already standing.
        ui->AnimOutInstructionCard(nullptr);
        StepSeconds(0.6f);
        EXPECT_FALSE(Find(kCard)->activeSelf());
    }
    // English leaves the first part out: the title starts with the owner's name.
    LangDataManager::CurLang = Language::EN;
    manager->CurActiveReta = Add({"Theirs", "Beto"});
    ui->TransitionToRetaInstructionCard(false);
    ASSERT_TRUE(harness().StepUntil([&] { return CardOpen(); }, 2.0f));
    // rfind with position 0 can match just at the start, so this is a check that the title begins
    // with the owner's name.
    EXPECT_EQ(TextOf(std::string(kCard) + "/Card/Title").rfind("Beto ", 0), 0u) << TextOf(std::string(kCard) + "/Card/Title");
    LangDataManager::CurLang = Language::ES;
}

TEST_F(RetasListsSceneTest, CountdownStopsWithTheGameClock) {
    manager->CurActiveReta = Add({"Copa", "Beto", 1});  // 43199 s left
    ui->TransitionToRetaInstructionCard(false);
    ASSERT_TRUE(harness().StepUntil([&] { return CardOpen(); }, 2.0f));
    const std::string shown = TextOf(std::string(kCard) + "/TimerGroup/Timer");
    // With the scale at 0 the three stepped seconds add no game time. A countdown run from the
    // wall clock would have moved on by then.
    harness().scene().time().SetTimeScale(0.0f);
    StepSeconds(3.0f);
    EXPECT_EQ(TextOf(std::string(kCard) + "/TimerGroup/Timer"), shown) << "a game-time timer";
    harness().scene().time().SetTimeScale(1.0f);
    // Slightly more than one second, enough for one tick to fall due after the clock runs again.
    StepSeconds(1.01f);
    EXPECT_NE(TextOf(std::string(kCard) + "/TimerGroup/Timer"), shown);
    // A window already passed shows 0 and stops after one tick.
    ui->StartCurRetaTimerCountdown(0);
    EXPECT_EQ(TextOf(std::string(kCard) + "/TimerGroup/Timer"), "0");
    StepSeconds(2.1f);
    // From 0 one tick brings the value to -1 and ends the countdown; a second tick within the 2.1
    // s would have left -2. The label keeps the 0 and does not show the negative value.
    EXPECT_EQ(ui->curRetaTimerVal, -1);
    EXPECT_EQ(TextOf(std::string(kCard) + "/TimerGroup/Timer"), "0");
}

TEST_F(RetasListsSceneTest, OpeningTheCardMidGameEndsTheGameOnce) {
    hub().curThemeSelected = DeckTheme::CulturaGeneral;
    hub().OnPlayBtnPressed(GameMode::DiezDeDiez);
    ASSERT_TRUE(harness().StepUntil([] { return GameLoopManager::Instance->OnGame; }, 10.0f));
    StepSeconds(1.0f);
    manager->CurActiveReta = Add({"Copa"});
    // True tells the transition that a game is running and has to be ended on the way to the card;
    // the other tests here pass false.
    ui->TransitionToRetaInstructionCard(true);
    ASSERT_TRUE(harness().StepUntil([&] { return CardOpen(); }, 2.0f));
    EXPECT_FALSE(GameLoopManager::Instance->OnGame);
    EXPECT_EQ(AndroidBackBtnManager::curGameSection, GameSection::RetasInstructionCard);
    EXPECT_EQ(hub().curThemeSelected, DeckTheme::Retas);
    // Gives anything still pending from the ended game time to run, so that a late step which
    // restarted the game or put the card away would be caught.
    StepSeconds(2.0f);
    EXPECT_FALSE(GameLoopManager::Instance->OnGame);
    EXPECT_TRUE(Find(kCard)->activeSelf());
}

TEST_F(RetasListsSceneTest, OpeningTheCardHidesTheScreenOfTheSectionAtOnce) {
    manager->CurActiveReta = Add({"Copa"});
    // The list.
    ui->UpdateLastFullGroupRefresh();
    ui->OnShowResultsPanelBtnPressed(true);
    StepSeconds(0.5f);
    ui->TransitionToRetaInstructionCard(false);
    ASSERT_TRUE(harness().StepUntil([&] { return CardOpen(); }, 2.0f));
    EXPECT_FALSE(Find(kList)->activeSelf());
    EXPECT_NEAR(CameraX(), 0.0f, 1e-3) << "the card stands at the camera's home";
    // A popup in front.
    ui->SetBackPanel(true);
    ui->accountPopupPanelHandler->SetUpdatingActiveRetaMode();
    ui->accountPopupPanelHandler->ShowPanel(true, nullptr);
    StepSeconds(0.6f);
    ASSERT_EQ(AndroidBackBtnManager::curGameSection, GameSection::RetaTournamentPanel);
    ui->TransitionToRetaInstructionCard(false);
    ASSERT_TRUE(harness().StepUntil([&] { return CardOpen(); }, 2.0f));
    EXPECT_EQ(PopupTitle(), "-");
    EXPECT_FALSE(ui->BackPanel->gameObject().activeSelf());
}

// The rate prompt, the tournament and news popups and the general results, each in front when
// the card is opened: each is gone once the card stands.
TEST_F(RetasListsSceneTest, OpeningTheCardHidesThePopupsAndScreensInFront) {
    // Inside this test the name stands for a table entry and hides the fixture's Row function.
    struct Row {
        const char* what;
        GameSection section;
        std::function<void()> open;
        // A function and not a list, because the handlers are asked for their objects at the
        // moment of the check, once after opening and once after the card.
        std::function<std::vector<SceneObject*>()> parts;  // what must be hidden afterwards
    };
    TournamentUIHandler& tournament = *TournamentManager::Instance->tournamentUIHandler;
    NewsDeckHandler& news = *NewsDeckManager::Instance->newsDeckHandler;
    ASSERT_NE(RetaResultadosGeneralesUIHandler::Instance, nullptr);
    RetaResultadosGeneralesUIHandler& general = *RetaResultadosGeneralesUIHandler::Instance;
    const Row rows[] = {
        {"rate prompt", GameSection::OnRateMePanel, [] { RateMePanelHandler::Instance->ShowRateMePanel(); },
         [] { return std::vector<SceneObject*>{&RateMePanelHandler::Instance->gameObject()}; }},
        {"tournament popup", GameSection::TournamentPanel,
         [&] {
             tournament.SetBackPanel(true);
             tournament.accountPopupPanelHandler->SetUpdatingActiveRetaMode();
             tournament.accountPopupPanelHandler->ShowPanel(true, nullptr);
         },
         [&] {
             return std::vector<SceneObject*>{&tournament.accountPopupPanelHandler->gameObject(),
                                              &tournament.BackPanel->gameObject(), tournament.BackBtn};
         }},
        {"news popup", GameSection::NewsTournamentPanel, [&] { news.OnNewsDownloadError(DeckState::DeckFailedToLoad, true); },
         [&] {
             return std::vector<SceneObject*>{&news.newsPopupPanelHandler->gameObject(), &news.BackPanel->gameObject(),
                                              &news.BackBtn->gameObject()};
         }},
        {"general results", GameSection::RetaResultadosGenerales,
         [&] {
             // The screen and its section are set directly, which is all that the transition needs
             // to find: it chooses what to hide by the current section.
             general.gameObject().SetActive(true);
             AndroidBackBtnManager::curGameSection = GameSection::RetaResultadosGenerales;
         },
         [&] { return std::vector<SceneObject*>{&general.gameObject()}; }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        // Every entry starts from the main menu, since the one before it left the section at the
        // card.
        AndroidBackBtnManager::curGameSection = GameSection::MainMenu;
        manager->CurActiveReta = Add({row.what});
        row.open();
        ASSERT_TRUE(harness().StepUntil([] { return !GlobalVars::OnAnimLock; }, 2.0f));
        StepSeconds(0.5f);
        ASSERT_EQ(AndroidBackBtnManager::curGameSection, row.section);
        // Each part has to be on before the card opens; otherwise the check that it is hidden
        // afterwards would pass without proving anything.
        for (SceneObject* part : row.parts()) ASSERT_TRUE(On(part)) << part->name();
        ui->TransitionToRetaInstructionCard(false);
        ASSERT_TRUE(harness().StepUntil([&] { return CardOpen(); }, 2.0f));
        for (SceneObject* part : row.parts()) EXPECT_FALSE(On(part)) << part->name();
        EXPECT_EQ(AndroidBackBtnManager::curGameSection, GameSection::RetasInstructionCard);
    }
}

TEST_F(RetasListsSceneTest, AcceptPastTheWindowStartsNoGameAndGoesHome) {
    auto reta = Add({"Copa"});
    manager->CurActiveReta = reta;
    ui->TransitionToRetaInstructionCard(false);
    ASSERT_TRUE(harness().StepUntil([&] { return CardOpen(); }, 2.0f));
    // The card opened in time, and the challenge is now 14 hours old. Accepting has to check the
    // window again at the press, as the card can stay open past the end.
    reta->epochGrupo -= 13 * kHour;
    input->Tap(std::string(kCard) + "/Card/AcceptBtn");
    StepSeconds(0.6f);
    EXPECT_EQ(ui->accountPopupPanelHandler->PanelDesc->text, LangDataManager::GetLangTxt("RetasAvisoRetaConcluida"));
    EXPECT_FALSE(GameLoopManager::Instance->OnGame);
    ui->accountPopupPanelHandler->OnBottomBtnPressed();
    // Long enough for a game start left pending to show itself, and for the way back to the main
    // menu to end.
    StepSeconds(3.0f);
    EXPECT_FALSE(GameLoopManager::Instance->OnGame);
    EXPECT_FALSE(Find(kCard)->activeSelf());
    EXPECT_EQ(AndroidBackBtnManager::curGameSection, GameSection::MainMenu);
}

// --- The banner ---

TEST_F(RetasListsSceneTest, BannerNoticeReplacedByAnOfferThatStaysOnScreenThroughACameraSlide) {
    SceneObject* banner = Find(kBanner);
    // The arguments are whether it is an offer with buttons, the text, whether it is a loading
    // banner and whether it is an error; all false is a plain notice that leaves by itself.
    ui->SetTopRetaBannerPopup(false, "aviso", false, false);
    StepSeconds(2.0f);
    ui->SetTopRetaBannerPopup(true, "oferta", false, false);
    StepSeconds(1.0f);
    EXPECT_EQ(TextOf(std::string(kBanner) + "/Text"), "oferta");
    EXPECT_TRUE(ui->keepRetaBannerOnCam);
    // The notice's 5.5 s would have run out 3.5 s after the offer replaced it. By now the offer
    // has been up for about 7 s, so a timer left over from the notice would already have taken it
    // away.
    StepSeconds(6.0f);
    EXPECT_TRUE(ui->keepRetaBannerOnCam) << "the notice's 5.5 s went with it";
    // The camera slides to the lists: the banner stays in front of it.
    CameraSlide::SlideTo(harness().scene(), nullptr, ScreenManager::ScreenWorldSize.x, nullptr);
    // Checked halfway through the slide as well as after it: the banner must follow the camera in
    // every frame, not just jump back when the slide ends.
    StepSeconds(0.2f);
    EXPECT_FLOAT_EQ(banner->transform().anchoredPosition().y, RetasUIHandler::kBannerInY);
    EXPECT_FLOAT_EQ(banner->transform().anchoredPosition().x, 0.0f);
    StepSeconds(0.3f);
    EXPECT_TRUE(banner->activeSelf());
}

TEST_F(RetasListsSceneTest, BannerButtonPressedTwiceActsOnceAndALoadingBannerCanBeSentAwayEarly) {
    manager->CurActiveReta = Add({"Copa"});
    manager->CachedRetas->push_back(Add({"Otra"}));
    ui->SetTopRetaBannerPopup(true, "oferta", false, false);
    StepSeconds(0.5f);
    // Three entries at this point: Add appends its challenge itself, so Otra stands twice and Copa
    // once. Ignoring the offer leaves the current challenge, Copa, and brings the count to 2.
    const size_t cached = manager->CachedRetas->size();
    // False ignores the offer and true accepts it. Both presses and the new text arrive before the
    // banner has left, and just the first may count: the card stays closed and the text stays
    // "oferta".
    ui->OnTopRetaBannerBtnPressed(false);
    ui->OnTopRetaBannerBtnPressed(true);
    ui->SetTopRetaBannerPopup(false, "ignorado", false, false);
    StepSeconds(0.5f);
    EXPECT_FALSE(Find(kBanner)->activeSelf());
    EXPECT_FALSE(Find(kCard)->activeSelf()) << "the second press was ignored";
    EXPECT_EQ(manager->CachedRetas->size(), cached - 1) << "ignoring left the challenge once";
    EXPECT_EQ(TextOf(std::string(kBanner) + "/Text"), "oferta");

    ui->SetTopRetaBannerPopup(false, "cargando", true, false);
    // The banner is still on its way in after 0.1 s, so this covers an operation that ends before
    // its loading banner has arrived.
    StepSeconds(0.1f);
    ui->VerifyTopBannerAnimOut();
    StepSeconds(0.6f);
    EXPECT_FALSE(Find(kBanner)->activeSelf());
    EXPECT_FALSE(ui->keepRetaBannerOnCam);
}

// What a player sees: both lists with expanded rows, the closing and rematch popups, the card's
// three titles and each banner kind (build/.../screenshots/retas_*.png).
TEST_F(RetasListsSceneTest, Screenshots) {
    // The shots need the fixture's resources to draw the scene; the check on the next line stops
    // the test with the reason if they cannot be taken.
    SceneScreenshots shots({.prefix = "retas_", .resources = resources.get()});
    ASSERT_TRUE(shots.ok()) << shots.error();
    auto shot = [&](const char* name) { shots.Shot(harness(), name); };
    // As in the badge test, another id keeps the seen list from being empty, so the finished rows
    // are drawn with their badges.
    manager->RetasResultsOpened = {"other"};
    // The first three are one or two hours old and fill the open list; Cine and Final are past 12
    // hours and fill the finished one. Between them they cover owner and member, group and one
    // against one, first and later period.
    Add({"Copa Viernes", "Ana"});
    Add({"Oficina", "Beto", kHour, false, false, true});
    Add({"Duelo", "Caro", 2 * kHour, true});
    Add({"Cine", "Beto", 20 * kHour});
    Add({"Final", "Ana", 30 * kHour, true});
    ui->UpdateLastFullGroupRefresh();
    ui->SetRetasMenu(false);
    StepSeconds(0.5f);
    ui->OnShowResultsPanelBtnPressed(true);
    StepSeconds(0.6f);
    Row(0)->OnAccordionBtnPressed(true);
    Row(1)->OnAccordionBtnPressed(true);
    StepSeconds(0.1f);
    shot("list_open");
    Row(0)->OnEndRetaEarlyBtnPressed();
    StepSeconds(1.0f);
    shot("close_confirm");
    GameLoopManager::Instance->razBarHandler->OnTutoBoxBtnPressed(false);
    // Covers the delay of 0.36 s after the box is confirmed and the closing popup's way in, so the
    // picture shows it at rest.
    StepSeconds(1.3f);
    shot("closing_popup");
    ui->OnRetaClosedSuccesfully();
    StepSeconds(0.3f);
    shot("closed_popup");
    ui->accountPopupPanelHandler->OnBottomBtnPressed();
    StepSeconds(1.5f);
    ui->OnShowResultsPanelBtnPressed(false);
    StepSeconds(0.6f);
    for (size_t k = 0; k < ui->RetaResultEntries.size(); ++k) Row(k)->OnAccordionBtnPressed(true);
    StepSeconds(0.1f);
    shot("list_finished");
    ui->OnRematchBtnPressedForReta(Row(0)->curReta);
    StepSeconds(0.8f);
    shot("rematch_prompt");
    ui->rematchPanelHandler->OnRematchBottomBtnPressed();
    ui->OnRetaRematchFailed(LocalizedErrors::REMATCHYASOLICITADO);
    StepSeconds(0.5f);
    shot("rematch_exists");
    ui->rematchPanelHandler->OnRematchBottomBtnPressed();
    StepSeconds(1.0f);

    // The card's three titles.
    const RetaSpec cards[] = {{"Copa Viernes", "Ana"}, {"Oficina", "Beto"}, {"Revancha", "Beto", kHour, false, false, true}};
    const char* names[] = {"card_owner", "card_member", "card_rematch"};
    // The three specs line up with names by index: owner, member and later period give the card's
    // three titles.
    for (int k = 0; k < 3; ++k) {
        manager->CurActiveReta = Add(cards[k]);
        ui->TransitionToRetaInstructionCard(false);
        ASSERT_TRUE(harness().StepUntil([&] { return CardOpen(); }, 3.0f));
        StepSeconds(1.2f);
        shot(names[k]);
        ui->AnimOutInstructionCard(nullptr);
        StepSeconds(0.6f);
    }

    // The banner's kinds.
    hub().OnBackToMainMenuFromGameOver();
    StepSeconds(1.0f);
    ui->SetTopRetaBannerPopup(false, LangDataManager::GetLangTxt("RetasRetaPostOnboarding"), false, false);
    StepSeconds(0.5f);
    shot("banner_notice");
    ui->SetTopRetaBannerPopup(true, LangDataManager::GetLangTxt("RetasRetaDisponible"), false, false);
    // Longer than the half second given to the first banner: here one is already up and has to be
    // replaced before the new one stands still.
    StepSeconds(1.0f);
    shot("banner_offer");
    ui->SetTopRetaBannerPopup(false, LangDataManager::GetLangTxt("RetasActualizandoReta"), true, false);
    StepSeconds(1.2f);
    shot("banner_loading");
    ui->SetTopRetaBannerPopup(false, LangDataManager::GetLangTxt("RetasRetaExpirada"), false, true);
    StepSeconds(1.0f);
    shot("banner_error");
}

}  // namespace
}  // namespace veredicto
