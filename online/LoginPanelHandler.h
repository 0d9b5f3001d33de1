#pragma once
// The e-mail sign-in panel: e-mail and password, the sign-in button, the recovery and privacy
// links. Checks locally first, then hands the request to the tournament manager; the answer
// comes back through the tournament card, which closes this panel or marks a field.

#include "online/TournamentPanelBase.h"

namespace veredicto {

class Image;
class InputField;
class SceneObject;
class Text;
class Transform;

class LoginPanelHandler : public TournamentPanelBase {
  public:
    // Underlines by language: the recovery link keeps its place, the privacy link moves.
    static constexpr float kRecoveryLineEs = 580.0f, kRecoveryLineEn = 530.0f;
    static constexpr float kPrivacyLineEs = 364.0f, kPrivacyLineEn = 225.0f;
    static constexpr Vector2 kPrivacyLineAtEs{82.8f, -936.8f}, kPrivacyLineAtEn{124.0f, -936.8f};

    // --- Scene-set fields, in declared order ---
    InputField* MailInputField = nullptr;
    InputField* PasswordInputField = nullptr;
    Text* MailErrorTxt = nullptr;
    Text* PasswordErrorTxt = nullptr;
    Text* LoginBtnTxt = nullptr;
    Image* LoginBtn = nullptr;
    Transform* PasswordRecoveryLine = nullptr;
    Transform* PrivacyPolicyLine = nullptr;
    // The two link texts whose presses the scene gives to the operations of their names.
    SceneObject* RecoverAccountLink = nullptr;
    SceneObject* PrivacyPolicyLink = nullptr;

    void Awake() override;  // wires the fields, the button and the links
    void SetDefaultUI() override;
    void SetWaitingForResponseAnim(bool set) override;
    void CheckButtonState();

    void OnMailInputSelected();
    void OnPasswordInputSelected();
    void OnMailInputChanged();
    void OnPasswordInputChanged();

    void OnLoginBtnPressed();
    void OnRecoverAccountBtnPressed();
    void OnPrivacyPolicyBtnPressed();

    // Called by the tournament card after SetWaitingForResponseAnim(false).
    void SetMailError(const std::string& text);
    void SetPasswordError(const std::string& text);
};

}  // namespace veredicto
