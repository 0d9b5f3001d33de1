#pragma once

#include <string>

#include "platform/engine/Component.h"

namespace veredicto {

class Text;

// The home screen's coin counter: follows the hub's coin event from its creation step, so it
// must be created after the hub.
class CoinTxtHandler : public Component {
  public:
    Text* myTxt = nullptr;

    void Awake() override;
    void UpdateTxt(const std::string& txt);
};

}  // namespace veredicto
