#pragma once
// The information popup about the e-mail address that the sponsor's registration panel opens
// over a dimmed background. It leaves the back-key section alone.

#include "platform/engine/Component.h"

namespace veredicto {

class CanvasGroup;
class SceneObject;
class Transform;

class BrontalMailReminderPopupHandler : public Component {
  public:
    static constexpr float kOutY = -2000.0f;
    static constexpr float kDim = 0.6f;
    static constexpr float kSlideSecs = 0.4f;

    CanvasGroup* BackPanel = nullptr;  // fading group of the dim background
    Transform* Popup = nullptr;
    SceneObject* BottomBtn = nullptr;  // the button whose press the scene gives to OnBottomBtnPressed

    void Awake() override;
    void AnimPopup(bool animIn);
    void OnBottomBtnPressed();
};

}  // namespace veredicto
