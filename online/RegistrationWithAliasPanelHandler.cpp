#include "online/RegistrationWithAliasPanelHandler.h"

#include "core/LangDataManager.h"
#include "online/AccountPanelLook.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"

namespace veredicto {

using Look = AccountPanelLook;

void RegistrationWithAliasPanelHandler::Awake() {
    RegistrationPanelHandler::Awake();
    if (AliasInputField) {
        AliasInputField->onSelect.Subscribe([this](const std::string&) { OnAliasInputSelected(); });
        AliasInputField->onValueChanged.Subscribe([this](const std::string&) { OnAliasInputChanged(); });
    }
    if (RegisterBtn) Look::OnPress(&RegisterBtn->gameObject(), [this] { OnRegisterAllBtnPressed(); });
}

void RegistrationWithAliasPanelHandler::SetDefaultUI() {
    RegistrationPanelHandler::SetDefaultUI();
    Look::ClearField(AliasInputField);
    Look::SetText(AliasErrorTxt, "");
    Look::SetField(AliasInputField, "AliasInputDefault");
}

void RegistrationWithAliasPanelHandler::CheckButtonState() {
    if (!Look::Value(MailInputField).empty() && !Look::Value(PasswordInputField).empty() &&
        !Look::Value(AliasInputField).empty()) {
        Look::SetButton(RegisterBtn, "GenericBtnPink", true);
        Look::SetCaption(RegisterBtnTxt, "Registrarse");
    } else {
        Look::SetButton(RegisterBtn, "GenericBtnGray", false);
    }
}

void RegistrationWithAliasPanelHandler::OnAliasInputSelected() {
    Look::SetField(AliasInputField, "AliasInputEdited");
    Look::SetText(AliasErrorTxt, "");
}

void RegistrationWithAliasPanelHandler::OnAliasInputChanged() {
    Look::SetField(AliasInputField, Look::Value(AliasInputField).empty() ? "AliasInputDefault" : "AliasInputEdited");
    CheckButtonState();
}

void RegistrationWithAliasPanelHandler::OnRegisterAllBtnPressed() {
    if (Look::Busy()) return;
    Look::PlayContinue();
    const bool mailOk = CheckMail();
    // An alias error stops here: the password is not tested.
    const std::string& alias = Look::Value(AliasInputField);
    const int units = Look::Units(AliasInputField);
    const char* aliasKey = units < Look::kAliasMin    ? "AliasCampoMuyCorto"
                           : units > Look::kAliasMax  ? "AliasCampoMuyLargo"
                           : !IsUsernameValid(alias) ? "NombreUsuarioCampoErrorA"
                                                     : nullptr;
    if (aliasKey) return SetAliasError(LangDataManager::GetLangTxt(aliasKey));
    if (!CheckPassword() || !mailOk) return;
    SendRegistration(alias);
}

void RegistrationWithAliasPanelHandler::SetAliasError(const std::string& text) {
    Look::SetField(AliasInputField, "AliasInputError", true);
    Look::SetText(AliasErrorTxt, text);
}

}  // namespace veredicto
