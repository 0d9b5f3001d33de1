#pragma once
// The deck sub-menu. This least form holds what the news panels call; the sub-menu's screen is
// built on it with the home screen.

#include "platform/engine/Component.h"

namespace veredicto {

class SubMenuCardHandler : public Component {
  public:
    static inline SubMenuCardHandler* Instance = nullptr;

    void Awake() override;

    // The news deck is in: start the news game.
    void OnGoToPlayAfterNewsLoaded();
};

}  // namespace veredicto
