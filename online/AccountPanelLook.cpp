/*
 * Applies the shared look of the account panels' fields, buttons and captions, and gathers their
 * busy test, sounds and page links. The field helpers take an AccountField and meet in SetField,
 * which sets picture and text colour together, so a panel can move a field between empty, typed
 * and refused without tracking its state. Nothing is stored here: each call works on the controls
 * passed in or reads shared flags and settings.
 */
#include "online/AccountPanelLook.h"

#include "core/AudioManager.h"
#include "core/GlobalVars.h"
#include "core/LangDataManager.h"
#include "core/SpriteRefs.h"
#include "online/TournamentManager.h"
#include "platform/engine/Transform.h"
#include "platform/services/Log.h"
#include "platform/services/Settings.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"

namespace veredicto {

std::string AccountPanelLook::Sprite(std::string_view name) {
    if (SpriteRefs::Instance)
        if (const std::string* field = SpriteRefs::Instance->Field(name)) return *field;
    return std::string(name);
}

// The text colour is written on each call, so any call without the error flag also ends the white
// error text.
void AccountPanelLook::SetField(InputField* field, std::string_view sprite, bool error) {
    if (field == nullptr) return;
    if (auto* look = field->gameObject().GetComponent<Image>()) look->sprite = Sprite(sprite);
    if (field->textComponent) field->textComponent->color = error ? Color::White() : Color::Black();
}

void AccountPanelLook::ClearField(InputField* field) {
    if (field) field->SetTextWithoutNotify("");
}

// Clearing raises no change event, so FieldChanged will not run for it; the look and error line
// are therefore set here.
void AccountPanelLook::ResetField(const AccountField& f, std::optional<std::string_view> look) {
    ClearField(f.field);
    SetText(f.error, "");
    SetField(f.field, look.value_or(f.empty));
}

void AccountPanelLook::FieldSelected(const AccountField& f, std::optional<std::string_view> look) {
    SetField(f.field, look.value_or(f.typed));
    SetText(f.error, "");
}

// Leaves the error line's text alone; FieldSelected and ResetField are what clear it.
bool AccountPanelLook::FieldChanged(const AccountField& f) {
    const bool typed = !Value(f.field).empty();
    SetField(f.field, typed ? f.typed : f.empty);
    return typed;
}

// Takes the reason as finished text, whereas SetError takes a language key.
void AccountPanelLook::FieldError(const AccountField& f, std::string_view look, const std::string& reason) {
    SetField(f.field, look, true);
    SetText(f.error, reason);
}

// The result refers to the field's own text, so copy it if it must outlast a change to the field.
// A null field yields a shared empty string that stays valid.
const std::string& AccountPanelLook::Value(const InputField* field) {
    static const std::string kNone;
    return field ? field->text : kNone;
}

// Counts neither bytes nor visible characters: "ñ" is one unit though two bytes in UTF-8, and most
// emoji are two units.
int AccountPanelLook::Units(const InputField* field) {
    return static_cast<int>(InputField::Utf16Length(Value(field)));
}

void AccountPanelLook::SetButton(Image* button, std::string_view sprite, bool takesTouches) {
    if (button == nullptr) return;
    button->sprite = Sprite(sprite);
    // Looks for the Button on the image's own object only, while OnPress also searches below its
    // control.
    if (auto* b = button->gameObject().GetComponent<Button>()) b->interactable = takesTouches;
}

void AccountPanelLook::SetText(Text* text, std::string_view value) {
    if (text) text->text = std::string(value);
}

void AccountPanelLook::SetCaption(Text* text, std::string_view key) {
    if (text) text->text = LangDataManager::GetLangTxt(key);
}

void AccountPanelLook::SetError(Text* text, std::string_view key) { SetCaption(text, key); }

// Without a position the line keeps its place and only its size changes.
void AccountPanelLook::SetUnderline(Transform* line, float width, std::optional<Vector2> at) {
    if (line == nullptr) return;
    line->SetSizeDelta(Vector2{width, kUnderlineHeight});
    if (at) line->SetAnchoredPosition(*at);
}

bool AccountPanelLook::English() { return LangDataManager::CurLang == Language::EN; }

// Either flag alone is enough to block a press.
bool AccountPanelLook::Busy() { return TournamentManager::OnOperation || GlobalVars::OnAnimLock; }

void AccountPanelLook::PlayContinue() {
    if (AudioManager::Instance) AudioManager::Instance->PlayContinueBtnSFX(0.0f);
}

void AccountPanelLook::PlayBack() {
    if (AudioManager::Instance) AudioManager::Instance->PlayBackBtnSFX(0.0f);
}

void AccountPanelLook::OpenProductPage(std::string_view path) {
    const std::string site = Settings::Main().Get(kProductSiteSetting);
    if (site.empty()) {
        Log::Warning("No product site is set: the page " + std::string(path) + " stays closed");
        return;
    }
    // The path is appended as it stands, so the slash between the two must come from the setting
    // or the path.
    GlobalVars::OpenURL(site + std::string(path));
}

void AccountPanelLook::OpenSponsorPage(std::string_view path) {
    const std::string site = Settings::Main().Get(kSponsorSiteSetting);
    if (site.empty()) {
        Log::Warning("No sponsor site is set: the page " + std::string(path) + " stays closed");
        return;
    }
    GlobalVars::OpenURL(site + std::string(path));
}

}  // namespace veredicto
