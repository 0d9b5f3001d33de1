#include "core/CoinTxtHandler.h"

#include "core/HomeManager.h"
#include "platform/ui/Text.h"

namespace veredicto {

void CoinTxtHandler::Awake() {
    myTxt = GetComponent<Text>();
    HomeManager* hub = HomeManager::Instance;
    if (hub == nullptr) return;
    // Subscribed once and never removed: the counter lives as long as the hub.
    hub->PrintUpdatedCoins.Subscribe([this](const std::string& txt) { UpdateTxt(txt); });
    UpdateTxt(std::to_string(hub->CurUserData.Pigcoins));
}

void CoinTxtHandler::UpdateTxt(const std::string& txt) {
    if (myTxt != nullptr) myTxt->text = txt;
}

}  // namespace veredicto
