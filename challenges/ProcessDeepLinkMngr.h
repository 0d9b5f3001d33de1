#pragma once
// Receives the links that open the game: the launch link at creation (or tells the challenges
// manager there was none), then every link that reaches the running game. Only an invitation
// link of the configured base with a group id of the service's form goes on to a join.

#include <string>

#include "platform/engine/Component.h"

namespace veredicto {

class ProcessDeepLinkMngr : public Component {
  public:
    static inline ProcessDeepLinkMngr* Instance = nullptr;

    std::string deeplinkURL;      // the last link received, "[none]" after a launch without one
    std::string codigoGrupo;      // the group id of the last accepted link
    std::string debugDeeplinkURL; // set in the scene, read by nothing

    ~ProcessDeepLinkMngr() override;
    void Awake() override;
    void onDeepLinkActivated(const std::string& url);

  private:
    int linkHandle_ = -1;
};

}  // namespace veredicto
