#pragma once
// A tap target that raises onClick, while it and every canvas group above it are interactable.
// The picture the player sees is an Image on the same object or below it.

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/input/PointerHandlers.h"

namespace veredicto {

class Button : public Component, public IPointerClickHandler {
  public:
    Button() = default;
    // A copy from a template takes the switch, not the listeners: those belong to the original.
    Button(const Button& other)
        : Component(other), IPointerClickHandler(other), interactable(other.interactable) {}

    bool interactable = true;
    Event<> onClick;

    bool IsInteractable() const;
    void OnPointerClick(const PointerEventData& data) override;
};

}  // namespace veredicto
