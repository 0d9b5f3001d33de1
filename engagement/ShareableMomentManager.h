#pragma once
// Shares screenshots and stored pictures through the share sheet. Only the game-moment share the
// mascot bar calls is declared so far.

#include "platform/engine/Component.h"

namespace veredicto {

class ShareableMomentManager : public Component {
  public:
    static inline ShareableMomentManager* Instance = nullptr;

    void Awake() override;
    // Captures the game screen and opens the share sheet; never fails toward the caller.
    void StartShareGameMoment();
};

}  // namespace veredicto
