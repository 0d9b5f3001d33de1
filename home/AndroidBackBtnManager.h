#pragma once

#include "core/GameSection.h"
#include "platform/engine/Component.h"

namespace veredicto {

// The back-key router. Every screen writes the section in front when it opens or closes; the
// router maps it to that screen's close action. On the desktop the Escape key is the back key,
// so the router stays on every platform.
class AndroidBackBtnManager : public Component {
  public:
    static inline GameSection curGameSection = GameSection::MainMenu;

    // Polled as held: while the key stays down the section's action is asked for again in every
    // frame in which the input lock is free. Quitting alone needs a fresh press, so holding the
    // key to close a page never runs on into quitting the game.
    void Update() override;

    // Runs the back action of the section in front; `freshPress` tells whether the key went
    // down in this frame.
    void ProcessBackBtn(bool freshPress = true);

  private:
    bool heldLastFrame_ = false;
};

}  // namespace veredicto
