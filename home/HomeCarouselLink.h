#pragma once
// The home screen's way to the deck carousel for the panels that move it. The carousel answers
// these once it is on the home screen; until then the request is logged and remembered.

#include <string>

#include "core/DeckTheme.h"
#include "core/EnumNames.h"
#include "platform/services/Log.h"

namespace veredicto::HomeCarouselLink {

inline DeckTheme lastMovedTo = DeckTheme::None;

inline void MoveToCardTheme(DeckTheme theme) {
    lastMovedTo = theme;
    Log::Info("Carrusel: mover a " + std::string(EnumKeyText(theme)));
}

}  // namespace veredicto::HomeCarouselLink
