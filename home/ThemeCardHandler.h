#pragma once
// A deck card of the home screen's carousel. Only its theme and its tap are built so far: a tap
// selects the deck through the hub (and, until the sub-menu exists, starts its classic game). The carousel's card looks come with the carousel.

#include <cstdint>

#include "core/DeckTheme.h"
#include "platform/engine/Component.h"
#include "platform/input/PointerHandlers.h"

namespace veredicto {

class ThemeCardHandler : public Component, public IPointerClickHandler {
  public:
    DeckTheme mytheme = DeckTheme::None;

    void OnPointerClick(const PointerEventData& data) override;
};

}  // namespace veredicto
