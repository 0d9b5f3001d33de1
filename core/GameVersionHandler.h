#pragma once

#include "platform/engine/Component.h"

namespace veredicto {

class Text;

// The settings page's version label: the table's "Ajustes_Version", a blank and the app version.
class GameVersionHandler : public Component {
  public:
    Text* myTxt = nullptr;  // its own object's text

    void Awake() override;
};

}  // namespace veredicto
