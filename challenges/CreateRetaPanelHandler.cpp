/*
 * Turns what the player types and picks in a popup into one creation request to RetasManager.
 * Awake connects the field and buttons to the handlers, which keep two flags, name present and
 * type chosen; CheckButtonState joins them to decide whether accept can be pressed. Accept then
 * checks the name's length and characters, and either shows an error or starts the waiting
 * animation and sends the name. The chosen type is not sent with it: it stays in the static
 * retaTypeIs1v1. SetDefaultUI puts flags and visuals back together, so the two must be changed in
 * step.
 */
#include "challenges/CreateRetaPanelHandler.h"

#include "challenges/RetasManager.h"
#include "core/AudioManager.h"
#include "core/GlobalVars.h"
#include "core/LangDataManager.h"
#include "core/SpriteRefs.h"
#include "online/TournamentManager.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"
#include "platform/engine/Tween.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"

namespace veredicto {

namespace {

// The catalogue's picture for a field, or the picture of that name when no catalogue runs.
std::string Art(std::string SpriteRefs::*field, const char* fallback) {
    return SpriteRefs::Instance != nullptr ? SpriteRefs::Instance->*field : std::string(fallback);
}

// An object without a Button component is left unconnected, with no error.
void Wire(SceneObject* object, std::function<void()> onClick) {
    if (object == nullptr) return;
    if (Button* button = object->GetComponent<Button>()) button->onClick.Subscribe(std::move(onClick));
}

}  // namespace

// The wired_ flag makes a repeated call harmless: subscribing twice would run each handler twice
// per event, so one tap on accept would go through the creation path two times.
void CreateRetaPanelHandler::Awake() {
    if (wired_) return;
    wired_ = true;
    if (RetaNameInputField != nullptr) {
        RetaNameInputField->onSelect.Subscribe([this](const std::string& v) { OnRetaNameInputSelected(v); });
        RetaNameInputField->onValueChanged.Subscribe([this](const std::string& v) { OnRetaNameInputChanged(v); });
    }
    // The two sides of the switch are its buttons.
    Wire(RetaType1v1Icon != nullptr ? RetaType1v1Icon->gameObject().parent() : nullptr, [this] { OnRetaTypeSelected(true); });
    // The Button is looked up on the icon's parent, not on the icon itself, so moving the icon to
    // another parent in the scene disconnects this side.
    Wire(RetaTypeGroupalIcon != nullptr ? RetaTypeGroupalIcon->gameObject().parent() : nullptr,
         [this] { OnRetaTypeSelected(false); });
    Wire(AcceptBtn != nullptr ? &AcceptBtn->gameObject() : nullptr, [this] { OnAcceptBtnPressed(); });
}

// Puts the popup back to its empty state at outPos. retaTypeIs1v1 keeps its old value here;
// retaTypeSelected is what tells that no side has been chosen yet.
void CreateRetaPanelHandler::SetDefaultUI() {
    Transform& rect = myRect != nullptr ? *myRect : transform();
    rect.SetAnchoredPosition(Vector2{0.0f, static_cast<float>(outPos)});
    // Set without notifying, so OnRetaNameInputChanged does not run; that is why the field's
    // picture and retaNameHasinput are reset by hand in this method.
    if (RetaNameInputField != nullptr) RetaNameInputField->SetTextWithoutNotify("");
    SetFieldArt(Art(&SpriteRefs::EditNameInputDefault, "EditNameInputDefault"), Color::Black());
    if (AcceptBtnTxt != nullptr) AcceptBtnTxt->text = LangDataManager::GetLangTxt("RetasCompartirReta");
    if (RetaNameErrorTxt != nullptr) RetaNameErrorTxt->text.clear();
    if (RetaTypeBG != nullptr) RetaTypeBG->color = kSwitchIdleColor;
    // x = 0 is midway between the two sides, which lie at -235 and 235.
    if (RetaTypeSelector != nullptr) RetaTypeSelector->SetAnchoredPosition(Vector2{0.0f, RetaTypeSelector->anchoredPosition().y});
    if (RetaTypeBottomTxt != nullptr) RetaTypeBottomTxt->text = LangDataManager::GetLangTxt("RetasInstruccionSinTipoReta");
    SetSide(RetaType1v1Icon, RetaType1v1Txt, false);
    SetSide(RetaTypeGroupalIcon, RetaTypeGroupalTxt, false);
    retaNameHasinput = false;
    retaTypeSelected = false;
    // Ends any wait left running and brings the accept button back. The flags are cleared before
    // CheckButtonState, which therefore leaves the button grey and unusable.
    SetWaitingForResponseAnim(false);
    CheckButtonState();
}

void CreateRetaPanelHandler::SetFieldArt(const std::string& sprite, Color textColor) {
    if (RetaNameInputField == nullptr) return;
    if (Image* art = RetaNameInputField->gameObject().GetComponent<Image>()) art->sprite = sprite;
    if (RetaNameInputField->textComponent != nullptr) RetaNameInputField->textComponent->color = textColor;
}

// The side not chosen keeps its white but drops to alpha 127 of 255, about half transparent.
void CreateRetaPanelHandler::SetSide(Image* icon, Text* txt, bool chosen) {
    const Color colour = chosen ? Color::White() : iconFadedColor;
    if (icon != nullptr) icon->color = colour;
    if (txt != nullptr) txt->color = colour;
}

void CreateRetaPanelHandler::OnRetaNameInputSelected(const std::string& /*input*/) {
    SetFieldArt(Art(&SpriteRefs::EditNameInputEdited, "EditNameInputEdited"), Color::Black());
    if (RetaNameErrorTxt != nullptr) RetaNameErrorTxt->text.clear();
}

// Any non-empty text counts as input here, even a single character; the length limits apply only
// on accept. Setting the picture again also removes the error look left by a refused name.
void CreateRetaPanelHandler::OnRetaNameInputChanged(const std::string& input) {
    retaNameHasinput = !input.empty();
    SetFieldArt(retaNameHasinput ? Art(&SpriteRefs::EditNameInputEdited, "EditNameInputEdited")
                                 : Art(&SpriteRefs::EditNameInputDefault, "EditNameInputDefault"),
                Color::Black());
    CheckButtonState();
}

// Both flags are needed. Besides following the input, this is what makes the button usable again
// after SetWaitingForResponseAnim(false) has disabled it.
void CreateRetaPanelHandler::CheckButtonState() {
    const bool ready = retaNameHasinput && retaTypeSelected;
    if (AcceptBtn == nullptr) return;
    if (Button* button = AcceptBtn->gameObject().GetComponent<Button>()) button->interactable = ready;
    AcceptBtn->sprite = ready ? Art(&SpriteRefs::GenericBtnBlue, "GenericBtnBlue") : Art(&SpriteRefs::GenericBtnGray, "GenericBtnGray");
}

// Taps are ignored while OnAnimLock is set. Tapping the side already chosen runs everything again,
// which also re-enables accept after a failed request if there is a name.
void CreateRetaPanelHandler::OnRetaTypeSelected(bool is1v1) {
    if (GlobalVars::OnAnimLock) return;
    retaTypeSelected = true;
    retaTypeIs1v1 = is1v1;
    if (RetaTypeBG != nullptr) RetaTypeBG->color = kSwitchChosenColor;
    // The one-against-one side puts the selector at x = -235 and the group side at x = 235; y is
    // kept as the scene has it.
    if (RetaTypeSelector != nullptr)
        RetaTypeSelector->SetAnchoredPosition(Vector2{is1v1 ? -kSelectorX : kSelectorX, RetaTypeSelector->anchoredPosition().y});
    if (RetaTypeBottomTxt != nullptr)
        RetaTypeBottomTxt->text = LangDataManager::GetLangTxt(is1v1 ? "RetasInstruccionTipo1vs1" : "RetasInstruccionTipoGrupal");
    SetSide(RetaType1v1Icon, RetaType1v1Txt, is1v1);
    SetSide(RetaTypeGroupalIcon, RetaTypeGroupalTxt, !is1v1);
    if (AudioManager::Instance != nullptr) AudioManager::Instance->PlayCardRightSFX(0.0f);
    CheckButtonState();
}

// The checks run in order and the first failure wins: 2 units is too short, 3 to 20 go on to
// IsUsernameValid, 21 is too long. Units are not characters: one outside the Basic Multilingual
// Plane, such as most emoji, counts as two.
std::string CreateRetaPanelHandler::NameErrorKey(const std::string& name) {
    // The name as typed, spaces included; the group service refuses what it cannot take.
    const size_t length = InputField::Utf16Length(name);
    if (name.empty() || length < static_cast<size_t>(kMinNameLength)) return "AliasCampoMuyCorto";
    if (length > static_cast<size_t>(kMaxNameLength)) return "AliasCampoMuyLargo";
    if (!IsUsernameValid(name)) return "NombreRetaCampoInvalido";
    return {};
}

void CreateRetaPanelHandler::OnAcceptBtnPressed() {
    // A tournament account operation in flight holds the back-end session's attention.
    if (GlobalVars::OnAnimLock || TournamentManager::OnOperation) return;
    if (AudioManager::Instance != nullptr) AudioManager::Instance->PlayContinueBtnSFX(0.0f);
    const std::string name = RetaNameInputField != nullptr ? RetaNameInputField->text : std::string();
    const std::string error = NameErrorKey(name);
    // A refused name returns before the wait starts, so the button stays in place and the player
    // can correct the text and try again.
    if (!error.empty()) {
        SetRetaNameError(LangDataManager::GetLangTxt(error));
        return;
    }
    // The wait starts before the request, so that an answer arriving during the call would still
    // end it rather than be followed by a new wait.
    SetWaitingForResponseAnim(true);
    if (RetasManager::Instance != nullptr) RetasManager::Instance->TryCreateNewReta(name);
}

// The text turns white to go with the error picture; the message stays until the field is selected
// again or the popup is reset.
void CreateRetaPanelHandler::SetRetaNameError(const std::string& error) {
    SetFieldArt(Art(&SpriteRefs::EditNameInputError, "EditNameInputError"), Color::White());
    if (RetaNameErrorTxt != nullptr) RetaNameErrorTxt->text = error;
}

// Swaps the accept button for the waiting image, or back.
void CreateRetaPanelHandler::SetWaitingForResponseAnim(bool set) {
    if (set) {
        // An id of -1 means no animation was started. A second request to wait while one is
        // running must not start another tween on the same image.
        if (waitingForResponseAnimId != -1 && Tween::IsTweening(waitingForResponseAnimId)) return;
        if (AcceptBtn != nullptr) AcceptBtn->gameObject().SetActive(false);
        if (WaitingResponseImg != nullptr) WaitingResponseImg->gameObject().SetActive(true);
        WaitResponseAnimUp();
        return;
    }
    // The button comes back unusable until the name or the type changes.
    if (AcceptBtn != nullptr) {
        AcceptBtn->gameObject().SetActive(true);
        if (Button* button = AcceptBtn->gameObject().GetComponent<Button>()) button->interactable = false;
        AcceptBtn->sprite = Art(&SpriteRefs::GenericBtnGray, "GenericBtnGray");
    }
    // Cancelled before the image is moved back, since a tween still running could shift it away
    // from its default height again.
    CancelWaitingAnim();
    if (WaitingResponseImg != nullptr) {
        WaitingResponseImg->gameObject().SetActive(false);
        WaitingResponseImg->SetAnchoredPosition(Vector2{WaitingResponseImg->anchoredPosition().x, defaultWaitingResponseImgPosY});
    }
}

}  // namespace veredicto
