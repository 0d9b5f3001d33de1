/*
 * Runs the tournament card: fills it, routes its buttons, and decides whether a press on play
 * opens a panel or starts the game. Init binds the scene parts and loads the stored flags,
 * SetTournamentMenu refills the card, and AnimInTournamentMenu takes its cover away. FromPlayBtn
 * remembers that a panel interrupted a press on play, so closing that panel can go on to GoToGame.
 * OnAnimLock turns presses away during slides, and curGameSection tells the close button what it
 * is closing. The sponsor's tournament adds a forced registration, a web panel and a bottom
 * banner.
 */
#include "online/TournamentUIHandler.h"

// Sections: set-up and binding; filling the card; the card's buttons; panels and going to the
// game; the sponsor's web-registration panel and banner; card animations.

#include <initializer_list>
#include <string>
#include <tuple>

#include "core/AudioManager.h"
#include "core/GameMode.h"
#include "core/GameSection.h"
#include "core/GlobalVars.h"
#include "core/HomeManager.h"
#include "core/LangDataManager.h"
#include "core/SpriteRefs.h"
#include "core/TimeStepManager.h"
#include "gameplay/GameLoopManager.h"
#include "gameplay/RazBarHandler.h"
#include "home/AndroidBackBtnManager.h"
#include "home/SubMenuCardHandler.h"
#include "online/AccountPopupPanelHandler.h"
#include "online/AliasPanelHandler.h"
#include "online/BrontalMailReminderPopupHandler.h"
#include "online/LoginPanelHandler.h"
#include "online/RegistrationPanelHandler.h"
#include "online/RegistrationWithAliasPanelHandler.h"
#include "online/RestorePasswordPanelHandler.h"
#include "online/EditAliasBtnHandler.h"
#include "online/LeaderboardUIHandler.h"
#include "online/PlayFabLoginManager.h"
#include "online/PlayFabSingleton.h"
#include "online/TournamentManager.h"
#include "online/TournamentPanelBase.h"
#include "online/TournamentRewardPanelHandler.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"
#include "platform/engine/Tween.h"
#include "platform/engine/TweenBuilder.h"
#include "platform/scene/SceneBinding.h"
#include "platform/services/Clock.h"
#include "platform/services/KeyValueStore.h"
#include "platform/services/Log.h"
#include "platform/services/Services.h"
#include "platform/services/Settings.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace veredicto {

namespace {

// The timer's resting place; GoToGame slides it up to kTopTimerOutY and SetTournamentMenu puts it
// back here.
constexpr Vector2 kTopTimerPos{0.0f, 876.0f};
constexpr float kTopTimerOutY = 1450.0f;
constexpr float kTopTimerOutSecs = 0.45f;
// About 0.43: the play button is dimmed once the tournament has ended, but it still takes presses,
// which then open the "closed" popup.
constexpr float kPlayBtnDimmedAlpha = 110.0f / 255.0f;
constexpr float kUnderlineHeight = 4.0f;
constexpr float kUnderlineEs = 290.0f;
constexpr float kUnderlineLoginEn = 150.0f;
constexpr float kUnderlineLogoutEn = 160.0f;
constexpr float kWebPanelOutY = -2150.0f;
constexpr float kWebPanelSecs = 0.4f;
constexpr float kWebPanelDelay = 0.1f;
// The banner comes in downwards, 126 units from -570 to -696.
constexpr float kBannerInY = -696.0f;
constexpr float kBannerOutY = -570.0f;
constexpr float kBannerSecs = 0.3f;
constexpr float kBannerDelay = 0.25f;
constexpr float kBannerFadeSecs = 0.15f;
constexpr float kCoverDelay = 0.15f;
constexpr float kEditAliasTabDelay = 0.5f;

KeyValueStore* Store() { return Services::TryGet<KeyValueStore>(); }

TournamentManager* Tournaments() { return TournamentManager::Instance; }

PlayFabSingleton* Account() { return PlayFabSingleton::instance; }

// False without an account object too, so the card then offers the login.
bool HasEmailAccount() { return Account() != nullptr && Account()->HasUserFinishedRegister(); }

bool HasAlias() { return Account() != nullptr && Account()->HasAlias(); }

// None without a manager, which also makes IsSponsorTournament false.
DeckTheme CurTournament() { return Tournaments() ? Tournaments()->CurTournament : DeckTheme::None; }

bool IsSponsorTournament() { return CurTournament() == DeckTheme::MundialBrontal; }

AudioManager* Sounds() { return AudioManager::Instance; }

void Show(SceneObject* object, bool show) {
    if (object != nullptr) object->SetActive(show);
}

// Tests the whole hierarchy: a card that is active under an inactive parent does not count as
// shown. The animations below rely on this before they start a tween.
bool Shown(const SceneObject* object) { return object != nullptr && object->activeInHierarchy(); }

// Undoes the offset and the tilt an earlier card animation may have left, so the card is back in
// the centre.
void ResetPose(SceneObject* card) {
    if (card == nullptr) return;
    card->transform().SetLocalPosition(Vector3::Zero());
    card->transform().SetLocalEulerAngles(Vector3::Zero());
}

// The sub-menu's bar comes first, and the game loop's is used when the hub has none. The result
// can be null.
RazBarHandler* RazBar() {
    HomeManager* hub = HomeManager::Instance;
    if (hub != nullptr && hub->subMenuHandler != nullptr && hub->subMenuHandler->razBarHandler != nullptr)
        return hub->subMenuHandler->razBarHandler;
    return GameLoopManager::Instance ? GameLoopManager::Instance->razBarHandler : nullptr;
}

// The sub-menu's edit-alias tab, which the card shares with the guardian sub-menu.
EditAliasBtnHandler* EditAliasTab() {
    HomeManager* hub = HomeManager::Instance;
    return hub != nullptr && hub->subMenuHandler != nullptr ? hub->subMenuHandler->EditAliasBtn : nullptr;
}

// With no panel nothing slides and `done` does not run, so a follow-up that must happen cannot
// rest on this call alone.
void SlidePanel(TournamentPanelBase* panel, bool in, std::function<void()> done = nullptr) {
    if (panel != nullptr) panel->ShowPanel(in, std::move(done));
}

}  // namespace

// --- Set-up and binding ---

void TournamentUIHandler::Init() {
    // First, because the panel pointers listed below are filled by it.
    BindParts();
    // The list's type is spelled out so that pointers to different panel classes all convert to
    // the common base.
    for (TournamentPanelBase* panel : std::initializer_list<TournamentPanelBase*>{
             aliasPanelHandler, loginPanelHandler, registrationPanelHandler, restorePasswordPanelHandler,
             accountPopupPanelHandler, BrontalRegistrationPanel, BrontalRegistrationWithAliasPanel,
             EditAliasPanelWarning, EditAliasPanelHandler})
        if (panel != nullptr) panel->Init();
    // The flag is cleared and stored as 0 instead of being read back, so a log-out lasts only
    // until the next Init. The other two values are restored from the store.
    userHasLoggedOut = false;
    KeyValueStore* store = Store();
    if (store != nullptr) {
        store->SetInt(kUserHasLoggedOutKey, 0);
        lastRegistrationPromt = store->GetInt(kLastRegistrationPromtKey, 0);
        shownBrontalWebRegistration = store->GetInt(kShownBrontalWebRegistrationKey, 0) == 1;
    }
    if (BrontalBottomBanner != nullptr) BrontalBottomBannerCanvasGroup = BrontalBottomBanner->GetComponent<CanvasGroup>();
    initialised = true;
}

// Finds the card's parts by their scene paths and wires the buttons. SubmenuCardGroup serves as
// the "already bound" mark; a second pass would subscribe every button again, and each press would
// run its handler twice.
void TournamentUIHandler::BindParts() {
    // Tests that build a bare manager have no card; it then keeps its state only.
    if (SubmenuCardGroup != nullptr || SceneBinding::Resolve(gameObject(), kCardPath) == nullptr) return;
    const std::string card = std::string(kCardPath) + "/";
    const std::string ui = card + "SubmenuCardGroup/UI/";
    const std::string canvas = std::string(kCanvasPath) + "/";
    const std::string panels = std::string(kPanelsPath) + "/";
    Bind(*this, CardCover, card + "CardCover");
    Bind(*this, RulesCardGroup, card + "RulesCardGroup");
    Bind(*this, SubmenuCardGroup, card + "SubmenuCardGroup");
    Bind(*this, TopRibbonDeckThemeTxt, ui + "Ribbon/ThemeTxt");
    Bind(*this, TicketsTxt, ui + "TicketsTxt");
    Bind(*this, Ticket01, ui + "Tickets/Ticket01");
    Bind(*this, Ticket02, ui + "Tickets/Ticket02");
    Bind(*this, Ticket03, ui + "Tickets/Ticket03");
    Bind(*this, PlayBtn, ui + "PlayBtn");
    Bind(*this, PlayBtnTxt, ui + "PlayBtn/Txt");
    Bind(*this, RankingBtn, ui + "RankingBtn");
    Bind(*this, RankingBtnTxt, ui + "RankingBtn/Txt");
    Bind(*this, LoginBtn, ui + "LoginBtn");
    Bind(*this, LoginBtnTxt, ui + "LoginBtn/Txt");
    Bind(*this, LoginBtnUnderline, ui + "LoginBtn/Underline");
    Bind(*this, TopTimerGroup, canvas + "TopTimerGroup");
    Bind(*this, TopTimerTxt, canvas + "TopTimerGroup/Txt");
    Bind(*this, BrontalBottomBanner, canvas + "BrontalBottomBanner");
    Bind(*this, BackPanel, panels + "BackPanel");
    Bind(*this, BackBtn, panels + "BackBtn");
    const std::string accounts = std::string(kAccountPanelsPath) + "/";
    Bind(*this, aliasPanelHandler, accounts + "AliasPanel");
    Bind(*this, loginPanelHandler, accounts + "LoginPanel");
    Bind(*this, registrationPanelHandler, accounts + "RegistrationPanel");
    Bind(*this, restorePasswordPanelHandler, accounts + "RestorePasswordPanel");
    Bind(*this, BrontalRegistrationPanel, accounts + "BrontalRegistrationPanel");
    Bind(*this, BrontalRegistrationWithAliasPanel, accounts + "BrontalRegistrationWithAliasPanel");
    Bind(*this, brontalMailReminderPopupHandler, accounts + "BrontalMailReminder");
    Bind(*this, EditAliasPanelWarning, accounts + "EditAliasWarningPanel");
    Bind(*this, EditAliasPanelHandler, accounts + "EditAliasPanel");
    BindAccountControls();
    Bind(*this, BrontalWebRegistrationPanel, panels + "BrontalWebRegistrationPanel");
    Bind(*this, accountPopupPanelHandler, "OnlinePopupsCanvas/AccountPopupPanel");

    // The Button is looked up apart from the members because only its click is needed here;
    // PlayBtn, for instance, is the member that gets the tint and the sprite on the same path. The
    // handler is captured by value, so it outlives this function.
    auto wire = [this](const std::string& path, void (TournamentUIHandler::*handler)()) {
        Button* button = nullptr;
        Bind(*this, button, path);
        button->onClick.Subscribe([this, handler] { (this->*handler)(); });
    };
    wire(ui + "PlayBtn", &TournamentUIHandler::OnPlayBtnPressed);
    wire(ui + "RankingBtn", &TournamentUIHandler::OnLeaderboardBtnPressed);
    wire(ui + "LoginBtn", &TournamentUIHandler::OnLoginBtnPressed);
    wire(card + "RulesCardGroup/UI/RulesBtn", &TournamentUIHandler::OnRulesBtnPressed);
    wire(panels + "BackBtn", &TournamentUIHandler::OnCloseBtnPressed);
    const std::string web = panels + "BrontalWebRegistrationPanel/";
    wire(web + "RegisterBtn", &TournamentUIHandler::OnBrontalWebRegistrationBtnPressed);
    wire(web + "SiteLink", &TournamentUIHandler::OnBrontalWebRegistrationDynamicBtnPressed);
    wire(web + "TermsLink", &TournamentUIHandler::OnBrontalWebRegistrationTAndCBtnPressed);
    wire(web + "PrivacyLink", &TournamentUIHandler::OnBrontalWebRegistrationPrivacyPolicyBtnPressed);
}

// --- Filling the card ---

void TournamentUIHandler::SetTournamentMenu() {
    TournamentManager* tournaments = Tournaments();
    // The cards are put back in place before they are shown, as the last visit may have ended with
    // one of them moved away.
    for (SceneObject* card : {CardCover, RulesCardGroup, SubmenuCardGroup}) ResetPose(card);
    Show(CardCover, true);
    Show(SubmenuCardGroup, true);
    if (TopTimerGroup != nullptr) {
        // Shown before CheckTopTimerTxt runs, because that call can only hide the group; in the
        // reverse order a timer without title data would reappear.
        Show(TopTimerGroup, tournaments != nullptr &&
                                tournaments->curTournamentState == TournamentManager::TournamentState::TournamentAvailable);
        TopTimerGroup->transform().SetAnchoredPosition(kTopTimerPos);
    }
    // A fresh card has no interrupted press on play to resume.
    FromPlayBtn = false;
    RepaintLoginBtn();
    SetTicketsOnUI();
    CheckTopTimerTxt();
    // Hides the banner at once; AnimInTournamentMenu slides it in again for the sponsor's
    // tournament.
    CheckBrontalSubmenuBottomBanner(false, true, false);
    if (TopRibbonDeckThemeTxt != nullptr) TopRibbonDeckThemeTxt->text = GlobalVars::GetTournamentThemeTitleTxt(CurTournament());

    // The rules card shows on the first visit of each tournament.
    bool newTournament = false;
    if (HomeManager* hub = HomeManager::Instance) {
        // The visit is recorded as soon as the card is filled, not when the rules are dismissed,
        // so a second filling for the same tournament hides the rules card. Without a hub the
        // rules stay hidden.
        newTournament = hub->CurUserData.LastTournamentPlayed != CurTournament();
        if (newTournament) hub->CurUserData.LastTournamentPlayed = CurTournament();
    }
    Show(RulesCardGroup, newTournament);

    // The dimming depends on the date alone; the grey or pink sprite set in SetTicketsOnUI depends
    // on the tickets, so the two can be combined.
    if (PlayBtn != nullptr) PlayBtn->color = IsPastTournamentEnd() ? Color::White().WithAlpha(kPlayBtnDimmedAlpha) : Color::White();
}

// Refreshes curTickets, which OnPlayBtnPressed trusts without asking the hub again, so it must run
// whenever the number of tickets may have changed.
void TournamentUIHandler::SetTicketsOnUI() {
    curTickets = HomeManager::Instance ? HomeManager::Instance->CurUserData.GetCurTournamentTickets() : 0;
    const SpriteRefs* sprites = SpriteRefs::Instance;
    int n = 1;
    // Ticket n is lit when at least n are left: with 2 tickets, the first two are enabled and the
    // third is disabled. The count goes up even for a missing image, so the others keep their
    // numbers.
    for (Image* ticket : {Ticket01, Ticket02, Ticket03}) {
        if (ticket != nullptr && sprites != nullptr)
            ticket->sprite = curTickets >= n ? sprites->TournamentTicketEnabled : sprites->TournamentTicketDisabled;
        ++n;
    }
    if (TicketsTxt != nullptr) {
        std::string left;
        switch (curTickets) {
            case 0: left = LangDataManager::GetLangTxt("TorneoTicketsSubmenuVacio"); break;
            case 1: left = LangDataManager::GetLangTxt("TorneoTicketsSubmenuC"); break;
            case 2: left = LangDataManager::GetLangTxt("TorneoTicketsSubmenuB"); break;
            // Three or more tickets share one text.
            default: left = LangDataManager::GetLangTxt("TorneoTicketsSubmenuA"); break;
        }
        TicketsTxt->text = LangDataManager::GetLangTxt("TorneoInfoSubmenu") + "\n" + left;
    }
    if (PlayBtn != nullptr && sprites != nullptr) PlayBtn->sprite = curTickets <= 0 ? sprites->GenericBtnGray : sprites->GenericBtnPink;
    if (PlayBtnTxt != nullptr) PlayBtnTxt->text = LangDataManager::GetLangTxt("Participar");
}

void TournamentUIHandler::CheckTopTimerTxt() {
    PlayFabSingleton* account = Account();
    // The end date comes with the title data, so without it there is nothing to announce and the
    // whole group is hidden.
    if (account == nullptr || account->titleData() == nullptr) {
        Show(TopTimerGroup, false);
        return;
    }
    Clock* clock = Services::TryGet<Clock>();
    if (clock == nullptr || TopTimerTxt == nullptr) return;
    // The end is a UTC instant; the player reads the date of their own day.
    const LocalDateTime end = clock->ToLocal(account->titleData()->finDeTorneo);
    TopTimerTxt->text = LangDataManager::GetLangTxt("TorneoAnuncioFechaLimite") + " <b>" +
                        GlobalVars::GetDateStringForDayAndMonth(end.day, end.month) + "</b>!";
}

// Paints the button as "log in" or "log out". A player who has logged out is offered the login
// even though the account still counts as registered, which is why both conditions are tested.
void TournamentUIHandler::RepaintLoginBtn() {
    const bool es = LangDataManager::CurLang == Language::ES;
    const bool offerLogin = !HasEmailAccount() || userHasLoggedOut;
    const Color tint = offerLogin ? Color::Black() : GlobalVars::AnswerCardIncorrectColor;
    if (LoginBtnTxt != nullptr) {
        LoginBtnTxt->text = LangDataManager::GetLangTxt(offerLogin ? "IniciaSesion" : "CerrarSesion");
        LoginBtnTxt->color = tint;
    }
    if (LoginBtnUnderline != nullptr) {
        LoginBtnUnderline->color = tint;
        // The underline does not measure its text: Spanish uses one width for both labels, and
        // every other language uses 150 for the login label and 160 for the logout one. A longer
        // translation needs a new width here.
        const float width = es ? kUnderlineEs : offerLogin ? kUnderlineLoginEn : kUnderlineLogoutEn;
        LoginBtnUnderline->transform().SetSizeDelta(Vector2{width, kUnderlineHeight});
    }
}

// Without a clock or a manager the tournament counts as still open.
bool TournamentUIHandler::IsPastTournamentEnd() {
    Clock* clock = Services::TryGet<Clock>();
    TournamentManager* tournaments = Tournaments();
    if (clock == nullptr || tournaments == nullptr) return false;
    const LocalDateTime now = clock->LocalNow();
    const LocalDateTime& end = tournaments->cachedTournamentEndDate;
    // The tuples are compared field by field from the year down, and the first difference decides.
    // With an end of 31 May 23:59:59, 1 June 00:00:00 is past it because 6 > 5, whatever the day.
    // The end second itself is not yet past.
    return std::tie(now.year, now.month, now.day, now.hour, now.minute, now.second) >
           std::tie(end.year, end.month, end.day, end.hour, end.minute, end.second);
}

// --- The card's buttons ---

void TournamentUIHandler::OnPlayBtnPressed() {
    if (GlobalVars::OnAnimLock) return;
    if (Sounds()) Sounds()->PlayContinueBtnSFX(0.0f);
    if (IsPastTournamentEnd()) {
        if (accountPopupPanelHandler != nullptr) {
            // The popup takes the back panel down through this callback when the player leaves it.
            accountPopupPanelHandler->SetTournamentIsClosedMode([this] { SetBackPanel(false); });
            accountPopupPanelHandler->ShowPanel(true, nullptr);
        }
        SetBackPanel(true);
        return;
    }
    if (curTickets <= 0) {
        if (RazBarHandler* bar = RazBar()) bar->ShowNoTicketsPanel();
        return;
    }
    if (!IsSponsorTournament()) {
        // Set before the checks, so that a panel opened by one of them is known to have
        // interrupted a press on play.
        FromPlayBtn = true;
        if (TryCheckUserMissingAlias()) return;
        const int32_t today = TimeStepManager::GetTournamentDayStamp();
        // With a stored stamp of 12 and a stamp of 13 today the panel opens and 13 is stored; the
        // next press that day finds 13 < 13 false and goes on to the game.
        if (!HasEmailAccount() && lastRegistrationPromt < today) {
            // Registration is offered once per tournament day; skipping it starts the game.
            lastRegistrationPromt = today;
            if (KeyValueStore* store = Store()) store->SetInt(kLastRegistrationPromtKey, today);
            SetBackPanel(true);
            SlidePanel(registrationPanelHandler, true);
            return;
        }
    } else if (!VerifyBrontalForcedRegistration()) {
        return;
    }
    GoToGame();
}

// Returns true when the alias panel was opened, and the caller must then stop.
bool TournamentUIHandler::TryCheckUserMissingAlias() {
    if (HasAlias()) return false;
    SetBackPanel(true);
    SlidePanel(aliasPanelHandler, true);
    return true;
}

// Returns true when the player has both an alias and an e-mail account. Otherwise it opens the
// registration that asks for what is missing: the plain one for a player with an alias, the one
// with an alias field for a player without.
bool TournamentUIHandler::VerifyBrontalForcedRegistration() {
    if (HasAlias() && HasEmailAccount()) return true;
    SetBackPanel(true);
    // Held as base pointers so that one conditional can choose between panels of different
    // classes.
    TournamentPanelBase* registration = BrontalRegistrationPanel;
    TournamentPanelBase* withAlias = BrontalRegistrationWithAliasPanel;
    SlidePanel(HasAlias() ? registration : withAlias, true);
    FromPlayBtn = true;
    return false;
}

void TournamentUIHandler::OnLeaderboardBtnPressed() {
    if (TournamentManager::OnOperation || GlobalVars::OnAnimLock) return;
    // The press is not about playing, so a panel opened from here must not lead to the game.
    FromPlayBtn = false;
    if (Sounds()) Sounds()->PlayContinueBtnSFX(0.0f);
    // After a log-out the ranking asks for a login first.
    if (userHasLoggedOut) {
        SetBackPanel(true);
        SlidePanel(loginPanelHandler, true);
        return;
    }
    TournamentManager* tournaments = Tournaments();
    if (tournaments != nullptr && tournaments->leaderboardUIHandler != nullptr)
        tournaments->leaderboardUIHandler->SetLeaderboardForMode(GameSection::LeaderboardSubmenu, -1, nullptr, false);
}

// Opens the login or the registration when there is no active account, and logs out otherwise.
void TournamentUIHandler::OnLoginBtnPressed() {
    if (GlobalVars::OnAnimLock) return;
    if (Sounds()) Sounds()->PlayContinueBtnSFX(0.0f);
    FromPlayBtn = false;
    if (!HasEmailAccount() || userHasLoggedOut) {
        SetBackPanel(true);
        TournamentPanelBase* login = loginPanelHandler;
        TournamentPanelBase* registration = registrationPanelHandler;
        // A player with an alias but no e-mail account goes to the registration; one without an
        // alias, or one who has logged out, goes to the login.
        SlidePanel(!HasAlias() || userHasLoggedOut ? login : registration, true);
        return;
    }
    if (TournamentManager* tournaments = Tournaments(); tournaments != nullptr && tournaments->playfabLoginManager)
        tournaments->playfabLoginManager->Logout();
    // Set after the Logout call and before the repaint, which reads it to turn the label back to
    // the login.
    userHasLoggedOut = true;
    if (KeyValueStore* store = Store()) store->SetInt(kUserHasLoggedOutKey, 1);
    RepaintLoginBtn();
}

void TournamentUIHandler::OnRulesBtnPressed() {
    if (GlobalVars::OnAnimLock || RulesCardGroup == nullptr) return;
    GlobalVars::OnAnimLock = true;
    if (Sounds()) Sounds()->PlayContinueBtnSFX(0.0f);
    // The lock is released before the web panel is asked for, because that call takes the lock
    // itself for its own slide; in the reverse order the panel would slide in with input open.
    GlobalVars::AnimCard(false, *RulesCardGroup, 0.0f, [this] {
        GlobalVars::OnAnimLock = false;
        CheckShowBrontalWebRegistrationPanel(true);
    });
}

// One entry for closing whatever is open. The popup is tested first since it can lie over another
// panel; the current section then picks the reward panel or the web panel, and anything else is
// closed as an account panel.
void TournamentUIHandler::OnCloseBtnPressed() {
    if (TournamentManager::OnOperation || GlobalVars::OnAnimLock) return;
    // The message popup's close (button or back key) is its own button: its follow-up runs, so
    // a board that never arrived still brings its continue up.
    if (accountPopupPanelHandler != nullptr && accountPopupPanelHandler->gameObject().activeSelf()) {
        accountPopupPanelHandler->OnBottomBtnPressed();
        return;
    }
    if (Sounds()) Sounds()->PlayBackBtnSFX(0.0f);
    const GameSection section = AndroidBackBtnManager::curGameSection;
    if (section == GameSection::TournamentRewardPanel) {
        TournamentManager* tournaments = Tournaments();
        if (tournaments != nullptr && tournaments->tournamentRewardPanelHandler != nullptr)
            tournaments->tournamentRewardPanelHandler->OnBottomBtnPressed();
        // The reward panel runs its own way out, with the back panel and the award queue, so
        // nothing more is closed here.
        return;
    }
    if (section == GameSection::BrontalWebRegistrationPanel) {
        CheckShowBrontalWebRegistrationPanel(false);
        return;
    }
    // The sponsor's registration is demanded: closing it returns to the card, never to the game.
    if (IsSponsorTournament()) FromPlayBtn = false;
    CheckHidePanelOrGoToGame();
}

// --- Panels and going to the game ---

void TournamentUIHandler::CheckHidePanelOrGoToGame() {
    if (FromPlayBtn && (curPanelShown == registrationPanelHandler || IsSponsorTournament())) {
        HideCurPanelAndGoToGame();
        return;
    }
    SlidePanel(curPanelShown, false);
    SetBackPanel(false);
}

void TournamentUIHandler::HideCurPanelAndGoToGame() {
    TournamentPanelBase* shown = curPanelShown;
    SetBackPanel(false);
    // A tournament game starts from the card only: an alias set from any other screen just
    // closes what is open.
    const bool fromCard = Shown(SubmenuCardGroup);
    // With no panel to slide out there is no end to wait for, so the game starts right away.
    if (shown == nullptr) {
        if (fromCard) GoToGame();
        return;
    }
    shown->ShowPanel(false, [this, fromCard] {
        if (fromCard) GoToGame();
    });
}

// Starts the tournament game through the hub. The theme is set before the hub's play call, so that
// it is in place when the game is prepared.
void TournamentUIHandler::GoToGame() {
    if (TopTimerGroup != nullptr)
        Tween::MoveAnchoredY(*TopTimerGroup, kTopTimerOutY, kTopTimerOutSecs).SetEase(Ease::InQuart);
    if (HomeManager* hub = HomeManager::Instance) {
        hub->curThemeSelected = CurTournament();
        // The ticket is charged by the game itself when its countdown ends.
        hub->OnPlayBtnPressed(GameMode::Tournament);
    }
    // With no flag set this is the fade-out, used as the card gives way to the game.
    CheckBrontalSubmenuBottomBanner(false, false, false);
}

// The back panel until its own slide lands with the leaderboard screen's work: the same fade
// and close-button move, so the panels look the same either way.
// --- The sponsor's web-registration panel and banner ---

void TournamentUIHandler::CheckShowBrontalWebRegistrationPanel(bool show) {
    if (!IsSponsorTournament() || BrontalWebRegistrationPanel == nullptr) return;
    SceneObject& panel = *BrontalWebRegistrationPanel;
    if (show) {
        if (shownBrontalWebRegistration) return;
        SetBackPanel(true);
        GlobalVars::OnAnimLock = true;
        // Routes the close button to this panel while it is up; the closing slide sets the section
        // back to SubMenu.
        AndroidBackBtnManager::curGameSection = GameSection::BrontalWebRegistrationPanel;
        panel.transform().SetAnchoredPosition(Vector2{0.0f, kWebPanelOutY});
        panel.SetActive(true);
        if (Sounds()) Sounds()->PlayCardDragShortSFX(0.0f);
        Tween::MoveAnchoredY(panel, 0.0f, kWebPanelSecs).SetDelay(kWebPanelDelay).SetEase(Ease::OutQuart).SetOnComplete([] {
            GlobalVars::OnAnimLock = false;
        });
        return;
    }
    SetBackPanel(false);
    GlobalVars::OnAnimLock = true;
    if (Sounds()) Sounds()->PlayCardDragSFX(0.0f);
    // Capturing `panel` by reference refers to the scene object itself and not to this function's
    // local name, so it still holds when the slide ends after the function has returned.
    Tween::MoveAnchoredY(panel, kWebPanelOutY, kWebPanelSecs).SetEase(Ease::InQuart).SetOnComplete([this, &panel] {
        AndroidBackBtnManager::curGameSection = GameSection::SubMenu;
        panel.SetActive(false);
        GlobalVars::OnAnimLock = false;
        // Recorded only when the closing slide has ended, so a panel that was opened but not
        // closed is offered again. Init reads the stored 1 back.
        shownBrontalWebRegistration = true;
        if (KeyValueStore* store = Store()) store->SetInt(kShownBrontalWebRegistrationKey, 1);
    });
}

// The path is appended as it is, with no separator, so a caller's path must bring its own leading
// slash; an empty path opens the site's front page. Without a configured site only a warning is
// logged.
void TournamentUIHandler::OpenSponsorSite(const std::string& path) {
    const std::string site = Settings::Main().Get(kSponsorSiteSetting);
    if (site.empty()) {
        Log::Warning("Sin sitio del patrocinador configurado");
        return;
    }
    GlobalVars::OpenURL(site + path);
}

// Unlike the three links below, this button also closes the panel, which marks it as shown.
void TournamentUIHandler::OnBrontalWebRegistrationBtnPressed() {
    OpenSponsorSite("");
    if (Sounds()) Sounds()->PlayContinueBtnSFX(0.0f);
    CheckShowBrontalWebRegistrationPanel(false);
}

void TournamentUIHandler::OnBrontalWebRegistrationDynamicBtnPressed() { OpenSponsorSite(""); }

void TournamentUIHandler::OnBrontalWebRegistrationTAndCBtnPressed() { OpenSponsorSite("/terminosycondiciones"); }

void TournamentUIHandler::OnBrontalWebRegistrationPrivacyPolicyBtnPressed() { OpenSponsorSite("/avisodeprivacidad"); }

// The flags are tried in order: animIn slides the banner in for the sponsor's tournament,
// immediateHide switches it off, animBackHide slides it away, and with none set it fades out. In
// another tournament animIn falls through to the hiding steps, so a banner left over from the
// sponsor's is faded away.
void TournamentUIHandler::CheckBrontalSubmenuBottomBanner(bool animIn, bool immediateHide, bool animBackHide) {
    if (BrontalBottomBanner == nullptr) return;
    SceneObject& banner = *BrontalBottomBanner;
    if (animIn && IsSponsorTournament()) {
        banner.transform().SetAnchoredPosition(Vector2{0.0f, kBannerOutY});
        banner.SetActive(true);
        Tween::MoveAnchoredY(banner, kBannerInY, kBannerSecs).SetDelay(kBannerDelay).SetEase(Ease::OutQuart);
        return;
    }
    if (immediateHide) {
        banner.SetActive(false);
        return;
    }
    // A hidden banner has nothing to animate.
    if (!banner.activeSelf()) return;
    if (!animBackHide) {
        CanvasGroup* group = BrontalBottomBannerCanvasGroup;
        // Without a canvas group there is no alpha to fade, so the banner is switched off
        // directly.
        if (group == nullptr) {
            banner.SetActive(false);
            return;
        }
        Tween::Alpha(*group, 0.0f, kBannerFadeSecs).SetOnComplete([&banner, group] {
            banner.SetActive(false);
            // Alpha goes back to 1 once the banner is off; the slide-in does not set it, so the
            // banner would otherwise return invisible.
            group->alpha = 1.0f;
        });
        return;
    }
    // The banner stays active at its out position after this slide; the immediate hide in
    // HideTournamentMenu or SetTournamentMenu switches it off.
    Tween::MoveAnchoredY(banner, kBannerOutY, kBannerSecs).SetEase(Ease::InCubic);
}

// --- Card animations ---

void TournamentUIHandler::AnimInTournamentMenu() {
    if (EditAliasBtnHandler* tab = EditAliasTab()) tab->CheckAnimIn(kEditAliasTabDelay);
    if (Sounds()) Sounds()->PlayCardDragSFX(0.25f);
    if (!Shown(CardCover)) {
        GlobalVars::OnAnimLock = false;
    } else {
        GlobalVars::AnimCard(false, *CardCover, kCoverDelay, [] { GlobalVars::OnAnimLock = false; });
    }
    CheckBrontalSubmenuBottomBanner(true, false, false);
}

// Takes the card away and then runs `a`, which may be empty.
void TournamentUIHandler::AnimStartGame(Action a) {
    if (Sounds()) Sounds()->PlayCardDragSFX(0.1f);
    // A game started without the card on screen goes ahead at once: an inactive card's tween
    // would never end.
    if (!Shown(SubmenuCardGroup)) {
        if (a) a();
        return;
    }
    GlobalVars::AnimCard(false, *SubmenuCardGroup, kCoverDelay, [a = std::move(a)] {
        if (a) a();
    });
}

// The cover comes back over the card and `a` runs when it has landed, or at once when the cover is
// not on screen. The banner slides out in both cases.
void TournamentUIHandler::AnimBackToMainMenu(Action a) {
    if (RazBarHandler* bar = RazBar()) bar->AnimOut(0.0f);
    if (Sounds()) Sounds()->PlayCardDragSFX(0.0f);
    if (!Shown(CardCover)) {
        if (a) a();
    } else {
        GlobalVars::AnimCard(true, *CardCover, 0.0f, [a = std::move(a)] {
            if (a) a();
        });
    }
    CheckBrontalSubmenuBottomBanner(false, false, true);
}

// Switches everything off without animation. Positions are left as they are, since
// SetTournamentMenu resets them on the next visit.
void TournamentUIHandler::HideTournamentMenu() {
    for (SceneObject* part : {CardCover, SubmenuCardGroup, RulesCardGroup, TopTimerGroup}) Show(part, false);
    if (EditAliasBtnHandler* tab = EditAliasTab()) tab->HideNow();
    CheckBrontalSubmenuBottomBanner(false, true, false);
}

}  // namespace veredicto
