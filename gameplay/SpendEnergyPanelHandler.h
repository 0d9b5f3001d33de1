#pragma once
// A slide-in panel that asks to spend an energy point on a game, or, in its locked variant, says
// that none is left. Its play button does nothing: the way into a game is the deck's sub-menu.

#include "platform/engine/Component.h"

namespace veredicto {

class CanvasGroup;
class Image;
class Text;

class SpendEnergyPanelHandler : public Component {
  public:
    CanvasGroup* ShadowBg = nullptr;
    SceneObject* PanelGroup = nullptr;
    SceneObject* LockedPanelGroup = nullptr;
    Image* TopIcon = nullptr;
    Image* PlayBtnBg = nullptr;
    Image* PlayBtnIcon = nullptr;
    Text* Title = nullptr;
    Text* Desc = nullptr;
    Text* CancelBtnTxt = nullptr;
    Text* PlayBtnTxt = nullptr;
    bool lockedMode = false;

    void Awake() override;
    void AnimPanelIn(bool animLockedMode);
    void OnCancelBtnPressed();
    void OnPlayBtnPressed() {}

  private:
    void Paint();
};

}  // namespace veredicto
