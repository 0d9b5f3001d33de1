#pragma once
// A one-line text entry. A tap selects it (onSelect); typed text and backspace from the presenter
// change it (onValueChanged); a tap elsewhere ends the edit (onEndEdit). The value is shown in
// `textComponent` as plain text (a player's "<b>" is text), as dots for a password, and
// `placeholder` is shown only while the value is empty.

#include <string>
#include <string_view>

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/input/PointerHandlers.h"

namespace veredicto {

class Text;

class InputField : public Component, public IPointerClickHandler {
  public:
    enum class ContentType { Standard, Password, Email };

    InputField() = default;
    InputField(const InputField& other);

    std::string text;
    int characterLimit = 0;  // in UTF-16 units, as the phone counts them; 0: no limit
    ContentType contentType = ContentType::Standard;
    bool interactable = true;
    Text* textComponent = nullptr;
    SceneObject* placeholder = nullptr;

    Event<const std::string&> onSelect;
    Event<const std::string&> onValueChanged;
    Event<const std::string&> onEndEdit;

    bool IsInteractable() const;
    bool isFocused() const { return focused_; }

    // Sets the value (cut to the limit) and raises onValueChanged when it changed.
    void SetText(std::string_view value);
    void SetTextWithoutNotify(std::string_view value);

    // Editing, while focused: the presenter's typed text (UTF-8) and backspace, which removes
    // one whole character.
    void Select();
    void Deselect();
    void Type(std::string_view utf8);
    void Backspace();

    void OnPointerClick(const PointerEventData& data) override;
    void Awake() override { RefreshView(); }
    void RemapReferences(const CloneMap& map) override;

    // UTF-16 length of UTF-8 text (characters above U+FFFF count two).
    static size_t Utf16Length(std::string_view utf8);

  private:
    std::string Limited(std::string_view value) const;
    void RefreshView();

    bool focused_ = false;
};

}  // namespace veredicto
