#pragma once
// The notifications call-to-action of the challenge menu: shown at each entry into the menu until
// the player has closed it once. Its texts and art are set in the scene.

#include "online/TournamentPanelBase.h"

namespace veredicto {

class RetaNotifCTAPanelHandler : public TournamentPanelBase {
  public:
    SceneObject* BottomBtn = nullptr;  // wired here; the screens decide what it does

    void Awake() override;
    void SetDefaultUI() override;
    void OnBottomBtnPressed();
};

}  // namespace veredicto
