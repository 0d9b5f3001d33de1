#pragma once
// What the five account entry panels share: the looks of their input fields and action
// buttons, the busy test every control honours, the sounds, the links and the underline sizes
// by language. Lengths are UTF-16 units of the text as typed, as the phone counts them.

#include <optional>
#include <string>
#include <string_view>

#include "platform/engine/Vector2.h"

namespace veredicto {

class Image;
class InputField;
class SceneObject;
class Text;
class Transform;

// One entry field of a panel: its look while empty and once typed in, and its error line.
struct AccountField {
    InputField* field = nullptr;
    std::string_view empty;
    std::string_view typed;
    Text* error = nullptr;
};

struct AccountPanelLook {
    static constexpr int kPasswordMin = 7;
    static constexpr int kPasswordMax = 40;
    static constexpr int kAliasMin = 3;
    static constexpr int kAliasMax = 20;
    static constexpr float kUnderlineHeight = 4.0f;
    static constexpr const char* kProductSiteSetting = "product_site";
    static constexpr const char* kSponsorSiteSetting = "sponsor_site";

    // A picture of the art catalogue by its field, or its own name while the catalogue is absent.
    static std::string Sprite(std::string_view name);

    // The field's picture; black text, white while it shows an error.
    static void SetField(InputField* field, std::string_view sprite, bool error = false);
    // Empties the field without raising its change event.
    static void ClearField(InputField* field);
    static const std::string& Value(const InputField* field);
    static int Units(const InputField* field);

    // Emptied without a change event, its error line cleared, in `look` (its empty one unless named).
    static void ResetField(const AccountField& f, std::optional<std::string_view> look = std::nullopt);
    // Focus: `look` (its typed one unless named) with black text, its error line cleared.
    static void FieldSelected(const AccountField& f, std::optional<std::string_view> look = std::nullopt);
    // A change: the empty look while it holds nothing, else the typed one. True when it holds text.
    static bool FieldChanged(const AccountField& f);
    // A refused value: the error look with white text, and the reason under it.
    static void FieldError(const AccountField& f, std::string_view look, const std::string& reason);
    // Subscribes the panel's focus and change handlers to the field.
    template <typename S, typename C>
    static void WatchField(InputField* field, S selected, C changed);

    // A ready button takes touches; a gray one does not.
    static void SetButton(Image* button, std::string_view sprite, bool takesTouches);
    static void SetText(Text* text, std::string_view value);
    static void SetCaption(Text* text, std::string_view key);
    static void SetError(Text* text, std::string_view key);

    static void SetUnderline(Transform* line, float width, std::optional<Vector2> at = std::nullopt);
    static bool English();

    // A request is in flight or a transition runs: no account control takes a press.
    static bool Busy();
    static void PlayContinue();
    static void PlayBack();

    // The product's own pages and the sponsor's; an unset site is logged and nothing opens.
    static void OpenProductPage(std::string_view path);
    static void OpenSponsorPage(std::string_view path);

    // Subscribes the Button on `control` (or below it) to `action`.
    template <typename F>
    static void OnPress(SceneObject* control, F action);
};

}  // namespace veredicto

#include "platform/engine/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputField.h"

namespace veredicto {

template <typename F>
void AccountPanelLook::OnPress(SceneObject* control, F action) {
    if (control == nullptr) return;
    if (auto* button = control->GetComponentInChildren<Button>(true)) button->onClick.Subscribe(std::move(action));
}

template <typename S, typename C>
void AccountPanelLook::WatchField(InputField* field, S selected, C changed) {
    if (field == nullptr) return;
    field->onSelect.Subscribe([selected](const std::string&) { selected(); });
    field->onValueChanged.Subscribe([changed](const std::string&) { changed(); });
}

}  // namespace veredicto
