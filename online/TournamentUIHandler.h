#pragma once
// The tournament card and the account panels' controller. This least form keeps what the
// tournament manager hands it, so the card built later finds each result in place.

#include <string>

#include "platform/engine/Component.h"

namespace veredicto {

class AccountPopupPanelHandler;
class CanvasGroup;
class SceneObject;
class TournamentPanelBase;

class TournamentUIHandler : public Component {
  public:
    TournamentPanelBase* curPanelShown = nullptr;  // the account panel on screen, none when none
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

    // --- The dark back panel and its close button behind every panel of the card, and the
    // message popup (TournamentUIHandlerBackPanel.cpp) ---
    SceneObject* BackBtn = nullptr;
    CanvasGroup* BackPanel = nullptr;
    AccountPopupPanelHandler* accountPopupPanelHandler = nullptr;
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
    void Failed(std::string& slot, const std::string& error, const char* name) {
        slot = error;
        lastResult = name;
    }
};

}  // namespace veredicto
