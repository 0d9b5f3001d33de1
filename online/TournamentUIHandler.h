#pragma once
// The tournament deck's own card: theme and closing date, the three daily tickets, play, ranking
// and the log-in or log-out link, and the rules card on the first visit of each tournament. It
// owns the dark back panel behind every account panel and the account panels themselves. One
// instance, reached as TournamentManager::Instance->tournamentUIHandler.
//
// Sections: the card (TournamentUIHandler.cpp), the back panel
// (TournamentUIHandlerBackPanel.cpp) and the account results (TournamentUIHandlerAccount.cpp).

#include <cstdint>
#include <functional>
#include <string>

#include "platform/engine/Component.h"

namespace veredicto {

class AccountPopupPanelHandler;
class AliasPanelHandler;
class BrontalMailReminderPopupHandler;
class CanvasGroup;
class Image;
class LoginPanelHandler;
class RegistrationPanelHandler;
class RegistrationWithAliasPanelHandler;
class RestorePasswordPanelHandler;
class SceneObject;
class Text;
class TournamentPanelBase;

class TournamentUIHandler : public Component {
  public:
    using Action = std::function<void()>;

    // Stored keys.
    static constexpr const char* kUserHasLoggedOutKey = "userHasLoggedOut";
    static constexpr const char* kLastRegistrationPromtKey = "lastRegistrationPromt";
    static constexpr const char* kShownBrontalWebRegistrationKey = "shownBrontalWebRegistration";
    // The sponsor's campaign site (a setting; empty: nothing opens).
    static constexpr const char* kSponsorSiteSetting = "sponsor_site";
    // Where the card's scene parts live.
    static constexpr const char* kCardPath = "TournamentCard";
    static constexpr const char* kCanvasPath = "TournamentCardCanvas";
    static constexpr const char* kPanelsPath = "TournamentPanelsCanvas";
    static constexpr const char* kAccountPanelsPath = "AccountPanelsCanvas";

    // --- Scene parts, in declared order (bound in Init) ---
    SceneObject* BackBtn = nullptr;          // close button shown with the back panel
    CanvasGroup* BackPanel = nullptr;        // dark background behind panels
    AliasPanelHandler* aliasPanelHandler = nullptr;
    LoginPanelHandler* loginPanelHandler = nullptr;
    RegistrationPanelHandler* registrationPanelHandler = nullptr;
    RestorePasswordPanelHandler* restorePasswordPanelHandler = nullptr;
    AccountPopupPanelHandler* accountPopupPanelHandler = nullptr;  // the shared message popup
    SceneObject* BrontalWebRegistrationPanel = nullptr;
    RegistrationPanelHandler* BrontalRegistrationPanel = nullptr;
    RegistrationWithAliasPanelHandler* BrontalRegistrationWithAliasPanel = nullptr;
    BrontalMailReminderPopupHandler* brontalMailReminderPopupHandler = nullptr;
    AccountPopupPanelHandler* EditAliasPanelWarning = nullptr;
    AliasPanelHandler* EditAliasPanelHandler = nullptr;
    SceneObject* CardCover = nullptr;
    SceneObject* RulesCardGroup = nullptr;
    SceneObject* BrontalBottomBanner = nullptr;
    SceneObject* SubmenuCardGroup = nullptr;
    SceneObject* TopTimerGroup = nullptr;
    Text* TopTimerTxt = nullptr;
    Text* TopRibbonDeckThemeTxt = nullptr;
    Text* TicketsTxt = nullptr;
    Image* Ticket01 = nullptr;
    Image* Ticket02 = nullptr;
    Image* Ticket03 = nullptr;
    Image* PlayBtn = nullptr;
    Image* RankingBtn = nullptr;
    Image* LoginBtn = nullptr;
    Image* LoginBtnUnderline = nullptr;
    Text* PlayBtnTxt = nullptr;
    Text* RankingBtnTxt = nullptr;
    Text* LoginBtnTxt = nullptr;

    // --- State ---
    TournamentPanelBase* curPanelShown = nullptr;  // the panel on screen, none when none
    CanvasGroup* BrontalBottomBannerCanvasGroup = nullptr;
    int32_t curTickets = 0;
    int32_t lastRegistrationPromt = 0;  // tournament day stamp of the last registration offer
    bool userHasLoggedOut = false;
    bool FromPlayBtn = false;  // closing the open panel goes on to the game
    bool shownBrontalWebRegistration = false;
    bool initialised = false;

    // --- Called by other parts ---
    void Init();
    void SetTournamentMenu();
    void AnimInTournamentMenu();
    void AnimStartGame(Action a);
    void AnimBackToMainMenu(Action a);
    void HideTournamentMenu();
    bool TryCheckUserMissingAlias();
    void RepaintLoginBtn();
    void CheckHidePanelOrGoToGame();
    void HideCurPanelAndGoToGame();

    // --- Bound to controls ---
    void OnPlayBtnPressed();
    void OnLeaderboardBtnPressed();
    void OnLoginBtnPressed();
    void OnRulesBtnPressed();
    void OnCloseBtnPressed();
    void OnBrontalWebRegistrationBtnPressed();
    void OnBrontalWebRegistrationDynamicBtnPressed();
    void OnBrontalWebRegistrationTAndCBtnPressed();
    void OnBrontalWebRegistrationPrivacyPolicyBtnPressed();

    // --- The steps those chain ---
    void SetTicketsOnUI();
    void CheckTopTimerTxt();
    bool VerifyBrontalForcedRegistration();
    void GoToGame();
    void CheckShowBrontalWebRegistrationPanel(bool show);
    void CheckBrontalSubmenuBottomBanner(bool animIn, bool immediateHide, bool animBackHide);
    // True once the device clock is past the tournament's end.
    static bool IsPastTournamentEnd();

    // --- Account results and the alias change (TournamentUIHandlerAccount.cpp) ---
    static constexpr const char* kLastAliasEditStampKey = "LastAliasEditStamp";
    static constexpr const char* kEditAliasConfirmBtn = "ConfirmBtn";
    void OnLoginSuccessfull();
    void OnLoginFailed(const std::string& error);
    void OnAliasSetSuccessfully();
    void OnSetAliasFailed(const std::string& error);
    // A failure of setting an alias that is the player's to mend (a taken name, one the account
    // rules refuse) is said under the panel's field: true when it was one of those.
    static bool ShowAliasFieldError(AliasPanelHandler* panel, const std::string& error);
    static bool ShowAliasFieldError(RegistrationWithAliasPanelHandler* panel, const std::string& error);
    void OnCompleteRegistrationComplete();
    void OnCompleteRegistrationFailed(const std::string& error);
    void OnRecoverPasswordSuccess();
    void OnRecoverPasswordFailed(const std::string& error);
    void OnAliasEditedSuccessfully();
    void OnEditAliasFailed(const std::string& error);
    void ShowEditAliasWarningPanel();
    void OnEditAliasWarningConfirmed();
    // The stored stamp of the last change is under a day old (an unreadable one is no stamp).
    bool IsAliasEditOnCooldown() const;
    // The alias-change warning's confirm button, wired at set-up.
    void BindAccountControls();
    // How each flow last ended, for the end-to-end checks.
    std::string lastSetAliasError;
    std::string lastCompleteRegistrationError;
    std::string lastLoginError;
    std::string lastRecoverPasswordError;
    std::string lastEditAliasError;
    std::string lastResult;  // the name of the last result handler called

    // --- The dark back panel and its close button behind every panel of the card (the cup
    // panel and the leaderboard results' failure message use it too), and the message popup
    // (TournamentUIHandlerBackPanel.cpp) ---
    static constexpr float kBackPanelAlpha = 0.6f;
    static constexpr float kBackPanelSecs = 0.35f;
    static constexpr float kBackBtnOutX = -200.0f;
    int backPanelTweenId = -1;
    int backBtnTweenId = -1;
    // In: the panel darkens the screen and the close button slides in. Out: both leave, then
    // hide, and no panel counts as shown. The input lock is the panels' business.
    void SetBackPanel(bool set);
    // The message popup, found in the scene when nothing set it.
    AccountPopupPanelHandler* AccountPopup();

  private:
    void BindParts();
    void OpenSponsorSite(const std::string& path);
    // The account results' steps: the shown panel leaves first, then the popup comes.
    void AfterShownPanelLeaves(std::function<void()> then);
    void ShowAccountPopup(std::function<void(AccountPopupPanelHandler&)> mode);
    void ShowGenericAccountError(TournamentPanelBase* reopen);
};

}  // namespace veredicto
