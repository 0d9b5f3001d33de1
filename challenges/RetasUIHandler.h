#pragma once
// The challenge screens. Only what game play reads is declared so far.

#include "platform/engine/Component.h"

namespace veredicto {

class RetasUIHandler : public Component {
  public:
    // The challenge was started from a deck's sub-menu.
    bool LastRetaIsFromClassicSubmenu = false;
};

}  // namespace veredicto
