// The home screen's share: its button hides the mascot and its text box for the picture; they
// come back when the sheet closes, and the box then shrinks away.

#include "core/HomeManager.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Tween.h"

namespace veredicto {

void HomeManager::OnShareMomentFinished() {
    if (RazAvatar != nullptr) RazAvatar->SetActive(true);
    if (RazTxtBoxGroup == nullptr) return;
    SceneObject* box = RazTxtBoxGroup;
    box->SetActive(true);
    Tween::Cancel(RazBoxOutID);
    RazBoxOutID = Tween::Scale(*box, 0.0f, 0.35f).SetEase(Ease::InQuart).SetOnComplete([box] { box->SetActive(false); }).id();
}

}  // namespace veredicto
