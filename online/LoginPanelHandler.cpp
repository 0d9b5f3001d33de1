/*
 * Runs the sign-in panel from the first keystroke to the request. Input changes repaint their
 * field and decide whether the button is live; a press checks the address and the password length,
 * switches to the waiting look and passes both values to TournamentManager. Ending the wait leaves
 * the button gray, so the player must edit a field before trying again.
 */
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

namespace {

// Ties an input to its two look names and its error text. It is built anew on each call from the
// scene-set pointers, so it follows them if they change.
AccountField Mail(const LoginPanelHandler& p) {
    return {p.MailInputField, "MailInputDefault", "MailInputEdited", p.MailErrorTxt};
}
AccountField Password(const LoginPanelHandler& p) {
    return {p.PasswordInputField, "PasswordInputDefault", "PasswordInputEdited", p.PasswordErrorTxt};
}

}  // namespace

// The handlers capture this, so the panel must outlive the controls it is wired to. LoginBtn is
// tested here because its scene object is taken through the pointer.
void LoginPanelHandler::Awake() {
    Look::WatchField(MailInputField, [this] { OnMailInputSelected(); }, [this] { OnMailInputChanged(); });
    Look::WatchField(PasswordInputField, [this] { OnPasswordInputSelected(); }, [this] { OnPasswordInputChanged(); });
    if (LoginBtn) Look::OnPress(&LoginBtn->gameObject(), [this] { OnLoginBtnPressed(); });
    Look::OnPress(RecoverAccountLink, [this] { OnRecoverAccountBtnPressed(); });
    Look::OnPress(PrivacyPolicyLink, [this] { OnPrivacyPolicyBtnPressed(); });
}

// Brings the panel back to its starting state: placed at outPos, both fields reset, button gray
// and no waiting image. The language is read here, so the underlines follow a language change at
// the next reset.
void LoginPanelHandler::SetDefaultUI() {
    Transform& rect = myRect ? *myRect : transform();
    rect.SetAnchoredPosition(Vector2{0.0f, static_cast<float>(outPos)});
    Look::ResetField(Mail(*this));
    Look::ResetField(Password(*this));
    Look::SetButton(LoginBtn, "GenericBtnGray", false);
    SetWaitingForResponseAnim(false);
    const bool en = Look::English();
    Look::SetUnderline(PasswordRecoveryLine, en ? kRecoveryLineEn : kRecoveryLineEs);
    Look::SetUnderline(PrivacyPolicyLine, en ? kPrivacyLineEn : kPrivacyLineEs,
                       en ? kPrivacyLineAtEn : kPrivacyLineAtEs);
}

// Swaps the button and the waiting image: one is hidden while the other shows. Turning the wait
// off is also part of SetDefaultUI, so it has to work when no wait was started.
void LoginPanelHandler::SetWaitingForResponseAnim(bool set) {
    if (set) {
        // An id of -1 means no animation has been started. A second call while the tween still
        // runs returns early, so two tweens never pull at the same image.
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
    // The animation is cancelled before the image is put back at its default height, since a live
    // tween could move it away again.
    CancelWaitingAnim();
    if (WaitingResponseImg) {
        WaitingResponseImg->gameObject().SetActive(false);
        WaitingResponseImg->SetAnchoredPosition(Vector2{0.0f, defaultWaitingResponseImgPosY});
    }
}

// Looks only at whether both fields hold something, so a one-character password already turns the
// button blue; format and length are checked on the press.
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
    Look::FieldSelected(Mail(*this), "MailInputDefault");
}

void LoginPanelHandler::OnPasswordInputSelected() {
    Look::FieldSelected(Password(*this));
}

// The button depends on both fields, so a change in either one reruns the check.
void LoginPanelHandler::OnMailInputChanged() {
    Look::FieldChanged(Mail(*this));
    CheckButtonState();
}

void LoginPanelHandler::OnPasswordInputChanged() {
    Look::FieldChanged(Password(*this));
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
    // The length comes from Look::Units, not pass.size(), which counts bytes: one "ñ" takes two in
    // UTF-8. Lengths equal to kPasswordMin or kPasswordMax pass.
    const int units = Look::Units(PasswordInputField);
    if (units < Look::kPasswordMin) return SetPasswordError(LangDataManager::GetLangTxt("ConfirmaContrasenaErrorC"));
    if (units > Look::kPasswordMax) return SetPasswordError(LangDataManager::GetLangTxt("ConfirmaContrasenaErrorB"));
    // Reached with a good password only. A bad address stops here, before the waiting look starts
    // or a request is sent.
    if (mailFailed) return;
    // The wait starts before the manager is called, so an answer delivered during that call would
    // still find it on and end it.
    SetWaitingForResponseAnim(true);
    TournamentManager* manager = TournamentManager::Instance;
    if (manager == nullptr) return;
    // The theme selected on the home screen picks the sign-in route. Without a HomeManager the
    // guardian route is taken.
    const bool tournamentDeck = HomeManager::Instance && HomeManager::Instance->curThemeSelected == DeckTheme::TorneoGuardian;
    if (tournamentDeck)
        manager->TryUserlogin(mail, pass);
    else
        manager->TryUserloginForGuardian(mail, pass);
}

// The recovery panel is reached through the manager and its card, so recovery is null if either of
// them is missing.
void LoginPanelHandler::OnRecoverAccountBtnPressed() {
    if (Look::Busy()) return;
    Look::PlayContinue();
    TournamentUIHandler* card = TournamentManager::Instance ? TournamentManager::Instance->tournamentUIHandler : nullptr;
    RestorePasswordPanelHandler* recovery = card ? card->restorePasswordPanelHandler : nullptr;
    HandOverTo(recovery);
}

void LoginPanelHandler::OnPrivacyPolicyBtnPressed() {
    if (Look::Busy()) return;
    Look::OpenProductPage("/privacidad.html");
}

// --- Errors from the card ---

void LoginPanelHandler::SetMailError(const std::string& text) {
    Look::FieldError(Mail(*this), "MailInputError", text);
}

// Serves both the local length checks and the answers passed on by the card.
void LoginPanelHandler::SetPasswordError(const std::string& text) {
    Look::FieldError(Password(*this), "PasswordInputError", text);
}

}  // namespace veredicto
