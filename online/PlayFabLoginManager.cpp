/*
 * Signs the player in, keeps the device linked to the account and turns push messages into
 * callback calls. Two bool flags tell the shared answer handlers which kind of login is being
 * answered, so they are set before the request goes out. A success stores the ids in the wrapper
 * and in PlayFabSingleton, whose change of the signed-in flag starts the reads of account data.
 * The push token and the login arrive independently, and registration happens once both are known.
 * Connection errors are also passed on to the tournament manager.
 */
#include "online/PlayFabLoginManager.h"

#include <regex>

#include "online/LocalizedErrors.h"
#include "online/PlayFabSingleton.h"
#include "online/TournamentManager.h"
#include "platform/backend/PushService.h"
#include "platform/services/Device.h"
#include "platform/services/Log.h"

namespace veredicto {

namespace {

// The three strings below are empty when no Device service is found; the requests that use them
// still go out.
Device* TheDevice() { return Services::TryGet<Device>(); }
std::string DeviceId() { return TheDevice() ? TheDevice()->DeviceId() : std::string(); }
std::string DeviceName() { return TheDevice() ? TheDevice()->DeviceName() : std::string(); }
std::string DeviceOs() { return TheDevice() ? TheDevice()->OperatingSystem() : std::string(); }

void MarkConnectionLost(int32_t code) {
    if (PlayFabLoginManager::IsConnectionClassCode(code) && TournamentManager::Instance)
        TournamentManager::Instance->OnTournamentDataFailedToRetrieve();
}

}  // namespace

// Codes outside the list leave the tournament state alone. Code 1001, for example, makes
// ErrorResponse create an account, but is no sign of a lost connection.
bool PlayFabLoginManager::IsConnectionClassCode(int32_t code) {
    switch (code) {
        case 1: case 2: case 1000: case 1004: case 1039: case 1071: case 1074: case 1089: case 1123:
        case 1347: case 1558:
            return true;
        default:
            return false;
    }
}

// Subscribe goes first because it sets push_, which GetTokenAsync needs; with push_ null no token
// is asked for.
PlayFabLoginManager::PlayFabLoginManager() {
    Subscribe(false);
    GetTokenAsync();
}

PlayFabLoginManager::PlayFabLoginManager(LoginCallback* callback_) : callback(callback_) {
    Subscribe(true);
    GetTokenAsync();
}

// push_ is compared with the current service before it is used, so a pointer to a service since
// removed or replaced is not followed.
PlayFabLoginManager::~PlayFabLoginManager() {
    // The push service outlives the scene; its events must not reach a wrapper that is gone.
    if (push_ != nullptr && push_ == Services::TryGet<PushService>()) {
        // A handle still at -1 was never subscribed, as messageHandle_ is in the wrapper made
        // without a callback.
        if (tokenHandle_ >= 0) push_->TokenReceived.Unsubscribe(tokenHandle_);
        if (messageHandle_ >= 0) push_->MessageReceived.Unsubscribe(messageHandle_);
    }
}

void PlayFabLoginManager::Subscribe(bool messages) {
    push_ = Services::TryGet<PushService>();
    if (push_ == nullptr) return;
    tokenHandle_ = push_->TokenReceived.Subscribe([this](const std::string& t) { OnTokenReceived(t); });
    if (messages)
        messageHandle_ = push_->MessageReceived.Subscribe([this](const PushMessage& m) { OnMessageReceived(m); });
}

void PlayFabLoginManager::GetTokenAsync() {
    if (push_ == nullptr) return;
    // The answer does the same as OnTokenReceived, so a token may come from this request or from
    // the event, and a later one replaces the earlier.
    push_->GetTokenAsync(life_.Guard<const std::string&>([this](const std::string& token) {
        pushToken = token;
        RegisterForPush();
    }));
}

// An open session is reported at once, before this method returns, so whatever the sign-in
// triggers must already be in place. Otherwise the device login is tried without creating an
// account, and the answer comes through LoginSuccessfull or ErrorResponse.
void PlayFabLoginManager::VerifyIfUserLoggedIn() {
    BackendClient* client = WrapperLife::Client();
    if (client != nullptr && client->IsLoggedIn()) {
        if (PlayFabSingleton::instance) PlayFabSingleton::instance->SetUserAlreadySignedIn(true);
        if (callback) callback->PlayerAlreadySignedIn();
        return;
    }
    checkingAnonymousLogin = true;
    AnonymousLogin(false);
}

// Serves both the silent check and the creation of an account. The handlers are the same either
// way, and only checkingAnonymousLogin tells them apart, so a caller that is checking sets it
// first.
void PlayFabLoginManager::AnonymousLogin(bool createAccount) {
    auto done = life_.Guard<const LoginResult&>([this](const LoginResult& r) { LoginSuccessfull(r); });
    auto failed = life_.Guard<const BackendError&>([this](const BackendError& e) { ErrorResponse(e); });
    BackendClient* client = WrapperLife::Client();
    if (client == nullptr) return WrapperLife::Unreachable(failed);
    client->LoginWithAndroidDeviceID(DeviceId(), DeviceName(), DeviceOs(), createAccount, done, failed);
}

void PlayFabLoginManager::PerformAnonymousLogin() { AnonymousLogin(true); }

void PlayFabLoginManager::LoginUser(const std::string& email, const std::string& password) {
    // Read in LoginSuccessfull, where it makes the device get linked; ErrorResponse clears it so
    // that a failed attempt does not affect a later login.
    performingRegularLogin = true;
    auto done = life_.Guard<const LoginResult&>([this](const LoginResult& r) { LoginSuccessfull(r); });
    auto failed = life_.Guard<const BackendError&>([this](const BackendError& e) { ErrorResponse(e); });
    BackendClient* client = WrapperLife::Client();
    if (client == nullptr) return WrapperLife::Unreachable(failed);
    client->LoginWithEmailAddress(email, password, done, failed);
}

void PlayFabLoginManager::LoginSuccessfull(const LoginResult& result) {
    playFabId = result.playFabId;
    PlayFabSingleton* holder = PlayFabSingleton::instance;
    // Stored before the signed-in flag changes, because that change raises events at once and a
    // listener may read the key.
    if (holder) holder->entityKey = result.entityKey;
    if (checkingAnonymousLogin) {
        if (holder) holder->SetUserAlreadySignedIn(true);
        checkingAnonymousLogin = false;
        if (callback) callback->PlayerAlreadySignedIn();
    } else {
        // Listeners see a sign-out and a sign-in, so every account value is fetched again.
        if (holder) {
            // The setter ignores an unchanged value, so true alone would do nothing for a player
            // who is already signed in. If the flag was false, this first call has no effect and
            // only the sign-in is raised.
            holder->SetUserAlreadySignedIn(false);
            holder->SetUserAlreadySignedIn(true);
        }
        if (callback) callback->LoginSuccessfull();
        if (performingRegularLogin) {
            // Linking lets a later silent device login reach this e-mail account.
            LinkDevice();
            performingRegularLogin = false;
        }
    }
    // Tried again here because a token that came before the login was held back for want of
    // playFabId.
    RegisterForPush();
}

void PlayFabLoginManager::ErrorResponse(const BackendError& error) {
    if (checkingAnonymousLogin) {
        // Cleared before the second login below, so its answer takes the ordinary path: a success
        // reports LoginSuccessfull, and a failure reports an error instead of trying to create the
        // account again.
        checkingAnonymousLogin = false;
        if (callback) callback->PlayerNotSignedIn();
        // No account for this device yet: the first run makes it.
        if (error.code == 1001) AnonymousLogin(true);
    } else {
        performingRegularLogin = false;
        if (callback) callback->PlayFabError(LocalizedErrors::GetLocalizedError(error));
    }
    MarkConnectionLost(error.code);
}

void PlayFabLoginManager::SideCallFailed(const char* what, const BackendError& error) {
    Log::Warning(std::string(what) + " failed: " + std::to_string(error.code) + " " + error.message);
    MarkConnectionLost(error.code);
}

void PlayFabLoginManager::LinkDevice() {
    BackendClient* client = WrapperLife::Client();
    // The handler is built before the client is checked, because the path without a client needs
    // it too.
    auto failed = life_.Guard<const BackendError&>([this](const BackendError& e) { SideCallFailed("LinkDevice", e); });
    if (client == nullptr) return WrapperLife::Unreachable(failed);
    client->LinkAndroidDeviceID(DeviceId(), DeviceName(), DeviceOs(), true, nullptr, failed);
}

void PlayFabLoginManager::UnlinkDevice() {
    BackendClient* client = WrapperLife::Client();
    auto failed =
        life_.Guard<const BackendError&>([this](const BackendError& e) { SideCallFailed("UnlinkDevice", e); });
    if (client == nullptr) return WrapperLife::Unreachable(failed);
    client->UnlinkAndroidDeviceID(DeviceId(), nullptr, failed);
}

// Does not wait for the unlink to be answered. The flag changes last, and through it the holder
// drops title data, alias, e-mail and cups.
void PlayFabLoginManager::Logout() {
    UnlinkDevice();
    // The client sends its revoke only after the unlink is answered, so the unlink still goes
    // out with a valid session.
    if (BackendClient* client = WrapperLife::Client()) client->ForgetAllCredentials();
    if (PlayFabSingleton::instance) PlayFabSingleton::instance->SetUserAlreadySignedIn(false);
}

void PlayFabLoginManager::RegisterForPush() {
    // Called both when a token arrives and after a login; whichever comes first stops here, and
    // the second finds both values and registers.
    if (pushToken.empty() || playFabId.empty()) return;
    BackendClient* client = WrapperLife::Client();
    auto failed =
        life_.Guard<const BackendError&>([this](const BackendError& e) { SideCallFailed("RegisterForPush", e); });
    if (client == nullptr) return WrapperLife::Unreachable(failed);
    client->AndroidDevicePushNotificationRegistration(pushToken, true, "Push notifications registered successfully",
                                                      nullptr, failed);
}

void PlayFabLoginManager::OnTokenReceived(const std::string& token) {
    pushToken = token;
    RegisterForPush();
}

// Takes the text between "reta" and the next "!" and trims it: "Revancha en la reta  Los Ases !"
// gives "Los Ases". With only spaces in between, as in "reta  !", the group still captures one
// space, and trimming turns that into "".
std::string PlayFabLoginManager::ExtractRetaName(const std::string& textoNotificacion) {
    static const std::regex kPattern("reta\\s+([^!]+)!", std::regex::icase);
    std::smatch match;
    if (!std::regex_search(textoNotificacion, match, kPattern) || !match[1].matched) return "";
    std::string name = match[1].str();
    const size_t b = name.find_first_not_of(" \t\r\n\v\f");
    if (b == std::string::npos) return "";
    const size_t e = name.find_last_not_of(" \t\r\n\v\f");
    return name.substr(b, e - b + 1);
}

void PlayFabLoginManager::OnMessageReceived(const PushMessage& message) {
    // A known data key decides the message and ends the handling, so the text is looked at only
    // when neither key is present.
    for (const auto& [key, value] : message.data) {
        if (key == "IdRevancha") {
            if (callback) callback->PushRevanchaReceived(value);
            return;
        }
        if (key == "NombreCierreAnticipado") {
            if (callback) callback->PushCierreAnticipadoReceived(value);
            return;
        }
    }
    // Fallback for a notice that carries no id: the name is cut out of its text, and the group
    // listing is searched for the matching id.
    if (!message.body || message.body->find("revancha") == std::string::npos) return;
    const std::string retaName = ExtractRetaName(*message.body);
    if (retaName.empty()) return;
    BackendClient* client = WrapperLife::Client();
    if (client == nullptr) return;
    // The group listing comes with the challenge back-end; a failed listing does nothing more.
    client->Call(
        "ListMembership", BackendClient::Json::object(),
        life_.Guard<const BackendClient::Json&>([this, retaName](const BackendClient::Json& data) {
            // An entry without a text GroupName or a text Group.Id is skipped on its own. A reply
            // without a Groups array leaves the list empty, and no callback follows.
            std::vector<std::pair<std::string, std::string>> groups;
            if (data.contains("Groups") && data["Groups"].is_array())
                for (const auto& g : data["Groups"])
                    if (g.is_object() && g.contains("GroupName") && g["GroupName"].is_string() && g.contains("Group") &&
                        g["Group"].is_object() && g["Group"].contains("Id") && g["Group"]["Id"].is_string())
                        groups.emplace_back(g["GroupName"].get<std::string>(), g["Group"]["Id"].get<std::string>());
            OnListGroupsWithRetaName(retaName, groups);
        }),
        [](const BackendError& e) { Log::Warning("rematch notice: group listing failed: " + e.message); });
}

void PlayFabLoginManager::OnListGroupsWithRetaName(const std::string& retaName,
                                                   const std::vector<std::pair<std::string, std::string>>& groups) {
    // Only the part before the first dash is compared, exactly and with case: "Ases-17" matches
    // "Ases". The first match is reported and the rest are not looked at.
    for (const auto& [name, id] : groups) {
        const size_t dash = name.find('-');
        const std::string part = dash == std::string::npos ? name : name.substr(0, dash);
        if (part == retaName) {
            if (callback) callback->PushRevanchaReceived(id);
            return;
        }
    }
}

}  // namespace veredicto
