// Sign-in, alias, tournament scores, boards and cups, through the game's own online layer as
// the scene holds it (the tournament manager, the account holder, the board and account
// screens). Operations start what a screen would start; conditions and values read what the
// screens are given.
//
//   until signed-in            signed in, title data read, the tournament's state known
//   until idle                 no account or board operation in flight
//   until board-loaded         the board screen holds its rows, place and band
//   until cups-read            the player's cups are read (after the sign-in)
//   until cup-placed           a new cup waits to be shown and its place is read
//   until cup-delivered        the service holds the newest cup as delivered (read back)
//   call set-alias NAME        the alias, through the display-name call (as the challenge
//                              screens' alias panel sends it when that panel is up)
//   call submit SCORE          a tournament score at game over (the results board loads after it)
//   call load-top              the tournament board from its card: top ten, place and band
//   call game-over-ended       the mascot's game-over animation ended (a failed load shows its text)
//   call cups-delivered        the shown cup is stored as delivered
//   expect alias = NAME        the alias held ("none" after sign-out)
//   expect tournament-state = STATE    Connecting, TournamentAvailable, ... ConnectionError
//   expect tournament = THEME  the current tournament's deck theme
//   expect top-ten = ROWS      "Ana 12, Beto 9": alias and score of each row, top first
//   expect player-rank = N     the player's 0-based place, -1 when off the board
//   expect band = BAND         the player's rank band
//   expect board-message = KEY the board's message text key, "" when none
//   expect cup = NAME          the cup waiting to be shown, "none" when none
//   expect cup-place = N       its 0-based place in the finished tournament
//   expect last-result = NAME  how the last account operation ended (its result handler)
//   expect alias-error = TEXT  the last alias failure text
#include <string>

#include "challenges/RetasManager.h"
#include "challenges/RetasUIHandler.h"
#include "core/DeckTheme.h"
#include "core/EnumNames.h"
#include "core/GameSection.h"
#include "core/RadivoPorcentaje.h"
#include "online/AliasPanelHandler.h"
#include "online/LeaderboardUIHandler.h"
#include "online/PlayFabSingleton.h"
#include "online/TournamentManager.h"
#include "online/TournamentUIHandler.h"
#include "online/WrapperLife.h"
#include "platform/backend/BackendClient.h"
#include "tests/helpers/client/ClientCommands.h"

namespace veredicto::client {
namespace {

using Args = ScriptCommands::Args;
using State = TournamentManager::TournamentState;

TournamentManager* Manager() { return TournamentManager::Instance; }
LeaderboardUIHandler* Board() { return Manager() ? Manager()->leaderboardUIHandler : nullptr; }
TournamentUIHandler* AccountUi() { return Manager() ? Manager()->tournamentUIHandler : nullptr; }

constexpr const char* kNoManager = "no tournament manager in the scene (tournaments off?)";
constexpr const char* kNoBoard = "no leaderboard screen in the scene";

std::string Rows(const LeaderboardUIHandler& board) {
    std::string text;
    for (const PlayerScore& row : board.rows) {
        if (!text.empty()) text += ", ";
        text += row.displayName + " " + std::to_string(row.score);
    }
    return text;
}

void AddOnlineCommands(ScriptCommands& c) {
    // Conditions.
    c.conditions["signed-in"] = [](const Args&) {
        const PlayFabSingleton* holder = PlayFabSingleton::instance;
        return holder != nullptr && Manager() != nullptr && holder->userAlreadySignedIn() && holder->titleData() &&
               Manager()->curTournamentState != State::Connecting;
    };
    c.conditions["idle"] = [](const Args&) { return !TournamentManager::OnOperation; };
    c.conditions["board-loaded"] = [](const Args&) { return Board() != nullptr && Board()->ranksReceived; };
    c.conditions["cups-read"] = [](const Args&) {
        return PlayFabSingleton::instance != nullptr && PlayFabSingleton::instance->copasJugador() != nullptr;
    };
    c.conditions["cup-placed"] = [](const Args&) {
        return Manager() != nullptr && Manager()->TrophyToShow && Manager()->TrophyToShow->positionInTournament() >= 0;
    };

    // The delivery is stored without a reply the game waits for; read it back on the same
    // connection, once at a time, until it is there.
    c.conditions["cup-delivered"] = [](const Args&) {
        static bool asking = false, stored = false;
        const PlayFabSingleton* holder = PlayFabSingleton::instance;
        BackendClient* backend = WrapperLife::Client();
        if (stored || asking || holder == nullptr || backend == nullptr || !holder->copasJugador() ||
            holder->copasJugador()->empty())
            return stored;
        asking = true;
        const std::string newest = holder->copasJugador()->front().instanceId;
        backend->GetUserData(
            "",
            [newest](const BackendClient::StringMap& data) {
                const auto it = data.find("LastCupReceived");
                stored = it != data.end() && it->second == newest;
                asking = false;
            },
            [](const BackendError&) { asking = false; });
        return false;
    };

    // Operations.
    c.operations["set-alias"] = [](const Args& a) {
        if (auto bad = NeedArgs(a, 1, "one alias"); !bad.empty()) return bad;
        if (Manager() == nullptr) return std::string(kNoManager);
        // A challenge card opened by a link asks for the alias in its own panel, which only its
        // own answer closes.
        const RetasUIHandler* screens = RetasManager::Instance ? RetasManager::Instance->retasUIHandler : nullptr;
        if (screens != nullptr && screens->aliasPanelHandler != nullptr &&
            screens->aliasPanelHandler->gameObject().activeSelf())
            Manager()->TrySetAliasForAccountFromRetas(a[0]);
        else
            Manager()->TrySetAliasForAccount(a[0]);
        return std::string();
    };
    c.operations["submit"] = [](const Args& a) {
        int score = 0;
        if (a.size() != 1 || !ReadInt(a[0], score)) return std::string("needs one whole score");
        if (Manager() == nullptr) return std::string(kNoManager);
        if (Board() == nullptr) return std::string(kNoBoard);
        // As game over does: the results board made ready for the score, then the score sent.
        Board()->SetLeaderboardForMode(GameSection::LeaderboardResults, score, nullptr, false);
        Manager()->TryToSubmitLeaderboardScore(score);
        return std::string();
    };
    c.operations["load-top"] = [](const Args& a) {
        if (auto bad = NeedArgs(a, 0, "nothing"); !bad.empty()) return bad;
        if (Manager() == nullptr) return std::string(kNoManager);
        if (Board() == nullptr) return std::string(kNoBoard);
        // The tournament card's ranking button: the board opens empty and loads its top ten
        // through the tournament manager.
        Board()->SetLeaderboardForMode(GameSection::LeaderboardSubmenu, -1, nullptr, false);
        return std::string();
    };
    c.operations["game-over-ended"] = [](const Args&) {
        if (Board() == nullptr) return std::string(kNoBoard);
        Board()->OnGameOverAnimEnded();
        return std::string();
    };
    c.operations["cups-delivered"] = [](const Args&) {
        if (PlayFabSingleton::instance == nullptr) return std::string("no account holder in the scene");
        PlayFabSingleton::instance->MarcarCopasEntregadas();
        return std::string();
    };

    // Values.
    c.values["alias"] = [](const Args&) {
        const PlayFabSingleton* holder = PlayFabSingleton::instance;
        if (holder == nullptr || !holder->userDisplayName) return std::string("none");
        return *holder->userDisplayName;
    };
    c.values["tournament-state"] = [](const Args&) {
        return Manager() ? std::string(EnumNameOrEmpty(Manager()->curTournamentState)) : std::string("none");
    };
    c.values["tournament"] = [](const Args&) {
        return Manager() ? EnumKeyText(Manager()->CurTournament) : std::string("none");
    };
    c.values["top-ten"] = [](const Args&) { return Board() ? Rows(*Board()) : std::string("none"); };
    c.values["player-rank"] = [](const Args&) { return Board() ? std::to_string(Board()->playerRank) : "none"; };
    c.values["band"] = [](const Args&) { return Board() ? EnumKeyText(Board()->radivo) : std::string("none"); };
    c.values["board-message"] = [](const Args&) { return Board() ? Board()->shownMessageKey : std::string("none"); };
    c.values["cup"] = [](const Args&) {
        if (Manager() == nullptr || !Manager()->TrophyToShow) return std::string("none");
        return Manager()->TrophyToShow->displayName;
    };
    c.values["cup-place"] = [](const Args&) {
        if (Manager() == nullptr || !Manager()->TrophyToShow) return std::string("none");
        return std::to_string(Manager()->TrophyToShow->positionInTournament());
    };
    c.values["last-result"] = [](const Args&) { return AccountUi() ? AccountUi()->lastResult : std::string("none"); };
    c.values["alias-error"] = [](const Args&) {
        return AccountUi() ? AccountUi()->lastSetAliasError : std::string("none");
    };
}

const ClientCommandSet kOnline(&AddOnlineCommands);

}  // namespace
}  // namespace veredicto::client
