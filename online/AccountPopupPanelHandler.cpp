/*
 * Fills a single popup with the outcome or progress of an account, challenge or tournament
 * request. Each message method sets the bottom button, usually writes icon and texts through Fill,
 * and stores the caller's action if the message has a button. Pressing the button hides the panel
 * and hands that action to ShowPanel. Messages without a button run the waiting indicator instead,
 * until a later message with a button stops it. Choosing a message does not itself show the panel.
 */
#include "online/AccountPopupPanelHandler.h"

#include "core/AudioManager.h"
#include "core/GlobalVars.h"
#include "core/LangDataManager.h"
#include "online/PlayFabSingleton.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Transform.h"
#include "platform/engine/Tween.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RichText.h"
#include "platform/ui/Text.h"

namespace veredicto {

namespace {

constexpr const char* kGreen = "TournamentPanelTopIconGreen";
constexpr const char* kError = "TournamentPanelTopIconError";
constexpr const char* kVersus = "TournamentPanelTopIconVersus";
constexpr const char* kExclamation = "TournamentPanelTopIconExclamationMark";
// Bottom button widths: narrow for the registration, login and password-reset messages, 578 for
// the alias warning, wide for the others.
constexpr float kNarrowBtn = 400.0f;
constexpr float kWideBtn = 750.0f;
constexpr float kWarningBtn = 578.0f;

}  // namespace

// The press handler is wired here alone; the message methods only swap the action it will pass on.
void AccountPopupPanelHandler::Awake() {
    if (BottomBtn == nullptr) return;
    if (Button* button = BottomBtn->gameObject().GetComponent<Button>())
        button->onClick.Subscribe([this] { OnBottomBtnPressed(); });
}

// Puts the panel at its out position, centred on x = 0, using its own transform when no separate
// rect is set.
void AccountPopupPanelHandler::SetDefaultUI() {
    Transform& rect = myRect ? *myRect : transform();
    rect.SetAnchoredPosition(Vector2{0.0f, static_cast<float>(outPos)});
}

// Drops the stored action, with whatever it captured, so it cannot carry over to the next use of
// the popup.
void AccountPopupPanelHandler::OnDisable() {
    chainedAction = nullptr;
}

// Can be called repeatedly with the same value: a running animation is left to go on, not started
// again from the beginning.
void AccountPopupPanelHandler::SetWaitingForResponseAnim(bool set) {
    if (WaitingResponseImg == nullptr) return;
    if (set) {
        if (waitingForResponseAnimId != -1 && Tween::IsTweening(waitingForResponseAnimId)) return;
        WaitingResponseImg->gameObject().SetActive(true);
        WaitResponseAnimUp();
    } else {
        // The animation is cancelled first so that it cannot move the image after the reset below;
        // the next wait then starts from the default height.
        CancelWaitingAnim();
        WaitingResponseImg->gameObject().SetActive(false);
        WaitingResponseImg->SetAnchoredPosition(Vector2{0.0f, defaultWaitingResponseImgPosY});
    }
}

// Button and indicator are opposites: SetClosingRetaMode passes false, which hides the button and
// starts the indicator, and SetClosingRetaSuccess passes true, which does the reverse.
void AccountPopupPanelHandler::SetBottomBtn(bool set, float width) {
    if (BottomBtn) {
        BottomBtn->gameObject().SetActive(set);
        BottomBtn->gameObject().transform().SetSizeDelta(Vector2{width, kBottomBtnHeight});
    }
    // With no button the player waits for an answer: the indicator says so.
    if (WaitingResponseImg) SetWaitingForResponseAnim(!set);
}

void AccountPopupPanelHandler::OnBottomBtnPressed() {
    // Presses during a transition are dropped, not queued.
    if (GlobalVars::OnAnimLock) return;
    if (AudioManager::Instance) AudioManager::Instance->PlayContinueBtnSFX(0.0f);
    ShowPanel(false, chainedAction);
}

// A null argument leaves its part as it was, while an empty key blanks the text.
// SetClosingRetaMode uses both: "" clears the description, and nullptr keeps the old caption on a
// button that is hidden anyway.
void AccountPopupPanelHandler::Fill(const char* icon, const char* title, const char* desc, const char* button,
                                    bool withAlias) {
    if (icon && TopIcon) TopIcon->sprite = icon;
    auto set = [](Text* target, const char* key) {
        if (target == nullptr || key == nullptr) return;
        target->text = *key ? LangDataManager::GetLangTxt(key) : std::string();
    };
    set(TopTitle, title);
    set(PanelDesc, desc);
    set(BtnTxt, button);
    // Must follow the writing of the description, which replaces the whole text; that way aliases
    // do not pile up when the popup is filled again.
    if (withAlias && PanelDesc) {
        const PlayFabSingleton* holder = PlayFabSingleton::instance;
        // Without a signed-in holder or a display name the alias is empty, and only the line break
        // and the tag are added.
        const std::string alias = holder && holder->userDisplayName ? *holder->userDisplayName : std::string();
        // The alias is the player's own text: a name holding tags must not restyle the popup.
        PanelDesc->text += "\n<b>" + RichText::Escape(alias);
    }
}

// This and SetLoginSuccessfull ask Fill to put the player's alias under the description.
void AccountPopupPanelHandler::SetReristrationSuccessfull(Action a) {
    SetBottomBtn(true, kNarrowBtn);
    Fill(kGreen, "TituloCuentaRegistrada", "CuentaRegistradaInfoPanel", "Cool", true);
    chainedAction = std::move(a);
}

void AccountPopupPanelHandler::SetLoginSuccessfull(Action a) {
    SetBottomBtn(true, kNarrowBtn);
    Fill(kGreen, "TituloBienvenix", "BienvenixInfoPanel", "Vamooo", true);
    chainedAction = std::move(a);
}

void AccountPopupPanelHandler::SetPasswordResetSuccessfull(Action a) {
    SetBottomBtn(true, kNarrowBtn);
    Fill(kGreen, "TituloCorreoEnviado", "CorreoEnviadoInfoPanel", "Entendido_Sin_Exclamacion");
    chainedAction = std::move(a);
}

// Takes no action because there is no button to run it; the panel waits for its caller to hide it
// or set another message.
void AccountPopupPanelHandler::SetClosingRetaMode() {
    SetBottomBtn(false, kWideBtn);
    Fill(kVersus, "RetasFinalizando_Panel_Titulo", "", nullptr);
}

void AccountPopupPanelHandler::SetClosingRetaSuccess(Action a) {
    SetBottomBtn(true, kWideBtn);
    Fill(kGreen, "RetasFinalizada_Panel_Titulo", "RetasFinalizada_Panel_Txt", "VerRanking");
    chainedAction = std::move(a);
}

// Works like SetClosingRetaMode: an empty description, no button and the indicator running.
void AccountPopupPanelHandler::SetUpdatingActiveRetaMode() {
    SetBottomBtn(false, kWideBtn);
    Fill(kExclamation, "RetasActualizandoReta", "", nullptr);
}

void AccountPopupPanelHandler::SetActiveRetaAlreadyClosedMode(Action a) {
    SetBottomBtn(true, kWideBtn);
    Fill(kExclamation, "PreparandoRevanchaEspera_Panel_Titulo", "RetasAvisoRetaConcluida", "Entendido_Sin_Exclamacion");
    chainedAction = std::move(a);
}

// The popup retries nothing itself: any new attempt has to be in the action passed in.
void AccountPopupPanelHandler::SetGenericErrorMode(Action a) {
    SetBottomBtn(true, kWideBtn);
    Fill(kError, "TituloError", "InicioSesionFallaTecnicaA", "IntentarDeNuevo");
    chainedAction = std::move(a);
}

// Shares icon, title and button caption with the tournament-closed, close-failed, update-failed
// and alias-error messages; only the description key tells them apart.
void AccountPopupPanelHandler::SetResultsLeaderboardFailedToLoad(Action a) {
    SetBottomBtn(true, kWideBtn);
    Fill(kError, "TituloError", "ConexionRankingFallaServidores", "Entendido_Sin_Exclamacion");
    chainedAction = std::move(a);
}

void AccountPopupPanelHandler::SetTournamentIsClosedMode(Action a) {
    SetBottomBtn(true, kWideBtn);
    Fill(kError, "TituloError", "TorneoCerrado", "Entendido_Sin_Exclamacion");
    chainedAction = std::move(a);
}

void AccountPopupPanelHandler::SetCloseRetaFailedMode(Action a) {
    SetBottomBtn(true, kWideBtn);
    Fill(kError, "TituloError", "RetasFinalizandoError_Panel_Txt", "Entendido_Sin_Exclamacion");
    chainedAction = std::move(a);
}

void AccountPopupPanelHandler::SetUpdateActiveRetaFailedMode(Action a) {
    SetBottomBtn(true, kWideBtn);
    Fill(kError, "TituloError", "TorneoSubmenuFallaServidores", "Entendido_Sin_Exclamacion");
    chainedAction = std::move(a);
}

// Does not call Fill, so on a popup instance used for other messages the previous icon and texts
// would remain.
void AccountPopupPanelHandler::ShowChangeAliasWarningPopoup(Action a) {
    // The warning's texts and its confirm button are laid out on its own popup instance.
    SetBottomBtn(true, kWarningBtn);
    chainedAction = std::move(a);
}

void AccountPopupPanelHandler::SetChangeAliasSuccess(Action a) {
    SetBottomBtn(true, kWideBtn);
    Fill(kGreen, "ActualizacionAliasExitoTitle", "ActualizacionAliasExitoInfo", "Cool");
    chainedAction = std::move(a);
}

void AccountPopupPanelHandler::ShowChangeAliasErrorPopup(Action a) {
    SetBottomBtn(true, kWideBtn);
    Fill(kError, "TituloError", "ActualizacionAliasError", "Entendido_Sin_Exclamacion");
    chainedAction = std::move(a);
}

// Uses the exclamation icon and its own title rather than the error pair, since this is a wait and
// not a failure.
void AccountPopupPanelHandler::ShowEditAliasOnCooldown(Action a) {
    SetBottomBtn(true, kWideBtn);
    Fill(kExclamation, "Espera", "ActualizacionAliasEsperaInfo", "Entendido_Sin_Exclamacion");
    chainedAction = std::move(a);
}

}  // namespace veredicto
