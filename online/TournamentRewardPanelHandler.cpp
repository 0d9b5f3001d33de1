#include "online/TournamentRewardPanelHandler.h"

#include <string>

#include "core/AnalyticsManager.h"
#include "core/EnumNames.h"
#include "core/GlobalVars.h"
#include "core/HomeManager.h"
#include "home/AndroidBackBtnManager.h"
#include "online/TournamentManager.h"
#include "platform/engine/SceneObject.h"

namespace veredicto {

void TournamentRewardPanelHandler::ShowTournamentRewardPanel() {
    TournamentManager* tournaments = TournamentManager::Instance;
    if (tournaments == nullptr || !tournaments->TrophyToShow ||
        tournaments->TrophyToShow->displayName.empty())
        return;
    if (RewardPanel != nullptr) RewardPanel->SetActive(true);
    AndroidBackBtnManager::curGameSection = GameSection::TournamentRewardPanel;
    GlobalVars::OnAnimLock = true;
    if (HomeManager::Instance)
        HomeManager::Instance->CurUserData.TrophiesToReveal.push_back(TrophyType::TournamentTrophy);
    if (AnalyticsManager::Instance)
        AnalyticsManager::Instance->SendCustomEvent(
            "Copa_Torneo_Recibida",
            {{"Tema_Deck", std::string(EnumNameOrEmpty(tournaments->TrophyToShow->GetDeckTheme()))}});
}

}  // namespace veredicto
