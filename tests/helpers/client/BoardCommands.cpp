// Tournament and guardian games and the boards that end them, as a player meets them: a game
// started as its play button starts it, the results board with its failure message, and the
// board's rows written out for the test to compare.
//
//   call play-tournament       a tournament game, as the tournament card's play starts it
//   call play-guardian THEME   a guardian game of the deck (its level and rules lesson done)
//   until game-over            the game has ended (the results board is on its way)
//   until results-ready        the results board is up and its buttons answer
//   until failure-popup        the board's failure message is up and its button answers
//   until board-shown          a board opened from a menu has its rows
//   until results-skippable    the results sequence runs and its skip button answers
//   call write-board FILE      the rows, "alias score" a line, then "band BAND", "own BEST",
//                              "pays COINS" and "coins BALANCE"
//   expect coins = N           the player's coins
//   expect game-score = N      the coins the results pay (the game's score, doubled by a video)
//   expect board-mode = MODE   the board's mode (a GameSection name)
#include <fstream>
#include <string>

#include "core/DeckTheme.h"
#include "core/EnumNames.h"
#include "core/GameMode.h"
#include "core/GlobalVars.h"
#include "core/HomeManager.h"
#include "gameplay/GameLoopManager.h"
#include "online/AccountPopupPanelHandler.h"
#include "online/LeaderboardEntryHandler.h"
#include "online/LeaderboardUIHandler.h"
#include "online/TournamentManager.h"
#include "online/TournamentUIHandler.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"
#include "platform/ui/Text.h"
#include "tests/helpers/client/ClientCommands.h"

namespace veredicto::client {
namespace {

using Args = ScriptCommands::Args;

LeaderboardUIHandler* Board() {
    return TournamentManager::Instance ? TournamentManager::Instance->leaderboardUIHandler : nullptr;
}
AccountPopupPanelHandler* Popup() {
    TournamentManager* m = TournamentManager::Instance;
    return m && m->tournamentUIHandler ? m->tournamentUIHandler->accountPopupPanelHandler : nullptr;
}
bool Shown(const SceneObject* o) { return o != nullptr && o->activeInHierarchy(); }

std::string Play(GameMode mode, DeckTheme theme) {
    HomeManager* hub = HomeManager::Instance;
    if (hub == nullptr || GameLoopManager::Instance == nullptr) return "no game in the scene";
    if (GlobalVars::OnAnimLock) return "the screen is busy (input lock)";
    hub->curThemeSelected = theme;
    if (mode == GameMode::Arcade) {
        hub->CurUserData.AddExpForTheme(theme, 10);
        hub->CurUserData.GuardianModeOnboarded = true;
    }
    hub->OnPlayBtnPressed(mode);
    return "";
}

void AddBoardCommands(ScriptCommands& c) {
    c.operations["play-tournament"] = [](const Args& a) {
        if (auto bad = NeedArgs(a, 0, "nothing"); !bad.empty()) return bad;
        return Play(GameMode::Tournament, DeckTheme::TorneoGuardian);
    };
    c.operations["play-guardian"] = [](const Args& a) {
        if (auto bad = NeedArgs(a, 1, "a deck theme"); !bad.empty()) return bad;
        const auto theme = EnumFromKeyText<DeckTheme>(a[0]);
        if (!theme) return "no deck theme " + a[0];
        return Play(GameMode::Arcade, *theme);
    };
    c.conditions["game-over"] = [](const Args&) {
        const GameLoopManager* loop = GameLoopManager::Instance;
        return loop != nullptr && !loop->OnGame;
    };
    c.conditions["results-ready"] = [](const Args&) {
        const LeaderboardUIHandler* b = Board();
        return b != nullptr && Shown(b->LeaderboardRect) && Shown(b->ContinueBtn) && !GlobalVars::OnAnimLock &&
               b->ContinueBtn->transform().anchoredPosition().y > LeaderboardUIHandler::kButtonsStartY + 1.0f;
    };
    c.conditions["results-skippable"] = [](const Args&) {
        const LeaderboardUIHandler* b = Board();
        return b != nullptr && Shown(b->LeaderboardRect) && b->canSkipResultsAnim && Shown(b->SkipBtnRect);
    };
    c.conditions["failure-popup"] = [](const Args&) {
        const AccountPopupPanelHandler* p = Popup();
        return p != nullptr && p->gameObject().activeSelf() && !GlobalVars::OnAnimLock;
    };
    c.conditions["board-shown"] = [](const Args&) {
        const LeaderboardUIHandler* b = Board();
        return b != nullptr && b->leaderboardDataSet && Shown(b->LeaderboardRect) && !GlobalVars::OnAnimLock;
    };
    c.operations["write-board"] = [](const Args& a) {
        if (auto bad = NeedArgs(a, 1, "a file"); !bad.empty()) return bad;
        const LeaderboardUIHandler* b = Board();
        if (b == nullptr) return std::string("no leaderboard screen in the scene");
        std::ofstream out(a[0]);
        // What the rows show, as the player reads them.
        for (size_t i = 0; i < LeaderboardUIHandler::kRankedRows && i < b->LeaderboardEntries.size(); ++i) {
            const LeaderboardEntryHandler& row = *b->LeaderboardEntries[i];
            if (row.curRank < 0) break;
            out << row.PlayerNameTxt->text << " " << row.PlayerScoreTxt->text << "\n";
        }
        out << "band " << EnumKeyText(b->radivo) << "\n";
        out << "own " << b->tmpBestGameScore << "\n";
        out << "pays " << b->gameScore << "\n";
        out << "coins " << (HomeManager::Instance ? HomeManager::Instance->CurUserData.Pigcoins : -1) << "\n";
        return out ? std::string() : "cannot write " + a[0];
    };
    c.values["coins"] = [](const Args&) {
        return HomeManager::Instance ? std::to_string(HomeManager::Instance->CurUserData.Pigcoins) : std::string("none");
    };
    c.values["game-score"] = [](const Args&) { return Board() ? std::to_string(Board()->gameScore) : std::string("none"); };
    c.values["board-mode"] = [](const Args&) {
        return Board() ? std::string(EnumNameOrEmpty(Board()->curMode)) : std::string("none");
    };
}

static const ClientCommandSet kBoardCommands(&AddBoardCommands);

}  // namespace
}  // namespace veredicto::client
