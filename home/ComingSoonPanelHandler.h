#pragma once

#include "platform/engine/Component.h"

namespace veredicto {

class CanvasGroup;

// The notice that a deck is coming soon, over the home screen. It sets no back-key section.
class ComingSoonPanelHandler : public Component {
  public:
    static constexpr float kRestY = -580.0f;
    static constexpr float kOutY = -1900.0f;

    CanvasGroup* ShadowBG = nullptr;
    SceneObject* Panel = nullptr;
    SceneObject* DismissBtn = nullptr;

    void Awake() override;
    // Both are ignored during any transition.
    void AnimPanelIn();
    void OnDismissBtnPressed();
};

}  // namespace veredicto
