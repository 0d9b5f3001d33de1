#include "online/LoginPanelHandler.h"

#include "core/HomeManager.h"
#include "core/LangDataManager.h"
#include "online/AccountPanelLook.h"
#include "online/RestorePasswordPanelHandler.h"
#include "online/TournamentManager.h"
#include "online/TournamentUIHandler.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"
#include "platform/engine/Tween.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"

namespace veredicto {

using Look = AccountPanelLook;

void LoginPanelHandler::Awake() {
    if (MailInputField) {
        MailInputField->onSelect.Subscribe([this](const std::string&) { OnMailInputSelected(); });
        MailInputField->onValueChanged.Subscribe([this](const std::string&) { OnMailInputChanged(); });
    }
    if (PasswordInputField) {
        PasswordInputField->onSelect.Subscribe([this](const std::string&) { OnPasswordInputSelected(); });
        PasswordInputField->onValueChanged.Subscribe([this](const std::string&) { OnPasswordInputChanged(); });
    }
    if (LoginBtn) Look::OnPress(&LoginBtn->gameObject(), [this] { OnLoginBtnPressed(); });
    Look::OnPress(RecoverAccountLink, [this] { OnRecoverAccountBtnPressed(); });
    Look::OnPress(PrivacyPolicyLink, [this] { OnPrivacyPolicyBtnPressed(); });
}

void LoginPanelHandler::SetDefaultUI() {
    Transform& rect = myRect ? *myRect : transform();
    rect.SetAnchoredPosition(Vector2{0.0f, static_cast<float>(outPos)});
    Look::ClearField(MailInputField);
    Look::ClearField(PasswordInputField);
    Look::SetText(MailErrorTxt, "");
    Look::SetText(PasswordErrorTxt, "");
    Look::SetField(MailInputField, "MailInputDefault");
    Look::SetField(PasswordInputField, "PasswordInputDefault");
    Look::SetButton(LoginBtn, "GenericBtnGray", false);
    SetWaitingForResponseAnim(false);
    const bool en = Look::English();
    Look::SetUnderline(PasswordRecoveryLine, en ? kRecoveryLineEn : kRecoveryLineEs);
    Look::SetUnderline(PrivacyPolicyLine, en ? kPrivacyLineEn : kPrivacyLineEs,
                       en ? kPrivacyLineAtEn : kPrivacyLineAtEs);
}

void LoginPanelHandler::SetWaitingForResponseAnim(bool set) {
    if (set) {
        if (waitingForResponseAnimId != -1 && Tween::IsTweening(waitingForResponseAnimId)) return;
        if (LoginBtn) LoginBtn->gameObject().SetActive(false);
        if (WaitingResponseImg) {
            WaitingResponseImg->gameObject().SetActive(true);
            WaitResponseAnimUp();
        }
        return;
    }
    // After any answer the button stays gray until an input changes again.
    if (LoginBtn) LoginBtn->gameObject().SetActive(true);
    Look::SetButton(LoginBtn, "GenericBtnGray", false);
    CancelWaitingAnim();
    if (WaitingResponseImg) {
        WaitingResponseImg->gameObject().SetActive(false);
        WaitingResponseImg->SetAnchoredPosition(Vector2{0.0f, defaultWaitingResponseImgPosY});
    }
}

void LoginPanelHandler::CheckButtonState() {
    if (!Look::Value(MailInputField).empty() && !Look::Value(PasswordInputField).empty()) {
        Look::SetButton(LoginBtn, "GenericBtnBlue", true);
        Look::SetCaption(LoginBtnTxt, "Iniciar");
    } else {
        Look::SetButton(LoginBtn, "GenericBtnGray", false);
    }
}

// --- Inputs ---

void LoginPanelHandler::OnMailInputSelected() {
    // The e-mail keeps its default look while selected, unlike every other field.
    Look::SetField(MailInputField, "MailInputDefault");
    Look::SetText(MailErrorTxt, "");
}

void LoginPanelHandler::OnPasswordInputSelected() {
    Look::SetField(PasswordInputField, "PasswordInputEdited");
    Look::SetText(PasswordErrorTxt, "");
}

void LoginPanelHandler::OnMailInputChanged() {
    Look::SetField(MailInputField, Look::Value(MailInputField).empty() ? "MailInputDefault" : "MailInputEdited");
    CheckButtonState();
}

void LoginPanelHandler::OnPasswordInputChanged() {
    Look::SetField(PasswordInputField,
                   Look::Value(PasswordInputField).empty() ? "PasswordInputDefault" : "PasswordInputEdited");
    CheckButtonState();
}

// --- Buttons and links ---

void LoginPanelHandler::OnLoginBtnPressed() {
    if (Look::Busy()) return;
    Look::PlayContinue();
    const std::string& mail = Look::Value(MailInputField);
    const std::string& pass = Look::Value(PasswordInputField);
    // The e-mail error is shown but does not stop the password check: both show at once.
    const bool mailFailed = !IsMailValid(mail);
    if (mailFailed) SetMailError(LangDataManager::GetLangTxt("CorreoCampoErrorB"));
    const int units = Look::Units(PasswordInputField);
    if (units < Look::kPasswordMin) return SetPasswordError(LangDataManager::GetLangTxt("ConfirmaContrasenaErrorC"));
    if (units > Look::kPasswordMax) return SetPasswordError(LangDataManager::GetLangTxt("ConfirmaContrasenaErrorB"));
    if (mailFailed) return;
    SetWaitingForResponseAnim(true);
    TournamentManager* manager = TournamentManager::Instance;
    if (manager == nullptr) return;
    const bool tournamentDeck = HomeManager::Instance && HomeManager::Instance->curThemeSelected == DeckTheme::TorneoGuardian;
    if (tournamentDeck)
        manager->TryUserlogin(mail, pass);
    else
        manager->TryUserloginForGuardian(mail, pass);
}

void LoginPanelHandler::OnRecoverAccountBtnPressed() {
    if (Look::Busy()) return;
    Look::PlayContinue();
    TournamentUIHandler* card = TournamentManager::Instance ? TournamentManager::Instance->tournamentUIHandler : nullptr;
    RestorePasswordPanelHandler* recovery = card ? card->restorePasswordPanelHandler : nullptr;
    ShowPanel(false, [recovery] {
        if (recovery) recovery->ShowPanel(true, nullptr);
    });
}

void LoginPanelHandler::OnPrivacyPolicyBtnPressed() {
    if (Look::Busy()) return;
    Look::OpenProductPage("/privacidad.html");
}

// --- Errors from the card ---

void LoginPanelHandler::SetMailError(const std::string& text) {
    Look::SetField(MailInputField, "MailInputError", true);
    Look::SetText(MailErrorTxt, text);
}

void LoginPanelHandler::SetPasswordError(const std::string& text) {
    Look::SetField(PasswordInputField, "PasswordInputError", true);
    Look::SetText(PasswordErrorTxt, text);
}

}  // namespace veredicto
