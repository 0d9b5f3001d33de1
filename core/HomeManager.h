#pragma once

#include "core/DeckTheme.h"
#include "platform/engine/Component.h"

namespace veredicto {

// The home hub. The shared core reads only the selected theme so far; start-up, saving, energy,
// coins and the screen flow are built on this class.
class HomeManager : public Component {
  public:
    static inline HomeManager* Instance = nullptr;

    DeckTheme curThemeSelected = DeckTheme::None;

    void Awake() override;
};

}  // namespace veredicto
