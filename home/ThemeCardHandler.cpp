#include "home/ThemeCardHandler.h"

#include "core/GlobalVars.h"
#include "core/HomeManager.h"

namespace veredicto {

void ThemeCardHandler::OnPointerClick(const PointerEventData& /*data*/) {
    HomeManager* hub = HomeManager::Instance;
    if (hub == nullptr || GlobalVars::OnAnimLock) return;
    hub->OnHomeCardSelected(mytheme);
    // Until the deck's sub-menu exists, a deck card plays its classic game at once.
    hub->OnPlayBtnPressed(GameMode::DiezDeDiez);
}

}  // namespace veredicto
