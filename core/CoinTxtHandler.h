#pragma once

#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"

namespace veredicto {

class HomeManager;
class Text;

// The home screen's coin counter: follows the hub's coin event from its creation step, so it
// must be created after the hub.
class CoinTxtHandler : public Component {
  public:
    Text* myTxt = nullptr;

    void Awake() override;
    void OnDestroy() override;
    void UpdateTxt(const std::string& txt);

  private:
    HomeManager* hub_ = nullptr;
    Event<std::string>::Handle subscription_ = 0;
};

}  // namespace veredicto
