// The tournament card, the cup panel and the trophy room's shelf of cups, for the end-to-end
// scripts: the card's buttons as a player presses them, and what the player then reads.
//
//   call open-card         the tournament deck chosen on the home screen
//   call card-rules        the rules card's button
//   call card-play         the play button
//   call card-skip         the registration panel's skip (close, and on to the game)
//   call cup-collect       the cup panel's button
//   call open-shelf        the trophy room lays out its cups
//   until card-idle        no screen animation holds the input
//   until cup-panel-shown  the cup panel is up and takes input
//   until playing          a game is under way
//   expect card-tickets = N          tickets the card shows
//   expect card-panel = NAME         the account panel over the card ("none")
//   expect cup-panel = shown|hidden
//   expect cup-panel-place = TEXT    the place the panel shows
//   expect cup-panel-tier = TIER     the tier of the cup shown (Top5 ... Bellow50)
//   expect award = TROPHY            the trophy the award queue plays ("none")
//   expect shelf-tiles = N           cup tiles on the shelf
//   expect record-tickets = N        tickets left in the player record
#include <string>

#include "core/DeckTheme.h"
#include "core/EnumNames.h"
#include "core/GlobalVars.h"
#include "core/HomeManager.h"
#include "engagement/AwardDispatcherManager.h"
#include "gameplay/GameLoopManager.h"
#include "home/HomeMenuHandler.h"
#include "online/TournamentManager.h"
#include "online/TournamentPanelBase.h"
#include "online/TournamentRewardPanelHandler.h"
#include "online/TournamentUIHandler.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"
#include "platform/ui/Text.h"
#include "tests/helpers/client/ClientCommands.h"

namespace veredicto::client {
namespace {

using Args = ScriptCommands::Args;

TournamentUIHandler* Card() {
    return TournamentManager::Instance ? TournamentManager::Instance->tournamentUIHandler : nullptr;
}
TournamentRewardPanelHandler* CupPanel() {
    return TournamentManager::Instance ? TournamentManager::Instance->tournamentRewardPanelHandler : nullptr;
}
bool CupPanelUp() {
    TournamentRewardPanelHandler* panel = CupPanel();
    return panel != nullptr && panel->PanelRect != nullptr && panel->PanelRect->gameObject().activeSelf();
}

constexpr const char* kNoCard = "no tournament card in the scene";

void AddCardCommands(ScriptCommands& c) {
    c.conditions["card-idle"] = [](const Args&) { return !GlobalVars::OnAnimLock; };
    c.conditions["cup-panel-shown"] = [](const Args&) { return CupPanelUp() && !GlobalVars::OnAnimLock; };
    c.conditions["playing"] = [](const Args&) {
        return GameLoopManager::Instance != nullptr && GameLoopManager::Instance->OnGame;
    };

    c.operations["open-card"] = [](const Args& a) {
        if (auto bad = NeedArgs(a, 0, "nothing"); !bad.empty()) return bad;
        if (HomeManager::Instance == nullptr) return std::string("no hub in the scene");
        HomeManager::Instance->OnHomeCardSelected(DeckTheme::TorneoGuardian);
        return std::string();
    };
    auto press = [&c](const char* name, void (TournamentUIHandler::*button)()) {
        c.operations[name] = [button](const Args& a) {
            if (auto bad = NeedArgs(a, 0, "nothing"); !bad.empty()) return bad;
            if (Card() == nullptr) return std::string(kNoCard);
            (Card()->*button)();
            return std::string();
        };
    };
    press("card-rules", &TournamentUIHandler::OnRulesBtnPressed);
    press("card-play", &TournamentUIHandler::OnPlayBtnPressed);
    press("card-skip", &TournamentUIHandler::CheckHidePanelOrGoToGame);
    c.operations["cup-collect"] = [](const Args& a) {
        if (auto bad = NeedArgs(a, 0, "nothing"); !bad.empty()) return bad;
        if (CupPanel() == nullptr) return std::string("no cup panel in the scene");
        CupPanel()->OnBottomBtnPressed();
        return std::string();
    };
    c.operations["open-shelf"] = [](const Args& a) {
        if (auto bad = NeedArgs(a, 0, "nothing"); !bad.empty()) return bad;
        HomeManager* hub = HomeManager::Instance;
        if (hub == nullptr || hub->homeMenuHandlerRef == nullptr) return std::string("no home menu in the scene");
        hub->homeMenuHandlerRef->CheckLayoutForTournamentTrophies();
        return std::string();
    };

    c.values["card-tickets"] = [](const Args&) { return Card() ? std::to_string(Card()->curTickets) : "none"; };
    c.values["record-tickets"] = [](const Args&) {
        return HomeManager::Instance ? std::to_string(HomeManager::Instance->CurUserData.CurTournamentTickets) : "none";
    };
    c.values["card-panel"] = [](const Args&) {
        if (Card() == nullptr || Card()->curPanelShown == nullptr) return std::string("none");
        return Card()->curPanelShown->gameObject().name();
    };
    c.values["cup-panel"] = [](const Args&) { return std::string(CupPanelUp() ? "shown" : "hidden"); };
    c.values["cup-panel-place"] = [](const Args&) {
        TournamentRewardPanelHandler* panel = CupPanel();
        return panel && panel->PlayerEntryRankTxt ? panel->PlayerEntryRankTxt->text : std::string("none");
    };
    c.values["cup-panel-tier"] = [](const Args&) {
        TournamentRewardPanelHandler* panel = CupPanel();
        if (panel == nullptr || !panel->curTrophy) return std::string("none");
        return EnumKeyText(GlobalVars::TrophyDisplayNameToRadivoPorcentaje(panel->curTrophy->displayName));
    };
    c.values["award"] = [](const Args&) {
        AwardDispatcherManager* awards = AwardDispatcherManager::Instance;
        if (awards == nullptr || awards->Container == nullptr || !awards->Container->activeInHierarchy())
            return std::string("none");
        return std::string("playing");
    };
    c.values["shelf-tiles"] = [](const Args&) {
        HomeManager* hub = HomeManager::Instance;
        if (hub == nullptr || hub->homeMenuHandlerRef == nullptr) return std::string("none");
        return std::to_string(hub->homeMenuHandlerRef->shelfTiles.size());
    };
}

const ClientCommandSet kCard(&AddCardCommands);

}  // namespace
}  // namespace veredicto::client
