/*
 * Runs a one-field form from typing to request. Each edit of the field decides whether the accept
 * button looks ready; a press checks the text again and either shows an error or swaps the button
 * for a waiting indicator and passes the alias to TournamentManager. No method here receives the
 * reply: the indicator stays until SetWaitingForResponseAnim(false) is called, directly or through
 * SetDefaultUI. The login link leaves the form for the card's login panel.
 */
#include "online/AliasPanelHandler.h"

#include "core/HomeManager.h"
#include "core/LangDataManager.h"
#include "online/AccountPanelLook.h"
#include "online/LoginPanelHandler.h"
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

// The edit variant has its own looks.
AccountField Alias(const AliasPanelHandler& p) {
    // The description is rebuilt at each call, so the field's looks follow the current value of
    // EditAlias.
    if (p.EditAlias) return {p.AliasInputField, "EditNameInputDefault", "EditNameInputEdited", p.AliasErrorTxt};
    return {p.AliasInputField, "AliasInputDefault", "AliasInputEdited", p.AliasErrorTxt};
}

}  // namespace

void AliasPanelHandler::Awake() {
    Look::WatchField(AliasInputField, [this] { OnAliasInputSelected(); }, [this] { OnAliasInputChanged(); });
    if (AcceptBtn) Look::OnPress(&AcceptBtn->gameObject(), [this] { OnAcceptBtnPressed(); });
    Look::OnPress(LoginLink, [this] { OnLoginBtnPressed(); });
}

void AliasPanelHandler::SetDefaultUI() {
    Transform& rect = myRect ? *myRect : transform();
    rect.SetAnchoredPosition(Vector2{0.0f, static_cast<float>(outPos)});
    Look::ResetField(Alias(*this));
    SetButtonState(false);
    Look::SetCaption(AcceptBtnTxt, EditAlias ? "ActualizacionAliasEditarAlias" : "Aceptar");
    // Besides hiding the indicator, this shows the accept button again, which an earlier request
    // may have left inactive.
    SetWaitingForResponseAnim(false);
    Look::SetUnderline(LoginBtnLine, Look::English() ? kLoginLineEn : kLoginLineEs);
}

void AliasPanelHandler::SetWaitingForResponseAnim(bool set) {
    if (set) {
        // An id of -1 means no loop was started. If one is still running, a repeated request
        // returns here instead of starting a second loop on the same image.
        if (waitingForResponseAnimId != -1 && Tween::IsTweening(waitingForResponseAnimId)) return;
        if (AcceptBtn) AcceptBtn->gameObject().SetActive(false);
        if (WaitingResponseImg) {
            WaitingResponseImg->gameObject().SetActive(true);
            WaitResponseAnimUp();
        }
        return;
    }
    if (AcceptBtn) AcceptBtn->gameObject().SetActive(true);
    // The button comes back in its not-ready look even if the field still holds a valid alias; the
    // next edit judges the text again.
    SetButtonState(false);
    // The loop is cancelled before the image is hidden and put back at its default height, so that
    // the next wait starts from there.
    CancelWaitingAnim();
    if (WaitingResponseImg) {
        WaitingResponseImg->gameObject().SetActive(false);
        WaitingResponseImg->SetAnchoredPosition(Vector2{0.0f, defaultWaitingResponseImgPosY});
    }
}

void AliasPanelHandler::SetButtonState(bool ready) {
    Look::SetButton(AcceptBtn, !ready ? "GenericBtnGray" : EditAlias ? "GenericBtnPink" : "GenericBtnBlue", ready);
}

void AliasPanelHandler::OnAliasInputSelected() {
    Look::FieldSelected(Alias(*this));
}

void AliasPanelHandler::OnAliasInputChanged() {
    SetButtonState(Look::FieldChanged(Alias(*this)));
}

void AliasPanelHandler::OnAcceptBtnPressed() {
    if (Look::Busy()) return;
    Look::PlayContinue();
    const std::string& alias = Look::Value(AliasInputField);
    // A null key means the alias is accepted. Any other key is shown as an error, and the return
    // comes before the wait starts, so the button stays in place for another try.
    if (const char* key = AliasErrorKey(alias)) return SetAliasError(LangDataManager::GetLangTxt(key));
    SetWaitingForResponseAnim(true);
    TournamentManager* manager = TournamentManager::Instance;
    if (manager == nullptr) return;
    // The order of the tests matters: EditAlias wins over isRetaPanel, and the selected theme
    // counts only when both are false. Without a HomeManager the last branch is taken.
    if (EditAlias)
        manager->TryEditAliasForAccount(alias);
    else if (isRetaPanel)
        manager->TrySetAliasForAccountFromRetas(alias);
    else if (HomeManager::Instance && HomeManager::Instance->curThemeSelected == DeckTheme::TorneoGuardian)
        manager->TrySetAliasForAccount(alias);
    else
        manager->TrySetAliasForAccountFromGuardian(alias);
}

void AliasPanelHandler::OnLoginBtnPressed() {
    if (Look::Busy()) return;
    Look::PlayContinue();
    TournamentUIHandler* card = TournamentManager::Instance ? TournamentManager::Instance->tournamentUIHandler : nullptr;
    LoginPanelHandler* login = card ? card->loginPanelHandler : nullptr;
    // From the challenge screens the card's login panel comes up as their popup, over their
    // back panel, and their back button takes it away again.
    HandOverTo(login);
}

void AliasPanelHandler::SetAliasError(const std::string& text) {
    Look::FieldError(Alias(*this), "AliasInputError", text);
}

}  // namespace veredicto
