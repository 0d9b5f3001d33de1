#pragma once
// The tournament card and the account panels' controller. This least form keeps what the
// tournament manager hands it, so the card built later finds each result in place.

#include <string>

#include "platform/engine/Component.h"

namespace veredicto {

class TournamentPanelBase;
class AliasPanelHandler;
class LoginPanelHandler;
class RegistrationPanelHandler;
class RegistrationWithAliasPanelHandler;
class RestorePasswordPanelHandler;
class AccountPopupPanelHandler;
class BrontalMailReminderPopupHandler;

class TournamentUIHandler : public Component {
  public:
    TournamentPanelBase* curPanelShown = nullptr;  // the account panel on screen, none when none
    AliasPanelHandler* aliasPanelHandler = nullptr;
    LoginPanelHandler* loginPanelHandler = nullptr;
    RegistrationPanelHandler* registrationPanelHandler = nullptr;
    RestorePasswordPanelHandler* restorePasswordPanelHandler = nullptr;
    AccountPopupPanelHandler* accountPopupPanelHandler = nullptr;
    RegistrationPanelHandler* BrontalRegistrationPanel = nullptr;
    RegistrationWithAliasPanelHandler* BrontalRegistrationWithAliasPanel = nullptr;
    BrontalMailReminderPopupHandler* brontalMailReminderPopupHandler = nullptr;
    AccountPopupPanelHandler* EditAliasPanelWarning = nullptr;
    AliasPanelHandler* EditAliasPanelHandler = nullptr;
    // The last failure text of each flow and how the last operation ended.
    std::string lastSetAliasError;
    std::string lastCompleteRegistrationError;
    std::string lastLoginError;
    std::string lastRecoverPasswordError;
    std::string lastEditAliasError;
    std::string lastResult;  // the name of the last result handler called
    int loginBtnRepaints = 0;
    bool initialised = false;

    void Init() { initialised = true; }
    void OnSetAliasFailed(const std::string& error) { Failed(lastSetAliasError, error, "OnSetAliasFailed"); }
    void OnCompleteRegistrationFailed(const std::string& error) {
        Failed(lastCompleteRegistrationError, error, "OnCompleteRegistrationFailed");
    }
    void OnLoginFailed(const std::string& error) { Failed(lastLoginError, error, "OnLoginFailed"); }
    void OnRecoverPasswordFailed(const std::string& error) {
        Failed(lastRecoverPasswordError, error, "OnRecoverPasswordFailed");
    }
    void OnEditAliasFailed(const std::string& error) { Failed(lastEditAliasError, error, "OnEditAliasFailed"); }
    void OnLoginSuccessfull() { lastResult = "OnLoginSuccessfull"; }
    void OnCompleteRegistrationComplete() { lastResult = "OnCompleteRegistrationComplete"; }
    void OnAliasEditedSuccessfully() { lastResult = "OnAliasEditedSuccessfully"; }
    void OnRecoverPasswordSuccess() { lastResult = "OnRecoverPasswordSuccess"; }
    void RepaintLoginBtn() { ++loginBtnRepaints; }
    void HideCurPanelAndGoToGame() { lastResult = "HideCurPanelAndGoToGame"; }
    void CheckHidePanelOrGoToGame() { lastResult = "CheckHidePanelOrGoToGame"; }
    void ShowEditAliasWarningPanel() { lastResult = "ShowEditAliasWarningPanel"; }

  private:
    void Failed(std::string& slot, const std::string& error, const char* name) {
        slot = error;
        lastResult = name;
    }
};

}  // namespace veredicto
