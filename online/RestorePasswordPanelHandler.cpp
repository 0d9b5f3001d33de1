/*
 * Takes a mail address and asks TournamentManager to start a password reset for it. Awake wires
 * the field and the button, and SetDefaultUI resets both and places the panel at outPos. Edits
 * decide whether the button looks ready, but the address format is tested only on the press. A
 * valid address switches the panel to its waiting look before the request goes out; a bad one
 * shows an error and sends nothing.
 */
#include "online/RestorePasswordPanelHandler.h"

#include "core/LangDataManager.h"
#include "online/AccountPanelLook.h"
#include "online/TournamentManager.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"
#include "platform/engine/Tween.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"

namespace veredicto {

using Look = AccountPanelLook;

namespace {

AccountField Mail(const RestorePasswordPanelHandler& p) {
    return {p.MailInputField, "MailInputDefault", "MailInputEdited", p.MailErrorTxt};
}

}  // namespace

void RestorePasswordPanelHandler::Awake() {
    Look::WatchField(MailInputField, [this] { OnMailInputSelected(); }, [this] { OnMailInputChanged(); });
    if (AcceptBtn) Look::OnPress(&AcceptBtn->gameObject(), [this] { OnAcceptBtnPressed(); });
}

void RestorePasswordPanelHandler::SetDefaultUI() {
    Transform& rect = myRect ? *myRect : transform();
    rect.SetAnchoredPosition(Vector2{0.0f, static_cast<float>(outPos)});
    Look::ResetField(Mail(*this));
    // Needed besides the next call, which also greys the button but does not write its caption.
    SetButtonState(false);
    SetWaitingForResponseAnim(false);
}

void RestorePasswordPanelHandler::SetWaitingForResponseAnim(bool set) {
    if (set) {
        // A wait already being animated is left alone, so a repeated call does not start a second
        // tween on the image.
        if (waitingForResponseAnimId != -1 && Tween::IsTweening(waitingForResponseAnimId)) return;
        if (AcceptBtn) AcceptBtn->gameObject().SetActive(false);
        if (WaitingResponseImg) {
            WaitingResponseImg->gameObject().SetActive(true);
            WaitResponseAnimUp();
        }
        return;
    }
    // The button returns grey whatever the field holds. To send again with the same panel open,
    // the player edits the address, which runs OnMailInputChanged.
    if (AcceptBtn) AcceptBtn->gameObject().SetActive(true);
    Look::SetButton(AcceptBtn, "GenericBtnGray", false);
    // Cancelling comes before the move back to the default height, or a running tween could shift
    // the image again.
    CancelWaitingAnim();
    if (WaitingResponseImg) {
        WaitingResponseImg->gameObject().SetActive(false);
        WaitingResponseImg->SetAnchoredPosition(Vector2{0.0f, defaultWaitingResponseImgPosY});
    }
}

// One flag picks the colour and the enabled argument together, so the two cannot disagree. The
// caption is written in both states.
void RestorePasswordPanelHandler::SetButtonState(bool ready) {
    Look::SetButton(AcceptBtn, ready ? "GenericBtnBlue" : "GenericBtnGray", ready);
    Look::SetCaption(AcceptBtnTxt, "Aceptar");
}

void RestorePasswordPanelHandler::OnMailInputSelected() {
    Look::FieldSelected(Mail(*this));
}

void RestorePasswordPanelHandler::OnMailInputChanged() {
    // The result of FieldChanged serves directly as the ready flag.
    SetButtonState(Look::FieldChanged(Mail(*this)));
}

void RestorePasswordPanelHandler::OnAcceptBtnPressed() {
    if (Look::Busy()) return;
    Look::PlayContinue();
    const std::string& mail = Look::Value(MailInputField);
    // Leaves before the waiting look starts, so the button stays visible and the address can be
    // corrected.
    if (!IsMailValid(mail)) return SetMailError(LangDataManager::GetLangTxt("CorreoCampoErrorB"));
    // Hides the button before the request, so a second press cannot send another one during the
    // wait.
    SetWaitingForResponseAnim(true);
    if (TournamentManager::Instance) TournamentManager::Instance->TryResetPassword(mail);
}

void RestorePasswordPanelHandler::SetMailError(const std::string& text) {
    Look::FieldError(Mail(*this), "MailInputError", text);
}

}  // namespace veredicto
