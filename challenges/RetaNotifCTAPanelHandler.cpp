/*
 * Places the panel at its `outPos` height and forwards presses of its bottom button to the screen
 * handler held by RetasManager, doing nothing when the button, manager or handler is absent.
 */
#include "challenges/RetaNotifCTAPanelHandler.h"

#include "challenges/RetasManager.h"
#include "challenges/RetasUIHandler.h"
#include "core/GlobalVars.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"
#include "platform/ui/Button.h"

namespace veredicto {

void RetaNotifCTAPanelHandler::Awake() {
    if (BottomBtn != nullptr)
        if (Button* button = BottomBtn->GetComponent<Button>()) button->onClick.Subscribe([this] { OnBottomBtnPressed(); });
}

void RetaNotifCTAPanelHandler::SetDefaultUI() {
    Transform& rect = myRect != nullptr ? *myRect : transform();
    rect.SetAnchoredPosition(Vector2{0.0f, static_cast<float>(outPos)});
}

void RetaNotifCTAPanelHandler::OnBottomBtnPressed() {
    // A press during an animation is dropped, not kept for later, so the player has to press
    // again.
    if (GlobalVars::OnAnimLock) return;
    if (RetasManager::Instance != nullptr && RetasManager::Instance->retasUIHandler != nullptr)
        RetasManager::Instance->retasUIHandler->OnNotifCTAPanelBtnPressed();
}

}  // namespace veredicto
