// The tournament card on the game's scene, opened from the tournament deck as a player does:
// tickets and their refill, the closed tournament, the registration offer once a day, the
// sponsor's demanded registration, log-out, the rules card once per tournament and the closing
// date in local time. Then the cup panel by place and tier, the shelf cups and the trophy banner.
#include <gtest/gtest.h>

#include <memory>

#include "app/GameSceneSetup.h"
#include "core/GlobalVars.h"
#include "core/HomeManager.h"
#include "core/LangDataManager.h"
#include "core/SpriteRefs.h"
#include "core/TimeStepManager.h"
#include "core/UserData.h"
#include "engagement/AwardDispatcherManager.h"
#include "gameplay/GameLoopManager.h"
#include "home/AndroidBackBtnManager.h"
#include "home/HomeMenuHandler.h"
#include "online/AccountPopupPanelHandler.h"
#include "online/AliasPanelHandler.h"
#include "online/LoginPanelHandler.h"
#include "online/RegistrationPanelHandler.h"
#include "online/RegistrationWithAliasPanelHandler.h"
#include "online/CopaDeLeaderboard.h"
#include "online/PlayFabSingleton.h"
#include "online/TitleData.h"
#include "online/TournamentManager.h"
#include "online/TournamentPanelBase.h"
#include "online/TournamentRewardPanelHandler.h"
#include "online/TournamentShelfTrophyHandler.h"
#include "online/TournamentUIHandler.h"
#include "online/TrophyBannerHandler.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"
#include "platform/services/FolderResources.h"
#include "platform/services/Log.h"
#include "platform/services/ManualClock.h"
#include "platform/services/MemoryKeyValueStore.h"
#include "platform/services/Services.h"
#include "platform/services/SilentAudio.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RichText.h"
#include "platform/ui/Text.h"
#include "tests/support/SceneHarness.h"
#include "tests/support/SceneInput.h"
#include "tests/support/SceneScreenshots.h"
#include "tests/support/SceneServices.h"

namespace veredicto {
namespace {

// 2026-12-27 18:00 UTC: noon on the 27th six hours behind UTC.
constexpr int64_t kNow = 1798394400;
// Scene path shared by the card's buttons. It is wrapped in std::string before a button name is
// added, because two plain character pointers cannot be joined with +.
constexpr const char* kUi = "TournamentCard/SubmenuCardGroup/UI/";

// The text comes from the language set at the moment of the call, so a test that switches CurLang
// has to do it before building its expected string.
std::string T(const char* key) { return LangDataManager::GetLangTxt(key); }

// Each test gets a fresh fixture and so its own scene, clock and store. SetUp brings the game to
// an idle home screen with an open tournament; the tests then change the record or the account in
// place and drive the card by taps or by calling its handler.
class TournamentCardTest : public ::testing::Test, protected test::SceneServices {
  protected:
    // Logging and the language are static and outlive the fixture, so the values saved in SetUp go
    // back here. GoogleTest runs TearDown even when an ASSERT in SetUp or in the test body has
    // failed.
    void TearDown() override {
        Log::SetEnabled(logging_);
        LangDataManager::CurLang = lang_;
    }
    void SetUp() override {
        logging_ = Log::Enabled();
        lang_ = LangDataManager::CurLang;
        // In this POSIX form the sign is reversed: a positive 6 means six hours west of UTC, so
        // local time is UTC minus six.
        clock.SetTimeZone("<-06>6");
        // A player past onboarding with just enough games for the tournament deck. The record is
        // stored and flushed before the scene is built and started, so that the game begins with
        // it and not as a new player.
        UserData record;
        record.Onboarded = true;
        record.ExtendedOnboardingFinished = true;
        record.GameCount = GlobalVars::MinGamesToUnlockTournament;
        store.SetString(HomeManager::kSaveDataKey, record.ToJson());
        store.Flush();
        GameSceneSetup::Build(harness.scene(), GameSceneSetup::SceneDirectory());
        harness.Start();
        ASSERT_NE(TournamentManager::Instance, nullptr);
        card = TournamentManager::Instance->tournamentUIHandler;
        ASSERT_NE(card, nullptr);
        ASSERT_TRUE(card->initialised);
        // Steps the scene until the intro is over and no animation holds the lock, for 20 seconds
        // at most. The pointer is tested first because the manager may not exist in the early
        // steps.
        harness.StepUntil(
            [] { return HomeManager::Instance && !HomeManager::Instance->OnIntroSequence && !GlobalVars::OnAnimLock; },
            20.0f);
        // The common starting point: a science tournament that ends in three days, and a player
        // with an alias but no e-mail. Tests that need another tournament or account override
        // these after SetUp.
        SetTournament(DeckTheme::Ciencia, kNow + 3 * 86400);
        account().userDisplayName = "Ana";
        account().userEmail.clear();
    }

    // Both accessors return the live objects, so a write through them changes what the game reads
    // next. They may be used only once the scene has started and the instances exist.
    static PlayFabSingleton& account() { return *PlayFabSingleton::instance; }
    static UserData& record() { return HomeManager::Instance->CurUserData; }

    // Plays the part of the service's answer: the same data object goes to the account and to the
    // tournament manager. The theme is then set by hand, so it holds whatever the manager made of
    // the data. With an end in the past the state stays as the manager worked it out.
    void SetTournament(DeckTheme theme, int64_t end) {
        auto data = std::make_shared<TitleData>();
        data->currentLeaderBoard = "ScienceLeaderboard";
        data->deckTheme = static_cast<int>(theme);
        data->finDeTorneo = end;
        account().SetTitleData(data);
        TournamentManager::Instance->OnTournamentDataReceived(data);
        TournamentManager::Instance->CurTournament = theme;
        // The sponsor's tournament runs on its own calendar; here it runs when the test says.
        if (end > kNow) TournamentManager::Instance->curTournamentState = TournamentManager::TournamentState::TournamentAvailable;
    }
    // The day stamp matters as much as the count: with an older day the card would refill on its
    // next painting, and a test asking for 0 tickets would see 3.
    void SetTickets(int tickets) {
        record().CurTournamentTickets = tickets;
        record().LastTournamentDayPlayed = TimeStepManager::GetTournamentDayStamp();
    }
    // The tournament deck tapped on the home screen, the card revealed.
    void OpenCard() {
        // The deck tapped is TorneoGuardian, while the tournament's own theme, such as Ciencia, is
        // in CurTournament. Waiting for the lock lets the reveal finish before a test taps
        // anything on the card.
        HomeManager::Instance->OnHomeCardSelected(DeckTheme::TorneoGuardian);
        ASSERT_TRUE(harness.StepUntil([] { return !GlobalVars::OnAnimLock; }, 5.0f));
        ASSERT_TRUE(card->SubmenuCardGroup->activeSelf());
    }
    // Gives the animations started by a tap time to end, so that the checks after it see the final
    // state.
    void Settle(float seconds = 0.8f) { harness.StepSeconds(seconds); }
    // Both parts must hold: the loop is in tournament mode and the chosen theme is the running
    // tournament's. Setting the mode back to None is therefore enough to make this false again
    // between two plays.
    bool GameStarted() const {
        return GameLoopManager::Instance->curGameMode == GameMode::Tournament &&
               HomeManager::Instance->curThemeSelected == TournamentManager::Instance->CurTournament;
    }
    // Does nothing when the rules card is not up, so a test can call it after OpenCard without
    // knowing whether this tournament's rules were due.
    void CloseRules() {
        if (!card->RulesCardGroup->activeSelf()) return;
        input.Tap("TournamentCard/RulesCardGroup/UI/RulesBtn");
        Settle();
    }

    // The order of these members counts. They are built from top to bottom, so the clock exists
    // before the scope that points to it, and the scope is in place before the harness is made.
    // Destruction runs the other way, so the scene goes before its clock.
    ManualClock clock{static_cast<double>(kNow)};
    ServiceScope<Clock> clockScope{&clock};
    SceneHarness harness;
    SceneInput input{harness};
    TournamentUIHandler* card = nullptr;
    bool logging_ = true;
    Language lang_ = Language::ES;
    SceneScreenshots shots;
};

// Goes through each ticket count on the painted card, then tries to play with none, then moves to
// a new day.
TEST_F(TournamentCardTest, TicketsShowOnTheCardAndANewTournamentDayRefillsThem) {
    const SpriteRefs& art = *SpriteRefs::Instance;
    struct Case {
        int tickets;
        const char* key;
    };
    // The letters run against the count: A is the text for three tickets, B for two, C for one,
    // and an empty wallet has its own key.
    for (const Case& c : {Case{0, "TorneoTicketsSubmenuVacio"}, Case{1, "TorneoTicketsSubmenuC"},
                          Case{2, "TorneoTicketsSubmenuB"}, Case{3, "TorneoTicketsSubmenuA"}}) {
        SetTickets(c.tickets);
        card->SetTournamentMenu();
        EXPECT_EQ(card->curTickets, c.tickets);
        EXPECT_EQ(card->TicketsTxt->text, T("TorneoInfoSubmenu") + "\n" + T(c.key)) << c.tickets;
        int n = 1;
        for (Image* ticket : {card->Ticket01, card->Ticket02, card->Ticket03}) {
            // Tickets light from the left: with 2 left, the first and second are enabled and the
            // third is disabled.
            EXPECT_EQ(ticket->sprite, c.tickets >= n ? art.TournamentTicketEnabled : art.TournamentTicketDisabled)
                << c.tickets << " tickets, ticket " << n;
            ++n;
        }
        // Only the button's colour tells that no ticket is left; its label stays the same at every
        // count.
        EXPECT_EQ(card->PlayBtn->sprite, c.tickets == 0 ? art.GenericBtnGray : art.GenericBtnPink) << c.tickets;
        EXPECT_EQ(card->PlayBtnTxt->text, T("Participar"));
    }

    // No ticket left: the mascot's notice, no game.
    SetTickets(0);
    OpenCard();
    CloseRules();
    input.Tap(std::string(kUi) + "PlayBtn");
    Settle();
    EXPECT_FALSE(GameStarted());
    // The notice is not one of the card's panels, so curPanelShown stays null.
    EXPECT_EQ(card->curPanelShown, nullptr);

    // Yesterday's empty tickets: today's card has three again.
    record().LastTournamentDayPlayed = TimeStepManager::GetTournamentDayStamp() - 1;
    // The record still holds zero tickets; only its day has moved back by one. The three tickets
    // therefore come from the refill that SetTournamentMenu makes when the stored day is not
    // today's.
    card->SetTournamentMenu();
    EXPECT_EQ(card->curTickets, 3);
    EXPECT_EQ(card->Ticket03->sprite, art.TournamentTicketEnabled);
}

// Three tickets are given on purpose, so that the closed tournament is the only thing that can
// stop the game.
TEST_F(TournamentCardTest, PastTheEndThePlayButtonIsDimmedAndOpensTheClosedPopupDespiteTickets) {
    SetTickets(3);
    SetTournament(DeckTheme::Ciencia, kNow - 60);
    OpenCard();
    CloseRules();
    // Dimming is done through the alpha alone, about 0.43 of full, unlike the gray sprite used
    // when the tickets run out.
    EXPECT_FLOAT_EQ(card->PlayBtn->color.a, 110.0f / 255.0f);
    input.Tap(std::string(kUi) + "PlayBtn");
    Settle();
    AccountPopupPanelHandler* popup = card->accountPopupPanelHandler;
    ASSERT_TRUE(popup->gameObject().activeSelf());
    EXPECT_EQ(popup->PanelDesc->text, T("TorneoCerrado"));
    EXPECT_TRUE(card->BackPanel->gameObject().activeSelf());
    EXPECT_FALSE(GameStarted());
    shots.Shot(harness, "tournament_card_closed");

    // Its button closes it and the back panel.
    popup->OnBottomBtnPressed();
    // The popup and the back panel are checked after a pause because they may still be animating
    // out right after the press.
    Settle();
    EXPECT_FALSE(popup->gameObject().activeSelf());
    EXPECT_FALSE(card->BackPanel->gameObject().activeSelf());
    // A play refused by the closed tournament costs no ticket.
    EXPECT_EQ(card->curTickets, 3);
}

TEST_F(TournamentCardTest, RegistrationIsOfferedOnTheDaysFirstPlayOnlyAndSkippingItStartsTheGame) {
    SetTickets(3);
    OpenCard();
    CloseRules();
    input.Tap(std::string(kUi) + "PlayBtn");
    Settle();
    ASSERT_EQ(card->curPanelShown, card->registrationPanelHandler);
    EXPECT_TRUE(card->BackPanel->gameObject().activeSelf());
    // The day is stored when the offer is shown, not when it is answered, so it is already there
    // before the skip. It is the same stamp that the tickets use, so both turn over together.
    EXPECT_EQ(store.GetInt(TournamentUIHandler::kLastRegistrationPromtKey, 0), TimeStepManager::GetTournamentDayStamp());
    EXPECT_EQ(AndroidBackBtnManager::curGameSection, GameSection::TournamentPanel);
    EXPECT_FALSE(GameStarted());

    // The panel's skip button.
    card->CheckHidePanelOrGoToGame();
    // Skipping has two effects: the panel closes, and the game that the play button asked for goes
    // on.
    Settle();
    EXPECT_TRUE(GameStarted());
    EXPECT_FALSE(card->registrationPanelHandler->gameObject().activeSelf());

    // The same day, from a fresh card: the game starts at once.
    GameLoopManager::Instance->curGameMode = GameMode::None;
    // With the mode back at None, GameStarted is false again, so the last check can only pass
    // through a second start. The card is then painted and revealed directly, without a tap on the
    // home screen.
    card->SetTournamentMenu();
    card->AnimInTournamentMenu();
    Settle();
    card->OnPlayBtnPressed();
    // Checked with no step in between: the choice between panel and game is made inside the press
    // itself. The stamp stored by the first play equals today's, so no offer comes up.
    EXPECT_EQ(card->curPanelShown, nullptr);
    EXPECT_TRUE(GameStarted());
}

// The alias check comes before the daily offer. The stored day must stay at its default, or the
// player would lose that day's registration offer to the alias question.
TEST_F(TournamentCardTest, APlayerWithoutAnAliasIsAskedForOneFirst) {
    SetTickets(3);
    account().userDisplayName = "";
    OpenCard();
    CloseRules();
    input.Tap(std::string(kUi) + "PlayBtn");
    Settle();
    EXPECT_EQ(card->curPanelShown, card->aliasPanelHandler);
    EXPECT_FALSE(GameStarted());
    EXPECT_EQ(store.GetInt(TournamentUIHandler::kLastRegistrationPromtKey, 0), 0) << "no offer spent on it";
}

TEST_F(TournamentCardTest, TheSponsorsTournamentDemandsRegistrationAndCloseReturnsToTheCard) {
    SetTickets(3);
    SetTournament(DeckTheme::MundialBrontal, kNow + 86400);
    account().userDisplayName = "";
    store.SetInt(TournamentUIHandler::kShownBrontalWebRegistrationKey, 1);
    // The card was already initialised in SetUp, for the science tournament and without the stored
    // flag. Init runs again so that it takes up the sponsor's tournament and its banner.
    card->Init();
    OpenCard();
    EXPECT_TRUE(card->BrontalBottomBanner->activeSelf()) << "the sponsor's banner under the card";
    CloseRules();
    EXPECT_FALSE(card->BrontalWebRegistrationPanel->activeSelf()) << "the web panel shows once per installation";
    input.Tap(std::string(kUi) + "PlayBtn");
    Settle();
    // The missing alias picks the panel that asks for alias and registration together, in place of
    // the skippable daily offer.
    ASSERT_EQ(card->curPanelShown, card->BrontalRegistrationWithAliasPanel);
    EXPECT_TRUE(card->FromPlayBtn);

    // Going back from a demanded registration must undo the whole attempt: panel and back panel
    // hidden, no current panel left behind, no game, and the card still up for another try.
    input.Tap("TournamentPanelsCanvas/BackBtn");
    Settle();
    EXPECT_FALSE(card->BrontalRegistrationWithAliasPanel->gameObject().activeSelf());
    EXPECT_FALSE(card->BackPanel->gameObject().activeSelf());
    EXPECT_EQ(card->curPanelShown, nullptr);
    EXPECT_FALSE(GameStarted());
    EXPECT_TRUE(card->SubmenuCardGroup->activeSelf());

    // With an alias but no e-mail: the plain sponsor registration.
    account().userDisplayName = "Ana";
    input.Tap(std::string(kUi) + "PlayBtn");
    Settle();
    EXPECT_EQ(card->curPanelShown, card->BrontalRegistrationPanel);
}

// Clearing the last tournament played makes the rules card come up, and closing that card is what
// leads to the web panel.
TEST_F(TournamentCardTest, TheSponsorsWebPanelFollowsTheRulesOnceAndItsLinksNeedTheSetting) {
    SetTickets(3);
    SetTournament(DeckTheme::MundialBrontal, kNow + 86400);
    record().LastTournamentPlayed = DeckTheme::None;
    OpenCard();
    ASSERT_TRUE(card->RulesCardGroup->activeSelf());
    input.Tap("TournamentCard/RulesCardGroup/UI/RulesBtn");
    ASSERT_TRUE(harness.StepUntil([this] { return card->BrontalWebRegistrationPanel->activeSelf(); }, 1.0f));
    // The panel is active as soon as it starts to appear, so the lock is awaited separately; the
    // back button is tapped only once the animation is over.
    ASSERT_TRUE(harness.StepUntil([] { return !GlobalVars::OnAnimLock; }, 1.0f));
    EXPECT_EQ(AndroidBackBtnManager::curGameSection, GameSection::BrontalWebRegistrationPanel);
    // No site configured: the link is logged, nothing opens, the panel stays.
    card->OnBrontalWebRegistrationDynamicBtnPressed();
    EXPECT_TRUE(card->BrontalWebRegistrationPanel->activeSelf());
    input.Tap("TournamentPanelsCanvas/BackBtn");
    Settle();
    EXPECT_FALSE(card->BrontalWebRegistrationPanel->activeSelf());
    EXPECT_EQ(AndroidBackBtnManager::curGameSection, GameSection::SubMenu);
    EXPECT_EQ(store.GetInt(TournamentUIHandler::kShownBrontalWebRegistrationKey, 0), 1);
    // Asking again directly, with the flag now stored, must leave the panel hidden.
    card->CheckShowBrontalWebRegistrationPanel(true);
    EXPECT_FALSE(card->BrontalWebRegistrationPanel->activeSelf());
}

// The e-mail is set before the card opens because the link is painted from it: with an e-mail it
// offers log-out in the warning colour, without one it offers log-in in black.
TEST_F(TournamentCardTest, LoggingOutRepaintsTheLinkAndRankingThenOpensTheLoginPanel) {
    account().userEmail = "ana@example.com";
    OpenCard();
    CloseRules();
    EXPECT_EQ(card->LoginBtnTxt->text, T("CerrarSesion"));
    EXPECT_EQ(card->LoginBtnTxt->color, GlobalVars::AnswerCardIncorrectColor);
    input.Tap(std::string(kUi) + "LoginBtn");
    Settle();
    // The log-out is kept both in the card and in the store, so it can outlast the session.
    EXPECT_TRUE(card->userHasLoggedOut);
    EXPECT_EQ(store.GetInt(TournamentUIHandler::kUserHasLoggedOutKey, 0), 1);
    EXPECT_EQ(card->LoginBtnTxt->text, T("IniciaSesion"));
    EXPECT_EQ(card->LoginBtnTxt->color, Color::Black());
    EXPECT_EQ(card->curPanelShown, nullptr) << "logging out opens nothing";

    input.Tap(std::string(kUi) + "RankingBtn");
    Settle();
    // After a log-out the ranking button leads to the login panel.
    EXPECT_EQ(card->curPanelShown, card->loginPanelHandler);
}

TEST_F(TournamentCardTest, TheLinkAndItsUnderlineFollowTheAccountAndTheLanguage) {
    struct Case {
        Language lang;
        bool email;
        const char* key;
        float width;
    };
    // The underline has a fixed width for each text and language: English needs 150 and 160, while
    // both Spanish texts share 290. The height is 4 in all four cases.
    for (const Case& c : {Case{Language::EN, false, "IniciaSesion", 150.0f}, Case{Language::EN, true, "CerrarSesion", 160.0f},
                          Case{Language::ES, false, "IniciaSesion", 290.0f}, Case{Language::ES, true, "CerrarSesion", 290.0f}}) {
        LangDataManager::CurLang = c.lang;
        account().userEmail = c.email ? "ana@example.com" : "";
        card->RepaintLoginBtn();
        EXPECT_EQ(card->LoginBtnTxt->text, T(c.key));
        EXPECT_EQ(card->LoginBtnUnderline->transform().sizeDelta(), (Vector2{c.width, 4.0f})) << c.key;
    }
}

// The card compares the running theme with the last one in the record, and writes the new one as
// soon as the rules are shown. From None to Ciencia they show, a second painting finds them equal
// and hides them, and Historia differs again.
TEST_F(TournamentCardTest, TheRulesCardShowsOncePerTournament) {
    record().LastTournamentPlayed = DeckTheme::None;
    card->SetTournamentMenu();
    EXPECT_TRUE(card->RulesCardGroup->activeSelf());
    EXPECT_EQ(record().LastTournamentPlayed, DeckTheme::Ciencia);
    card->SetTournamentMenu();
    EXPECT_FALSE(card->RulesCardGroup->activeSelf());
    SetTournament(DeckTheme::Historia, kNow + 86400);
    card->SetTournamentMenu();
    EXPECT_TRUE(card->RulesCardGroup->activeSelf());
}

TEST_F(TournamentCardTest, TheClosingDateIsTheLocalDayInBothLanguages) {
    // 03:00 UTC on the 28th is 21:00 on the 27th six hours behind.
    SetTournament(DeckTheme::Ciencia, kNow + 9 * 3600);
    // The word order changes with the language, not just the words: Spanish puts the day first,
    // then a joining word and the month, while English puts the month before the day. Reading the
    // end in UTC would give 28 in both.
    LangDataManager::CurLang = Language::ES;
    card->CheckTopTimerTxt();
    EXPECT_EQ(card->TopTimerTxt->text,
              T("TorneoAnuncioFechaLimite") + " <b>27 " + T("ConjuncionDe") + " " + T("MesDiciembre") + "</b>!");
    LangDataManager::CurLang = Language::EN;
    card->CheckTopTimerTxt();
    EXPECT_EQ(card->TopTimerTxt->text, T("TorneoAnuncioFechaLimite") + " <b>" + T("MesDiciembre") + " 27</b>!");
}

// The first picture is taken with the rules still over the card, the second after they are closed,
// with two of the three tickets lit.
TEST_F(TournamentCardTest, ScreenshotsOfTheCardWithRulesAndWithTickets) {
    SetTickets(2);
    record().LastTournamentPlayed = DeckTheme::None;
    OpenCard();
    Settle();
    shots.Shot(harness, "tournament_card_rules");
    CloseRules();
    shots.Shot(harness, "tournament_card_tickets");
}

TEST_F(TournamentCardTest, AnAliasSetAwayFromTheCardStartsNoGame) {
    // The tournament alias answered while the home screen is up (no card): nothing starts.
    card->HideCurPanelAndGoToGame();
    Settle();
    EXPECT_FALSE(GameStarted());
    // From the card's alias panel the game follows.
    SetTickets(3);
    account().userDisplayName = "";
    OpenCard();
    CloseRules();
    input.Tap(std::string(kUi) + "PlayBtn");
    Settle();
    ASSERT_EQ(card->curPanelShown, card->aliasPanelHandler);
    // Stands for the alias being accepted: the account has its name before the panel is told to
    // close and go on to the game.
    account().userDisplayName = "Ana";
    card->HideCurPanelAndGoToGame();
    Settle();
    EXPECT_TRUE(GameStarted());
}

// --- The cup panel ---

class CupPanelTest : public TournamentCardTest {
  protected:
    TournamentRewardPanelHandler& panel() { return *TournamentManager::Instance->tournamentRewardPanelHandler; }
    // Positions count from zero, and -1 leaves the cup without a place. The cup has to be in
    // TrophyToShow before the call, since the panel takes no argument.
    void ShowCup(const std::string& name, int position, int score) {
        CopaDeLeaderboard cup("Item", name, "inst-1", "2026", kNow);
        if (position != -1) cup.PlayerCurrentPosition(position, score);
        TournamentManager::Instance->TrophyToShow = cup;
        panel().ShowTournamentRewardPanel();
    }
};

TEST_F(CupPanelTest, PlaceAndTierFillThePanel) {
    struct Case {
        const char* name;
        int position;
        int score;
        const char* place;
        const char* scoreTxt;
        const char* title;
        const char* desc;
        const char* tierKey;
        float markerX;
        bool icons;
    };
    // Place and tier are independent. The position gives the shown place, one higher (9 shows as
    // 10), and the title: 0 is first place, 9 is still top ten, 10 is not. The cup's name gives
    // the tier and its marker, which stands 135 units apart from -270 for participation to 270 for
    // platinum.
    const Case cases[] = {
        {"Copa Ciencia Oro", 0, 48, "1", "48", "TituloResTorneo1erLugar", "ResTorneo1erLugarInfoPanel", "ResTorneoOro", 135, true},
        {"Copa Ciencia Platino", 9, 40, "10", "40", "TituloResTorneoTop10", "ResTorneoTop10InfoPanel", "ResTorneoPlatino", 270, true},
        {"Copa Ciencia Plata", 10, 30, "11", "30", "TituloResTorneoNormal", "ResTorneoNormalInfoPanel", "ResTorneoPlata", 0, true},
        {"Copa Ciencia Bronce", 40, 12, "41", "12", "TituloResTorneoNormal", "ResTorneoNormalInfoPanel", "ResTorneoBronce", -135, true},
        // The finished board never gave a place: unknown, never first place with -1.
        {"Copa Ciencia Oro", -1, -1, "-", "-", "TituloResTorneoNormal", "ResTorneoNormalInfoPanel", "ResTorneoOro", 135, true},
        {"Copa Ciencia", 25, 5, "26", "5", "TituloResTorneoNormal", "ResTorneoNormalInfoPanel", "ResTorneoParticipacion", -270, false},
    };
    for (const Case& c : cases) {
        // Fills the panel without sliding it in, so one scene serves all the rows. The tier goes
        // through the same name lookup that the game uses; a name with no tier word counts as
        // participation.
        panel().SetTournamentRewardPanel(c.position, c.score, GlobalVars::TrophyDisplayNameToRadivoPorcentaje(c.name),
                                         DeckTheme::Ciencia);
        EXPECT_EQ(panel().PlayerEntryRankTxt->text, c.place) << c.name << " " << c.position;
        EXPECT_EQ(panel().GuardianRecordValueTxt->text, c.scoreTxt) << c.name << " " << c.position;
        EXPECT_EQ(panel().TopTxt->text, T(c.title)) << c.position;
        EXPECT_EQ(panel().TopDescTxt->text, T(c.desc)) << c.position;
        EXPECT_EQ(panel().BottomRadivoTxt->text, T(c.tierKey)) << c.name;
        EXPECT_FLOAT_EQ(panel().RadivoIcon->anchoredPosition().x, c.markerX) << c.name;
        EXPECT_FLOAT_EQ(panel().RadivoIcon->anchoredPosition().y, 36.0f);
        EXPECT_EQ(panel().PlayerRankIcon->gameObject().activeSelf(), c.icons) << c.name;
        EXPECT_EQ(panel().RadivoTrophyIcon->gameObject().activeSelf(), c.icons) << c.name;
        EXPECT_EQ(panel().PlayerEntryNameTxt->text, RichText::Escape("Ana"));
    }
    // Gold: its icons and row colours; participation: the pink record background.
    const SpriteRefs& art = *SpriteRefs::Instance;
    // The tier is passed directly here, as only the artwork and colours are under test. Text turns
    // from black on gold to white for participation.
    panel().SetTournamentRewardPanel(0, 48, RadivoPorcentaje::Top15, DeckTheme::Ciencia);
    EXPECT_EQ(panel().PlayerRankIcon->sprite, art.GoldCrest);
    EXPECT_EQ(panel().RadivoTrophyIcon->sprite, art.GoldRadivoTrophy);
    EXPECT_EQ(panel().TopTxtBG->color, Color::FromBytes(232, 183, 77));
    EXPECT_EQ(panel().TopTxt->color, Color::Black());
    panel().SetTournamentRewardPanel(25, 5, RadivoPorcentaje::Bellow50, DeckTheme::Ciencia);
    EXPECT_EQ(panel().GuardianRecordBG->sprite, art.GetTallGuardianRecordBgForPorcentajeRadivo(RadivoPorcentaje::Bellow50));
    EXPECT_EQ(panel().TopTxt->color, Color::White());
}

TEST_F(CupPanelTest, TheSlideReleasesTheLockAndTheButtonPlaysTheAward) {
    ShowCup("Copa Ciencia Oro", 0, 48);
    // The lock is taken within the call, before any step, so no tap can reach the home screen
    // while the panel slides in.
    EXPECT_TRUE(GlobalVars::OnAnimLock);
    EXPECT_EQ(AndroidBackBtnManager::curGameSection, GameSection::TournamentRewardPanel);
    // The trophy is queued for its reveal when the panel shows, not when its button is pressed.
    EXPECT_EQ(record().TrophiesToReveal.back(), TrophyType::TournamentTrophy);
    ASSERT_TRUE(harness.StepUntil([] { return !GlobalVars::OnAnimLock; }, 1.0f)) << "the lock ends with the slide";
    EXPECT_FLOAT_EQ(panel().PanelRect->anchoredPosition().y, 0.0f);
    EXPECT_TRUE(card->BackPanel->gameObject().activeSelf());
    shots.Shot(harness, "cup_panel_gold");

    input.Tap("PanelsCanvas/TournamentRewardPanel/RewardPanel/BottomBtn");
    // The award and the free lock are checked as soon as the panel is hidden. The back panel is
    // checked only after a further pause, as it may take longer to go.
    ASSERT_TRUE(harness.StepUntil([this] { return !panel().PanelRect->gameObject().activeSelf(); }, 1.0f));
    EXPECT_EQ(AndroidBackBtnManager::curGameSection, GameSection::MainMenu);
    EXPECT_FALSE(GlobalVars::OnAnimLock);
    EXPECT_TRUE(AwardDispatcherManager::Instance->Container->activeInHierarchy()) << "the award plays the cup";
    Settle();
    EXPECT_FALSE(card->BackPanel->gameObject().activeSelf());
}

TEST_F(CupPanelTest, ScreenshotOfAParticipationCup) {
    ShowCup("Copa Ciencia", 33, 7);
    Settle();
    shots.Shot(harness, "cup_panel_participation");
}

// The lock is the important check: it is released by the slide, so if it were taken without one,
// the home screen would stay blocked.
TEST_F(CupPanelTest, ACupWithoutADisplayNameIsNotShown) {
    ShowCup("", 0, 10);
    EXPECT_FALSE(GlobalVars::OnAnimLock);
    EXPECT_FALSE(panel().PanelRect->gameObject().activeSelf());
}

// --- Shelf cups ---

TEST_F(TournamentCardTest, ShelfTilesStandThreeARowWithTheirTierAndYear) {
    SceneObject* prefab = harness.Find(
        "TrophyRoomCanvas/TrophyRoom/TrophyMainPage/TrophiesScroll/TrophiesScrollViewport/ScrollContent/"
        "TournamentTrophiesGroup/TournamentTrophiesShelf/TournamentTrophyUIPrefab");
    // Each tile is a copy of the scene's prefab under the same parent, switched on before it is
    // filled. The tier comes back through the pointer, so the handler can be the return value.
    auto tile = [&](const CopaDeLeaderboard& cup, int index, RadivoPorcentaje* tier) {
        SceneObject* o = harness.scene().Instantiate(*prefab, prefab->parent());
        o->SetActive(true);
        auto* handler = o->GetComponent<TournamentShelfTrophyHandler>();
        *tier = handler->SetTrophyOnShelf(cup, index);
        return handler;
    };
    RadivoPorcentaje tier{};
    TournamentShelfTrophyHandler* gold = tile(CopaDeLeaderboard("Copa Ciencia Oro", "2026"), 3, &tier);
    EXPECT_EQ(tier, RadivoPorcentaje::Top15);
    // Index 3 is the first tile of the second row: 3 / 3 gives row 1 and 3 % 3 gives column 0.
    // Rows lie 491 units apart, from -226 to -717, and columns 262 units.
    EXPECT_EQ(gold->transform().anchoredPosition(), (Vector2{-262.0f, -717.0f}));
    // Only the last two digits of a four-digit year are shown, so 2026 becomes 26.
    EXPECT_EQ(gold->ShelfTxt->text, GlobalVars::GetTournamentThemeTitleTxt(DeckTheme::Ciencia) + " 26\n<b><size=36>" +
                                        T("Vitrina_CopaOro"));
    EXPECT_EQ(gold->TrophyBG->color, Color::FromBytes(232, 183, 77));
    EXPECT_TRUE(gold->ShelfImg->activeSelf());

    // A cup name with no tier word gives the participation pin, which has its own look: a larger
    // background sprite, a raised icon and no shelf image. Index 4 puts it in the middle column.
    TournamentShelfTrophyHandler* pin = tile(CopaDeLeaderboard("Copa Animadas", "26"), 4, &tier);
    EXPECT_EQ(tier, RadivoPorcentaje::Bellow50);
    EXPECT_EQ(pin->transform().anchoredPosition(), (Vector2{0.0f, -717.0f}));
    EXPECT_EQ(pin->ShelfTxt->text, T("Copa_Torneo_Animadas") + " \n<b><size=36>" + T("Vitrina_MedallaParticipacion"))
        << "a short year shows no digits";
    EXPECT_EQ(pin->TrophyBG->sprite, SpriteRefs::Instance->TournamentParticipationPinIcon);
    EXPECT_FLOAT_EQ(pin->TrophyBG->transform().localScale().x, 1.5f);
    EXPECT_EQ(pin->TrophyIcon->transform().anchoredPosition(), (Vector2{0.0f, 27.1f}));
    EXPECT_FALSE(pin->ShelfImg->activeSelf());

    TournamentShelfTrophyHandler* platinum = tile(CopaDeLeaderboard("Copa Ciencia Platino", "2025"), 0, &tier);
    EXPECT_EQ(platinum->TrophyIcon->color, Color::FromBytes(103, 164, 240));
    EXPECT_EQ(platinum->transform().anchoredPosition(), (Vector2{-262.0f, -226.0f}));
}

TEST_F(TournamentCardTest, ScreenshotOfAShelfOfFour) {
    // Four cups are enough to start a second row. The list must be on the account before the
    // trophy room opens, because the tiles are made from it then.
    auto cups = std::make_shared<PlayFabSingleton::CupList>();
    cups->emplace_back("Copa Ciencia Oro", "2026");
    cups->emplace_back("Copa Historia Platino", "2026");
    cups->emplace_back("Copa Películas Plata", "2025");
    cups->emplace_back("Copa Música Participacion", "2025");
    account().SetCopasJugador(cups);
    record().TrophyOnboarded = true;  // the room's one-time lesson would cover the shelf
    HomeManager::Instance->homeMenuHandlerRef->OnMenuOptionPressed(2);
    Settle(1.5f);
    ASSERT_EQ(HomeManager::Instance->homeMenuHandlerRef->shelfTiles.size(), 4u);
    // The cups' section at the top of the view.
    SceneObject* shelf = HomeManager::Instance->homeMenuHandlerRef->shelfTiles.front()->parent()->parent();
    SceneObject* content = shelf->parent();
    const Vector2 at = content->transform().anchoredPosition();
    // The content is moved so that its own offset and the shelf's add up to -300: a shelf at -1000
    // puts the content at 700. The horizontal position is kept.
    content->transform().SetAnchoredPosition(Vector2{at.x, -shelf->transform().anchoredPosition().y - 300.0f});
    // One step lets the new scroll position take effect before the picture is taken.
    harness.Step();
    shots.Shot(harness, "trophy_shelf_four");
}

// --- The trophy banner ---

TEST_F(TournamentCardTest, TheBannerNamesEachTrophyAndASecondOneReplacesTheFirst) {
    // The times below follow one banner making way for another: the first is still up at 0.2
    // seconds when the second trophy arrives, has left by 0.65, and the second rests at zero by
    // 1.15.
    TrophyBannerHandler* banner = GameLoopManager::Instance->trophyBannerHandler;
    ASSERT_NE(banner, nullptr);
    SceneObject& rect = banner->myRect->gameObject();
    record().AddToTrophies(TrophyType::CorrectT1);
    // The banner is switched on inside AddToTrophies, with no step needed.
    ASSERT_TRUE(rect.activeSelf());
    EXPECT_EQ(banner->Title->text, GlobalVars::GetTitleForTrophy(TrophyType::CorrectT1));
    harness.StepSeconds(0.2f);
    record().AddToTrophies(TrophyType::GamesFinishedT1);
    EXPECT_EQ(banner->Title->text, GlobalVars::GetTitleForTrophy(TrophyType::CorrectT1)) << "the first slides up first";
    harness.StepSeconds(0.45f);
    EXPECT_EQ(banner->Title->text, GlobalVars::GetTitleForTrophy(TrophyType::GamesFinishedT1));
    EXPECT_EQ(banner->BannerIcon->sprite, SpriteRefs::Instance->GetTrophyIcon(TrophyType::GamesFinishedT1));
    harness.StepSeconds(0.5f);
    EXPECT_FLOAT_EQ(banner->myRect->anchoredPosition().y, 0.0f);
    shots.Shot(harness, "trophy_banner");
    // The wait covers the three seconds the banner stays and its slide back up.
    harness.StepSeconds(3.5f);
    EXPECT_FALSE(rect.activeSelf()) << "up and hidden after three seconds";
}

TEST_F(TournamentCardTest, ATrophyWonAtGameOverDropsTheBanner) {
    TrophyBannerHandler* banner = GameLoopManager::Instance->trophyBannerHandler;
    ASSERT_NE(banner, nullptr);
    // The game over's trophy check on a record past its second game.
    record().GameCount = 2;
    // The check works from the counts in the record, so the game count has to be set first. The
    // trophy found goes both to the banner and to NewTrophyWon in the game loop.
    record().CheckIfTrophyUnlocked();
    EXPECT_TRUE(banner->myRect->gameObject().activeSelf());
    EXPECT_EQ(banner->BannerIcon->sprite, SpriteRefs::Instance->GetTrophyIcon(TrophyType::GamesFinishedT1));
    EXPECT_EQ(GameLoopManager::Instance->NewTrophyWon, TrophyType::GamesFinishedT1);
}

}  // namespace
}  // namespace veredicto
