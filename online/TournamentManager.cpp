/*
 * Turns title data into a tournament state and carries account and leaderboard requests from the
 * screens to the back-end helpers. Awake builds the helpers and subscribes to the static events,
 * so it must run before a request is made. Account requests other than CloseSession check the
 * state, record the operation and call a helper; the answer returns through a callback that reads
 * curOperation to choose the screen to tell. A leaderboard load is a chain of three requests,
 * where the answer to one starts the next.
 */
#include "online/TournamentManager.h"

#include "challenges/RetasManager.h"
#include "challenges/RetasUIHandler.h"
#include "core/AnalyticsManager.h"
#include "core/GlobalVars.h"
#include "core/HomeManager.h"
#include "core/TimeStepManager.h"
#include "home/MenuCarouselHandler.h"
#include "online/LeaderboardUIHandler.h"
#include "online/LocalizedErrors.h"
#include "online/PlayFabLeaderboardManager.h"
#include "online/PlayFabLoginManager.h"
#include "online/PlayFabNoAccountManager.h"
#include "online/PlayFabRegisterManager.h"
#include "online/PlayFabSingleton.h"
#include "online/PlayFabUserManagement.h"
#include "online/TournamentRewardPanelHandler.h"
#include "online/TournamentUIHandler.h"
#include "platform/engine/ClaimInstance.h"
#include "platform/services/Clock.h"
#include "platform/services/Device.h"
#include "platform/services/KeyValueStore.h"
#include "platform/services/Log.h"
#include "platform/services/Services.h"

namespace veredicto {

namespace {

using State = TournamentManager::TournamentState;
using Op = TournamentManager::AccountOperation;

void SendEvent(const char* name) {
    if (AnalyticsManager::Instance) AnalyticsManager::Instance->SendCustomEvent(name);
}

}  // namespace

// Defined here, where the helper types are complete: the header forward-declares them, and
// destroying a unique_ptr needs the full type.
TournamentManager::TournamentManager() = default;
TournamentManager::~TournamentManager() = default;

// With tournaments off, or with another instance in place, the component removes itself before it
// builds anything; its helpers stay null and its handles stay -1.
void TournamentManager::Awake() {
    if (!GlobalVars::TournamentEnabled || (Instance != nullptr && Instance != this)) {
        RemoveSelf();
        return;
    }
    ClaimInstance(Instance, this);
    curTournamentState = State::Connecting;
    playfabLoginManager = std::make_unique<PlayFabLoginManager>(this);
    playFabUserManagement = std::make_unique<PlayFabUserManagement>(this);
    playFabRegisterManager = std::make_unique<PlayFabRegisterManager>(this);
    PlayFabNoAccountManager = std::make_unique<veredicto::PlayFabNoAccountManager>(this);
    playFabLeaderboardManager = std::make_unique<PlayFabLeaderboardManager>(this);
    if (tournamentUIHandler) tournamentUIHandler->Init();
    if (leaderboardUIHandler) leaderboardUIHandler->Init();
    titleHandle_ = PlayFabSingleton::informacionTorneo.Subscribe(
        [this](std::shared_ptr<const TitleData> data) { OnTournamentDataReceived(std::move(data)); });
    cupsHandle_ = PlayFabSingleton::nuevasCopasPorMostrar.Subscribe(
        [this](const std::vector<CopaDeLeaderboard>& cups) { OnNewTrophyReadyToShow(cups); });
    loginHandle_ = PlayFabSingleton::OnLoginStatusChanged.Subscribe([this](bool in) { OnPlayfabLoginStatusChanged(in); });
    aliasHandle_ = PlayFabUserManagement::OnDisplayNameLoaded.Subscribe(
        [this](const std::string& alias) { OnPlayfabDisplayNameRetreived(alias); });
}

void TournamentManager::OnDestroy() {
    // The events are static and outlive this scene.
    if (titleHandle_ >= 0) PlayFabSingleton::informacionTorneo.Unsubscribe(titleHandle_);
    if (cupsHandle_ >= 0) PlayFabSingleton::nuevasCopasPorMostrar.Unsubscribe(cupsHandle_);
    if (loginHandle_ >= 0) PlayFabSingleton::OnLoginStatusChanged.Unsubscribe(loginHandle_);
    if (aliasHandle_ >= 0) PlayFabUserManagement::OnDisplayNameLoaded.Unsubscribe(aliasHandle_);
    titleHandle_ = cupsHandle_ = loginHandle_ = aliasHandle_ = -1;
    // OnOperation is static. Clearing it just for the current instance keeps a rejected duplicate
    // from ending an operation the live manager still has in flight.
    if (Instance == this) OnOperation = false;
}

// AppNeedsUpdate counts as not connected although title data did arrive, so account requests are
// refused while the tournament's theme is unknown.
bool TournamentManager::NotConnected() const {
    return curTournamentState == State::Connecting || curTournamentState == State::ConnectionError ||
           curTournamentState == State::AppNeedsUpdate;
}

// With no Device service the answer is true, so its absence doesn't block the requests.
bool TournamentManager::CanReachBackend() const {
    Device* device = Services::TryGet<Device>();
    return device == nullptr || device->IsInternetReachable();
}

// Lists the three states NotConnected leaves out, so the two are exact opposites; a new state has
// to be placed in one of them.
bool TournamentManager::IsConnectedToPlayfab() const {
    return curTournamentState == State::TournamentAvailable || curTournamentState == State::TournamentFinished ||
           curTournamentState == State::TournamentClosed;
}

bool TournamentManager::HasActiveConnection() const { return !NotConnected() && CanReachBackend(); }

void TournamentManager::RepaintTournamentCard() {
    // The carousel repaints the tournament card and its small portal from curTournamentState.
    HomeManager* hub = HomeManager::Instance;
    if (hub != nullptr && hub->menuCarouselRef != nullptr) hub->menuCarouselRef->RepaintTournamentCard();
}

// Works out curTournamentState in steps where a later one can overrule an earlier: end date,
// theme, then theme and language. The data is cached first so that a language change can run the
// same steps again without a fetch.
void TournamentManager::OnTournamentDataReceived(std::shared_ptr<const TitleData> titleData) {
    cachedTitleData = titleData;
    if (titleData && titleData->ExisteTorneoActivo()) {
        Clock* clock = Services::TryGet<Clock>();
        if (clock) cachedTournamentEndDate = clock->ToLocal(titleData->finDeTorneo);
        // Without a clock now is 0, so a positive end time reads as still open. The comparison is
        // strict: with an end of 1000, a now of 1000 gives TournamentAvailable and 1001 gives
        // TournamentFinished.
        const int64_t now = clock ? clock->NowUnixSeconds() : 0;
        curTournamentState = now > titleData->finDeTorneo ? State::TournamentFinished : State::TournamentAvailable;
        // Null (-1) and None (0) name no tournament theme: this build does not know it.
        const auto theme = EnumFromValue<DeckTheme>(titleData->deckTheme);
        if (theme && *theme != DeckTheme::Null && *theme != DeckTheme::None)
            CurTournament = *theme;
        else
            curTournamentState = State::AppNeedsUpdate;
    } else if (curTournamentState != State::ConnectionError) {
        // Reached for null data or no active tournament. A standing ConnectionError is left alone,
        // so a language change after a failed first fetch doesn't turn the error into a closed
        // tournament.
        curTournamentState = State::TournamentClosed;
    }
    // Runs last, so a theme that isn't active for the language overrides TournamentAvailable. None
    // skips the test, as there is no theme to look up.
    if (CurTournament != DeckTheme::None && !TimeStepManager::IsTournamentActiveForThemeAndLang(CurTournament))
        curTournamentState = State::TournamentClosed;
    RepaintTournamentCard();
}

void TournamentManager::OnTournamentDataFailedToRetrieve() {
    curTournamentState = State::ConnectionError;
    RepaintTournamentCard();
}

// Evaluates the cached data again, because the last test depends on the language. The pointer is
// null before the first data arrives, which the receiver accepts.
void TournamentManager::CheckTournamentAvailabilityOnLangChange() { OnTournamentDataReceived(cachedTitleData); }

// Keeps one cup, the first after duplicates are pruned. An empty list, or one pruned to nothing,
// leaves an earlier TrophyToShow in place.
void TournamentManager::OnNewTrophyReadyToShow(const std::vector<CopaDeLeaderboard>& copas) {
    if (copas.empty()) return;
    std::vector<CopaDeLeaderboard> shown = copas.size() > 1 ? GlobalVars::PruneDuplicateParticipationTrophies(copas) : copas;
    if (!shown.empty()) TrophyToShow = shown.front();
}

// A missing alias still writes the key, so an old alias is replaced and not kept.
void TournamentManager::StoreCachedAlias(const std::optional<std::string>& alias) {
    if (KeyValueStore* store = Services::TryGet<KeyValueStore>()) store->SetString("CachedAlias", alias.value_or(""));
}

// Logging in needs no work here: the alias follows through OnDisplayNameLoaded. Logging out
// overwrites the stored copy so that it doesn't outlive the session.
void TournamentManager::OnPlayfabLoginStatusChanged(bool loggedIn) {
    if (!loggedIn) StoreCachedAlias("");
}

void TournamentManager::OnPlayfabDisplayNameRetreived(const std::string& displayName) { StoreCachedAlias(displayName); }

// --- Account operations ---

void TournamentManager::TrySetAliasForAccount(const std::string& alias) {
    // A refusal is reported to the screen at once and leaves curOperation and OnOperation
    // untouched, so an operation already in flight isn't disturbed.
    if (NotConnected()) {
        if (tournamentUIHandler) tournamentUIHandler->OnSetAliasFailed(LocalizedErrors::ERRORSERVIDOR);
        return;
    }
    // Saved because a login that completes during SettingAlias sends it again. The operation is
    // recorded before the helper is called, so that even an immediate answer finds the right
    // curOperation.
    tmpAliasToSet = alias;
    OnOperation = true;
    curOperation = Op::SettingAlias;
    playFabUserManagement->UpdateDisplayName(alias);
}

// Sends the same request as TrySetAliasForAccount, but SettingRetaAlias routes success and failure
// to the challenge screens.
void TournamentManager::TrySetAliasForAccountFromRetas(const std::string& alias) {
    if (NotConnected()) {
        if (RetasUIHandler* screens = RetasManager::Instance ? RetasManager::Instance->retasUIHandler : nullptr)
            screens->OnSetAliasFailed(LocalizedErrors::ERRORSERVIDOR);
        return;
    }
    tmpAliasToSet = alias;
    OnOperation = true;
    curOperation = Op::SettingRetaAlias;
    playFabUserManagement->UpdateDisplayName(alias);
}

// A failure goes to the tournament screen, while success just clears OnOperation and calls no
// screen.
void TournamentManager::TrySetAliasForAccountFromGuardian(const std::string& alias) {
    if (NotConnected()) {
        if (tournamentUIHandler) tournamentUIHandler->OnSetAliasFailed(LocalizedErrors::ERRORSERVIDOR);
        return;
    }
    tmpAliasToSet = alias;
    OnOperation = true;
    curOperation = Op::SettingGuardianAlias;
    playFabUserManagement->UpdateDisplayName(alias);
}

// Does not fill tmpAliasToSet: the login callbacks resend an alias for SettingAlias alone, so an
// edit has no use for the saved copy.
void TournamentManager::TryEditAliasForAccount(const std::string& alias) {
    if (NotConnected()) {
        if (tournamentUIHandler) tournamentUIHandler->OnEditAliasFailed(LocalizedErrors::ERRORSERVIDOR);
        return;
    }
    OnOperation = true;
    curOperation = Op::EditAlias;
    playFabUserManagement->UpdateDisplayName(alias);
}

// Two routes with one ending: register and then set a missing alias, or set the alias alone. Both
// run under CompletingRegistration, so an accepted alias reports the registration as complete
// either way.
void TournamentManager::TryFinishRegistrationForAccount(const std::string& mail, const std::string& user,
                                                        const std::string& pass) {
    if (NotConnected()) {
        if (tournamentUIHandler) tournamentUIHandler->OnCompleteRegistrationFailed(LocalizedErrors::ERRORSERVIDOR);
        return;
    }
    tmpAliasToSet = user;
    OnOperation = true;
    curOperation = Op::CompletingRegistration;
    // A press before made the login and then had its alias refused (a taken name): the login is
    // there to stay, so a second press sets only the alias.
    const PlayFabSingleton* holder = PlayFabSingleton::instance;
    if (holder != nullptr && holder->HasUserFinishedRegister() && !holder->HasAlias()) {
        playFabUserManagement->UpdateDisplayName(user);
        return;
    }
    playFabRegisterManager->FinishRegister(mail, user, pass);
}

void TournamentManager::TryUserlogin(const std::string& mail, const std::string& pass) {
    if (NotConnected()) {
        if (tournamentUIHandler) tournamentUIHandler->OnLoginFailed(LocalizedErrors::ERRORSERVIDOR);
        return;
    }
    OnOperation = true;
    curOperation = Op::LoginUser;
    playfabLoginManager->LoginUser(mail, pass);
}

// Sends the same login as TryUserlogin; the separate operation keeps OnLoginSuccessfull from being
// called, while a failure still reaches the login screen.
void TournamentManager::TryUserloginForGuardian(const std::string& mail, const std::string& pass) {
    if (NotConnected()) {
        if (tournamentUIHandler) tournamentUIHandler->OnLoginFailed(LocalizedErrors::ERRORSERVIDOR);
        return;
    }
    OnOperation = true;
    curOperation = Op::LoginGuardianUser;
    playfabLoginManager->LoginUser(mail, pass);
}

void TournamentManager::TryResetPassword(const std::string& mail) {
    if (NotConnected()) {
        if (tournamentUIHandler) tournamentUIHandler->OnRecoverPasswordFailed(LocalizedErrors::ERRORSERVIDOR);
        return;
    }
    OnOperation = true;
    curOperation = Op::ResetPassword;
    PlayFabNoAccountManager->RecoverAccount(mail);
}

void TournamentManager::CloseSession() { playfabLoginManager->Logout(); }

// --- Scores and boards ---

void TournamentManager::TryToSubmitLeaderboardScore(int score) {
    OnOperation = true;
    curOperation = Op::SubmittingHighscore;
    playFabLeaderboardManager->SubmitHighScore(score);
}

void TournamentManager::TryToSubmitLeaderboardScore(int score, DeckTheme theme) {
    // Without a connection the score is skipped with a log line and no callback follows, so a
    // caller must not wait for HighscoreSubmitted.
    if (NotConnected() || !CanReachBackend()) {
        Log::Warning("No hay conexion a playfab, omitiendo el submit de score");
        return;
    }
    OnOperation = true;
    tmpDeckTheme = theme;
    curOperation = Op::SubmittingGuardianHighscore;
    playFabLeaderboardManager->SubmitHighscoreGuardian(score, theme);
}

// Starts the load chain: TopPlayers, then PlayerCurrentPosition, then OverallResults, which hands
// the gathered values to the board.
void TournamentManager::TryGetTopLeaderboardData(GameSection section) {
    OnOperation = true;
    // Reset so that the rank and score of an earlier load can't pass for this one's.
    tmpPlayerRank = -1;
    tmpPlayerScore = -1;
    // The section must be one of these two. Another value leaves the previous operation in
    // curOperation, and the callbacks act on that.
    if (section == GameSection::LeaderboardSubmenu) curOperation = Op::RetrievingLeaderboardsForSubmenu;
    if (section == GameSection::LeaderboardResults) curOperation = Op::RetrievingLeaderboardsForResults;
    playFabLeaderboardManager->GetTopPlayers(10);
}

// Stops before touching a field when there is no connection. The theme is kept for the later
// requests of the chain, because the callbacks don't carry one.
void TournamentManager::TryGetTopLeaderboardData(GameSection section, DeckTheme theme) {
    if (NotConnected() || !CanReachBackend()) {
        Log::Warning("No hay conexion a playfab, omitiendo carga de leaderboard");
        return;
    }
    OnOperation = true;
    tmpPlayerRank = -1;
    tmpPlayerScore = -1;
    tmpDeckTheme = theme;
    if (section == GameSection::GuardianLeaderboardSubmenu) curOperation = Op::RetrievingGuardianLeaderboardsForSubmenu;
    if (section == GameSection::GuardianLeaderboardResults) curOperation = Op::RetrievingGuardianLeaderboardsForResults;
    playFabLeaderboardManager->GetTopPlayersGuardian(10, theme);
}

// Second request of the chain. It leaves curOperation as it is, because PlayerCurrentPosition
// reads it to tell that a board load is under way.
void TournamentManager::TryGetPlayerLeaderboardPos() {
    OnOperation = true;
    playFabLeaderboardManager->GetPlayerPositionInLeaderboard();
}

void TournamentManager::TryGetPlayerLeaderboardPos(DeckTheme theme) {
    OnOperation = true;
    playFabLeaderboardManager->GetPlayerPositionInLeaderboardGuardian(theme);
}

void TournamentManager::TryGetleaderboardRadivoRank() {
    OnOperation = true;
    playFabLeaderboardManager->GetPlayerOverallResults();
}

void TournamentManager::TryGetleaderboardRadivoRank(DeckTheme theme) {
    OnOperation = true;
    playFabLeaderboardManager->GetPlayerOverallResultsGuardian(theme);
}

void TournamentManager::ForceShowTrophyWonOnEditor() {
    Log::Info("Mostrando el trofeo ganado");
    if (tournamentRewardPanelHandler) tournamentRewardPanelHandler->ShowTournamentRewardPanel();
}

// --- Callbacks, dispatched on the operation in flight ---

void TournamentManager::LoginSuccessfull() {
    // A login can be a step inside another operation. For SettingAlias the saved alias goes out
    // now and OnOperation stays true until the name is accepted; for the two login operations the
    // login ends the work.
    switch (curOperation) {
        case Op::SettingAlias:
            playFabUserManagement->UpdateDisplayName(tmpAliasToSet);
            break;
        case Op::LoginUser:
            OnOperation = false;
            if (tournamentUIHandler) tournamentUIHandler->OnLoginSuccessfull();
            break;
        case Op::LoginGuardianUser:
            OnOperation = false;
            // The deck sub-menu closes the panel and presses the guardian play button again.
            break;
        default:
            break;
    }
}

// An existing session counts as a finished login, so LoginUser and SettingAlias continue as they
// do in LoginSuccessfull.
void TournamentManager::PlayerAlreadySignedIn() {
    if (curOperation == Op::LoginUser) {
        OnOperation = false;
        if (tournamentUIHandler) tournamentUIHandler->OnLoginSuccessfull();
    } else if (curOperation == Op::SettingAlias) {
        playFabUserManagement->UpdateDisplayName(tmpAliasToSet);
    }
}

void TournamentManager::PushRevanchaReceived(const std::string& idRevancha) {
    if (!GlobalVars::RetasEnabled) return;
    Log::Info("Recibido push notif de revancha en TournamentManager");
    if (RetasManager::Instance) RetasManager::Instance->ProcessPushRevanchaRecieved(idRevancha);
}

void TournamentManager::DisplayNameSuccessfullyUpdated() {
    // A name update that arrives with no operation in flight is ignored: nothing is stored and no
    // event is sent.
    if (!OnOperation) return;
    // The cases clear OnOperation before they call a screen, so a screen that starts a new
    // operation from its handler keeps the flag it has just set.
    switch (curOperation) {
        case Op::SettingAlias:
            OnOperation = false;
            if (tournamentUIHandler) tournamentUIHandler->OnAliasSetSuccessfully();
            break;
        case Op::CompletingRegistration:
            OnOperation = false;
            if (tournamentUIHandler) tournamentUIHandler->OnCompleteRegistrationComplete();
            break;
        case Op::SettingRetaAlias:
            OnOperation = false;
            if (RetasUIHandler* screens = RetasManager::Instance ? RetasManager::Instance->retasUIHandler : nullptr)
                screens->OnAliasSetSuccessfully();
            break;
        case Op::SettingGuardianAlias:
            OnOperation = false;
            break;
        case Op::EditAlias:
            OnOperation = false;
            if (tournamentUIHandler) tournamentUIHandler->OnAliasEditedSuccessfully();
            break;
        default:
            break;
    }
    // Taken from the login holder and not from tmpAliasToSet, which an edit doesn't fill.
    StoreCachedAlias(PlayFabSingleton::instance ? PlayFabSingleton::instance->userDisplayName : std::nullopt);
    SendEvent("Usuario_Alias_Registrado");
}

// With no alias on the account, the saved user name is sent as alias and the operation stays open
// until DisplayNameSuccessfullyUpdated closes it. With an alias present it ends here.
void TournamentManager::FinishRegisterSuccessfull() {
    if (!OnOperation) return;
    if (curOperation == Op::CompletingRegistration) {
        const PlayFabSingleton* holder = PlayFabSingleton::instance;
        if (holder == nullptr || !holder->HasAlias()) {
            Log::Info("Se detectó que el usuario termina su registro pero no tiene alias, seteando alias.");
            playFabUserManagement->UpdateDisplayName(tmpAliasToSet);
        } else {
            OnOperation = false;
            if (tournamentUIHandler) tournamentUIHandler->OnCompleteRegistrationComplete();
        }
    }
    // Sent once the registration succeeds, even when the alias request is still pending.
    SendEvent("Usuario_Registro_Completado");
}

void TournamentManager::RecoverPasswordSent() {
    if (curOperation != Op::ResetPassword) return;
    OnOperation = false;
    if (tournamentUIHandler) tournamentUIHandler->OnRecoverPasswordSuccess();
}

// Common end for failed requests. curOperation is kept after the flag drops, because it still
// selects the screen. Score submissions and board loads have no case, so their failure is logged
// and no screen is told.
void TournamentManager::PlayFabError(const std::string& localizedError) {
    Log::Warning("Operacion " + std::string(EnumNameOrEmpty(curOperation)) + " terminó con error: " + localizedError);
    OnOperation = false;
    TournamentUIHandler* ui = tournamentUIHandler;
    switch (curOperation) {
        case Op::SettingAlias:
        case Op::SettingGuardianAlias:
            if (ui) ui->OnSetAliasFailed(localizedError);
            break;
        case Op::SettingRetaAlias:
            if (RetasUIHandler* screens = RetasManager::Instance ? RetasManager::Instance->retasUIHandler : nullptr)
                screens->OnSetAliasFailed(localizedError);
            break;
        case Op::CompletingRegistration:
            if (ui) ui->OnCompleteRegistrationFailed(localizedError);
            break;
        case Op::LoginUser:
        case Op::LoginGuardianUser:
            if (ui) ui->OnLoginFailed(localizedError);
            break;
        case Op::ResetPassword:
            if (ui) ui->OnRecoverPasswordFailed(localizedError);
            break;
        case Op::EditAlias:
            if (ui) ui->OnEditAliasFailed(localizedError);
            break;
        default:
            break;
    }
}

// The board is loaded after the score is accepted, so that the new score can already be in it.
void TournamentManager::HighscoreSubmitted() {
    OnOperation = false;
    if ((curOperation == Op::SubmittingHighscore || curOperation == Op::SubmittingGuardianHighscore) &&
        leaderboardUIHandler)
        leaderboardUIHandler->LoadLeaderboardAfterHighscoreSent();
}

void TournamentManager::TopPlayers(const std::vector<PlayerScore>& topPlayers) {
    // The list is held back until rank and overall result have arrived. The operation picks the
    // plain or the guardian request for the next step; outside a board load the answer is dropped.
    if (curOperation == Op::RetrievingLeaderboardsForResults || curOperation == Op::RetrievingLeaderboardsForSubmenu) {
        tmpTopPlayers = topPlayers;
        TryGetPlayerLeaderboardPos();
    } else if (curOperation == Op::RetrievingGuardianLeaderboardsForResults ||
               curOperation == Op::RetrievingGuardianLeaderboardsForSubmenu) {
        tmpTopPlayers = topPlayers;
        TryGetPlayerLeaderboardPos(tmpDeckTheme);
    }
}

void TournamentManager::PlayerCurrentPosition(int position, int score) {
    if (curOperation == Op::RetrievingLeaderboardsForResults || curOperation == Op::RetrievingLeaderboardsForSubmenu) {
        tmpPlayerRank = position;
        tmpPlayerScore = score;
        TryGetleaderboardRadivoRank();
    } else if (curOperation == Op::RetrievingGuardianLeaderboardsForResults ||
               curOperation == Op::RetrievingGuardianLeaderboardsForSubmenu) {
        tmpPlayerRank = position;
        tmpPlayerScore = score;
        TryGetleaderboardRadivoRank(tmpDeckTheme);
    }
}

// End of the chain for the four load operations: the board gets list, rank, score and percentage
// in one call and isn't filled piece by piece.
void TournamentManager::OverallResults(RadivoPorcentaje porcentaje) {
    switch (curOperation) {
        case Op::RetrievingLeaderboardsForResults:
        case Op::RetrievingLeaderboardsForSubmenu:
        case Op::RetrievingGuardianLeaderboardsForResults:
        case Op::RetrievingGuardianLeaderboardsForSubmenu:
            OnOperation = false;
            if (leaderboardUIHandler)
                leaderboardUIHandler->SetLeaderboardRanks(tmpTopPlayers, tmpPlayerRank, tmpPlayerScore, porcentaje);
            break;
        default:
            break;
    }
}

}  // namespace veredicto
