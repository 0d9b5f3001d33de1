/*
 * Declares the object that screens call and back-end helpers answer. It passes itself to five
 * helpers as their callback target, so requests go out through the Try methods and results return
 * through the overridden callbacks. The tmp fields carry values from a request to its callbacks
 * and are shared by the operations, so one operation should end before the next begins. Name
 * tables for the two enums follow the class, for turning their values into text.
 */
#pragma once
// Between the screens and the back-end for everything but friend challenges: the state of the
// current tournament from title data, the one account or leaderboard operation in flight, score
// submission and the leaderboard load chain, rematch pushes, the cup to announce and the
// stored copy of the alias. Absent while tournaments are switched off.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/DeckTheme.h"
#include "core/EnumNames.h"
#include "core/GameSection.h"
#include "online/CopaDeLeaderboard.h"
#include "online/LeaderBoardCallback.h"
#include "online/LoginCallback.h"
#include "online/NoAccountCallback.h"
#include "online/RegisterCallback.h"
#include "online/TitleData.h"
#include "online/UserManagementCallback.h"
#include "platform/engine/Component.h"
#include "platform/services/LocalDateTime.h"

namespace veredicto {

// Forward declarations are enough for the pointers below, provided that the constructor and
// destructor are defined where the types are complete.
class LeaderboardUIHandler;
class PlayFabLeaderboardManager;
class PlayFabLoginManager;
class PlayFabNoAccountManager;
class PlayFabRegisterManager;
class PlayFabUserManagement;
class TournamentRewardPanelHandler;
class TournamentUIHandler;

// As the single receiver for its helpers, it has one PlayFabError for their failures and must use
// curOperation to tell which request failed.
class TournamentManager : public Component,
                          public LoginCallback,
                          public UserManagementCallback,
                          public RegisterCallback,
                          public NoAccountCallback,
                          public LeaderBoardCallback {
  public:
    // Connecting lasts until title data or a failure arrives. AppNeedsUpdate means a tournament is
    // active but its theme isn't known to this build.
    enum class TournamentState : int32_t {
        Connecting = 0,
        TournamentAvailable = 1,
        TournamentFinished = 2,
        TournamentClosed = 3,
        ConnectionError = 4,
        AppNeedsUpdate = 5,
    };

    // Says which request the next callback belongs to. Requests with the same back-end call have
    // separate values when their results go to different screens, as with SettingAlias and
    // SettingRetaAlias.
    enum class AccountOperation : int32_t {
        None = 0,
        SettingAlias = 1,
        CompletingRegistration = 2,
        LoginUser = 3,
        ResetPassword = 4,
        SubmittingHighscore = 5,
        RetrievingLeaderboardsForResults = 6,
        RetrievingLeaderboardsForSubmenu = 7,
        SettingRetaAlias = 8,
        SettingGuardianAlias = 9,
        LoginGuardianUser = 10,
        SubmittingGuardianHighscore = 11,
        RetrievingGuardianLeaderboardsForResults = 12,
        RetrievingGuardianLeaderboardsForSubmenu = 13,
        EditAlias = 14,
    };

    // Null until Awake has claimed it, and it stays null with tournaments off, so users have to
    // test it.
    static inline TournamentManager* Instance = nullptr;
    // True from the start of a request until its last callback. It is static, so it can be read
    // without an instance.
    static inline bool OnOperation = false;

    // Scene references.
    TournamentUIHandler* tournamentUIHandler = nullptr;
    // May be null; a finished board load is then dropped.
    LeaderboardUIHandler* leaderboardUIHandler = nullptr;
    TournamentRewardPanelHandler* tournamentRewardPanelHandler = nullptr;

    // Set when title data names a known theme, and kept when later data doesn't.
    DeckTheme CurTournament = DeckTheme::None;
    // Local form of the end time in the title data, written when a Clock service exists. The state
    // itself is decided on Unix seconds, not on this value.
    LocalDateTime cachedTournamentEndDate{};
    // The five helpers are created in Awake and are null before it; the request methods use them
    // without a test.
    std::unique_ptr<PlayFabLoginManager> playfabLoginManager;
    std::unique_ptr<PlayFabUserManagement> playFabUserManagement;
    std::unique_ptr<PlayFabRegisterManager> playFabRegisterManager;
    // The type needs its namespace here because the member has the same name and would hide it.
    std::unique_ptr<veredicto::PlayFabNoAccountManager> PlayFabNoAccountManager;
    std::unique_ptr<PlayFabLeaderboardManager> playFabLeaderboardManager;
    // The first new cup of a past tournament waiting to be shown; none when empty.
    std::optional<CopaDeLeaderboard> TrophyToShow;
    // Not reset to None when an operation ends, so OnOperation, and not this field, tells whether
    // one is running.
    AccountOperation curOperation = AccountOperation::None;
    TournamentState curTournamentState = TournamentState::Connecting;
    // Alias to send once a login or a registration has succeeded.
    std::string tmpAliasToSet;
    // -1 until the position answer of the current load arrives.
    int32_t tmpPlayerRank = -1;
    int32_t tmpPlayerScore = -1;
    // Theme of the guardian request in flight; the follow-up requests of a board load read it.
    DeckTheme tmpDeckTheme = DeckTheme::None;
    // Kept so that a language change can be evaluated without a new fetch; null until data
    // arrives.
    std::shared_ptr<const TitleData> cachedTitleData;
    // First part of a board load, held until the rank and overall result are in.
    std::vector<PlayerScore> tmpTopPlayers;

    TournamentManager();
    ~TournamentManager() override;

    void Awake() override;
    void OnDestroy() override;

    bool IsConnectedToPlayfab() const;
    // Adds a network check to the state, which by itself can still read as connected after the
    // network is lost.
    bool HasActiveConnection() const;

    // Events.
    void OnTournamentDataReceived(std::shared_ptr<const TitleData> titleData);
    void OnNewTrophyReadyToShow(const std::vector<CopaDeLeaderboard>& copas);
    void OnPlayfabLoginStatusChanged(bool loggedIn);
    void OnPlayfabDisplayNameRetreived(const std::string& displayName);

    void OnTournamentDataFailedToRetrieve();
    void CheckTournamentAvailabilityOnLangChange();

    // Account operations.
    void TrySetAliasForAccount(const std::string& alias);
    void TrySetAliasForAccountFromRetas(const std::string& alias);
    void TrySetAliasForAccountFromGuardian(const std::string& alias);
    void TryEditAliasForAccount(const std::string& alias);
    void TryFinishRegistrationForAccount(const std::string& mail, const std::string& user, const std::string& pass);
    void TryUserlogin(const std::string& mail, const std::string& pass);
    void TryUserloginForGuardian(const std::string& mail, const std::string& pass);
    void TryResetPassword(const std::string& mail);
    void CloseSession();

    // Scores and boards.
    void TryToSubmitLeaderboardScore(int score);
    void TryToSubmitLeaderboardScore(int score, DeckTheme theme);
    void TryGetTopLeaderboardData(GameSection section);
    void TryGetTopLeaderboardData(GameSection section, DeckTheme theme);
    void TryGetPlayerLeaderboardPos();
    void TryGetPlayerLeaderboardPos(DeckTheme theme);
    void TryGetleaderboardRadivoRank();
    void TryGetleaderboardRadivoRank(DeckTheme theme);

    void ForceShowTrophyWonOnEditor();

    // LoginCallback.
    void LoginSuccessfull() override;
    void PlayerAlreadySignedIn() override;
    void PlayerNotSignedIn() override {}
    void PushRevanchaReceived(const std::string& idRevancha) override;
    void PushCierreAnticipadoReceived(const std::string&) override {}
    // PlayFabCallback.
    void PlayFabError(const std::string& localizedError) override;
    // UserManagementCallback.
    void DisplayNameSuccessfullyUpdated() override;
    // Empty because the alias reaches this class through the OnDisplayNameLoaded event.
    void DisplayNameFetched(const std::string&) override {}
    void UserDataFetched(const std::string&, const std::string&) override {}
    // RegisterCallback.
    void FinishRegisterSuccessfull() override;
    // NoAccountCallback.
    void RecoverPasswordSent() override;
    // LeaderBoardCallback.
    void HighscoreSubmitted() override;
    void TopPlayers(const std::vector<PlayerScore>& topPlayers) override;
    void PlayerCurrentPosition(int position, int score) override;
    void OverallResults(RadivoPorcentaje porcentaje) override;

  private:
    bool NotConnected() const;
    bool CanReachBackend() const;
    void RepaintTournamentCard();
    void StoreCachedAlias(const std::optional<std::string>& alias);

    // -1 means not subscribed, so OnDestroy skips that event.
    int titleHandle_ = -1, cupsHandle_ = -1, loginHandle_ = -1, aliasHandle_ = -1;
};

template <>
struct EnumNames<TournamentManager::TournamentState> {
    using S = TournamentManager::TournamentState;
    static constexpr EnumEntry<S> entries[] = {
        {S::Connecting, "Connecting"},           {S::TournamentAvailable, "TournamentAvailable"},
        {S::TournamentFinished, "TournamentFinished"}, {S::TournamentClosed, "TournamentClosed"},
        {S::ConnectionError, "ConnectionError"}, {S::AppNeedsUpdate, "AppNeedsUpdate"},
    };
};

// PlayFabError logs the operation's name from this table, so a new operation needs an entry here
// as well.
template <>
struct EnumNames<TournamentManager::AccountOperation> {
    using O = TournamentManager::AccountOperation;
    static constexpr EnumEntry<O> entries[] = {
        {O::None, "None"},
        {O::SettingAlias, "SettingAlias"},
        {O::CompletingRegistration, "CompletingRegistration"},
        {O::LoginUser, "LoginUser"},
        {O::ResetPassword, "ResetPassword"},
        {O::SubmittingHighscore, "SubmittingHighscore"},
        {O::RetrievingLeaderboardsForResults, "RetrievingLeaderboardsForResults"},
        {O::RetrievingLeaderboardsForSubmenu, "RetrievingLeaderboardsForSubmenu"},
        {O::SettingRetaAlias, "SettingRetaAlias"},
        {O::SettingGuardianAlias, "SettingGuardianAlias"},
        {O::LoginGuardianUser, "LoginGuardianUser"},
        {O::SubmittingGuardianHighscore, "SubmittingGuardianHighscore"},
        {O::RetrievingGuardianLeaderboardsForResults, "RetrievingGuardianLeaderboardsForResults"},
        {O::RetrievingGuardianLeaderboardsForSubmenu, "RetrievingGuardianLeaderboardsForSubmenu"},
        {O::EditAlias, "EditAlias"},
    };
};

}  // namespace veredicto
