#pragma once
// Links that open the app: the one it was launched with, and an event for each link that reaches
// it while it runs (raised on the main thread). Main thread only.

#include <string>

#include "platform/engine/Event.h"

namespace veredicto {

class DeepLinks {
  public:
    static DeepLinks& Main();

    std::string launchLink;  // "" when the app was started without one
    Event<const std::string&> LinkActivated;
};

}  // namespace veredicto
