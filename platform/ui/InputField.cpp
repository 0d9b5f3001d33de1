/*
 * Holds the text of an entry field, accepts typing only while focused and mirrors the text into
 * its view. Typing and backspace go through SetText, which limits the value, refreshes the view
 * and raises onValueChanged if the text differs afterwards. Select and Deselect move the focus and
 * raise their events once per change. The text is stored as UTF-8, while the limit counts UTF-16
 * units.
 */
#include "platform/ui/InputField.h"

#include "platform/engine/CloneMap.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"

namespace veredicto {

namespace {

// Length of the UTF-8 sequence that starts with `lead` (1 for a stray continuation byte, so a
// broken string still advances).
size_t SequenceLength(unsigned char lead) {
    // The tests run from the longest form down, since a four-byte lead would also pass the lower
    // bounds.
    if (lead >= 0xF0) return 4;
    if (lead >= 0xE0) return 3;
    if (lead >= 0xC0) return 2;
    return 1;
}

}  // namespace

// Listeners and focus are not copied. The two view pointers still name the source's objects until
// RemapReferences runs.
InputField::InputField(const InputField& other)
    : Component(other),
      IPointerClickHandler(other),
      text(other.text),
      characterLimit(other.characterLimit),
      contentType(other.contentType),
      interactable(other.interactable),
      textComponent(other.textComponent),
      placeholder(other.placeholder) {}

size_t InputField::Utf16Length(std::string_view utf8) {
    size_t units = 0;
    for (size_t i = 0; i < utf8.size();) {
        const size_t n = SequenceLength(static_cast<unsigned char>(utf8[i]));
        // A four-byte sequence needs a surrogate pair in UTF-16, hence two units.
        units += n == 4 ? 2 : 1;
        i += n;
    }
    return units;
}

std::string InputField::Limited(std::string_view value) const {
    // A limit of zero or less means no limit.
    if (characterLimit <= 0) return std::string(value);
    size_t units = 0;
    size_t i = 0;
    while (i < value.size()) {
        const size_t n = SequenceLength(static_cast<unsigned char>(value[i]));
        const size_t u = n == 4 ? 2 : 1;
        // A character that does not fit whole is dropped with all that follows: at a limit of 3,
        // two emoji of two units each leave only the first.
        if (units + u > static_cast<size_t>(characterLimit)) break;
        units += u;
        i += n;
    }
    // A sequence broken off at the end can carry i past the size.
    return std::string(value.substr(0, std::min(i, value.size())));
}

bool InputField::IsInteractable() const {
    return interactable && isActiveAndEnabled() && CanvasGroup::InteractableAt(gameObject());
}

void InputField::SetTextWithoutNotify(std::string_view value) {
    text = Limited(value);
    RefreshView();
}

void InputField::SetText(std::string_view value) {
    // The old text is kept for comparison, so typing into a full field raises no event.
    const std::string before = text;
    SetTextWithoutNotify(value);
    if (text != before) onValueChanged.Raise(text);
}

void InputField::Select() {
    if (focused_ || !IsInteractable()) return;
    focused_ = true;
    onSelect.Raise(text);
}

void InputField::Deselect() {
    if (!focused_) return;
    focused_ = false;
    onEndEdit.Raise(text);
}

void InputField::Type(std::string_view utf8) {
    if (!focused_ || utf8.empty()) return;
    SetText(text + std::string(utf8));
}

void InputField::Backspace() {
    if (!focused_ || text.empty()) return;
    // Steps back over continuation bytes to the lead byte, so a whole character goes: in "aé",
    // three bytes long, cut moves from 2 to 1.
    size_t cut = text.size() - 1;
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
    // The view points into text itself, which works because Limited builds a new string before
    // text is assigned.
    SetText(std::string_view(text).substr(0, cut));
}

void InputField::OnPointerClick(const PointerEventData&) {
    Select();
}

void InputField::RemapReferences(const CloneMap& map) {
    map.Remap(textComponent);
    map.Remap(placeholder);
}

void InputField::RefreshView() {
    if (textComponent) {
        textComponent->richText = false;
        if (contentType == ContentType::Password) {
            size_t characters = 0;
            // Counts characters, not bytes, so "aé" shows two bullets.
            for (size_t i = 0; i < text.size(); i += SequenceLength(static_cast<unsigned char>(text[i])))
                ++characters;
            // A bullet (U+2022) per character, as a phone's password field draws them.
            textComponent->text.clear();
            for (size_t i = 0; i < characters; ++i) textComponent->text += "\u2022";
        } else {
            textComponent->text = text;
        }
    }
    if (placeholder) placeholder->SetActive(text.empty());
}

}  // namespace veredicto
