// The home screen's flow on the real scene: the deck-tap gates in order, the no-energy box, the
// reaction box's codes and its busy rules, the zoom into a deck's sub-menu and the ways back,
// each mode's start, and the one-time deck-choice events.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "challenges/RetasManager.h"
#include "challenges/RetasUIHandler.h"
#include "core/GlobalVars.h"
#include "core/HomeManager.h"
#include "core/LangDataManager.h"
#include "core/SpriteRefs.h"
#include "engagement/CollectionCardHandlerV2.h"
#include "engagement/NewsDeckHandler.h"
#include "engagement/NewsDeckManager.h"
#include "engagement/NewsPopupPanelHandler.h"
#include "gameplay/CheckAnswersHandler.h"
#include "gameplay/GameLoopManager.h"
#include "gameplay/SimpleCardHandler.h"
#include "home/AndroidBackBtnManager.h"
#include "home/SubMenuCardHandler.h"
#include "home/ThemeCardHandler.h"
#include "online/TournamentManager.h"
#include "platform/ui/Camera.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RichText.h"
#include "platform/ui/SpriteRenderer.h"
#include "platform/ui/Text.h"
#include "tests/home/HomeScreenFixture.h"

namespace veredicto {
namespace {

using TS = TournamentManager::TournamentState;

// These scene paths go to Find and Tap by exact text, so renaming or moving one of these objects
// in the scene means changing its path here too.
constexpr const char* kBox = "HomeCanvas/HomeCanvasGroup/RazTxtBoxHolder/RazTxtBox";
constexpr const char* kDesc = "HomeCanvas/HomeCanvasGroup/RazTxtBoxHolder/RazTxtBox/RazTxtBoxDesc";
// Both mode buttons are tapped through their Txt child, while checks of whether a button is shown
// look at the parent object.
constexpr const char* kClassicBtn = "SubMenu/Card/ClassicModeBtn/Txt";
constexpr const char* kGuardianBtn = "SubMenu/Card/GuardianModeBtn/Txt";
constexpr const char* kBackBtn = "HomeCanvas/BackBtnGroup";
// The codes passed to or expected from the box in these tests are -1 or positive, so 0 can stand
// for no reaction asked for. Tests also write it back to clear an earlier code.
constexpr int kNoReaction = 0;

// Each test follows the same path: StartHome builds the screen from an edited user record, the hub
// or the input is driven, scene time is stepped forward by hand, and the hub, the globals and the
// scene objects are read. Nothing moves between steps, so a check made right after a call sees its
// immediate effect and one made after StepSeconds sees the animated one.
class HomeFlow : public HomeScreenFixture {
  protected:
    // Writes the state straight into the live manager, so a test chooses what the gates will read.
    // Call it after StartHome, as the tests here do. The assertion leaves only this helper when it
    // fails, not the calling test.
    void SetTournament(TS state) {
        ASSERT_NE(TournamentManager::Instance, nullptr);
        TournamentManager::Instance->curTournamentState = state;
    }
    // Taps a deck and waits until its sub-menu is open (or the refusal is shown).
    void OpenDeck(DeckTheme theme) {
        // The hub is called directly instead of tapping a card, so a test can open a given deck
        // without first bringing it to the front of the carousel.
        hub().OnHomeCardSelected(theme);
        ASSERT_TRUE(WaitForLock()) << "the deck tap ends by releasing the lock";
    }
    // The tournament deck's card is its own screen; every other deck shows the sub-menu card.
    bool InSubMenu() const {
        // The section is checked first because a refused tap leaves it at MainMenu or
        // MainMenuNoEnergy. For ordinary decks the card must then also be visible with all its
        // parents, so a section that changed without its screen does not count as open.
        if (AndroidBackBtnManager::curGameSection != GameSection::SubMenu) return false;
        return hub().curThemeSelected == DeckTheme::TorneoGuardian || Find("SubMenu")->activeInHierarchy();
    }
    // Static, so that it can be passed as a plain predicate to StepUntil.
    static bool Playing() { return GameLoopManager::Instance->OnGame; }
    std::string Desc() const { return Find(kDesc)->GetComponent<Text>()->text; }
    bool BoxUp() const { return Find(kBox)->activeSelf(); }
};

// --- The deck-tap gates ---

TEST_F(HomeFlow, TheGatesRunInOrderAndTheFirstThatAppliesDecides) {
    // These two stand for outcomes that are not reactions. They share the expected column with the
    // reaction codes, so they must stay clear of the codes used in the table: -1, 11, 13 and 15.
    constexpr int kOpens = 100, kUpdatePanel = 101;
    struct Row {
        const char* what;
        DeckTheme theme;
        int32_t games, energy;
        TS state;
        bool playedDaily;
        int expected;  // a reaction code, kOpens or kUpdatePanel
    };
    // Many rows make two gates apply at once, which is what proves their order. In the first, 1
    // game and 0 energy would allow both 13 and -1, and 13 must win. In the second, 0 games and a
    // connection error would allow both 13 and 15, and again 13 wins. A played daily deck with 0
    // energy must give 11, not -1.
    const Row rows[] = {
        {"challenges deck before two games", DeckTheme::Retas, 1, 0, TS::TournamentAvailable, false, 13},
        {"tournament lock before its state", DeckTheme::TorneoGuardian, 0, 5, TS::ConnectionError, false, 13},
        {"tournament connecting", DeckTheme::TorneoGuardian, 2, 5, TS::Connecting, false, 15},
        {"tournament closed", DeckTheme::TorneoGuardian, 2, 5, TS::TournamentClosed, false, 15},
        {"tournament needs an app update", DeckTheme::TorneoGuardian, 2, 5, TS::AppNeedsUpdate, false, kUpdatePanel},
        {"tournament opens without energy", DeckTheme::TorneoGuardian, 2, 0, TS::TournamentAvailable, false, kOpens},
        {"news lock before its state", DeckTheme::News, 0, 5, TS::ConnectionError, false, 13},
        {"news offline", DeckTheme::News, 2, 5, TS::ConnectionError, false, 15},
        {"news while the tournament is closed", DeckTheme::News, 2, 5, TS::TournamentClosed, false, kOpens},
        {"news without energy", DeckTheme::News, 2, 0, TS::TournamentAvailable, false, -1},
        {"daily played comes before energy", DeckTheme::DailyDeck, 2, 0, TS::TournamentAvailable, true, 11},
        {"daily not yet played, no energy", DeckTheme::DailyDeck, 2, 0, TS::TournamentAvailable, false, -1},
        {"challenges deck without energy", DeckTheme::Retas, 2, 0, TS::TournamentAvailable, false, -1},
        {"topic deck without energy", DeckTheme::CulturaGeneral, 0, 0, TS::TournamentAvailable, false, -1},
        {"topic deck opens", DeckTheme::CulturaGeneral, 0, 3, TS::TournamentAvailable, false, kOpens},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        // Every row gets its own home screen, closed by EndGame at the end of the loop, so a
        // section, code or open box from one row cannot decide the next.
        StartHome([&](UserData& r) {
            r.GameCount = row.games;
            r.CurEnergy = row.energy;
        });
        // The tournament state and the daily flag are set after the start and before the tap,
        // because the tap is when the gates read them.
        SetTournament(row.state);
        hub().PlayedDailyToday = row.playedDaily;
        OpenDeck(row.theme);
        // The lock is already free here; the extra time lets a box or panel settle before its
        // state is read.
        StepSeconds(0.6f);
        if (row.expected == kOpens) {
            EXPECT_TRUE(InSubMenu());
            EXPECT_EQ(hub().lastRazReactionCode, kNoReaction);
        } else if (row.expected == kUpdatePanel) {
            EXPECT_FALSE(InSubMenu());
            // The update panel is not a reaction, so the code stays untouched and only the section
            // tells that it is up. The lock must be free as well, or the player could not press
            // anything on the panel.
            EXPECT_EQ(hub().lastRazReactionCode, kNoReaction);
            EXPECT_EQ(AndroidBackBtnManager::curGameSection, GameSection::OnNewDeckPanel);
            EXPECT_FALSE(GlobalVars::OnAnimLock);
        } else {
            EXPECT_FALSE(InSubMenu());
            EXPECT_EQ(hub().lastRazReactionCode, row.expected);
            EXPECT_TRUE(BoxUp());
            // Only the no-energy box has a section of its own, which gives the back key something
            // to close. The other refusals leave the section at MainMenu.
            EXPECT_EQ(AndroidBackBtnManager::curGameSection,
                      row.expected == -1 ? GameSection::MainMenuNoEnergy : GameSection::MainMenu);
        }
        EndGame();
    }
}

TEST_F(HomeFlow, TheNoEnergyBoxMeetsEveryDeckButTheTournamentAndTheBackKeyClosesIt) {
    // Two finished games get past the lock on the challenges, news and tournament decks, so that
    // energy is the only gate left to refuse them.
    StartHome([](UserData& r) {
        r.GameCount = 2;
        r.CurEnergy = 0;
    });
    SetTournament(TS::TournamentAvailable);
    // These two are added by hand and the rest come from the hub's own cards, so a card added to
    // the hub is tested without a change here.
    std::vector<DeckTheme> decks{DeckTheme::Retas, DeckTheme::News};
    for (ThemeCardHandler* card : hub().ThemeCards) decks.push_back(card->myTheme);
    // More than four means at least three cards came from the hub (2 + 3 = 5). Without this check
    // an empty card list would leave the loop testing just the two decks added by hand.
    ASSERT_GT(decks.size(), 4u);
    for (DeckTheme theme : decks) {
        SCOPED_TRACE(EnumKeyText(theme));
        // Cleared on each round, because the -1 left by the previous deck would otherwise satisfy
        // the check below even if this tap did nothing.
        hub().lastRazReactionCode = kNoReaction;
        OpenDeck(theme);
        EXPECT_EQ(hub().lastRazReactionCode, -1);
        EXPECT_TRUE(hub().showingNoEnergyPanel);
        EXPECT_EQ(AndroidBackBtnManager::curGameSection, GameSection::MainMenuNoEnergy);
        // Searching backwards from position 0 can match only at the very start, so this tests a
        // prefix. Text after the message is allowed, since the energy countdown writes its clock
        // into this box.
        EXPECT_EQ(Desc().rfind(LangDataManager::GetLangTxt("Energia_Insuficiente"), 0), 0u) << Desc();
        hub().OnHideRazTxtBoxBtnPressed();  // what the back key calls in this section
        StepSeconds(0.5f);
        EXPECT_FALSE(BoxUp());
        EXPECT_FALSE(hub().showingNoEnergyPanel);
        EXPECT_EQ(AndroidBackBtnManager::curGameSection, GameSection::MainMenu);
    }
    // Energy is still 0 here, so the tournament deck opening shows that it skips the energy gate
    // rather than passing it.
    hub().lastRazReactionCode = kNoReaction;
    OpenDeck(DeckTheme::TorneoGuardian);
    EXPECT_EQ(hub().lastRazReactionCode, kNoReaction);
    EXPECT_EQ(AndroidBackBtnManager::curGameSection, GameSection::SubMenu);
}

TEST_F(HomeFlow, TheNoEnergyBoxsPayButtonNeedsAHundredCoins) {
    // The two values on either side of the price: 99 must show the button as unpayable and 100,
    // exactly enough, as payable.
    for (int32_t coins : {99, 100}) {
        SCOPED_TRACE(coins);
        StartHome([&](UserData& r) {
            r.CurEnergy = 0;
            r.Pigcoins = coins;
        });
        OpenDeck(DeckTheme::CulturaGeneral);
        const bool canPay = coins >= 100;
        // The coins change only how the pay button looks, by its sprite and its opacity. The wait
        // and video buttons are offered in both cases.
        EXPECT_EQ(hub().RazTxtBoxPagarBtn->sprite, canPay ? "GenericBtnBlue" : "GenericBtnGray");
        EXPECT_FLOAT_EQ(hub().RazTxtBoxPagarCanvasGroup->alpha, canPay ? 1.0f : 0.3f);
        EXPECT_TRUE(hub().RazTxtBoxEsperarBtn->activeSelf());
        EXPECT_TRUE(hub().RazTxtBoxVerVideoBtn->gameObject().activeSelf());
        EndGame();
    }
}

// --- The reaction box ---

TEST_F(HomeFlow, EachShortReactionShowsItsTextAndShrinksAfterFourSeconds) {
    StartHome();
    struct Row {
        int32_t code;
        std::vector<std::string> keys;  // any of them
        Vector2 boxAt;
        bool mirrored;
    };
    std::vector<std::string> goodGame{"Reaccion_Buen_Juego"};
    // Adds the numbered keys 2 to 10 to the unnumbered one, ten in all. The row accepts whichever
    // of the ten texts the box shows.
    for (int i = 2; i <= 10; ++i) goodGame.push_back("Reaccion_Buen_Juego" + std::to_string(i));
    // Code 9 is the only row whose box is flipped, and it also sits at a height of 441 instead of
    // 5. The mirrored flag sets the expected vertical scale of both the box and its text.
    const Row rows[] = {
        {1, goodGame, {0, 5}, false},
        {9, {"Energia_more_info"}, {0, 441}, true},
        {11, {"Reaccion_RetoDiaJugado"}, {0, 5}, false},
        {13, {"Torneo_Bloqueado"}, {0, 5}, false},
        {14, {"Reaccion_TorneoJugado1", "Reaccion_TorneoJugado2", "Reaccion_TorneoJugado3"}, {0, 5}, false},
        {15, {"TorneoSinInternet"}, {0, 5}, false},
        {23, {"Reaccion_Reta1vs1PrimerJugador"}, {0, 5}, false},
    };
    // Code 15 chooses its text by the tournament state, so the state is fixed before the loop. The
    // end of the test shows the same code again with the tournament closed and expects another
    // text.
    SetTournament(TS::ConnectionError);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.code);
        GlobalVars::OnAnimLock = true;  // callers hold it; the box hands it back when grown
        hub().ShowRazTxtBox(row.code);
        StepSeconds(0.6f);
        EXPECT_FALSE(GlobalVars::OnAnimLock);
        bool known = false;
        // The comparison is made before the or-assignment, so one matching key is enough and later
        // mismatches do not undo it. The check for empty text after it keeps a blank box from
        // passing by matching a blank translation.
        for (const std::string& key : row.keys) known |= Desc() == LangDataManager::GetLangTxt(key);
        EXPECT_TRUE(known) << Desc();
        EXPECT_FALSE(Desc().empty());
        EXPECT_EQ(Find(kBox)->transform().anchoredPosition(), row.boxAt);
        EXPECT_FLOAT_EQ(Find(kBox)->transform().localScale().y, row.mirrored ? -1.0f : 1.0f);
        EXPECT_FLOAT_EQ(Find(kDesc)->transform().localScale().y, row.mirrored ? -1.0f : 1.0f)
            << "the message is mirrored back inside a mirrored box, so it reads upright";
        // Together with the 0.6 seconds above, 4.6 seconds have passed since the request. The box
        // has to be gone by then for the next row too, since a box still up would drop that row's
        // short reaction.
        StepSeconds(4.0f);
        EXPECT_FALSE(BoxUp()) << "short reactions leave by themselves";
    }
    SetTournament(TS::TournamentClosed);
    hub().ShowRazTxtBox(15);
    StepSeconds(0.6f);
    EXPECT_EQ(Desc(), LangDataManager::GetLangTxt("TorneoComingSoon"));
}

TEST_F(HomeFlow, ABusyBoxDropsShortReactionsButMakesWayForTheNoEnergyBoxAndChallengeNotices) {
    StartHome();
    struct Row {
        const char* what;
        int32_t second;
        bool replaces;
    };
    const Row rows[] = {
        {"another short reaction is dropped", 11, false},
        {"the no-energy box replaces it", -1, true},
        {"a challenge notice replaces it", 16, true},
        {"the mirrored challenge reminder is dropped", 22, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        // Clears what the previous row left. The challenge notice of the third row stays until a
        // button is pressed, so without this the next row's first reaction would itself meet a
        // busy box.
        hub().HideRazTxtBox(0.0f);
        StepSeconds(0.1f);
        // Code 12 plays the busy box. After one second it has grown but is still well inside its
        // four-second stay, so the second request meets a box that is up.
        hub().ShowRazTxtBox(12);
        StepSeconds(1.0f);
        const std::string first = Desc();
        GlobalVars::OnAnimLock = true;
        hub().ShowRazTxtBox(row.second);
        // Only a dropped request frees the lock in the same call. A replacing one is checked for
        // this further down, after the old box has shrunk and the new one has grown.
        if (!row.replaces) {
            EXPECT_FALSE(GlobalVars::OnAnimLock) << "a dropped request hands the lock back at once";
        }
        // Two looks at the text: 0.2 seconds after the request it is still the old one in every
        // row, and at 1.0 second it has changed only in the rows that replace.
        StepSeconds(0.2f);
        EXPECT_EQ(Desc(), first) << "the old box shrinks first";
        StepSeconds(0.8f);
        EXPECT_FALSE(GlobalVars::OnAnimLock);
        // Compares two yes-or-no values, so a row fails both when a text changes that should stay
        // and when one stays that should change.
        EXPECT_EQ(Desc() != first, row.replaces) << Desc();
    }
}

TEST_F(HomeFlow, NothingIsShownOutsideTheHomeScreen) {
    StartHome();
    OpenDeck(DeckTheme::CulturaGeneral);
    ASSERT_TRUE(InSubMenu());
    // Plays a caller that holds the lock. A request refused for being outside the home screen must
    // still release it, or the input would stay blocked with no box left to hand it back.
    GlobalVars::OnAnimLock = true;
    hub().ShowRazTxtBox(1);
    EXPECT_FALSE(GlobalVars::OnAnimLock);
    StepSeconds(0.6f);
    EXPECT_FALSE(BoxUp());
}

// A notice that replaces the no-energy box ends that box's state, so the energy countdown no
// longer writes its clock over the notice.
TEST_F(HomeFlow, AChallengeNoticeOverTheNoEnergyBoxIsNotOverwrittenByTheCountdown) {
    StartHome([](UserData& r) { r.CurEnergy = 0; });
    // The countdown must be running before the notice arrives, because its writes into the box are
    // what could spoil the notice.
    hub().StartEnergyCountdown();
    OpenDeck(DeckTheme::CulturaGeneral);
    ASSERT_TRUE(hub().showingNoEnergyPanel);
    hub().ShowRazTxtBox(16);
    StepSeconds(0.6f);
    EXPECT_FALSE(hub().showingNoEnergyPanel);
    // Gives the running countdown time to write again before the text is compared.
    StepSeconds(2.5f);
    EXPECT_EQ(Desc(), LangDataManager::GetLangTxt("RetasRetaExpirada"));
    EXPECT_TRUE(BoxUp()) << "a challenge notice stays until a button";
    EXPECT_TRUE(hub().RazTxtBoxRetasEntendidoBtn->activeSelf());
}

// A challenge's name is the players' text: shown as it stands, never read as markup; and a
// re-queued notice names the challenge that was current when it was asked for.
TEST_F(HomeFlow, AChallengeNameIsShownAsPlainTextAndKeptThroughARequeue) {
    StartHome();
    ASSERT_NE(RetasManager::Instance, nullptr);
    // The name mixes an opened colour tag, a closing tag that does not match it, a bare ampersand
    // and a size tag, so markup that got through would change how the notice looks.
    const std::string name = "<color=#FF0000>Amigos</b> & <size=90>";
    // A fresh challenge is put in place first, so that there is one to name.
    RetasManager::Instance->CurActiveReta = Reta{};
    RetasManager::Instance->CurActiveReta->name = name;
    hub().ShowRazTxtBox(12);
    // At 0.3 seconds the first box is still growing, so the next request has to be queued. The
    // name is then changed before the queue is served: a notice that read the name only when shown
    // would say Otra.
    StepSeconds(0.3f);
    hub().ShowRazTxtBox(17);  // while the short reaction grows: it waits for the shrink
    RetasManager::Instance->CurActiveReta->name = "Otra";
    StepSeconds(1.0f);
    // The bold tags belong to the notice and stay real markup; only the name between them is
    // escaped.
    const std::string expected = LangDataManager::GetLangTxt("RetasRetaQuemadaA") + "\n<b>" + RichText::Escape(name) +
                                 "</b>\n" + LangDataManager::GetLangTxt("RetasRetaQuemadaB");
    EXPECT_EQ(Desc(), expected);
    // The second half of the check: once the markup is resolved, the visible text must contain the
    // name with every typed character intact.
    EXPECT_NE(RichText::VisibleText(Desc()).find(name), std::string::npos) << "the player sees the name as typed";
}

// --- Transitions and the input lock ---

TEST_F(HomeFlow, PressesDuringATransitionAreIgnored) {
    StartHome([](UserData& r) { r.CurEnergy = 3; });
    hub().OnHomeCardSelected(DeckTheme::CulturaGeneral);
    StepSeconds(0.1f);
    // Makes sure the presses below really fall inside the zoom; with the lock free they would
    // prove nothing about being ignored.
    ASSERT_TRUE(GlobalVars::OnAnimLock);
    hub().OnHomeCardSelected(DeckTheme::Peliculas);
    EXPECT_EQ(hub().curThemeSelected, DeckTheme::CulturaGeneral) << "a second deck tap during the zoom";
    hub().OnPlayBtnPressed(GameMode::DiezDeDiez);
    EXPECT_FALSE(GameLoopManager::Instance->OnGame) << "a play press during the zoom";
    // This press has no check right after it. It is covered once the zoom ends, when the sub-menu
    // must still be open on the first deck.
    hub().OnBackToMainMenuPressedFromSubmenu();
    // The energy bar's button would show its note and so hand the zoom's lock back early.
    hub().OnTopEnergyBarBtnPressed();
    EXPECT_TRUE(GlobalVars::OnAnimLock) << "the energy bar button leaves a transition's lock alone";
    EXPECT_EQ(hub().lastRazReactionCode, kNoReaction);
    ASSERT_TRUE(WaitForLock());
    EXPECT_TRUE(InSubMenu());
    EXPECT_EQ(hub().curThemeSelected, DeckTheme::CulturaGeneral);

    // The same call that was ignored during the zoom now works, which shows that the lock was what
    // stopped it.
    hub().OnBackToMainMenuPressedFromSubmenu();
    ASSERT_TRUE(WaitForLock());
    // On a calm home screen the energy bar's button shows its note.
    input->Tap("HomeCanvas/HomeCanvasGroup/TopEnergyBar");
    StepSeconds(0.6f);
    EXPECT_EQ(hub().lastRazReactionCode, 9);
    EXPECT_FALSE(GlobalVars::OnAnimLock);
}

TEST_F(HomeFlow, BackFromTheSubMenuRestoresTheHomeScreen) {
    StartHome();
    // Uses the real play button of the carousel, so the way from input to sub-menu is tested too.
    // The deck is whichever one the carousel has in front.
    input->Tap("HomeCanvas/HomeCanvasGroup/DeckCarousel/PlayCardBtn");
    ASSERT_TRUE(WaitForLock());
    ASSERT_TRUE(InSubMenu());
    EXPECT_FALSE(Find("HomeCanvas/HomeCanvasGroup")->activeSelf());
    EXPECT_FALSE(hub().AnimRazHome) << "the idle loops wait while the deck is open";
    StepSeconds(1.0f);  // the back button slides in
    input->Tap(kBackBtn);
    ASSERT_TRUE(WaitForLock());
    // Everything the opening changed must be undone: the section, the home group, the sub-menu,
    // the camera size of 20 and the idle loops.
    EXPECT_EQ(AndroidBackBtnManager::curGameSection, GameSection::MainMenu);
    EXPECT_TRUE(Find("HomeCanvas/HomeCanvasGroup")->activeSelf());
    EXPECT_FALSE(Find("SubMenu")->activeSelf());
    EXPECT_FLOAT_EQ(Camera::Main(harness().scene())->orthographicSize, 20.0f);
    EXPECT_TRUE(hub().AnimRazHome);
}

TEST_F(HomeFlow, TheFirstOpeningPaintsTheDecksCornersAndHeader) {
    // The hub builds the card for its deck before the sub-menu has ever been shown, so before
    // the card has found its parts.
    StartHome();
    // If the sub-menu had already been shown, its card would have found its parts and the case
    // under test would not arise.
    ASSERT_FALSE(Find("SubMenu")->activeSelf());
    input->Tap("HomeCanvas/HomeCanvasGroup/DeckCarousel/PlayCardBtn");
    ASSERT_TRUE(WaitForLock());
    ASSERT_TRUE(InSubMenu());
    // The deck is read back from the hub, so the expected colours, corner sprite and title follow
    // whichever deck the carousel opened.
    const DeckTheme theme = hub().curThemeSelected;
    const Color themeColor = GlobalVars::GetThemeBgColor(theme);
    for (const char* corner : {"SubMenu/Card/CornerTriangleL", "SubMenu/Card/CornerTriangleR"}) {
        const auto* r = Find(corner)->GetComponent<SpriteRenderer>();
        EXPECT_EQ(r->sprite, SpriteRefs::Instance->GetCornerTriangleForTheme(theme)) << corner;
        EXPECT_EQ(r->color, themeColor) << corner;
    }
    EXPECT_EQ(Find("SubMenu/Card/TopSquare")->GetComponent<SpriteRenderer>()->color, themeColor);
    EXPECT_EQ(Find("SubMenu/Card/TopTitle")->GetComponent<Text>()->text, GlobalVars::GetThemeTitleTxt(theme));
}

// --- Starting a game in each mode, and coming back ---

TEST_F(HomeFlow, EachOfferedModeStartsItsGameFromTheSubMenu) {
    struct Row {
        const char* what;
        DeckTheme theme;
        // A level of 0 leaves the user record without an entry for that deck.
        int32_t level;
        bool guardianSeen;
        const char* button;
        GameMode mode;
    };
    const Row rows[] = {
        {"classic", DeckTheme::CulturaGeneral, 3, false, kClassicBtn, GameMode::DiezDeDiez},
        {"daily deck", DeckTheme::DailyDeck, 0, false, kClassicBtn, GameMode::DiezDeDiez},
        {"guardian", DeckTheme::Musica, 10, true, kGuardianBtn, GameMode::Arcade},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        StartHome([&](UserData& r) {
            r.CurEnergy = 5;
            r.GameCount = 2;
            if (row.level > 0) r.ThemeExp[row.theme] = row.level;
            // Both flags are needed for a direct start: one skips the rules card of the first
            // guardian press, the other the unlock of the deck's modes. Level 10 alone would stop
            // at the rules.
            if (row.guardianSeen) {
                r.GuardianModeOnboarded = true;
                r.ThemeModesUnlocked[row.theme] = true;
            }
        });
        OpenDeck(row.theme);
        ASSERT_TRUE(InSubMenu());
        input->Tap(row.button);
        // Starting takes animated time, so the scene is stepped until the game runs, for at most 8
        // seconds.
        EXPECT_TRUE(harness().StepUntil(Playing, 8.0f));
        EXPECT_EQ(GameLoopManager::Instance->curGameMode, row.mode);
        EXPECT_EQ(hub().curThemeSelected, row.theme);
        EXPECT_FALSE(hub().BackBtnGroup->activeSelf());
        EndGame();
    }
}

TEST_F(HomeFlow, TheGuardianButtonWaitsForLevelTenAndShowsItsRulesOnce) {
    StartHome([](UserData& r) {
        r.CurEnergy = 5;
        r.GameCount = 2;  // levels stand only for a player with finished games
        r.ThemeExp[DeckTheme::Videojuegos] = 4;
        r.ThemeExp[DeckTheme::Musica] = 10;
    });
    // Level 4 is under the limit of 10. The refusal must free the lock, or the way back to the
    // home screen below would be ignored.
    OpenDeck(DeckTheme::Videojuegos);
    input->Tap(kGuardianBtn);
    StepSeconds(0.5f);
    EXPECT_FALSE(GameLoopManager::Instance->OnGame) << "below level 10 the guardian mode is refused";
    EXPECT_FALSE(GlobalVars::OnAnimLock);
    hub().OnBackToMainMenuPressedFromSubmenu();
    ASSERT_TRUE(WaitForLock());

    // The first visit at level 10 plays the unlock, which is stored at once.
    OpenDeck(DeckTheme::Musica);
    EXPECT_TRUE(hub().CurUserData.IsThemeModeUnocked(DeckTheme::Musica));
    EXPECT_TRUE(Find("SubMenu/Card/LeaderboardModeBtn")->activeSelf());
    input->Tap(kGuardianBtn);
    ASSERT_TRUE(WaitForLock());
    EXPECT_TRUE(Find("SubMenu/RulesCardGroup")->activeSelf()) << "the first guardian press shows the rules";
    // The flag is set when the rules appear, not when the game starts, so the rules are not
    // repeated for a player who leaves before playing.
    EXPECT_TRUE(hub().CurUserData.GuardianModeOnboarded);
    EXPECT_FALSE(GameLoopManager::Instance->OnGame);
    input->Tap("SubMenu/RulesCardGroup/RulesBtn/Txt");
    EXPECT_TRUE(harness().StepUntil(Playing, 8.0f));
    EXPECT_EQ(GameLoopManager::Instance->curGameMode, GameMode::Arcade);
}

TEST_F(HomeFlow, GameOverAndThePauseMenuLeadBackToTheHomeScreen) {
    StartHome([](UserData& r) { r.CurEnergy = 5; });
    OpenDeck(DeckTheme::CulturaGeneral);
    input->Tap(kClassicBtn);
    ASSERT_TRUE(harness().StepUntil(Playing, 8.0f));
    // The game-over head's way back: the home screen behind it; lock and camera stay the caller's.
    hub().OnBackToMainMenuFromGameOver();
    EXPECT_TRUE(Find("HomeCanvas/HomeCanvasGroup")->activeSelf());
    EXPECT_FALSE(Find("SubMenu")->activeSelf());
    EXPECT_FALSE(Find("GenericGameBgStacks")->activeSelf());
    EXPECT_TRUE(hub().AnimRazHome);

    // The pause menu's quit: the camera widens with its top edge fixed, then the reaction.
    GlobalVars::OnAnimLock = false;
    // Time is stopped as it is under the pause menu. A fade or zoom that ran on scaled time would
    // never finish, and the wait below would run out.
    harness().scene().time().SetTimeScale(0.0f);
    hub().FadeBackToMainMenu(true);
    EXPECT_EQ(AndroidBackBtnManager::curGameSection, GameSection::MainMenu);
    ASSERT_TRUE(WaitForLock(3.0f)) << "the fade and the zoom ignore the paused time";
    Camera* cam = Camera::Main(harness().scene());
    // The camera must end at the home screen's size and at height 0, because the zoom also shifts
    // it to keep its top edge fixed.
    EXPECT_FLOAT_EQ(cam->orthographicSize, 20.0f);
    EXPECT_NEAR(cam->transform().localPosition().y, 0.0f, 1e-4f);
    harness().scene().time().SetTimeScale(1.0f);
}

// The offer of the last game's answers stands over the home screen, not over the book: it goes
// while the book is open and comes back when the book closes, by its back button or when a
// challenge card takes the screen; no offer stays no offer.
TEST_F(HomeFlow, TheReviewOfferStaysUnderTheBook) {
    StartHome([](UserData& r) { r.BookCollectionOnboarded = true; });
    CheckAnswersHandler& review = *CheckAnswersHandler::Instance;
    // The offer is judged by its visibility in the hierarchy, so hiding a parent of the button
    // counts just as much as hiding the button.
    const SceneObject& offer = *review.OpenBtn;
    // Waits for the book's group to appear and then for the lock. An assertion inside the lambda
    // leaves only the lambda, which is why each call is wrapped in ASSERT_NO_FATAL_FAILURE.
    auto openBook = [&] {
        hub().OnBookCollectionPressed();
        ASSERT_TRUE(harness().StepUntil([&] { return hub().HomeCollectionGroup->activeSelf(); }, 5.0f));
        ASSERT_TRUE(WaitForLock());
    };
    auto* book = hub().HomeCollectionGroup->GetComponent<CollectionCardHandlerV2>();
    ASSERT_NE(book, nullptr);
    // The second round makes sure that closing the book restores the earlier state and does not
    // simply show the offer.
    for (bool offered : {true, false}) {
        SCOPED_TRACE(offered);
        review.OfferReview(offered);
        EXPECT_EQ(offer.activeInHierarchy(), offered);
        ASSERT_NO_FATAL_FAILURE(openBook());
        EXPECT_FALSE(offer.activeInHierarchy()) << "drawn over the book";
        book->OnbackBtnPressed();
        ASSERT_TRUE(WaitForLock());
        EXPECT_FALSE(hub().HomeCollectionGroup->activeSelf());
        EXPECT_EQ(offer.activeInHierarchy(), offered);
    }
    review.OfferReview(true);
    ASSERT_NO_FATAL_FAILURE(openBook());
    // The hide call works by the current section, so it closes the book only if the section really
    // is the book's.
    ASSERT_EQ(AndroidBackBtnManager::curGameSection, GameSection::CardCollection);
    // The way out without the back button. No time is stepped before the checks, so the book must
    // go and the offer return within this call.
    RetasManager::Instance->retasUIHandler->QuickHideUIForCurGameSection();
    EXPECT_FALSE(hub().HomeCollectionGroup->activeSelf());
    EXPECT_TRUE(offer.activeInHierarchy());
}

// --- Deck choice events ---

TEST_F(HomeFlow, TheFirstAndSecondDecksEverOpenedAreReportedOnce) {
    StartHome([](UserData& r) { r.CurEnergy = 5; });
    // Three decks for two events: the third opening must report nothing.
    for (DeckTheme theme : {DeckTheme::CulturaGeneral, DeckTheme::Peliculas, DeckTheme::Ciencia}) {
        OpenDeck(theme);
        hub().OnBackToMainMenuPressedFromSubmenu();
        ASSERT_TRUE(WaitForLock());
    }
    // A new run on the same store. The deck opened after it would be reported again if the two
    // events were remembered only in memory.
    Restart();
    StepSeconds(8.0f);
    OpenDeck(DeckTheme::CulturaGeneral);
    harness().scene().ApplicationQuit();  // the analytics file is written out
    const auto first = AnalyticsLines("First_Category_Ever");
    const auto second = AnalyticsLines("Second_Category_Ever");
    ASSERT_EQ(first.size(), 1u);
    ASSERT_EQ(second.size(), 1u);
    EXPECT_NE(first[0].find("CulturaGeneral"), std::string::npos) << first[0];
    EXPECT_NE(second[0].find("Peliculas"), std::string::npos) << second[0];
    // These stored marks are what carries the reported-once rule across a restart.
    EXPECT_EQ(store.GetInt("FirstCatEver", 0), 1);
    EXPECT_EQ(store.GetInt("SecondCatEver", 0), 1);
}

// --- The sub-menu of each kind of deck ---

TEST_F(HomeFlow, TheSubMenuShowsWhatEachKindOfDeckOffers) {
    struct Row {
        const char* what;
        DeckTheme theme;
        // With the running tournament on the deck, the tournament button appears and the classic
        // button sits at 0.58 instead of -0.41.
        bool tournamentOnDeck;
        bool classic, guardian, pips, dailyTxt, newsPlay, tournamentBtn;
        float classicY;
    };
    const Row rows[] = {
        {"topic deck", DeckTheme::Videojuegos, false, true, true, true, false, false, false, -0.41f},
        {"the running tournament's deck", DeckTheme::Videojuegos, true, true, true, true, false, false, true, 0.58f},
        {"daily deck", DeckTheme::DailyDeck, false, true, false, false, true, false, false, -2.717f},
        {"news deck", DeckTheme::News, false, false, false, false, true, true, false, -2.717f},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        StartHome([](UserData& r) {
            r.CurEnergy = 3;
            r.GameCount = 2;
        });
        SetTournament(TS::TournamentAvailable);
        // None ties the tournament to no deck, so the same topic deck can be tested with and
        // without it.
        TournamentManager::Instance->CurTournament = row.tournamentOnDeck ? row.theme : DeckTheme::None;
        OpenDeck(row.theme);
        ASSERT_TRUE(InSubMenu());
        auto shown = [this](const char* part) { return Find(std::string("SubMenu/Card/") + part)->activeSelf(); };
        EXPECT_EQ(shown("ClassicModeBtn"), row.classic);
        EXPECT_EQ(shown("GuardianModeBtn"), row.guardian);
        EXPECT_EQ(shown("LvlsGroup"), row.pips);
        EXPECT_EQ(shown("DailyDeckTxt"), row.dailyTxt);
        EXPECT_EQ(shown("NewsPlayBtn"), row.newsPlay);
        EXPECT_FALSE(shown("NewsResultsBtn")) << "no news game played today";
        EXPECT_EQ(shown("TournamentModeBtn"), row.tournamentBtn);
        // The height is checked even when the button is hidden: the news deck has no classic
        // button, yet its place is the same -2.717 as on the daily deck.
        EXPECT_FLOAT_EQ(Find("SubMenu/Card/ClassicModeBtn")->transform().localPosition().y, row.classicY);
        EndGame();
    }
}

// Today's news answers open from the news sub-menu and hand the player back to it; without a
// usable deck the button says the download failed.
TEST_F(HomeFlow, TheNewsSubMenuOpensTodaysAnswersAndTheirBackButtonReturnsToIt) {
    // Marking today's news deck as played is what makes the results button appear; the table test
    // above leaves it out and expects the button hidden.
    StartHome([](UserData& r) {
        r.CurEnergy = 3;
        r.GameCount = 2;
        r.SetLastNewsDeckPlayed();
    });
    SetTournament(TS::TournamentAvailable);
    NewsDeckManager& news = *NewsDeckManager::Instance;
    OpenDeck(DeckTheme::News);
    ASSERT_TRUE(InSubMenu());
    ASSERT_TRUE(Find("SubMenu/Card/NewsResultsBtn")->activeSelf()) << "today's game was played";

    // No deck held: the failed-download popup, and the sub-menu stays.
    news.CurLoadedNews.reset();
    input->Tap("SubMenu/Card/NewsResultsBtn");
    harness().StepSeconds(0.6f);
    EXPECT_TRUE(news.newsDeckHandler->newsPopupPanelHandler->gameObject().activeSelf());
    // Closing the popup must give the lock back and leave the section at SubMenu, so the second
    // tap below starts from the same place as the first.
    news.newsDeckHandler->HideCurShownPanel();
    ASSERT_TRUE(WaitForLock());
    EXPECT_EQ(AndroidBackBtnManager::curGameSection, GameSection::SubMenu);

    NewsDeckManager::NewsDeck deck = NewsDeckManager::NewsDeck::Today();
    deck.version = 3;
    // One answer is added per question, so both lists stay the same length. The question's flag
    // follows k % 2 and the answer k % 3: they agree for 0, 1, 5, 6 and 7 and differ for 2, 3, 4,
    // 8 and 9, which gives the browser a mix of both.
    for (int32_t k = 0; k < 10; ++k) {
        Question q("Noticia " + std::to_string(k), k % 2 == 0, 1, DeckTheme::News, k);
        deck.questions.push_back(q);
        deck.answers.push_back(k % 3 == 0);
    }
    // The deck is stored first because the next call takes no argument and works from what the
    // manager holds.
    news.CurLoadedNews = deck;
    news.TrySetNewsQuestionsOnMainDict();
    input->Tap("SubMenu/Card/NewsResultsBtn");
    ASSERT_TRUE(WaitForLock());
    EXPECT_EQ(AndroidBackBtnManager::curGameSection, GameSection::NewsSubmenuAnswers);
    EXPECT_TRUE(GameLoopManager::Instance->OnNewsResults);
    EXPECT_FALSE(hub().BackBtnGroup->activeSelf()) << "the sub-menu's back button slid away";

    // Going back must undo the whole visit: the results flag, the hidden back button, the moved
    // card and the browser's question card.
    GameLoopManager::Instance->OnNewsResultsBackBtnPressed();
    ASSERT_TRUE(WaitForLock());
    EXPECT_TRUE(InSubMenu());
    EXPECT_FALSE(GameLoopManager::Instance->OnNewsResults);
    EXPECT_TRUE(hub().BackBtnGroup->activeSelf());
    EXPECT_EQ(Find("SubMenu/Card")->transform().localPosition(), Vector3::Zero()) << "the card is back at rest";
    EXPECT_FALSE(GameLoopManager::Instance->QuestionCard->gameObject().activeSelf()) << "the browser's cards are gone";
    EXPECT_TRUE(Find("SubMenu/Card/NewsResultsBtn")->activeSelf());
}

TEST_F(HomeFlow, SponsorLogosAndSeasonalBannersFollowTheirDecks) {
    StartHome([](UserData& r) { r.CurEnergy = 5; });
    SubMenuCardHandler& menu = *hub().subMenuHandler;
    // The menu is painted without opening it. SetMenuForCurTheme takes no deck, so the hub's
    // selection has to be set before each call.
    hub().curThemeSelected = DeckTheme::Pondra;
    menu.SetMenuForCurTheme();
    EXPECT_FALSE(menu.BottomBrandLogo->gameObject().activeSelf()) << "this sponsor's logo is never shown";
    hub().curThemeSelected = DeckTheme::CDMX;
    menu.SetMenuForCurTheme();
    EXPECT_EQ(menu.TemporalDeckBannerTxt->text, LangDataManager::GetLangTxt("Submenu_DeckTemporal_TxtB"))
        << "the city deck's banner has its own text even outside its campaign";
    // The same menu object is painted again after the city deck, so this also shows that the
    // city's banner text does not stick to the next deck.
    hub().curThemeSelected = DeckTheme::Peliculas;
    menu.SetMenuForCurTheme();
    EXPECT_EQ(menu.TemporalDeckBannerTxt->text, LangDataManager::GetLangTxt("Submenu_DeckTemporal_Txt"));
}

}  // namespace
}  // namespace veredicto
