/*
 * Takes a mail and a password, checks both and hands them to TournamentManager for registration.
 * Awake ties the scene's fields and buttons to the methods here, and SetDefaultUI brings the panel
 * back to its idle look at outPos. Each edit goes through CheckButtonState, which asks only for
 * filled fields; the real checks wait for the press. A press that passes them switches to the
 * waiting look and sends. Press handlers do nothing while Look::Busy() holds, and those that need
 * the tournament card fetch it through Card() at that moment.
 */
#include "online/RegistrationPanelHandler.h"

#include "core/LangDataManager.h"
#include "online/AccountPanelLook.h"
#include "online/BrontalMailReminderPopupHandler.h"
#include "online/LoginPanelHandler.h"
#include "online/RegistrationWithAliasPanelHandler.h"
#include "online/PlayFabSingleton.h"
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

// Looked up on each use, never stored. The answer is null without a TournamentManager, and its
// handler may be null too, so callers test it.
TournamentUIHandler* Card() {
    return TournamentManager::Instance ? TournamentManager::Instance->tournamentUIHandler : nullptr;
}

// Built anew from the panel's current pointers on each call, so it is cheap to pass around and
// there is no copy to keep in step with the scene's fields.
AccountField Mail(const RegistrationPanelHandler& p) {
    return {p.MailInputField, "MailInputDefault", "MailInputEdited", p.MailErrorTxt};
}
AccountField Password(const RegistrationPanelHandler& p) {
    return {p.PasswordInputField, "PasswordInputDefault", "PasswordInputEdited", p.PasswordErrorTxt};
}

// Switches the whole object that holds the component, not just its drawing. A null is passed over,
// so optional texts and images need no test at the call.
void SetShown(Text* text, bool shown) {
    if (text) text->gameObject().SetActive(shown);
}
void SetShown(Image* image, bool shown) {
    if (image) image->gameObject().SetActive(shown);
}

}  // namespace

void RegistrationPanelHandler::Awake() {
    // These callbacks keep a bare `this`: they may run only while the panel exists.
    Look::WatchField(MailInputField, [this] { OnMailInputSelected(); }, [this] { OnMailInputChanged(); });
    Look::WatchField(PasswordInputField, [this] { OnPasswordInputSelected(); }, [this] { OnPasswordInputChanged(); });
    // The sponsor's registration with alias sends through its own button operation.
    if (RegisterBtn && dynamic_cast<RegistrationWithAliasPanelHandler*>(this) == nullptr)
        Look::OnPress(&RegisterBtn->gameObject(), [this] { OnRegisterBtnPressed(); });
    // The null test has to come before the call, because gameObject() is already needed to build
    // the argument. The links below are scene objects themselves and are passed as they are.
    if (SkipBtn) Look::OnPress(&SkipBtn->gameObject(), [this] { OnSkipBtnPressed(); });
    if (LoginTxt) Look::OnPress(&LoginTxt->gameObject(), [this] { OnCallLoginPanelBtnPressed(); });
    Look::OnPress(PrivacyPolicyLink, [this] { OnPrivacyPolicyBtnPressed(); });
    Look::OnPress(BrontalDynamicLink, [this] { OnBrontalDynamicLinkPressed(); });
    Look::OnPress(BrontalTandCLink, [this] { OnBrontalTandCBtnPressed(); });
    Look::OnPress(BrontalPrivacyPolicyLink, [this] { OnBrontalPrivacyPolicyBtnPressed(); });
    Look::OnPress(BrontalMailMoreInfoBtn, [this] { OnBrontalMailMoreInfoBtnPressed(); });
}

void RegistrationPanelHandler::SetDefaultUI() {
    Transform& rect = myRect ? *myRect : transform();
    rect.SetAnchoredPosition(Vector2{0.0f, static_cast<float>(outPos)});
    // Idle and focused, both fields wear the alias field's looks.
    Look::ResetField(Mail(*this), "AliasInputDefault");
    // The optional second argument replaces the idle look named in the field's own description;
    // the focus handlers do the same with the edited look.
    Look::ResetField(Password(*this), "AliasInputDefault");
    Look::SetButton(RegisterBtn, "GenericBtnGray", false);
    SetWaitingForResponseAnim(false);
    // Only the plain panel places this line. Its values follow the language: 225 at (124, -997.5)
    // in English, 364 at (83, -997.5) otherwise.
    if (!isBrontalPanel) {
        const bool en = Look::English();
        Look::SetUnderline(PrivacyPolicyLine, en ? kPrivacyLineEn : kPrivacyLineEs,
                           en ? kPrivacyLineAtEn : kPrivacyLineAtEs);
    }
}

// Swaps the buttons for the waiting image and back. Passing false is also part of the normal
// reset, so that branch must work when no wait was ever started.
void RegistrationPanelHandler::SetWaitingForResponseAnim(bool set) {
    if (set) {
        // An id of -1 means no animation was started. While one is still running, a second call
        // leaves here, or two tweens would drive the same image.
        if (waitingForResponseAnimId != -1 && Tween::IsTweening(waitingForResponseAnimId)) return;
        SetShown(RegisterBtn, false);
        SetShown(LoginTxt, false);
        SetShown(SkipBtn, false);
        if (WaitingResponseImg) {
            WaitingResponseImg->gameObject().SetActive(true);
            WaitResponseAnimUp();
        }
        return;
    }
    // The button comes back grey even if both fields are still filled. The next edit of either
    // field runs CheckButtonState, which makes it pink again.
    SetShown(RegisterBtn, true);
    Look::SetButton(RegisterBtn, "GenericBtnGray", false);
    SetShown(LoginTxt, true);
    if (SkipBtn) {
        SetShown(SkipBtn, true);
        Look::SetButton(SkipBtn, "GenericBtnBlue", true);
        Look::SetCaption(SkipBtnTxt, "RateMe_RecordarDespues");
    }
    // The animation is cancelled before the image goes back to its default height, so that a
    // running tween cannot move it afterwards.
    CancelWaitingAnim();
    if (WaitingResponseImg) {
        WaitingResponseImg->gameObject().SetActive(false);
        WaitingResponseImg->SetAnchoredPosition(Vector2{0.0f, defaultWaitingResponseImgPosY});
    }
}

// Looks only at whether the fields are empty: "a" with "b" already gives the pink button, and the
// press then reports what is wrong. The change handlers call this virtually, so a derived panel
// can ask for more fields without replacing them.
void RegistrationPanelHandler::CheckButtonState() {
    if (!Look::Value(MailInputField).empty() && !Look::Value(PasswordInputField).empty()) {
        Look::SetButton(RegisterBtn, "GenericBtnPink", true);
        Look::SetCaption(RegisterBtnTxt, "Registrarse");
    } else {
        Look::SetButton(RegisterBtn, "GenericBtnGray", false);
    }
}

// --- Inputs ---

void RegistrationPanelHandler::OnMailInputSelected() {
    Look::FieldSelected(Mail(*this), "AliasInputEdited");
}

void RegistrationPanelHandler::OnPasswordInputSelected() {
    Look::FieldSelected(Password(*this), "AliasInputEdited");
}

void RegistrationPanelHandler::OnMailInputChanged() {
    Look::FieldChanged(Mail(*this));
    CheckButtonState();
}

void RegistrationPanelHandler::OnPasswordInputChanged() {
    Look::FieldChanged(Password(*this));
    CheckButtonState();
}

// --- The request ---

bool RegistrationPanelHandler::CheckMail() {
    if (IsMailValid(Look::Value(MailInputField))) return true;
    SetMailError(LangDataManager::GetLangTxt("CorreoCampoErrorB"));
    return false;
}

bool RegistrationPanelHandler::CheckPassword() {
    // The length is counted in the units of Look::Units, not in bytes of the string. Both limits
    // are allowed values: exactly kPasswordMin or kPasswordMax passes, one less or one more does
    // not.
    const int units = Look::Units(PasswordInputField);
    // A null key stands for a length within the limits; otherwise it names the text to show.
    const char* key = units < Look::kPasswordMin   ? "ConfirmaContrasenaErrorC"
                      : units > Look::kPasswordMax ? "ConfirmaContrasenaErrorB"
                                                   : nullptr;
    if (key == nullptr) return true;
    SetPasswordError(LangDataManager::GetLangTxt(key));
    return false;
}

void RegistrationPanelHandler::SendRegistration(const std::string& alias) {
    // The waiting look comes first: it hides the register button, and an answer delivered during
    // the call below can still end the wait instead of being overruled by it.
    SetWaitingForResponseAnim(true);
    if (TournamentManager::Instance)
        TournamentManager::Instance->TryFinishRegistrationForAccount(Look::Value(MailInputField), alias,
                                                                     Look::Value(PasswordInputField));
}

void RegistrationPanelHandler::OnRegisterBtnPressed() {
    if (Look::Busy()) return;
    Look::PlayContinue();
    const bool mailOk = CheckMail();
    // CheckPassword stands first in the condition so that it runs even after a bad mail. With both
    // wrong, the player sees both errors after one press.
    if (!CheckPassword() || !mailOk) return;
    const PlayFabSingleton* holder = PlayFabSingleton::instance;
    // Without a holder or a stored alias, the registration goes out with an empty alias.
    SendRegistration(holder && holder->userDisplayName ? *holder->userDisplayName : std::string());
}

// --- Links and side buttons ---

void RegistrationPanelHandler::OnPrivacyPolicyBtnPressed() {
    if (Look::Busy()) return;
    Look::OpenProductPage("/privacidad.html");
}

void RegistrationPanelHandler::OnCallLoginPanelBtnPressed() {
    if (Look::Busy()) return;
    Look::PlayContinue();
    TournamentUIHandler* card = Card();
    LoginPanelHandler* login = card ? card->loginPanelHandler : nullptr;
    // The login panel opens from the callback given to ShowPanel, not directly from here. The
    // pointer is captured by value because the local is gone once this method returns. Without a
    // card or login panel, this panel simply hides.
    ShowPanel(false, [login] {
        if (login) login->ShowPanel(true, nullptr);
    });
}

void RegistrationPanelHandler::OnSkipBtnPressed() {
    if (Look::Busy()) return;
    Look::PlayBack();
    // Where the player goes next is the card's decision; this panel does not hide itself.
    if (TournamentUIHandler* card = Card()) card->CheckHidePanelOrGoToGame();
}

void RegistrationPanelHandler::OnBrontalDynamicLinkPressed() {
    if (Look::Busy()) return;
    Look::OpenSponsorPage("");
}

void RegistrationPanelHandler::OnBrontalTandCBtnPressed() {
    if (Look::Busy()) return;
    Look::OpenSponsorPage("/terminosycondiciones");
}

void RegistrationPanelHandler::OnBrontalPrivacyPolicyBtnPressed() {
    if (Look::Busy()) return;
    Look::OpenSponsorPage("/avisodeprivacidad");
}

void RegistrationPanelHandler::OnBrontalMailMoreInfoBtnPressed() {
    if (Look::Busy()) return;
    TournamentUIHandler* card = Card();
    if (card && card->brontalMailReminderPopupHandler) card->brontalMailReminderPopupHandler->AnimPopup(true);
}

#ifndef NDEBUG
void RegistrationPanelHandler::CallFakeRegistrationSuccessOnEditor() {
    if (TournamentUIHandler* card = Card()) card->OnCompleteRegistrationComplete();
}
#endif

// --- Errors from the card ---

void RegistrationPanelHandler::SetMailError(const std::string& text) {
    // The local check and errors set from outside both pass through here, so they look the same
    // under the field.
    Look::FieldError(Mail(*this), "MailInputError", text);
}

void RegistrationPanelHandler::SetPasswordError(const std::string& text) {
    Look::FieldError(Password(*this), "PasswordInputError", text);
}

}  // namespace veredicto
