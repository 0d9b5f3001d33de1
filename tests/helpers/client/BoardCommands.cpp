// Tournament and guardian games and the boards that end them, as a player meets them: a game
// started as its play button starts it, the results board with its failure message, and the
// board's rows written out for the test to compare.
//
//   call play-tournament       a tournament game, as the tournament card's play starts it (or
//                              the one a new alias already started)
//   call play-guardian THEME   a guardian game of the deck (its level and rules lesson done)
//   until card-ready           a card waits for its answer (its clock runs)
//   call answer-right          the card's right answer, as its swipe gives it
//   expect anim-lock = 0|1     the input lock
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
    // A new alias goes on to the tournament game by itself (the alias panel's flow): that game
    // is the one played.
    if (GameLoopManager::Instance->OnGame && GameLoopManager::Instance->curGameMode == mode) return "";
    if (GlobalVars::OnAnimLock) return "the screen is busy (input lock)";
    hub->curThemeSelected = theme;
    // A returning player: the first game of a player's life never runs out of energy.
    if (hub->CurUserData.GameCount < 1) hub->CurUserData.GameCount = 1;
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
        // The card's play: the tournament's own deck.
        if (TournamentManager::Instance == nullptr) return std::string("no tournament manager in the scene");
        return Play(GameMode::Tournament, TournamentManager::Instance->CurTournament);
    };
    c.operations["play-guardian"] = [](const Args& a) {
        if (auto bad = NeedArgs(a, 1, "a deck theme"); !bad.empty()) return bad;
        const auto theme = EnumFromKeyText<DeckTheme>(a[0]);
        if (!theme) return "no deck theme " + a[0];
        return Play(GameMode::Arcade, *theme);
    };
    c.conditions["card-ready"] = [](const Args&) {
        const GameLoopManager* loop = GameLoopManager::Instance;
        return loop != nullptr && loop->OnGame && loop->IsCountingDown && !GlobalVars::OnAnimLock;
    };
    c.operations["answer-right"] = [](const Args& a) {
        if (auto bad = NeedArgs(a, 0, "nothing"); !bad.empty()) return bad;
        GameLoopManager* loop = GameLoopManager::Instance;
        if (loop == nullptr || !loop->OnGame || !loop->IsCountingDown) return std::string("no card waits for an answer");
        // A fill-in card counts the side the player picks; a statement its truth.
        loop->OnAnswerSelected(loop->OnSpecialCard ? true : loop->curQuestion.isTrue, false);
        return std::string();
    };
    c.values["anim-lock"] = [](const Args&) { return std::string(GlobalVars::OnAnimLock ? "1" : "0"); };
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
            // The alias as held (the row shows it escaped), the score as shown.
            const std::string alias = i < b->rows.size() ? b->rows[i].displayName : row.PlayerNameTxt->text;
            out << alias << " " << row.PlayerScoreTxt->text << "\n";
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
