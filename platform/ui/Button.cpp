/*
 * Turns a tap into onClick, but only while the switch, the component and every live canvas group
 * up to the root allow it.
 */
#include "platform/ui/Button.h"

#include "platform/engine/Scene.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/CanvasGroup.h"

namespace veredicto {

bool Button::IsInteractable() const {
    return interactable && isActiveAndEnabled() && CanvasGroup::InteractableAt(gameObject());
}

void Button::OnPointerClick(const PointerEventData&) {
    if (IsInteractable()) onClick.Raise();
}

}  // namespace veredicto
