// The challenge menu, its popups and the theme picker in the game's real scene: the menu's
// layout by what the player has, the thirty-second refresh rule with the updating popup, the
// call-to-action until dismissed, the alias gate, the create and rematch popups, and the picker
// with its rows, its limit of open challenges, its two lessons and the end of a creation.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "challenges/CreateRetaPanelHandler.h"
#include "challenges/RetaRematchPanelHandler.h"
#include "challenges/RetaThemeEntryHandler.h"
#include "challenges/RetasManager.h"
#include "challenges/RetasUIHandler.h"
#include "core/GlobalVars.h"
#include "core/LangDataManager.h"
#include "gameplay/GameLoopManager.h"
#include "gameplay/RazBarHandler.h"
#include "home/AndroidBackBtnManager.h"
#include "home/HomeMenuHandler.h"
#include "home/ThemeCardHandler.h"
#include "online/AccountPopupPanelHandler.h"
#include "online/AliasPanelHandler.h"
#include "online/LoginPanelHandler.h"
#include "online/LocalizedErrors.h"
#include "online/PlayFabSingleton.h"
#include "online/TournamentManager.h"
#include "online/TournamentUIHandler.h"
#include "platform/services/FolderResources.h"
#include "platform/services/Picture.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"
#include "platform/render/SpriteTextures.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSpace.h"
#include "tests/core/hub/HubFixture.h"
#include "tests/support/SceneInput.h"
#include "tests/support/SceneScreenshots.h"

namespace veredicto {
namespace {

// Root of the challenge screens in the scene. Paths under it go through At; objects on other
// canvases, such as the deck's sub-menu or the login panel, are named by their full path instead.
constexpr const char* kUi = "RetasCanvas/RetasUI";
// Turns a path below the challenge screens' root into a full scene path: At("Submenu/Panel") gives
// "RetasCanvas/RetasUI/Submenu/Panel". Active, RectOf, TextOf and ScreenRect already call it, so
// they take the short form, while SceneInput::Tap needs the result of At.
std::string At(const std::string& rest) { return std::string(kUi) + "/" + rest; }
// Sits on the account panels' own canvas, outside kUi, so it is tapped as it stands and not passed
// through At.
constexpr const char* kLoginMail = "AccountPanelsCanvas/LoginPanel/MailInput";

// Starts the game on the hub with a player who has finished the lessons and has the alias "Ana".
// Tests then set up state directly on the managers and the live record, call handlers or tap, and
// step time until the slides end. Nothing moves between two steps, so a check placed right after a
// call sees what that call did by itself.
class RetasMenuSceneTest : public HubFixture {
  protected:
    // The order matters: the record is stored before StartGame so the game starts from it, and the
    // input helper and the ui pointer come after, since they need the running scene. A test that
    // wants another state changes it later through hub().CurUserData or SetAlias.
    void SetUp() override {
        HubFixture::SetUp();
        // The lesson and call-to-action flags are set so that none of them covers the screens by
        // default. A test about one of them clears its flag again on the live record before
        // opening the menu or the picker.
        StoreRecord([](UserData& r) {
            r.Onboarded = true;
            r.ExtendedOnboardingFinished = true;
            r.GameCount = 3;  // the online decks are open
            r.RetasNotifCTAOnboarded = true;
            r.RetasOnboarded = true;
            r.RetasLinkShareOnboarded = true;
            r.RetaResultsOnboarded = true;
        });
        StartGame();
        input = std::make_unique<SceneInput>(harness());
        StepSeconds(8.0f);  // the splash
        ui = RetasManager::Instance->retasUIHandler;
        // A fatal failure in SetUp makes gtest skip the test body, so the tests may use ui without
        // checking it.
        ASSERT_NE(ui, nullptr);
        SetAlias("Ana");
    }
    // The two OnOperation flags are static and outlive the scene. A test may stop at a failed
    // assertion with one still set, which would make the next test's buttons refuse to work, so
    // both are cleared here whatever happened.
    void TearDown() override {
        RetasManager::OnOperation = false;
        TournamentManager::OnOperation = false;
        HubFixture::TearDown();
    }
    // Writes the alias straight into the account singleton, with no request to the service. An
    // empty alias puts the player back before the alias gate; the call does nothing when the
    // singleton does not exist.
    static void SetAlias(const std::string& alias) {
        if (PlayFabSingleton::instance != nullptr) PlayFabSingleton::instance->userDisplayName = alias;
    }
    // A challenge whose period started `age` seconds ago; its results already counted.
    std::shared_ptr<Reta> MakeReta(const std::string& id, const std::string& owner, int64_t age) {
        // The age enters the challenge through its name, which ends in the start time in seconds:
        // with an age of 60 the name ends in kToday - 60. The tests use 60 for an open challenge
        // and 13 * 3600 = 46800 for a finished one.
        auto reta = std::make_shared<Reta>(id, "Copa-" + std::to_string(static_cast<int64_t>(kToday) - age), "group");
        // The configuration is optional and has to be created before the fields below are written
        // through it.
        reta->configuration.emplace();
        // The limit of open challenges depends on the owner: "Ana" is the fixture's player, "Beto"
        // is somebody else.
        reta->configuration->OwnerName = owner;
        reta->configuration->DeckTheme = DeckTheme::Ciencia;
        reta->configuration->VictoriasCalculadas = true;
        for (int k = 0; k < 10; ++k) reta->configuration->Preguntas.push_back(std::to_string(k));
        return reta;
    }
    // Replaces the manager's whole list with open challenges "open0", "open1"... and finished ones
    // "done0", "done1"..., ids that tests use later to mark or look up one of them. The menu is
    // not redrawn here: call SetRetasMenu or open the menu afterwards.
    void Cache(int open, int finished, const std::string& owner = "Beto") {
        RetasManager::RetaList list;
        for (int k = 0; k < open; ++k) list.push_back(MakeReta("open" + std::to_string(k), owner, 60));
        for (int k = 0; k < finished; ++k) list.push_back(MakeReta("done" + std::to_string(k), owner, 13 * 3600));
        RetasManager::Instance->CachedRetas = list;
    }
    // The challenges card, as the carousel's tap opens it.
    void OpenMenu() {
        // Goes in through the hub, so the section, the input lock and the menu's slide change as
        // in play; the 1.5 s let the slide finish.
        hub().OnHomeCardSelected(DeckTheme::Retas);
        StepSeconds(1.5f);
        // A fatal assertion in a helper leaves just the helper, not the test. Callers therefore
        // wrap OpenMenu in ASSERT_NO_FATAL_FAILURE, so that a menu that did not open stops them
        // too.
        ASSERT_TRUE(Find(At("Submenu"))->activeSelf()) << "the challenge menu is up";
    }
    // Looks at the whole chain of parents, so a child of a hidden panel counts as not active even
    // if its own switch is on.
    bool Active(const std::string& rest) { return Find(At(rest))->activeInHierarchy(); }
    // Judged by the section the back key would act on, not by the list's object, so it turns true
    // when the game has moved to the results list.
    static bool ListOpen() { return AndroidBackBtnManager::curGameSection == GameSection::RetaResultsPanel; }
    Transform& RectOf(const std::string& rest) { return Find(At(rest))->transform(); }
    // The path must name the object that holds the Text itself, for example "BottomBtn/BtnTxt" and
    // not the button; the component is used without a check.
    std::string TextOf(const std::string& rest) { return Find(At(rest))->GetComponent<Text>()->text; }
    AccountPopupPanelHandler& Popup() { return *ui->accountPopupPanelHandler; }
    bool PopupUp() { return Popup().gameObject().activeSelf(); }
    // Keeps the manager busy with another operation, so a refresh it is asked for waits.
    static void ManagerBusy(bool busy) {
        // The static flag and the instance's operation are set together so they agree. The
        // operation chosen is not LoadingGroups, the one a refresh runs, so the manager looks
        // occupied with something else.
        RetasManager::OnOperation = busy;
        RetasManager::Instance->curOperation = busy ? RetaOperation::GetRetaParticipantes : RetaOperation::None;
    }

    // Made in SetUp once the game runs, because it drives the harness of that game.
    std::unique_ptr<SceneInput> input;
    // Borrowed from the manager; not for use after TearDown.
    RetasUIHandler* ui = nullptr;
};

// ---- the menu ----

TEST_F(RetasMenuSceneTest, MenuLayoutFollowsWhatThePlayerHas) {
    // One row per mix of open and finished challenges, with the layout expected for it. Positions
    // are given for hidden entries as well, since the layout sets them too.
    struct Case {
        int open, finished;
        float panelHeight, panelY;
        bool activeShown, finishedShown;
        float activeY, finishedY;
        const char* descKey;
    };
    // The two entries stand 230 apart when an open challenge exists: -350 and -580, or -154 and
    // -384. With finished ones alone, that entry moves up to -350. With both kinds, the panel and
    // the entries rise by the same 196 (685.2 to 881.2, -350 to -154), which keeps their distance.
    // The empty menu has the taller panel, 998 against 911, and its own text.
    const Case cases[] = {
        {0, 0, 998.0f, 685.2f, false, false, -350.0f, -350.0f, "RetasGlobalAdminEmpty_Panel_Txt"},
        {2, 0, 911.0f, 685.2f, true, false, -350.0f, -580.0f, "RetasGlobalAdmin_Panel_Txt"},
        {0, 1, 911.0f, 685.2f, false, true, -350.0f, -350.0f, "RetasGlobalAdmin_Panel_Txt"},
        {1, 3, 911.0f, 881.2f, true, true, -154.0f, -384.0f, "RetasGlobalAdmin_Panel_Txt"},
    };
    // The same menu object goes through the cases in turn, so each layout must also undo what the
    // one before it set.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.open) + " open, " + std::to_string(c.finished) + " finished");
        Cache(c.open, c.finished);
        // Lays the menu out at once from the cached list, so the sizes can be read without
        // stepping a frame.
        ui->SetRetasMenu(false);
        EXPECT_FLOAT_EQ(RectOf("Submenu/Panel").sizeDelta().y, c.panelHeight);
        EXPECT_FLOAT_EQ(RectOf("Submenu/Panel").sizeDelta().x, 1006.0f);
        EXPECT_FLOAT_EQ(RectOf("Submenu/Panel").anchoredPosition().y, c.panelY);
        EXPECT_EQ(Active("Submenu/Entries/ActiveEntry"), c.activeShown);
        EXPECT_EQ(Active("Submenu/Entries/FinishedEntry"), c.finishedShown);
        EXPECT_FLOAT_EQ(RectOf("Submenu/Entries/ActiveEntry").anchoredPosition().y, c.activeY);
        EXPECT_FLOAT_EQ(RectOf("Submenu/Entries/FinishedEntry").anchoredPosition().y, c.finishedY);
        EXPECT_EQ(TextOf("Submenu/Panel/Desc"), LangDataManager::GetLangTxt(c.descKey));
        EXPECT_EQ(ui->UiOverrideCanvas->sortingOrder, 60);
    }
}

// The badge follows the ids marked as seen. Marking "done0", the one finished challenge of
// Cache(1, 1), and laying the menu out again is enough to take it away.
TEST_F(RetasMenuSceneTest, BadgesShowResultsAndRematchesNotSeen) {
    Cache(1, 1);
    ui->SetRetasMenu(false);
    EXPECT_TRUE(Active("Submenu/Entries/FinishedEntry/NotifIcon")) << "a finished challenge's results are not seen yet";
    RetasManager::Instance->MarkRetaIDAsSeen("done0");
    ui->SetRetasMenu(false);
    EXPECT_FALSE(Active("Submenu/Entries/FinishedEntry/NotifIcon"));
}

TEST_F(RetasMenuSceneTest, OpeningTheMenuFromTheCarouselAndLeavingIt) {
    Cache(1, 0);
    ASSERT_NO_FATAL_FAILURE(OpenMenu());
    EXPECT_EQ(AndroidBackBtnManager::curGameSection, GameSection::SubMenu);
    EXPECT_FALSE(GlobalVars::OnAnimLock) << "the menu's entry frees the input";
    // No full refresh is recorded yet, and the menu, unlike a list button, does not start one in
    // that state.
    EXPECT_FALSE(PopupUp()) << "before the first load the menu starts no refresh";
    hub().OnBackToMainMenuPressedFromSubmenu();
    StepSeconds(1.5f);
    EXPECT_FALSE(Find(At("Submenu"))->activeSelf());
    EXPECT_EQ(AndroidBackBtnManager::curGameSection, GameSection::MainMenu);
}

// ---- the refresh rule ----

TEST_F(RetasMenuSceneTest, RefreshRuleByWhereItIsAskedAndHowOldTheLastRefreshIs) {
    // One question to the refresh rule: who asks, how old the last refresh is, and whether the
    // updating popup is expected.
    struct Case {
        bool fromBtn;
        int64_t age;  // seconds since the last full refresh; -1: none recorded
        bool popup;
    };
    // Past the thirty seconds (31) both callers refresh, and within them (10) neither does. They
    // differ when nothing is recorded: a list button refreshes, since it needs data to show, while
    // the menu leaves the first load to the sign-in.
    const Case cases[] = {
        {true, -1, true},   {true, 10, false},  {true, 31, true},
        {false, -1, false}, {false, 10, false}, {false, 31, true},
    };
    Cache(1, 1);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.fromBtn ? "list button" : "menu") + ", age " + std::to_string(c.age));
        // Zero is the field's value for no refresh yet. Otherwise the time is counted back from
        // kToday, where the game's clock stands during the test: an age of 31 stores kToday - 31.
        ui->lastFullGroupRefresh = c.age < 0 ? 0 : static_cast<int64_t>(kToday) - c.age;
        // Clears what an earlier case may have left, because the callback is checked further down
        // as proof that a list is waiting.
        ui->onAfterAllGroupsReload = nullptr;
        // Busy with another operation: a refresh asked for now never ends by itself.
        ManagerBusy(true);
        EXPECT_EQ(ui->WillTryUpdateAllRetas(c.fromBtn, true), c.popup);
        StepSeconds(0.6f);
        EXPECT_EQ(PopupUp(), c.popup);
        // A callback is kept just when a list button started the refresh, as there is then a list
        // to open at the end. A refresh from the menu shows the popup but has nothing to open.
        EXPECT_EQ(static_cast<bool>(ui->onAfterAllGroupsReload), c.popup && c.fromBtn);
        if (!c.popup) continue;
        EXPECT_EQ(TextOf("MessagePopup/TopTitle"), LangDataManager::GetLangTxt("RetasActualizandoReta"));
        // The refresh ends: the popup goes, and a list asked for opens after it.
        ManagerBusy(false);
        // The refresh's end is reported by hand, since the busy manager never ran it. This call
        // closes the popup, records the times and runs the waiting callback if there is one.
        ui->OnAllRetasUpdated();
        StepSeconds(0.8f);
        EXPECT_FALSE(PopupUp());
        EXPECT_EQ(ListOpen(), c.fromBtn);
        // A list left open would change the section the next case starts from, so it is closed
        // first.
        if (ListOpen()) {
            ui->OnHideResultsPanelBtnPressed();
            StepSeconds(1.0f);
        }
        // The end of the refresh records one time for the full refresh and one under the
        // challenge's id. Both equal kToday, although frames were stepped since, because the clock
        // the game reads stays there.
        EXPECT_EQ(ui->lastFullGroupRefresh, static_cast<int64_t>(kToday));
        EXPECT_EQ(ui->lastRefreshPerGroup["done0"], static_cast<int64_t>(kToday));
    }
}

TEST_F(RetasMenuSceneTest, AListButtonTenSecondsAfterARefreshOpensTheListAtOnce) {
    Cache(1, 0);
    ASSERT_NO_FATAL_FAILURE(OpenMenu());
    // Set after the menu is open, so that it affects the button alone. Ten seconds is inside the
    // thirty, so the cached list is good enough to show.
    ui->lastFullGroupRefresh = static_cast<int64_t>(kToday) - 10;
    input->Tap(At("Submenu/Entries/ActiveEntry"));
    // Checked with no frame stepped after the tap: the updating popup must not come up even for a
    // moment.
    EXPECT_FALSE(PopupUp());
    StepSeconds(1.0f);
    EXPECT_TRUE(ListOpen());
    EXPECT_EQ(ui->curResultPanelMode, EstadoReta::ParticipacionAbierta);
}

// A list button's refresh leaves a callback waiting. Closing the popup must drop that callback as
// well, or the list would jump up later over whatever the player went on to.
TEST_F(RetasMenuSceneTest, ThePopupsBackButtonDropsTheListThatWaitedForTheRefresh) {
    Cache(1, 0);
    ASSERT_NO_FATAL_FAILURE(OpenMenu());
    // The order is needed: with this time already recorded, opening the menu would start a refresh
    // of its own, before the button under test is pressed.
    ui->lastFullGroupRefresh = static_cast<int64_t>(kToday) - 31;
    // Keeps the refresh from finishing, so the popup is still there for its back button to close.
    ManagerBusy(true);
    input->Tap(At("Submenu/Entries/ActiveEntry"));
    StepSeconds(0.6f);
    ASSERT_TRUE(PopupUp());
    ASSERT_TRUE(Active("CurPanelBackBtn"));
    // While a popup is up the section is this one, where the back key runs HideCurShownPanel;
    // closing the popup gives the section back to the menu.
    EXPECT_EQ(AndroidBackBtnManager::curGameSection, GameSection::RetaTournamentPanel);
    input->Tap(At("CurPanelBackBtn"));
    StepSeconds(0.6f);
    EXPECT_FALSE(PopupUp());
    EXPECT_FALSE(Active("BackPanel"));
    EXPECT_EQ(AndroidBackBtnManager::curGameSection, GameSection::SubMenu);
    ManagerBusy(false);
    // The refresh ends after its popup was closed; by now there must be nothing left for it to
    // open.
    ui->OnAllRetasUpdated();
    StepSeconds(0.8f);
    EXPECT_FALSE(ListOpen()) << "the list does not open when the refresh ends";
}

// With the first load behind it and no refresh recorded, waiting would last for ever, as no load
// is on its way. The button has to start a listing itself, and an error in that listing has to end
// in a message the player can close.
TEST_F(RetasMenuSceneTest, AListButtonAfterAFailedStartUpListingListsAgain) {
    // The start-up listing ran and failed: no load is in flight and none is recorded.
    RetasManager::Instance->processedFirstLoad = true;
    RetasManager::Instance->playfabLoggedIn = true;
    ManagerBusy(false);
    ASSERT_NO_FATAL_FAILURE(OpenMenu());
    // Checks the starting point: opening the menu recorded no refresh, so the button below meets
    // the state with none recorded.
    ASSERT_EQ(ui->lastFullGroupRefresh, 0);
    ui->OnShowResultsPanelBtnPressed(true);
    // Read right after the press, before a frame runs, so the listing was started by the button
    // itself.
    EXPECT_TRUE(RetasManager::OnOperation) << "the manager lists the challenges again";
    EXPECT_EQ(RetasManager::Instance->curOperation, RetaOperation::LoadingGroups);
    StepSeconds(0.6f);
    ASSERT_TRUE(PopupUp());
    // Without a reachable service that listing fails too: the popup says so, and its button
    // takes it and the dimming away.
    ASSERT_TRUE(harness().StepUntil([] { return !RetasManager::OnOperation; }, 20.0f));
    // A few more frames after the operation flag drops, so that the popup has changed from the
    // updating text to the error.
    StepSeconds(0.1f);
    EXPECT_EQ(TextOf("MessagePopup/TopTitle"), LangDataManager::GetLangTxt("TituloError"));
    EXPECT_EQ(TextOf("MessagePopup/PanelDesc"), LangDataManager::GetLangTxt("TorneoSubmenuFallaServidores"));
    input->Tap(At("MessagePopup/BottomBtn"));
    StepSeconds(0.8f);
    EXPECT_FALSE(PopupUp());
    EXPECT_FALSE(Active("BackPanel"));
}

// The counterpart of the failed listing: while the first load has not been processed, the button
// shows the popup and starts no operation. The end of that load then closes the popup and opens
// the list.
TEST_F(RetasMenuSceneTest, BeforeTheSignInAListButtonWaitsForTheStartUpLoad) {
    RetasManager::Instance->processedFirstLoad = false;
    ManagerBusy(false);
    // False asks for the finished list, true for the open one; the mode checked at the end
    // confirms it.
    ui->OnShowResultsPanelBtnPressed(false);
    EXPECT_FALSE(RetasManager::OnOperation) << "the sign-in's own load is the one awaited";
    StepSeconds(0.6f);
    EXPECT_TRUE(PopupUp());
    // The first load ends: the popup goes and the finished list opens.
    ui->OnAllRetasUpdated();
    // The popup leaves in this step and the list comes in during the next.
    StepSeconds(0.8f);
    StepSeconds(1.0f);
    EXPECT_TRUE(ListOpen());
    EXPECT_EQ(ui->curResultPanelMode, EstadoReta::ParticipacionCerrada);
}

// ---- the call-to-action ----

TEST_F(RetasMenuSceneTest, TheCallToActionComesBackOnEachEntryUntilItsButtonIsPressed) {
    // Cleared on the live record, after the start but before the menu opens, because the menu
    // looks at it on entry.
    hub().CurUserData.RetasNotifCTAOnboarded = false;
    ASSERT_NO_FATAL_FAILURE(OpenMenu());
    StepSeconds(0.5f);
    EXPECT_TRUE(Active("NotifCTAPopup"));
    EXPECT_TRUE(Active("BackPanel"));
    // Leaving without its button: it goes with the menu and comes back with it.
    hub().OnBackToMainMenuPressedFromSubmenu();
    StepSeconds(1.5f);
    EXPECT_FALSE(Active("NotifCTAPopup"));
    EXPECT_FALSE(Active("BackPanel"));
    ASSERT_NO_FATAL_FAILURE(OpenMenu());
    StepSeconds(0.5f);
    ASSERT_TRUE(Active("NotifCTAPopup"));
    input->Tap(At("NotifCTAPopup/BottomBtn"));
    StepSeconds(0.6f);
    EXPECT_FALSE(Active("NotifCTAPopup"));
    // Pressing the button sets the flag; leaving the menu earlier did not, which is why the popup
    // came back with the second opening.
    EXPECT_TRUE(hub().CurUserData.RetasNotifCTAOnboarded);
    hub().OnBackToMainMenuPressedFromSubmenu();
    StepSeconds(1.5f);
    ASSERT_NO_FATAL_FAILURE(OpenMenu());
    StepSeconds(0.5f);
    EXPECT_FALSE(Active("NotifCTAPopup")) << "dismissed once, for good";
}

// Closing by the back key counts as dismissing, like the popup's own button: the flag is set as
// well. Leaving the whole menu does not count.
TEST_F(RetasMenuSceneTest, TheBackKeyClosesTheCallToActionForGood) {
    hub().CurUserData.RetasNotifCTAOnboarded = false;
    ASSERT_NO_FATAL_FAILURE(OpenMenu());
    StepSeconds(0.5f);
    ASSERT_EQ(AndroidBackBtnManager::curGameSection, GameSection::RetaTournamentPanel);
    ui->HideCurShownPanel();  // what the back key runs in this section
    StepSeconds(0.6f);
    EXPECT_FALSE(Active("NotifCTAPopup"));
    EXPECT_TRUE(hub().CurUserData.RetasNotifCTAOnboarded);
    // The current panel must be let go, or the next back key would act on a popup that is no
    // longer there.
    EXPECT_EQ(ui->curPanelShown, nullptr);
}

// ---- the alias gate ----

TEST_F(RetasMenuSceneTest, AliasGateBySection) {
    SetAlias("");
    ASSERT_NO_FATAL_FAILURE(OpenMenu());
    // The menu's new-challenge button asks for the alias first.
    input->Tap(At("Submenu/Panel/NewRetaBtn"));
    StepSeconds(0.6f);
    ASSERT_TRUE(Active("AliasPanel"));
    // The gate stands before the picker: without an alias the button must not open both.
    EXPECT_FALSE(Active("PickTheme"));
    // Saved from the challenge menu (section 6): the new-challenge step runs again, the picker opens.
    SetAlias("Ana");
    ui->OnAliasSetSuccessfully();
    // The alias was written before the success call on purpose. That call runs the new-challenge
    // step again, which passes the same gate, and it would ask once more if the alias were still
    // missing.
    StepSeconds(1.0f);
    EXPECT_FALSE(Active("AliasPanel"));
    EXPECT_TRUE(Active("PickTheme"));
    EXPECT_EQ(AndroidBackBtnManager::curGameSection, GameSection::RetasPickThemePanel);
}

// What follows a saved alias depends on where it was asked for. On the instruction card the
// interrupted step is accepting the challenge, so the game starts; from the menu it is the new
// challenge, so the picker opens.
TEST_F(RetasMenuSceneTest, AliasGateOnTheInstructionCardAcceptsTheCardOnceSaved) {
    auto reta = MakeReta("00000000000000A1", "Beto", 60);
    // The card shows the manager's current challenge, so this is set before the transition.
    RetasManager::Instance->CurActiveReta = reta;
    ui->TransitionToRetaInstructionCard(false);
    StepSeconds(1.0f);
    ASSERT_EQ(AndroidBackBtnManager::curGameSection, GameSection::RetasInstructionCard);
    SetAlias("");
    // Set by hand to say the gate was met while accepting the card. The saved alias reads it to go
    // on to the game and then clears it, so a later alias does not start a game again.
    ui->willGoToGameAfterAlias = true;
    // True means the alias is missing and the panel was put up, so the caller has to stop and wait
    // for it.
    ASSERT_TRUE(ui->TryCheckAliasAndShowPanel());
    StepSeconds(0.6f);
    SetAlias("Ana");
    ui->OnAliasSetSuccessfully();
    ASSERT_TRUE(harness().StepUntil([] { return GameLoopManager::Instance->OnGame; }, 10.0f))
        << "the card's accept goes on to the game";
    EXPECT_FALSE(ui->willGoToGameAfterAlias);
    EXPECT_EQ(GameLoopManager::Instance->curGameMode, GameMode::Reta);
}

// Errors about the name itself stay under the field, where the player can correct it. Others
// replace the alias panel with the message popup, whose button leads back to the panel.
TEST_F(RetasMenuSceneTest, AliasFailures) {
    SetAlias("");
    ASSERT_NO_FATAL_FAILURE(OpenMenu());
    ASSERT_TRUE(ui->TryCheckAliasAndShowPanel());
    StepSeconds(0.6f);
    // A taken alias: under the field, the panel stays.
    ui->OnSetAliasFailed(LocalizedErrors::NAMENOTAVAILABLE);
    StepSeconds(0.6f);
    EXPECT_TRUE(Active("AliasPanel"));
    EXPECT_EQ(TextOf("AliasPanel/AliasErrorTxt"), LangDataManager::GetLangTxt("AliasCampoErrorA"));
    // A name the account rules refuse (letters and digits only) is the name's fault, said the same way.
    ui->OnSetAliasFailed(LocalizedErrors::INVALIDUSERNAME);
    StepSeconds(0.6f);
    EXPECT_TRUE(Active("AliasPanel"));
    // The text belongs to the account name rules but is still shown under the field, with no popup
    // over the panel.
    EXPECT_FALSE(PopupUp());
    EXPECT_EQ(TextOf("AliasPanel/AliasErrorTxt"), LangDataManager::GetLangTxt("NombreUsuarioCampoErrorA"));
    // Another error: the panel goes, the generic error comes, its button brings the panel back.
    ui->OnSetAliasFailed(LocalizedErrors::ERRORSERVIDOR);
    // Long enough for two slides, the alias panel out and then the popup in.
    StepSeconds(1.0f);
    EXPECT_FALSE(Active("AliasPanel"));
    ASSERT_TRUE(PopupUp());
    EXPECT_EQ(TextOf("MessagePopup/PanelDesc"), LangDataManager::GetLangTxt("InicioSesionFallaTecnicaA"));
    // The dimming stays while one panel replaces the other, so the menu behind does not become
    // bright in between.
    EXPECT_TRUE(Active("BackPanel"));
    input->Tap(At("MessagePopup/BottomBtn"));
    StepSeconds(1.0f);
    EXPECT_FALSE(PopupUp());
    EXPECT_TRUE(Active("AliasPanel"));
}

// The alias panel's "log in" link opens the card's login panel over the challenge screens; their
// back button or the back key takes it away again, back to the menu.
TEST_F(RetasMenuSceneTest, TheLoginOpenedFromTheAliasPanelIsInFrontAndClosesBackToTheMenu) {
    // The login panel belongs to the tournament card and is lent to the challenge screens. The
    // test reaches it through its owner, as it is not below the challenge screens' root.
    LoginPanelHandler& login = *TournamentManager::Instance->tournamentUIHandler->loginPanelHandler;
    SceneObject& loginObject = login.gameObject();
    // Both ways out run in the same scene, so the second pass also shows that the first one left
    // the panel fit to be lent again.
    for (const bool byKey : {false, true}) {
        SCOPED_TRACE(byKey ? "back key" : "back button");
        SetAlias("");
        ASSERT_NO_FATAL_FAILURE(OpenMenu());
        input->Tap(At("Submenu/Panel/NewRetaBtn"));
        StepSeconds(0.6f);
        ASSERT_TRUE(Active("AliasPanel"));
        input->Tap(At("AliasPanel/LoginLink"));
        StepSeconds(1.0f);
        EXPECT_FALSE(Active("AliasPanel"));
        ASSERT_TRUE(loginObject.activeInHierarchy());
        // Compares the two canvases' orders and not a fixed number: what matters is that the
        // borrowed panel is drawn above the challenge screens.
        EXPECT_GT(Canvas::SortingCanvasOf(loginObject)->sortingOrder, ui->UiOverrideCanvas->sortingOrder)
            << "drawn over the challenge screens";
        input->Tap(kLoginMail);
        EXPECT_TRUE(login.MailInputField->isFocused()) << "touches reach it, not the menu under it";
        // The challenge screens treat the borrowed panel as their own current one, which is how
        // their back button and the back key know what to close.
        EXPECT_EQ(ui->curPanelShown, &login);
        EXPECT_EQ(AndroidBackBtnManager::curGameSection, GameSection::RetaTournamentPanel);
        EXPECT_TRUE(Active("BackPanel"));
        EXPECT_TRUE(Active("CurPanelBackBtn"));
        EXPECT_FALSE(GlobalVars::OnAnimLock);

        if (byKey) {
            // The key is held for one whole frame, so the game's update finds it down before it is
            // released.
            input->HoldBack();
            harness().Step();
            input->ReleaseBack();
        } else {
            input->Tap(At("CurPanelBackBtn"));
        }
        StepSeconds(1.0f);
        EXPECT_FALSE(loginObject.activeInHierarchy()) << "taken away, so it never covers a game later";
        EXPECT_FALSE(Active("BackPanel"));
        EXPECT_FALSE(Active("CurPanelBackBtn"));
        EXPECT_EQ(ui->curPanelShown, nullptr);
        EXPECT_EQ(AndroidBackBtnManager::curGameSection, GameSection::SubMenu);
        EXPECT_FALSE(GlobalVars::OnAnimLock);
        // While this is set the panel answers to the challenge screens. It has to be cleared on
        // the way out, or the tournament card's next login would still be taken for theirs.
        EXPECT_FALSE(login.lentToRetas) << "the tournament card gets its panel back";
        // Back to the home screen, so the next pass can open the menu from the start.
        hub().OnBackToMainMenuPressedFromSubmenu();
        StepSeconds(1.5f);
    }
}

// A sign-in from there that fails on the server: the login goes, the card's error popup comes over
// the challenge screens, and its retry brings the login back as theirs again.
TEST_F(RetasMenuSceneTest, AFailedLoginFromTheAliasPanelRetriesOverTheChallengeScreens) {
    TournamentUIHandler& card = *TournamentManager::Instance->tournamentUIHandler;
    LoginPanelHandler& login = *card.loginPanelHandler;
    SetAlias("");
    ASSERT_NO_FATAL_FAILURE(OpenMenu());
    input->Tap(At("Submenu/Panel/NewRetaBtn"));
    StepSeconds(0.6f);
    input->Tap(At("AliasPanel/LoginLink"));
    StepSeconds(1.0f);
    ASSERT_TRUE(login.gameObject().activeInHierarchy());
    // The server's refusal is reported by hand to the tournament card, which owns the login and
    // therefore shows the error in its own popup.
    card.OnLoginFailed(LocalizedErrors::ERRORSERVIDOR);
    StepSeconds(1.0f);
    EXPECT_FALSE(login.gameObject().activeInHierarchy()) << "the popup waits for the login to leave";
    ASSERT_TRUE(card.accountPopupPanelHandler->gameObject().activeInHierarchy());
    // This popup is the card's, on another canvas than the challenge screens' MessagePopup, so it
    // is tapped by its full path.
    input->Tap("OnlinePopupsCanvas/AccountPopupPanel/BottomBtn");
    StepSeconds(1.0f);
    ASSERT_TRUE(login.gameObject().activeInHierarchy());
    // The retry must lend the panel again and not just show it; otherwise the back button below
    // would have nothing to close.
    EXPECT_EQ(ui->curPanelShown, &login);
    input->Tap(At("CurPanelBackBtn"));
    StepSeconds(1.0f);
    EXPECT_FALSE(login.gameObject().activeInHierarchy());
    EXPECT_FALSE(Active("BackPanel"));
    EXPECT_EQ(AndroidBackBtnManager::curGameSection, GameSection::SubMenu);
}

// ---- the create popup ----

TEST_F(RetasMenuSceneTest, CreatePopupNameChecks) {
    CreateRetaPanelHandler& create = *ui->createRetaPanelHandler;
    // A name as typed and the text key expected for its error.
    struct Case {
        std::string name;
        const char* key;  // "" passes
    };
    // Three to twenty letters pass: "ab" has 2 and is too short, "abc" has 3, and a to u make 21,
    // one too many. Letters are counted, not bytes, so twenty accented ones pass with 40 bytes. A
    // refused word is found inside a longer one too, as in "xxpendejoxx". Spaces are not trimmed,
    // so " ab" counts 3.
    const Case cases[] = {
        {"", "AliasCampoMuyCorto"},
        {"ab", "AliasCampoMuyCorto"},
        {"abc", ""},
        {"áéíóúáéíóúáéíóúáéíóú", ""},  // 20 letters, 40 bytes
        {"abcdefghijklmnopqrstu", "AliasCampoMuyLargo"},
        {"mi pendejo reta", "NombreRetaCampoInvalido"},
        {"xxpendejoxx", "NombreRetaCampoInvalido"},
        {"Copa-Amigos", ""},  // the group service refuses it later
        {" ab", ""},          // as typed: the space counts
    };
    for (const Case& c : cases) EXPECT_EQ(create.NameErrorKey(c.name), c.key) << "\"" << c.name << "\"";
}

// The accept button needs both a name and a type before it can be used. The length and word rules
// are checked on the press, which is why "ab" still gets as far as the field error.
TEST_F(RetasMenuSceneTest, CreatePopupButtonWaitsForNameAndTypeAndRefusesDuringAnOperation) {
    ui->curSelectedTheme = DeckTheme::Ciencia;
    ui->TryStartNewRetaFromSubmenu(DeckTheme::Ciencia);
    StepSeconds(0.6f);
    ASSERT_TRUE(Active("CreatePopup"));
    CreateRetaPanelHandler& create = *ui->createRetaPanelHandler;
    Button* accept = Find(At("CreatePopup/AcceptBtn"))->GetComponent<Button>();
    EXPECT_FALSE(accept->interactable);
    EXPECT_EQ(TextOf("CreatePopup/TypeDesc"), LangDataManager::GetLangTxt("RetasInstruccionSinTipoReta"));
    // SetText stands for typing and makes the popup look at its button again.
    create.RetaNameInputField->SetText("Copa");
    EXPECT_FALSE(accept->interactable) << "a name alone is not enough";
    input->Tap(At("CreatePopup/Switch/Side1v1"));
    EXPECT_TRUE(accept->interactable);
    // The type is a static member, so it is read through the class and not through the popup.
    EXPECT_TRUE(CreateRetaPanelHandler::retaTypeIs1v1);
    // The selector moves the same distance to either side: -235 for one against one, 235 for a
    // group.
    EXPECT_FLOAT_EQ(RectOf("CreatePopup/Switch/Selector").anchoredPosition().x, -235.0f);
    EXPECT_EQ(TextOf("CreatePopup/TypeDesc"), LangDataManager::GetLangTxt("RetasInstruccionTipo1vs1"));
    EXPECT_EQ(Find(At("CreatePopup/AcceptBtn"))->GetComponent<Image>()->sprite, "GenericBtnBlue");
    input->Tap(At("CreatePopup/Switch/SideGroup"));
    EXPECT_FALSE(CreateRetaPanelHandler::retaTypeIs1v1);
    EXPECT_FLOAT_EQ(RectOf("CreatePopup/Switch/Selector").anchoredPosition().x, 235.0f);

    // A tournament account operation in flight: accept does nothing, not even a message.
    TournamentManager::OnOperation = true;
    create.OnAcceptBtnPressed();
    // Name and type are both valid here ("Copa", group), so the tournament flag is the one reason
    // for the refusal.
    EXPECT_FALSE(RetasManager::OnOperation);
    EXPECT_EQ(TextOf("CreatePopup/NameError"), "");
    // Cleared before the next part, which presses accept again and expects the name check to run.
    TournamentManager::OnOperation = false;

    // A type chosen while a slide holds the input lock is ignored.
    GlobalVars::OnAnimLock = true;
    create.OnRetaTypeSelected(true);
    // The type was group before the call, so a choice that slipped through the lock would show
    // here as true.
    EXPECT_FALSE(CreateRetaPanelHandler::retaTypeIs1v1);
    GlobalVars::OnAnimLock = false;

    // A short name: the field error, the button stays for the next try.
    create.RetaNameInputField->SetText("ab");
    create.OnAcceptBtnPressed();
    EXPECT_EQ(TextOf("CreatePopup/NameError"), LangDataManager::GetLangTxt("AliasCampoMuyCorto"));
    // The field's frame changes along with the text, so the error is also marked on the input
    // itself.
    EXPECT_EQ(create.RetaNameInputField->gameObject().GetComponent<Image>()->sprite, "EditNameInputError");
}

// A taken name is the player's to correct, so the popup and the typed text stay. The accept button
// returns from its waiting state but cannot be used until something changes, since the same name
// would be refused again.
TEST_F(RetasMenuSceneTest, ATakenNameKeepsThePopupAndTheName) {
    ui->TryStartNewRetaFromSubmenu(DeckTheme::Ciencia);
    StepSeconds(0.6f);
    CreateRetaPanelHandler& create = *ui->createRetaPanelHandler;
    create.RetaNameInputField->SetText("Copa Amigos");
    create.OnRetaTypeSelected(false);
    create.SetWaitingForResponseAnim(true);  // as accept leaves it while the manager creates
    EXPECT_FALSE(Active("CreatePopup/AcceptBtn"));
    ui->OnCreateRetaFailed(LocalizedErrors::NOMBREGRUPOTOMADO);
    StepSeconds(0.6f);
    EXPECT_TRUE(Active("CreatePopup"));
    EXPECT_EQ(create.RetaNameInputField->text, "Copa Amigos");
    EXPECT_EQ(TextOf("CreatePopup/NameError"), LangDataManager::GetLangTxt("AliasCampoErrorA"));
    EXPECT_TRUE(Active("CreatePopup/AcceptBtn"));
    EXPECT_FALSE(Find(At("CreatePopup/AcceptBtn"))->GetComponent<Button>()->interactable)
        << "usable again only once the name or type changes";
    // One changed letter is enough: the edit makes the button usable without checking whether the
    // new name is free.
    create.RetaNameInputField->SetText("Copa Amigas");
    EXPECT_TRUE(Find(At("CreatePopup/AcceptBtn"))->GetComponent<Button>()->interactable);
}

// An error that is not about the name moves to the message popup, and its retry opens the create
// popup again. The theme picked before has to survive that round trip, as the picker is not shown
// again.
TEST_F(RetasMenuSceneTest, AnotherCreationErrorReturnsToThePopupOnTheSameTheme) {
    ui->TryStartNewRetaFromSubmenu(DeckTheme::Historia);
    StepSeconds(0.6f);
    ui->OnCreateRetaFailed(LocalizedErrors::ERRORSERVIDOR);
    StepSeconds(1.0f);
    EXPECT_FALSE(Active("CreatePopup"));
    ASSERT_TRUE(PopupUp());
    EXPECT_EQ(TextOf("MessagePopup/TopTitle"), LangDataManager::GetLangTxt("TituloError"));
    EXPECT_EQ(TextOf("MessagePopup/BottomBtn/BtnTxt"), LangDataManager::GetLangTxt("IntentarDeNuevo"));
    EXPECT_TRUE(Active("BackPanel")) << "the dimming stays throughout";
    input->Tap(At("MessagePopup/BottomBtn"));
    StepSeconds(1.0f);
    EXPECT_TRUE(Active("CreatePopup"));
    EXPECT_EQ(ui->CurSelectedTheme(), DeckTheme::Historia);
}

// The second way to the create popup skips the menu and the picker: the theme is the deck's own.
TEST_F(RetasMenuSceneTest, ADecksSubMenuOffersItsChallengeAndOpensTheCreatePopupOnItsTheme) {
    hub().OnHomeCardSelected(DeckTheme::Ciencia);
    StepSeconds(1.5f);
    SceneObject* button = Find("SubMenu/Card/RetaModeBtn");
    ASSERT_TRUE(button->activeInHierarchy()) << "a deck of the challenge table offers its challenge";
    input->Tap("SubMenu/Card/RetaModeBtn");
    StepSeconds(0.6f);
    // Remembers where the popup was opened from. Closing it here leads back to the deck's
    // sub-menu, while from the picker it leads back to the picker.
    EXPECT_TRUE(ui->LastRetaIsFromClassicSubmenu);
    EXPECT_EQ(ui->curSelectedTheme, DeckTheme::Ciencia);
    EXPECT_TRUE(Active("CreatePopup"));
    EXPECT_TRUE(Active("BackPanel"));
    // Closed with the back key: the deck's sub-menu is there again.
    ui->HideCurShownPanel();
    StepSeconds(0.6f);
    EXPECT_FALSE(Active("CreatePopup"));
    EXPECT_EQ(AndroidBackBtnManager::curGameSection, GameSection::SubMenu);
}

// ---- the rematch popup ----

TEST_F(RetasMenuSceneTest, RematchPopupButtonsPerMode) {
    RetaRematchPanelHandler& rematch = *ui->rematchPanelHandler;
    // Records each call of the prompt's callback with its value: true to change the theme, false
    // to keep it. Comparing the whole list also catches a call too many.
    std::vector<bool> changes;
    int actions = 0;
    // The popup is shown directly here, without the flow that would dim the screen, so the test
    // turns the dimming on itself.
    ui->SetBackPanel(true);
    // As the rematch flow does: keeping the theme switches the popup to the rematching mode.
    rematch.SetChangeThemePromptMode([&changes, &rematch](bool change) {
        // Recorded first; the switch of mode then hides both buttons while the callback is still
        // running.
        changes.push_back(change);
        rematch.SetRematchingPanelMode();
    });
    rematch.ShowPanel(true, nullptr);
    StepSeconds(0.6f);
    EXPECT_TRUE(Active("RematchPopup/PanelBG/BottomBtn"));
    EXPECT_TRUE(Active("RematchPopup/PanelBG/ChangeThemeBtn"));
    EXPECT_FLOAT_EQ(RectOf("RematchPopup/PanelBG").sizeDelta().y, 1150.0f);
    EXPECT_FLOAT_EQ(RectOf("RematchPopup/PanelBG").anchoredPosition().y, 227.0f);
    EXPECT_FLOAT_EQ(RectOf("RematchPopup/PanelBG/BottomBtn").sizeDelta().x, 545.0f);
    EXPECT_EQ(TextOf("RematchPopup/PanelBG/BottomBtn/BtnTxt"), LangDataManager::GetLangTxt("RetasSiMismoTema"));
    // Keep the theme: the popup stays and hands over; the callback runs once.
    input->Tap(At("RematchPopup/PanelBG/BottomBtn"));
    input->Tap(At("RematchPopup/PanelBG/BottomBtn"));
    // Two taps but one entry: the first tap took the buttons away, so a quick double press cannot
    // answer twice.
    EXPECT_EQ(changes, std::vector<bool>{false});
    EXPECT_TRUE(Active("RematchPopup"));

    // Rematching: no buttons, the waiting image, the background shrinking over 0.25 s.
    EXPECT_FALSE(Active("RematchPopup/PanelBG/BottomBtn"));
    EXPECT_FALSE(Active("RematchPopup/PanelBG/ChangeThemeBtn"));
    EXPECT_TRUE(Active("RematchPopup/PanelBG/WaitingImg"));
    EXPECT_EQ(TextOf("RematchPopup/PanelBG/PanelDesc"), "");
    // Half of the 0.25 s, so the height must be strictly between 1150 and 971. The next 0.2 s go
    // past the end, where the exact final values are expected.
    StepSeconds(0.125f);
    const float mid = RectOf("RematchPopup/PanelBG").sizeDelta().y;
    EXPECT_GT(mid, 971.0f);
    EXPECT_LT(mid, 1150.0f);
    StepSeconds(0.2f);
    EXPECT_FLOAT_EQ(RectOf("RematchPopup/PanelBG").sizeDelta().y, 971.0f);
    EXPECT_FLOAT_EQ(RectOf("RematchPopup/PanelBG").anchoredPosition().y, 47.5f);

    // The three results: one button, which slides the popup out and then runs the action.
    struct Mode {
        // Takes the popup as an argument, so the table's functions capture nothing and differ just
        // in the mode they set.
        std::function<void(RetaRematchPanelHandler&, std::function<void()>)> set;
        const char* title;
        const char* button;
    };
    const Mode modes[] = {
        {[](RetaRematchPanelHandler& r, std::function<void()> a) { r.SetRetaRematchSuccessPanelMode(std::move(a)); },
         "RevanchaCreada_Panel_Titulo", "RetasJugar"},
        {[](RetaRematchPanelHandler& r, std::function<void()> a) { r.SetRetaRematchFailedPanelMode(std::move(a)); },
         "PreparandoRevanchaEspera_Panel_Titulo", "Entendido_Sin_Exclamacion"},
        {[](RetaRematchPanelHandler& r, std::function<void()> a) { r.SetRetaRematchAlreadyCreatedPanelMode(std::move(a)); },
         "RevanchaExistente_Panel_Titulo", "Entendido_Sin_Exclamacion"},
    };
    for (const Mode& m : modes) {
        SCOPED_TRACE(m.title);
        // The first mode finds the popup still up from the rematching state. Each result's button
        // slides it out, so the later modes have to show it again.
        if (!Active("RematchPopup")) {
            rematch.ShowPanel(true, nullptr);
            StepSeconds(0.6f);
        }
        // The count is compared before and after, so the same check works for each mode: no change
        // on the tap, one more after the slide.
        const int before = actions;
        m.set(rematch, [&actions] { ++actions; });
        EXPECT_TRUE(Active("RematchPopup/PanelBG/BottomBtn"));
        EXPECT_FALSE(Active("RematchPopup/PanelBG/ChangeThemeBtn"));
        EXPECT_FALSE(Active("RematchPopup/PanelBG/WaitingImg"));
        EXPECT_FLOAT_EQ(RectOf("RematchPopup/PanelBG/BottomBtn").sizeDelta().x, 570.0f);
        EXPECT_FLOAT_EQ(RectOf("RematchPopup/PanelBG/BottomBtn").anchoredPosition().y, -733.0f);
        EXPECT_EQ(TextOf("RematchPopup/PanelBG/TopTitle"), LangDataManager::GetLangTxt(m.title));
        EXPECT_EQ(TextOf("RematchPopup/PanelBG/BottomBtn/BtnTxt"), LangDataManager::GetLangTxt(m.button));
        input->Tap(At("RematchPopup/PanelBG/BottomBtn"));
        EXPECT_EQ(actions, before) << "the action waits for the slide";
        StepSeconds(0.6f);
        EXPECT_EQ(actions, before + 1);
        // The popup is gone by the time the action has run, so an action may open another panel
        // without the two overlapping.
        EXPECT_FALSE(Active("RematchPopup"));
    }
    EXPECT_EQ(changes, std::vector<bool>{false}) << "a prompt's callback left over is not run by a result";

    // Change the theme: the callback with true.
    rematch.ShowPanel(true, nullptr);
    StepSeconds(0.6f);
    rematch.SetChangeThemePromptMode([&changes](bool change) { changes.push_back(change); });
    input->Tap(At("RematchPopup/PanelBG/ChangeThemeBtn"));
    // The false is from the first prompt; the true is this tap's.
    EXPECT_EQ(changes, (std::vector<bool>{false, true}));
}

// ---- the picker ----

class RetasPickerTest : public RetasMenuSceneTest {
  protected:
    // Deck cards of the given themes in place of the hub's, for one rebuild of the rows.
    void RebuildWith(const std::vector<DeckTheme>& themes) {
        // These cards live until the function returns. The hub holds plain pointers, so its own
        // list is put back before they are destroyed.
        std::vector<std::unique_ptr<ThemeCardHandler>> cards;
        std::vector<ThemeCardHandler*> saved = hub().ThemeCards;
        hub().ThemeCards.clear();
        for (DeckTheme theme : themes) {
            cards.push_back(std::make_unique<ThemeCardHandler>());
            cards.back()->myTheme = theme;
            hub().ThemeCards.push_back(cards.back().get());
        }
        // The rows are rebuilt while the hub's list holds the given themes. They remain after the
        // hub's cards are restored, so a test can look at them.
        ui->RegenerateRetaThemeEntries();
        hub().ThemeCards = saved;
    }
    // The height the scroll area works with; it follows the number of rows once they outgrow the
    // laid-out size.
    float ContentHeight() { return ui->PickThemeScrollViewContent->sizeDelta().y; }
    // An object's rect on the screen, below the challenge screens' root.
    Rect ScreenRect(const std::string& rest) {
        const SceneObject& o = *Find(At(rest));
        const Rect local = UiSpace::LocalRect(o.transform());
        // A corner that cannot be mapped to the screen becomes (0, 0) and does not stop the test.
        const Vector2 a = UiSpace::LocalToScreen(o, local.min).value_or(Vector2{});
        const Vector2 b = UiSpace::LocalToScreen(o, local.max).value_or(Vector2{});
        // The mapping may turn an axis round, so the smaller and the larger value are picked again
        // for each axis. Without that, the overlap checks could meet a rect whose min is above its
        // max.
        return Rect{Vector2{std::min(a.x, b.x), std::min(a.y, b.y)}, Vector2{std::max(a.x, b.x), std::max(a.y, b.y)}};
    }
};

// The rows are the themes that are both in the challenge table and among the hub's deck cards, in
// the table's order, whatever the order of the cards.
TEST_F(RetasPickerTest, RowsFollowTheDeckCardsInTheTablesOrder) {
    const std::vector<DeckTheme>& order = RetasUIHandler::ThemeOrder();
    ASSERT_EQ(order.size(), 22u);
    // Read before the first rebuild, as the height to compare with after twelve rows.
    const float laidOut = ContentHeight();
    // Twelve rows keep the content's laid-out height, thirteen set it.
    RebuildWith(std::vector<DeckTheme>(order.begin(), order.begin() + 12));
    EXPECT_EQ(ui->RetaThemeEntries.size(), 12u);
    EXPECT_FLOAT_EQ(ContentHeight(), laidOut);
    // Each row takes 156 and the panel adds 502 around them: 12 * 156 + 502 = 2374.
    EXPECT_FLOAT_EQ(ui->PickThemePanelBG->sizeDelta().y, 12 * 156.0f + 502.0f);
    RebuildWith(std::vector<DeckTheme>(order.begin(), order.begin() + 13));
    // The content is the panel plus 226: 13 * 156 + 502 = 2530, and 2530 + 226 = 2756.
    EXPECT_FLOAT_EQ(ContentHeight(), 2756.0f);
    // Every table theme, given in another order, and decks that are never challenged.
    std::vector<DeckTheme> all(order.rbegin(), order.rend());
    for (DeckTheme never : {DeckTheme::Mundial, DeckTheme::Recap2022, DeckTheme::PremiosLauvrel, DeckTheme::Galvorn,
                            DeckTheme::Recap2023, DeckTheme::MundialBrontal, DeckTheme::DailyDeck, DeckTheme::Retas})
        all.push_back(never);
    RebuildWith(all);
    ASSERT_EQ(ui->RetaThemeEntries.size(), 22u);
    // 22 * 156 + 502 = 3934 for the panel, and 3934 + 226 = 4160 for the content. The eight decks
    // added from outside the table bring no rows.
    EXPECT_FLOAT_EQ(ui->PickThemePanelBG->sizeDelta().y, 3934.0f);
    EXPECT_FLOAT_EQ(ui->PickThemePanelBG->sizeDelta().x, 1010.0f);
    EXPECT_FLOAT_EQ(ContentHeight(), 4160.0f);
    for (size_t k = 0; k < order.size(); ++k) {
        RetaThemeEntryHandler* row = ui->RetaThemeEntries[k];
        EXPECT_EQ(row->myTheme, order[k]) << "row " << k;
        // Rows go down from zero in steps of 156, so the last of the 22, row 21, stands at -3276.
        EXPECT_FLOAT_EQ(row->transform().anchoredPosition().y, static_cast<float>(k) * -156.0f);
        EXPECT_EQ(row->ThemeTxt->text, GlobalVars::GetThemeTitleTxt(order[k]));
        EXPECT_EQ(row->ButtonTxt->text, LangDataManager::GetLangTxt("Retar"));
    }
    EXPECT_EQ(ui->RetaThemeEntries[0]->ThemeIcon->sprite, "TournamentThemeIconLogos");
    // Fewer again: the surplus rows go from the end.
    RebuildWith({DeckTheme::Historia, DeckTheme::Logos});
    ASSERT_EQ(ui->RetaThemeEntries.size(), 2u);
    // Historia was given first, yet Logos comes first in the table and so in the rows.
    EXPECT_EQ(ui->RetaThemeEntries[0]->myTheme, DeckTheme::Logos);
    EXPECT_EQ(ui->RetaThemeEntries[1]->myTheme, DeckTheme::Historia);
}

// Two separate questions: whether a theme belongs to the challenge table, whatever the date, and
// whether it has a row now. A seasonal deck out of its dates is in the table but gets no row.
TEST_F(RetasPickerTest, ASeasonalDeckOutOfItsDatesIsNotOffered) {
    ui->RegenerateRetaThemeEntries();  // the hub's own deck cards, on a date outside every season
    bool offered = false;
    for (const RetaThemeEntryHandler* row : ui->RetaThemeEntries) offered |= row->myTheme == DeckTheme::SeleccionMexicana;
    EXPECT_FALSE(offered);
    EXPECT_TRUE(ui->IsThemeInRetas(DeckTheme::SeleccionMexicana));
    EXPECT_FALSE(ui->IsThemeInRetas(DeckTheme::Mundial));
    EXPECT_FALSE(ui->IsThemeInRetas(DeckTheme::Recap2023));
    LangDataManager::CurLang = Language::EN;
    EXPECT_TRUE(ui->IsThemeInRetas(DeckTheme::Logos));
}

TEST_F(RetasPickerTest, TheRowsFollowALanguageChange) {
    ui->RegenerateRetaThemeEntries();
    ASSERT_GE(ui->RetaThemeEntries.size(), 2u);
    ASSERT_EQ(ui->RetaThemeEntries[1]->myTheme, DeckTheme::Banderas);
    const std::string before = ui->RetaThemeEntries[1]->ThemeTxt->text;
    // The language is changed through the home menu, as the player does it, and the test does not
    // rebuild the rows itself: they have to follow the change by their own means.
    hub().homeMenuHandlerRef->OnLangSelectBtnPressed("EN");
    StepSeconds(0.1f);
    // Size and theme are checked again, since the rows may have been rebuilt during the change.
    ASSERT_GE(ui->RetaThemeEntries.size(), 2u);
    EXPECT_EQ(ui->RetaThemeEntries[1]->myTheme, DeckTheme::Banderas);
    EXPECT_NE(ui->RetaThemeEntries[1]->ThemeTxt->text, before) << "the English title";
    EXPECT_EQ(ui->RetaThemeEntries[1]->ThemeTxt->text, GlobalVars::GetThemeTitleTxt(DeckTheme::Banderas));
    EXPECT_EQ(ui->RetaThemeEntries[1]->ButtonTxt->text, LangDataManager::GetLangTxt("Retar"));
}

TEST_F(RetasPickerTest, TheLimitCountsOnlyOwnOpenChallenges) {
    ASSERT_NO_FATAL_FAILURE(OpenMenu());
    // How many open challenges of the player's own are cached, and whether the picker may open.
    struct Case {
        int ownOpen;
        bool opens;
    };
    // Thirty is the first number refused. The case that opens comes first, since it closes the
    // picker behind it and leaves the menu ready for the other.
    for (const Case c : {Case{29, true}, Case{30, false}}) {
        SCOPED_TRACE(std::to_string(c.ownOpen) + " own open challenges");
        RetasManager::RetaList list;
        // With 29 own open challenges the list holds 29 + 5 + 5 = 39 entries, well over thirty,
        // and the picker still opens. Somebody else's open challenges and the player's finished
        // ones therefore do not count.
        for (int k = 0; k < c.ownOpen; ++k) list.push_back(MakeReta("own" + std::to_string(k), "Ana", 60));
        for (int k = 0; k < 5; ++k) list.push_back(MakeReta("other" + std::to_string(k), "Beto", 60));
        for (int k = 0; k < 5; ++k) list.push_back(MakeReta("past" + std::to_string(k), "Ana", 13 * 3600));
        RetasManager::Instance->CachedRetas = list;
        input->Tap(At("Submenu/Panel/NewRetaBtn"));
        StepSeconds(1.0f);
        RazBarHandler* bar = GameLoopManager::Instance->razBarHandler;
        EXPECT_EQ(Active("PickTheme"), c.opens);
        // A refusal is told by the bar's notice, so exactly one of picker and notice appears.
        EXPECT_EQ(bar->OnTooManyActiveRetas, !c.opens);
        if (c.opens) {
            EXPECT_EQ(AndroidBackBtnManager::curGameSection, GameSection::RetasPickThemePanel);
            ui->AnimPickThemePanel(false);  // what the back key runs here
            StepSeconds(1.0f);
            EXPECT_FALSE(Active("PickTheme"));
            EXPECT_EQ(AndroidBackBtnManager::curGameSection, GameSection::SubMenu);
        }
    }
}

// The picker is opened directly, past the menu's alias gate, to meet the lesson and the missing
// alias together. The lesson comes first and the alias follows by itself after its button.
TEST_F(RetasPickerTest, TheFirstOpeningShowsTheLessonOverAStillPickerThenAsksForTheAlias) {
    hub().CurUserData.RetasOnboarded = false;
    SetAlias("");
    ASSERT_NO_FATAL_FAILURE(OpenMenu());
    ui->pickingNewThemeForRematch = false;
    ui->AnimPickThemePanel(true);
    StepSeconds(1.5f);
    RazBarHandler* bar = GameLoopManager::Instance->razBarHandler;
    ASSERT_TRUE(bar->OnRetasOnboarding) << "the challenges lesson";
    // The input lock is free again during the lesson, so this blocker is what keeps taps off the
    // picker underneath.
    EXPECT_TRUE(Active("InputBlocker"));
    EXPECT_FALSE(GlobalVars::OnAnimLock) << "the lesson frees the lock once it is up";
    // A tap on a row lands on the blocker.
    input->Tap(At("PickTheme/ScrollView/Viewport/Content/PanelBG/Entries/Entry0/Btn"));
    StepSeconds(0.6f);
    EXPECT_FALSE(Active("CreatePopup"));
    EXPECT_FALSE(Active("AliasPanel"));
    // The lesson's button: the blocker goes, and 0.6 s later the alias panel comes.
    bar->OnTutoBoxBtnPressed(true);
    EXPECT_TRUE(hub().CurUserData.RetasOnboarded);
    EXPECT_FALSE(Active("InputBlocker"));
    // At 0.5 s the delay has not run out, so nothing may show yet; 0.6 s more, 1.1 s in all, is
    // past it.
    StepSeconds(0.5f);
    EXPECT_FALSE(Active("AliasPanel"));
    StepSeconds(0.6f);
    EXPECT_TRUE(Active("AliasPanel"));
}

// The picker's back button keeps the challenge screens' shared place, clear of the panel below
// it, and the panel's emblem is not cut by the scroll area's top.
TEST_F(RetasPickerTest, TheBackButtonStandsClearOfThePanel) {
    ASSERT_NO_FATAL_FAILURE(OpenMenu());
    ui->AnimPickThemePanel(true);
    StepSeconds(1.0f);
    ASSERT_FALSE(GlobalVars::OnAnimLock);
    const Rect back = ScreenRect("PickTheme/BackBtn");
    const Rect panel = ScreenRect("PickTheme/ScrollView/Viewport/Content/PanelBG");
    const Rect icon = ScreenRect("PickTheme/ScrollView/Viewport/Content/PanelBG/TopIcon");
    const Rect view = ScreenRect("PickTheme/ScrollView/Viewport");
    // Two rects overlap when their spans cross on both axes. The comparisons are strict, so edges
    // that just touch do not count as covering.
    const bool overlapX = back.min.x < panel.max.x && panel.min.x < back.max.x;
    const bool overlapY = back.min.y < panel.max.y && panel.min.y < back.max.y;
    EXPECT_FALSE(overlapX && overlapY) << "the button covers the panel's corner";
    // Both are upright rects, so having the two opposite corners inside means the whole emblem is
    // inside.
    EXPECT_TRUE(view.Contains(icon.min) && view.Contains(icon.max)) << "the emblem is clipped";
    // A popup's back button waits off its place and slides in by kBackBtnSlide. Adding the slide
    // to its resting position gives the place where it ends.
    const Vector2 popupBack = RectOf("CurPanelBackBtn").anchoredPosition() + Vector2{RetasUIHandler::kBackBtnSlide, 0.0f};
    EXPECT_EQ(RectOf("PickTheme/BackBtn").anchoredPosition(), popupBack) << "a popup's back button, slid in, covers it";
}

// The panel's picture leaves room for its shadow, so its painted face is narrower than its rect:
// every row's button sits on that face, clear of its border.
TEST_F(RetasPickerTest, EveryRowsButtonSitsOnThePanel) {
    ASSERT_NO_FATAL_FAILURE(OpenMenu());
    ui->AnimPickThemePanel(true);
    StepSeconds(1.0f);
    ASSERT_FALSE(ui->RetaThemeEntries.empty());
    const std::string panelPath = "PickTheme/ScrollView/Viewport/Content/PanelBG";
    // The face is measured on the picture the panel really uses, so other art with a wider shadow
    // is judged by its own pixels.
    auto picture =
        SpriteTextures::FindPicture(resources.get(), Find(At(panelPath))->GetComponent<Image>()->sprite);
    ASSERT_TRUE(picture);
    // The face's columns on the picture's middle line: opaque and nearly white (the border is grey).
    const int mid = picture->Height() / 2;
    // Starting values for a search that finds nothing: first stays past last, and the assertion
    // below fails with a clear message.
    int first = picture->Width(), last = -1;
    for (int x = 0; x < picture->Width(); ++x) {
        const uint32_t p = picture->At(x, mid);
        // The low byte is tested for opacity, the top byte and the one below it for lightness. The
        // shadow fails the first test and the grey border the other two.
        const bool face = (p & 0xFFu) >= 250u && (p >> 24) >= 235u && (p >> 16 & 0xFFu) >= 235u;
        if (face) {
            first = std::min(first, x);
            last = std::max(last, x);
        }
    }
    ASSERT_LT(first, last) << "no face on the panel's picture";
    const Rect panel = ScreenRect(panelPath);
    // Screen units for one column of the picture, which is taken as stretched evenly across the
    // panel.
    const float perPixel = panel.size().x / static_cast<float>(picture->Width());
    // The right edge is the end of the last face column, hence the one added: with a scale of 2, a
    // last column of 99 ends at 200 from the panel's left.
    const float faceLeft = panel.min.x + first * perPixel, faceRight = panel.min.x + (last + 1) * perPixel;
    for (size_t k = 0; k < ui->RetaThemeEntries.size(); ++k) {
        const Rect btn = ScreenRect(panelPath + "/Entries/Entry" + std::to_string(k) + "/Btn");
        EXPECT_GE(btn.min.x, faceLeft) << "row " << k;
        EXPECT_LE(btn.max.x, faceRight) << "row " << k << "'s button sticks out past the panel";
    }
}

// A row hands its own theme on: it is stored as the selected one, and the create popup opens over
// the picker. The lock must be free before the tap, as the picker's slide would hold it.
TEST_F(RetasPickerTest, ARowStartsTheCreatePopupOnItsTheme) {
    ASSERT_NO_FATAL_FAILURE(OpenMenu());
    ui->AnimPickThemePanel(true);
    StepSeconds(1.0f);
    ASSERT_FALSE(GlobalVars::OnAnimLock);
    // No theme is selected before a row is pressed, so the value checked after the tap comes from
    // that tap.
    EXPECT_EQ(ui->curSelectedTheme, DeckTheme::None);
    RetaThemeEntryHandler* row = ui->RetaThemeEntries.at(1);
    input->Tap(At("PickTheme/ScrollView/Viewport/Content/PanelBG/Entries/Entry1/Btn"));
    StepSeconds(0.6f);
    EXPECT_EQ(ui->curSelectedTheme, row->myTheme);
    EXPECT_TRUE(Active("CreatePopup"));
    EXPECT_TRUE(Active("BackPanel"));
    // The back key in the popup's section closes it; the picker stays.
    ui->HideCurShownPanel();
    StepSeconds(0.6f);
    EXPECT_FALSE(Active("CreatePopup"));
    EXPECT_EQ(AndroidBackBtnManager::curGameSection, GameSection::RetasPickThemePanel);
}

// The arrow says that there is more below, so it fades over the first tenth of the scroll. The
// position is 1 at the top: 1.0 gives alpha 1, 0.95 gives 0.5, and from 0.9 down it stays at 0
// without going negative.
TEST_F(RetasPickerTest, TheArrowFadesAsTheListScrolls) {
    ui->OnPickThemePanelPosChanged(Vector2{0.0f, 1.0f});
    EXPECT_FLOAT_EQ(ui->PickThemeBottomArrowCanvas->alpha, 1.0f);
    ui->OnPickThemePanelPosChanged(Vector2{0.0f, 0.95f});
    EXPECT_NEAR(ui->PickThemeBottomArrowCanvas->alpha, 0.5f, 1e-4f);
    ui->OnPickThemePanelPosChanged(Vector2{0.0f, 0.9f});
    EXPECT_FLOAT_EQ(ui->PickThemeBottomArrowCanvas->alpha, 0.0f);
    ui->OnPickThemePanelPosChanged(Vector2{0.0f, 0.3f});
    EXPECT_FLOAT_EQ(ui->PickThemeBottomArrowCanvas->alpha, 0.0f);
    // The bounce: down to -1120 and back to -1070 within each 1.2 s.
    // The bounce, started with the picker at -1050: down to -1120 and back to -1070 each 1.2 s.
    ui->AnimPickThemePanel(true);
    EXPECT_FLOAT_EQ(ui->PickThemeBottomArrowRect->anchoredPosition().y, -1050.0f);
    // Lets the first stretch pass, which begins at -1050, so that the start is not taken for the
    // upper end of the bounce.
    StepSeconds(1.2f);
    // Both start outside the range of the movement, so the first frame replaces them.
    float low = 0.0f, high = -2000.0f;
    // 144 frames of 1/60 s are 2.4 s, two whole bounces, so both turning points are met wherever
    // in the cycle the loop begins.
    for (int frame = 0; frame < 144; ++frame) {
        StepSeconds(1.0f / 60.0f);
        low = std::min(low, ui->PickThemeBottomArrowRect->anchoredPosition().y);
        high = std::max(high, ui->PickThemeBottomArrowRect->anchoredPosition().y);
    }
    // One unit of tolerance, because a frame need not fall exactly on the turning point.
    EXPECT_NEAR(low, -1120.0f, 1.0f);
    EXPECT_NEAR(high, -1070.0f, 1.0f);
    ui->AnimPickThemeBottomArrow(false);
    // Hiding the arrow must also cancel its repeating call, or it would go on bouncing unseen.
    EXPECT_FALSE(ui->IsInvoking("BottomArrowLoop"));
}

// The share is handed over as a callback and runs once the popup has left. The first time, the
// lesson comes in between and holds both back until its button is pressed.
TEST_F(RetasPickerTest, TheSharingLessonComesOnceBeforeTheShare) {
    hub().CurUserData.RetasLinkShareOnboarded = false;
    ui->TryStartNewRetaFromSubmenu(DeckTheme::Ciencia);
    StepSeconds(0.6f);
    // Counts the shares, so that one made too early and one made twice both show.
    int shared = 0;
    ui->HideCreateRetaPanelBeforeSharingReta([&shared] { ++shared; });
    StepSeconds(1.0f);
    RazBarHandler* bar = GameLoopManager::Instance->razBarHandler;
    ASSERT_TRUE(bar->OnRetaLinkShareOnboarding);
    EXPECT_EQ(shared, 0) << "the share waits for the lesson";
    EXPECT_TRUE(Active("CreatePopup"));
    bar->OnTutoBoxBtnPressed(true);
    // Set by the lesson's button; from then on a creation goes to the share without the lesson.
    EXPECT_TRUE(hub().CurUserData.RetasLinkShareOnboarded);
    StepSeconds(0.6f);
    EXPECT_EQ(shared, 1);
    EXPECT_FALSE(Active("CreatePopup"));
    // The next creation goes straight to the share once the popup is out, and shares once.
    ui->TryStartNewRetaFromSubmenu(DeckTheme::Ciencia);
    StepSeconds(0.6f);
    ui->HideCreateRetaPanelBeforeSharingReta([&shared] { ++shared; });
    EXPECT_FALSE(bar->OnRetaLinkShareOnboarding);
    // Still the first share: even without the lesson the callback waits for the popup's slide.
    EXPECT_EQ(shared, 1);
    StepSeconds(0.6f);
    EXPECT_EQ(shared, 2);
    EXPECT_FALSE(ui->shareReta);
    // More time with the callback already used, to show that it is not run again.
    StepSeconds(1.0f);
    EXPECT_EQ(shared, 2);
}

// ---- what the player sees (written to the build folder's screenshots/) ----

class RetasScreensShots : public RetasPickerTest {
  protected:
    void Shot(const std::string& name) { shots.Shot(harness(), name); }
    // Declared before shots, which keeps a pointer to it: members are built in this order and
    // destroyed in the reverse one.
    FolderResources art{std::string(VEREDICTO_SOURCE_DIR) + "/resources"};
    SceneScreenshots shots{{.resources = &art}};
};

// One walk through the screens with a picture at each stop. It makes hardly any checks of its own;
// the steps before each picture just let the slides end, except where a movement halfway is
// wanted.
TEST_F(RetasScreensShots, MenuPopupsAndPicker) {
    ASSERT_TRUE(shots.ok()) << shots.error();
    hub().CurUserData.RetasNotifCTAOnboarded = false;
    ASSERT_NO_FATAL_FAILURE(OpenMenu());
    StepSeconds(0.6f);
    Shot("retas_menu_cta");
    input->Tap(At("NotifCTAPopup/BottomBtn"));
    StepSeconds(0.6f);
    Shot("retas_menu_empty");
    Cache(1, 2);
    // The menu is already open, so the new list shows just when it is laid out again.
    ui->SetRetasMenu(false);
    StepSeconds(0.1f);
    Shot("retas_menu_full");

    ui->AnimPickThemePanel(true);
    StepSeconds(1.0f);
    Shot("retas_picker");
    input->Tap(At("PickTheme/ScrollView/Viewport/Content/PanelBG/Entries/Entry4/Btn"));
    StepSeconds(0.6f);
    Shot("retas_create_default");
    CreateRetaPanelHandler& create = *ui->createRetaPanelHandler;
    create.RetaNameInputField->SetText("Copa de Ana");
    create.OnRetaTypeSelected(false);
    StepSeconds(0.1f);
    Shot("retas_create_filled");
    // Too short on purpose, so that the accept below brings up the field error for the picture.
    create.RetaNameInputField->SetText("ab");
    create.OnAcceptBtnPressed();
    StepSeconds(0.1f);
    Shot("retas_create_error");
    // The create popup has to leave before the rematch popup comes, since both are shown over the
    // same screens.
    ui->HideCurShownPanel();
    StepSeconds(0.6f);

    RetaRematchPanelHandler& rematch = *ui->rematchPanelHandler;
    ui->SetBackPanel(true);
    rematch.SetChangeThemePromptMode([](bool) {});
    rematch.ShowPanel(true, nullptr);
    StepSeconds(0.6f);
    Shot("retas_rematch_prompt");
    rematch.SetRematchingPanelMode();
    // About half of the 0.25 s resize, to catch the background while it is shrinking; the next 0.3
    // s let it finish.
    StepSeconds(0.12f);
    Shot("retas_rematch_resizing");
    StepSeconds(0.3f);
    // The button is not pressed here, so no action is needed.
    rematch.SetRetaRematchSuccessPanelMode(nullptr);
    Shot("retas_rematch_success");
    ui->HideCurShownPanel();
    StepSeconds(0.6f);
    // The picker goes too, so the limit notice is pictured over the menu, where the player meets
    // it.
    ui->AnimPickThemePanel(false);
    StepSeconds(1.0f);

    RetasManager::RetaList list;
    // Thirty own open challenges, the first number at which the new-challenge button shows the
    // notice and not the picker.
    for (int k = 0; k < 30; ++k) list.push_back(MakeReta("own" + std::to_string(k), "Ana", 60));
    RetasManager::Instance->CachedRetas = list;
    ui->SetRetasMenu(false);
    input->Tap(At("Submenu/Panel/NewRetaBtn"));
    StepSeconds(1.2f);
    Shot("retas_limit_notice");
}

// The other entrance to the create popup, from a deck's sub-menu, pictured before and after the
// press because the popup stands over a different screen there.
TEST_F(RetasScreensShots, CreatePopupOverADecksSubMenu) {
    ASSERT_TRUE(shots.ok()) << shots.error();
    hub().OnHomeCardSelected(DeckTheme::Ciencia);
    StepSeconds(1.5f);
    Shot("retas_deck_submenu");
    input->Tap("SubMenu/Card/RetaModeBtn");
    StepSeconds(0.6f);
    Shot("retas_create_from_deck");
}

// The alias panel is pictured in its two places, over the menu and over the instruction card. The
// alias stays empty throughout, since the second part needs the gate as well.
TEST_F(RetasScreensShots, AliasAndLoginOverTheMenuAndTheCard) {
    ASSERT_TRUE(shots.ok()) << shots.error();
    SetAlias("");
    ASSERT_NO_FATAL_FAILURE(OpenMenu());
    input->Tap(At("Submenu/Panel/NewRetaBtn"));
    StepSeconds(0.6f);
    Shot("retas_alias_menu");
    input->Tap(At("AliasPanel/LoginLink"));
    StepSeconds(1.0f);
    Shot("retas_login_from_alias");
    input->Tap(At("CurPanelBackBtn"));
    StepSeconds(1.0f);
    Shot("retas_login_closed");
    // The menu is left before the card comes up, so the two pictures do not mix.
    hub().OnBackToMainMenuPressedFromSubmenu();
    StepSeconds(1.5f);

    // The card needs a current challenge to show, and one owned by somebody else is the invited
    // player's case.
    RetasManager::Instance->CurActiveReta = MakeReta("00000000000000A1", "Beto", 60);
    ui->TransitionToRetaInstructionCard(false);
    StepSeconds(1.0f);
    // Puts the panel up as the card's accept would; the assertion makes sure there is something to
    // picture.
    ASSERT_TRUE(ui->TryCheckAliasAndShowPanel());
    StepSeconds(0.6f);
    Shot("retas_alias_card");
}

}  // namespace
}  // namespace veredicto
