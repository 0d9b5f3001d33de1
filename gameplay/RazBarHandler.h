#pragma once

#include <cstdint>

#include "core/GlobalVars.h"
#include "platform/engine/Component.h"

namespace veredicto {

// The mascot bar under a game. Only the flags read outside it are declared so far.
class RazBarHandler : public Component {
  public:
    bool OnEnergyDepletedPanel = false;  // the continue offer is on show (read by the pause button)
    bool OnTooManyActiveRetas = false;   // read when leaving the challenge sub-menu

    // The message box: step 800 says the news deck was already played today. Its close button
    // hides it and releases the input lock its caller set.
    int32_t shownBoxStep = 0;  // 0: no box
    void ShowNewsDeckPlayedTodayPanel() { shownBoxStep = 800; }
    void OnTxtBoxCloseBtnPressed() {
        shownBoxStep = 0;
        GlobalVars::OnAnimLock = false;
    }
};

}  // namespace veredicto
