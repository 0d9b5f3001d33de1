#pragma once

#include "platform/engine/Component.h"

namespace veredicto {

// The mascot bar under a game. Only the flags read outside it are declared so far.
class RazBarHandler : public Component {
  public:
    bool OnEnergyDepletedPanel = false;  // the continue offer is on show (read by the pause button)
    bool OnTooManyActiveRetas = false;   // read when leaving the challenge sub-menu
};

}  // namespace veredicto
