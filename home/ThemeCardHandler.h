#pragma once
// A deck card of the home screen's carousel: its deck, the template's picture painted for it and
// the tap that opens the deck through the hub. The carousel's places and looks come with the
// carousel.

#include <cstdint>

#include "core/DeckTheme.h"
#include "platform/engine/Component.h"
#include "platform/input/PointerHandlers.h"

namespace veredicto {

class ThemeCardHandler : public Component, public IPointerClickHandler {
  public:
    DeckTheme mytheme = DeckTheme::None;

    // Takes the deck: its colour on the template's picture and its title.
    void Init(DeckTheme theme);
    void OnPointerClick(const PointerEventData& data) override;
};

}  // namespace veredicto
