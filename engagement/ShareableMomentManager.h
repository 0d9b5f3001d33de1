#pragma once
// Shares screenshots and stored pictures through the share sheet. Only the game-moment share the
// mascot bar calls is declared so far.

#include <functional>
#include <string>

#include "platform/engine/Component.h"

namespace veredicto {

class ShareableMomentManager : public Component {
  public:
    static inline ShareableMomentManager* Instance = nullptr;

    void Awake() override;
    // Captures the game screen and opens the share sheet; never fails toward the caller.
    void StartShareGameMoment();
    // Shares a challenge's invitation link; the share sheet's end runs onDone. On the desktop the
    // link is written to the log.
    void StartShareRetaLink(const std::string& link, bool fromRanking, std::function<void()> onDone);
};

}  // namespace veredicto
