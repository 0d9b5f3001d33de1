#pragma once
// Shares screenshots and stored pictures through the share sheet. Only the game-moment share the
// mascot bar calls is declared so far.

#include <cstdint>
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
    // Shares the stored picture of mural `curCollection` (1 to 6), without text.
    void StartCollectionShareMoment(int32_t curCollection);
    // Captures the screen at the end of the frame and shares it with the text `ShareTxt`.
    void StartTrophyShareMoment(const std::string& ShareTxt);
    // Shares a challenge's invitation link; the share sheet's end runs onDone. On the desktop the
    // link is written to the log.
    void StartShareRetaLink(const std::string& link, bool fromRanking, std::function<void()> onDone);
};

}  // namespace veredicto
