#pragma once
// Sign-in on the back-end: the silent device sign-in, the e-mail login, linking and unlinking
// the device, the push token's registration and the incoming push messages.

#include <string>

#include "online/LoginCallback.h"
#include "online/PlayFabManagerBase.h"
#include "platform/backend/LoginResult.h"
#include "platform/backend/PushMessage.h"

namespace veredicto {

class PushService;

class PlayFabLoginManager : public PlayFabManagerBase {
  public:
    LoginCallback* callback = nullptr;
    bool checkingAnonymousLogin = false;
    bool performingRegularLogin = false;
    std::string pushToken;
    std::string playFabId;

    // The account-state holder's: no callback, only the token events.
    PlayFabLoginManager();
    // The tournament manager's: also the only receiver of push messages.
    explicit PlayFabLoginManager(LoginCallback* callback);
    ~PlayFabLoginManager() override;
    PlayFabLoginManager(const PlayFabLoginManager&) = delete;
    PlayFabLoginManager& operator=(const PlayFabLoginManager&) = delete;

    void VerifyIfUserLoggedIn();
    void AnonymousLogin(bool createAccount);
    void PerformAnonymousLogin();
    void LoginUser(const std::string& email, const std::string& password);
    void LinkDevice();
    void UnlinkDevice();
    void Logout();
    void RegisterForPush();
    static std::string ExtractRetaName(const std::string& textoNotificacion);

    void LoginSuccessfull(const LoginResult& result);
    void ErrorResponse(const BackendError& error);
    void OnTokenReceived(const std::string& token);
    void OnMessageReceived(const PushMessage& message);
    // The reply of the group listing a rematch notice looks its challenge up in: names and ids.
    void OnListGroupsWithRetaName(const std::string& retaName,
                                  const std::vector<std::pair<std::string, std::string>>& groups);

    // The eleven codes that mean the back-end could not be reached or would not serve us.
    static bool IsConnectionClassCode(int32_t code);

  private:
    void Subscribe(bool messages);
    void GetTokenAsync();
    // Errors of the calls no operation waits for (link, unlink, push registration): logged, and
    // a lost connection still marks the tournament state.
    void SideCallFailed(const char* what, const BackendError& error);

    PushService* push_ = nullptr;
    int tokenHandle_ = -1;
    int messageHandle_ = -1;
};

}  // namespace veredicto
