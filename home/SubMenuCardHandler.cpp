#include "home/SubMenuCardHandler.h"

#include "core/GameMode.h"
#include "core/HomeManager.h"
#include "platform/engine/ClaimInstance.h"

namespace veredicto {

void SubMenuCardHandler::Awake() {
    ClaimInstance(Instance, this);
}

void SubMenuCardHandler::OnGoToPlayAfterNewsLoaded() {
    if (HomeManager::Instance == nullptr) return;
    HomeManager::Instance->curThemeSelected = DeckTheme::News;
    HomeManager::Instance->OnPlayBtnPressed(GameMode::News);
}

}  // namespace veredicto
