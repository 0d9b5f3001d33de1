#pragma once
// Registration of the device's account with an e-mail and password, under the alias the player
// already has. One class for the plain panel and the sponsor's (`isBrontalPanel`), whose links
// lead to the sponsor's pages and its e-mail information popup.

#include "online/TournamentPanelBase.h"

namespace veredicto {

class Image;
class InputField;
class SceneObject;
class Text;
class Transform;

class RegistrationPanelHandler : public TournamentPanelBase {
  public:
    static constexpr float kPrivacyLineEs = 364.0f, kPrivacyLineEn = 225.0f;
    static constexpr Vector2 kPrivacyLineAtEs{83.0f, -997.5f}, kPrivacyLineAtEn{124.0f, -997.5f};

    // --- Scene-set fields, in declared order ---
    bool isBrontalPanel = false;
    InputField* MailInputField = nullptr;
    InputField* PasswordInputField = nullptr;
    Text* MailErrorTxt = nullptr;
    Text* PasswordErrorTxt = nullptr;
    Text* RegisterBtnTxt = nullptr;
    Text* SkipBtnTxt = nullptr;
    Text* LoginTxt = nullptr;  // the link to the login panel (optional)
    Image* RegisterBtn = nullptr;
    Image* SkipBtn = nullptr;  // optional
    Transform* PrivacyPolicyLine = nullptr;
    // Link texts whose presses the scene gives to the operations of their names (each optional).
    SceneObject* PrivacyPolicyLink = nullptr;
    SceneObject* BrontalDynamicLink = nullptr;
    SceneObject* BrontalTandCLink = nullptr;
    SceneObject* BrontalPrivacyPolicyLink = nullptr;
    SceneObject* BrontalMailMoreInfoBtn = nullptr;

    // --- Overridable operations, after the base's three ---
    void Awake() override;
    void SetDefaultUI() override;
    void SetWaitingForResponseAnim(bool set) override;
    virtual void CheckButtonState();

    void OnMailInputSelected();
    void OnPasswordInputSelected();
    void OnMailInputChanged();
    void OnPasswordInputChanged();

    void OnRegisterBtnPressed();
    void OnPrivacyPolicyBtnPressed();
    void OnCallLoginPanelBtnPressed();
    void OnSkipBtnPressed();
    void OnBrontalDynamicLinkPressed();
    void OnBrontalTandCBtnPressed();
    void OnBrontalPrivacyPolicyBtnPressed();
    void OnBrontalMailMoreInfoBtnPressed();
    // A developer aid: the card's registration-success handling without any back-end call.
    // Only debug builds have it; no flow of the game calls it.
#ifndef NDEBUG
    void CallFakeRegistrationSuccessOnEditor();
#endif

    void SetMailError(const std::string& text);
    void SetPasswordError(const std::string& text);

  protected:
    // The e-mail test of both registrations: shown, remembered, not stopping.
    bool CheckMail();
    // The password test: an error shows under it and answers false.
    bool CheckPassword();
    void SendRegistration(const std::string& alias);
};

}  // namespace veredicto
