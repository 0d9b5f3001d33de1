/*
 * Takes one popup through the steps of a rematch: a question with two buttons, a wait without
 * buttons, and a result with one. Each mode setter starts by cancelling a running resize, because
 * a tween still going would move the panel again. The bottom button has two meanings, chosen by
 * changeThemeAction: while it is set, a press answers the question with false; once it is empty, a
 * press closes the popup and passes on chainedAction.
 */
#include "challenges/RetaRematchPanelHandler.h"

#include "core/AudioManager.h"
#include "core/GlobalVars.h"
#include "core/LangDataManager.h"
#include "core/SpriteRefs.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"
#include "platform/engine/Tween.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace veredicto {

namespace {

// The fallback name stands in while there is no SpriteRefs instance. The string is returned by
// value, so a caller's c_str() is valid just until the end of the full call it is passed to.
std::string Art(std::string SpriteRefs::*field, const char* fallback) {
    return SpriteRefs::Instance != nullptr ? SpriteRefs::Instance->*field : std::string(fallback);
}

void SetY(Transform* rect, float y) {
    if (rect != nullptr) rect->SetAnchoredPosition(Vector2{rect->anchoredPosition().x, y});
}

}  // namespace

void RetaRematchPanelHandler::Awake() {
    // Not the message popup's own wiring: the bottom button may hand over to the rematch first.
    if (BottomBtn != nullptr)
        if (Button* button = BottomBtn->gameObject().GetComponent<Button>())
            button->onClick.Subscribe([this] { OnRematchBottomBtnPressed(); });
    if (ChangeThemeBtn != nullptr)
        if (Button* button = ChangeThemeBtn->gameObject().GetComponent<Button>())
            button->onClick.Subscribe([this] { OnChangeThemeBtnPressed(); });
}

void RetaRematchPanelHandler::StopResize() {
    // -1 stands for no tween in progress; resetting it here and on completion keeps a finished id
    // from being cancelled later.
    if (PanelResizeTweenID != -1) Tween::Cancel(PanelResizeTweenID);
    PanelResizeTweenID = -1;
}

void RetaRematchPanelHandler::Layout(float bgY, float bgHeight, float btnWidth, float btnY, float txtY) {
    if (PanelBG != nullptr) {
        SetY(PanelBG, bgY);
        PanelBG->SetSizeDelta(Vector2{kBgWidth, bgHeight});
    }
    if (BottomBtn != nullptr) {
        Transform& btn = BottomBtn->gameObject().transform();
        btn.SetSizeDelta(Vector2{btnWidth, kBottomBtnHeight});
        SetY(&btn, btnY);
    }
    if (PanelDesc != nullptr) SetY(&PanelDesc->gameObject().transform(), txtY);
}

// A null argument leaves that part as it is, while an empty key clears its text.
// SetRematchingPanelMode relies on both: it blanks the description and leaves the hidden button's
// label alone.
void RetaRematchPanelHandler::Texts(const char* icon, const char* title, const char* desc, const char* button) {
    if (TopIcon != nullptr && icon != nullptr) TopIcon->sprite = icon;
    auto set = [](Text* target, const char* key) {
        if (target != nullptr && key != nullptr) target->text = *key ? LangDataManager::GetLangTxt(key) : std::string();
    };
    set(TopTitle, title);
    set(PanelDesc, desc);
    set(BtnTxt, button);
}

void RetaRematchPanelHandler::SetWaiting(bool on) {
    SetWaitingForResponseAnim(on);
}

void RetaRematchPanelHandler::ShowButtons(bool bottom, bool changeTheme) {
    if (BottomBtn != nullptr) BottomBtn->gameObject().SetActive(bottom);
    if (ChangeThemeBtn != nullptr) ChangeThemeBtn->gameObject().SetActive(changeTheme);
}

void RetaRematchPanelHandler::SetChangeThemePromptMode(std::function<void(bool)> callback) {
    StopResize();
    Texts(Art(&SpriteRefs::TournamentPanelTopIconVersus, "TournamentPanelTopIconVersus").c_str(),
          "PreparandoRevancha_Panel_Titulo", "PreparandoRevancha_Panel_Txt", "RetasSiMismoTema");
    Layout(kPromptBgY, kPromptBgHeight, kPromptBtnWidth, kPromptBtnY, kPromptTxtY);
    ShowButtons(true, true);
    changeThemeAction = std::move(callback);
}

// Button size and text position keep their former values here, as both buttons are hidden and the
// description is empty; ResultMode sets them through Layout.
void RetaRematchPanelHandler::SetRematchingPanelMode() {
    StopResize();
    Texts(Art(&SpriteRefs::TournamentPanelTopIconVersus, "TournamentPanelTopIconVersus").c_str(),
          "PreparandoRevancha_Panel_Titulo", "", nullptr);
    ShowButtons(false, false);
    SetWaiting(true);
    if (PanelBG == nullptr) return;
    // From wherever the prompt left it to the result layout, so the popup does not jump.
    const float fromY = PanelBG->anchoredPosition().y;
    const float fromH = PanelBG->sizeDelta().y;
    // t runs from 0 to 1 and blends both values: coming from the prompt, t = 0.5 gives y = 227 -
    // 179.5 * 0.5 = 137.25 and height = 1150 - 179 * 0.5 = 1060.5. PanelBG is tested again in each
    // step because the callback runs later than the check above.
    PanelResizeTweenID = Tween::Value(&gameObject(), 0.0f, 1.0f, kResizeSecs,
                                      [this, fromY, fromH](float t) {
                                          if (PanelBG == nullptr) return;
                                          SetY(PanelBG, fromY + (kResultBgY - fromY) * t);
                                          PanelBG->SetSizeDelta(Vector2{kBgWidth, fromH + (kResultBgHeight - fromH) * t});
                                      })
                             .SetEase(Ease::InOutQuart)
                             .SetOnComplete([this] { PanelResizeTweenID = -1; })
                             .id();
}

void RetaRematchPanelHandler::ResultMode(const char* icon, const char* title, const char* desc, const char* button,
                                          Action a) {
    // A result can arrive before the 0.25 s resize has ended; the tween would then overwrite the
    // layout set below.
    StopResize();
    Texts(icon, title, desc, button);
    Layout(kResultBgY, kResultBgHeight, kResultBtnWidth, kResultBtnY, kResultTxtY);
    ShowButtons(true, false);
    SetWaiting(false);
    // A prompt's callback left over would take the bottom button from the result.
    changeThemeAction = nullptr;
    // Held for the bottom button, which hands it to ShowPanel when the popup closes.
    chainedAction = std::move(a);
}

void RetaRematchPanelHandler::SetRetaRematchSuccessPanelMode(Action a) {
    ResultMode(Art(&SpriteRefs::TournamentPanelTopIconGreen, "TournamentPanelTopIconGreen").c_str(),
               "RevanchaCreada_Panel_Titulo", "RevanchaCreada_Panel_Txt", "RetasJugar", std::move(a));
}

void RetaRematchPanelHandler::SetRetaRematchFailedPanelMode(Action a) {
    ResultMode(Art(&SpriteRefs::TournamentPanelTopIconExclamationMark, "TournamentPanelTopIconExclamationMark").c_str(),
               "PreparandoRevanchaEspera_Panel_Titulo", "PreparandoRevanchaEspera_Panel_Txt",
               "Entendido_Sin_Exclamacion", std::move(a));
}

void RetaRematchPanelHandler::SetRetaRematchAlreadyCreatedPanelMode(Action a) {
    ResultMode(Art(&SpriteRefs::TournamentPanelTopIconExclamationMark, "TournamentPanelTopIconExclamationMark").c_str(),
               "RevanchaExistente_Panel_Titulo", "RevanchaExistente_Panel_Txt", "Entendido_Sin_Exclamacion",
               std::move(a));
}

void RetaRematchPanelHandler::OnRematchBottomBtnPressed() {
    if (GlobalVars::OnAnimLock) return;
    if (AudioManager::Instance != nullptr) AudioManager::Instance->PlayContinueBtnSFX(0.0f);
    if (changeThemeAction) {
        // Keep the theme: the popup stays up and hands over to the rematch.
        std::function<void(bool)> keep = std::move(changeThemeAction);
        // A moved-from std::function has an unspecified state, so it is emptied explicitly for the
        // test above to fail on the next press. This comes before the call, because keep may set a
        // new prompt, which must not be wiped afterwards.
        changeThemeAction = nullptr;
        keep(false);
        return;
    }
    ShowPanel(false, chainedAction);
}

void RetaRematchPanelHandler::OnChangeThemeBtnPressed() {
    if (GlobalVars::OnAnimLock) return;
    if (AudioManager::Instance != nullptr) AudioManager::Instance->PlayContinueBtnSFX(0.0f);
    // The sound has played by now, but without a pending question the press changes nothing.
    if (!changeThemeAction) return;
    std::function<void(bool)> change = std::move(changeThemeAction);
    changeThemeAction = nullptr;
    change(true);
}

}  // namespace veredicto
