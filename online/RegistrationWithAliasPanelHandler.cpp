/*
 * Extends the mail and password registration with an alias typed on the same panel. Awake and
 * SetDefaultUI run the base version first and then add the alias field, while CheckButtonState
 * replaces the base test with one over three fields. The inherited change handlers reach that
 * override, so an edit in any field updates the button. The press has its own handler, which
 * checks the alias between mail and password and then uses the inherited SendRegistration.
 */
#include "online/RegistrationWithAliasPanelHandler.h"

#include "core/LangDataManager.h"
#include "online/AccountPanelLook.h"
#include "online/PlayFabUserManagement.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"

namespace veredicto {

using Look = AccountPanelLook;

namespace {

AccountField Alias(const RegistrationWithAliasPanelHandler& p) {
    return {p.AliasInputField, "AliasInputDefault", "AliasInputEdited", p.AliasErrorTxt};
}

}  // namespace

void RegistrationWithAliasPanelHandler::Awake() {
    RegistrationPanelHandler::Awake();
    Look::WatchField(AliasInputField, [this] { OnAliasInputSelected(); }, [this] { OnAliasInputChanged(); });
    // The base Awake leaves this button unbound for this type. Without this line a press would do
    // nothing; with both bindings one press would run two registrations.
    if (RegisterBtn) Look::OnPress(&RegisterBtn->gameObject(), [this] { OnRegisterAllBtnPressed(); });
}

void RegistrationWithAliasPanelHandler::SetDefaultUI() {
    RegistrationPanelHandler::SetDefaultUI();
    Look::ResetField(Alias(*this));
}

void RegistrationWithAliasPanelHandler::CheckButtonState() {
    // Repeats the two base conditions instead of calling the base, which would turn the button
    // pink with the alias still empty.
    if (!Look::Value(MailInputField).empty() && !Look::Value(PasswordInputField).empty() &&
        !Look::Value(AliasInputField).empty()) {
        Look::SetButton(RegisterBtn, "GenericBtnPink", true);
        Look::SetCaption(RegisterBtnTxt, "Registrarse");
    } else {
        Look::SetButton(RegisterBtn, "GenericBtnGray", false);
    }
}

void RegistrationWithAliasPanelHandler::OnAliasInputSelected() {
    Look::FieldSelected(Alias(*this));
}

void RegistrationWithAliasPanelHandler::OnAliasInputChanged() {
    Look::FieldChanged(Alias(*this));
    CheckButtonState();
}

void RegistrationWithAliasPanelHandler::OnRegisterAllBtnPressed() {
    if (Look::Busy()) return;
    Look::PlayContinue();
    // The result is only kept for now. A bad mail together with a bad alias therefore shows both
    // errors, and a bad mail with a good alias and a short password shows mail and password
    // errors.
    const bool mailOk = CheckMail();
    // An alias error stops here: the password is not tested. The alias is set only once the
    // account has its login, which a second press cannot make again, so every rule the alias
    // must meet is checked before anything is sent.
    const std::string& alias = Look::Value(AliasInputField);
    const char* aliasKey = AliasErrorKey(alias);
    // Runs only when the first test found nothing, so a key chosen by AliasErrorKey is never
    // overwritten by this general one.
    if (aliasKey == nullptr && !PlayFabUserManagement::IsAliasAccepted(alias)) aliasKey = "NombreUsuarioCampoErrorA";
    if (aliasKey) return SetAliasError(LangDataManager::GetLangTxt(aliasKey));
    if (!CheckPassword() || !mailOk) return;
    // Sends the alias just typed, where the base panel sends the one already stored.
    SendRegistration(alias);
}

void RegistrationWithAliasPanelHandler::SetAliasError(const std::string& text) {
    Look::FieldError(Alias(*this), "AliasInputError", text);
}

}  // namespace veredicto
