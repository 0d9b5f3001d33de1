#pragma once

#include "core/GameSection.h"
#include "platform/engine/Component.h"

namespace veredicto {

// The back-key router. Every screen writes the section in front when it opens or closes; the
// router maps it to that screen's close action.
class AndroidBackBtnManager : public Component {
  public:
    static inline GameSection curGameSection = GameSection::MainMenu;
};

}  // namespace veredicto
