// The home screen's share: its button hides the mascot and its text box for the picture; they
// come back when the sheet closes.

#include "core/HomeManager.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Tween.h"

namespace veredicto {

void HomeManager::OnShareMomentFinished() {
    if (RazAvatar != nullptr) RazAvatar->SetActive(true);
    if (RazTxtBoxGroup != nullptr) {
        RazTxtBoxGroup->SetActive(true);
        Tween::Scale(*RazTxtBoxGroup, 0.0f, 0.35f).SetEase(Ease::InQuart);
    }
}

}  // namespace veredicto
