#include "home/NewDeckPanelHandler.h"

#include "core/GlobalVars.h"
#include "home/AndroidBackBtnManager.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Tween.h"

namespace veredicto {

namespace {

// The panel comes in after 0.1 s, over 0.4 s.
constexpr float kPanelInSecs = 0.5f;

}  // namespace

void NewDeckPanelHandler::ShowNewDeckPanel() {
    if (GlobalVars::OnAnimLock) return;
    GlobalVars::OnAnimLock = true;
    if (NewDeckPanelGroup != nullptr) NewDeckPanelGroup->SetActive(true);
    Tween::DelayedCall(&gameObject(), kPanelInSecs, [] {
        AndroidBackBtnManager::curGameSection = GameSection::OnNewDeckPanel;
        GlobalVars::OnAnimLock = false;
    });
}

}  // namespace veredicto
