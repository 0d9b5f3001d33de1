#pragma once
// The edit-alias tab at the screen's edge beside the tournament card, the deck sub-menu and the
// challenge menu: shown only to a player with an alias, a touch slides it open to reveal the
// edit button, and it closes by itself 3 seconds later.

#include <cstdint>

#include "platform/engine/Component.h"

namespace veredicto {

class SceneObject;
class Transform;

class EditAliasBtnHandler : public Component {
  public:
    static constexpr float kHiddenX = 200.0f;
    static constexpr float kClosedX = 0.0f;
    static constexpr float kOpenX = -200.0f;
    static constexpr float kSlideInSecs = 0.25f;
    static constexpr float kToggleSecs = 0.3f;
    static constexpr float kAutoCloseSecs = 3.0f;
    static constexpr const char* kAutoClose = "AutoClose";

    // --- Scene-set fields, in declared order ---
    Transform* GroupBtnRect = nullptr;  // the whole tab
    SceneObject* EditAliasBtn = nullptr;
    float defaultYpos = 0.0f;  // the tab's anchored y, recorded at creation
    int32_t openAnimId = -1;
    bool onTween = false;
    bool isOpen = false;

    void Awake() override;

    void CheckAnimIn(float delay);
    void AnimOut();
    // Gone at once, as when the tournament card hides itself.
    void HideNow();
    void OnOpenGroupBtnPressed();
    void OnEditAliasBtnPressed();
    void AutoClose();

    // The player has an alias to change (never true without the sign-in holder).
    static bool HasAlias();

  private:
    void SetGroupOpen(bool open);
    void CancelTween();
};

}  // namespace veredicto
