#pragma once

#include "core/DeckTheme.h"
#include "platform/engine/Component.h"

namespace veredicto {

// The modal announcement of a new or seasonal deck over the home screen.
class NewDeckPanelHandler : public Component {
  public:
    // The compiled-in announcement: its deck is seasonal, and this is the deck.
    static inline bool lastIsTemporal = true;
    static inline DeckTheme LastTemporalDeckAdded = DeckTheme::SeleccionMexicana;

    SceneObject* NewDeckPanelGroup = nullptr;  // the panel, inactive until shown

    // Ignored during any transition; the panel is the back-key section once it has come in.
    void ShowNewDeckPanel();
};

}  // namespace veredicto
