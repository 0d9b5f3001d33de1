#pragma once
// Least form of the side pages: the settings page's daily-notification switch event.

#include "platform/engine/Event.h"

namespace veredicto {

class HomeMenuHandler {
  public:
    // Raised when the player toggles the daily-notification switch.
    static inline Event<bool> OnNotificationChanged;
};

}  // namespace veredicto
