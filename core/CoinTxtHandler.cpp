#include "core/CoinTxtHandler.h"

#include "core/HomeManager.h"
#include "platform/ui/Text.h"

namespace veredicto {

void CoinTxtHandler::Awake() {
    myTxt = GetComponent<Text>();
    hub_ = HomeManager::Instance;
    if (hub_ == nullptr) return;
    subscription_ = hub_->PrintUpdatedCoins.Subscribe([this](const std::string& txt) { UpdateTxt(txt); });
    UpdateTxt(std::to_string(hub_->CurUserData.Pigcoins));
}

void CoinTxtHandler::OnDestroy() {
    // The counter can go before the hub; the hub must not call into it afterwards.
    if (hub_ != nullptr && HomeManager::Instance == hub_) hub_->PrintUpdatedCoins.Unsubscribe(subscription_);
    hub_ = nullptr;
}

void CoinTxtHandler::UpdateTxt(const std::string& txt) {
    if (myTxt != nullptr) myTxt->text = txt;
}

}  // namespace veredicto
