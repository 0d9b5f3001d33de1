// The challenge results screens' calls of the online client: a demonstration challenge (25
// players, the player at a chosen place) opened on the general results, and a decided
// one-against-one shown on its panel over the leaderboard screen, for screenshots and manual
// runs without a second player.
#include <memory>

#include "challenges/Reta.h"
#include "challenges/RetaResults1v1Handler.h"
#include "challenges/RetaResultadosGeneralesUIHandler.h"
#include "challenges/RetasManager.h"
#include "core/ScreenManager.h"
#include "gameplay/GameLoopManager.h"
#include "platform/engine/Transform.h"
#include "platform/ui/Camera.h"
#include "online/LeaderboardUIHandler.h"
#include "online/PlayFabSingleton.h"
#include "online/TournamentManager.h"
#include "platform/engine/SceneObject.h"
#include "tests/helpers/client/ClientCommands.h"

namespace veredicto::client {
namespace {

using Args = ScriptCommands::Args;

// The stored name comes first. A missing or empty one is filled with "Ana" in the account holder
// itself, so the rows built here and whatever later reads userDisplayName agree on who the player
// is. With no holder, "Ana" is only returned.
std::string Alias() {
    PlayFabSingleton* holder = PlayFabSingleton::instance;
    if (holder == nullptr) return "Ana";
    if (!holder->userDisplayName || holder->userDisplayName->empty()) holder->userDisplayName = "Ana";
    return *holder->userDisplayName;
}

// Started `agoSecs` ago: an hour for an open period, 13 hours for one whose play is over.
std::shared_ptr<Reta> DemoReta(int place, bool closed) {
    // The start time travels in the challenge's name, as Unix seconds after the dash: with now at
    // 1700000000, a closed one is named "Copa del barrio-1699953200".
    const int64_t now = static_cast<int64_t>(std::time(nullptr));
    auto reta = std::make_shared<Reta>("DEMO00000000RESU", "Copa del barrio-" + std::to_string(now - (closed ? 46800 : 3600)),
                                       "group");
    reta->configuration.emplace();
    reta->configuration->OwnerName = Alias();
    reta->configuration->DeckTheme = DeckTheme::CulturaGeneral;
    reta->configuration->PartidasTotales = 57;
    // Keeps the last winner in line with the first row below, which is the player's at place 1 and
    // otherwise Lupita's.
    reta->configuration->UltimoGanador = place == 1 ? Alias() : "Lupita";
    reta->configuration->UltimoPuntaje = 16;
    reta->victoriasTotales.emplace();
    reta->victoriasTotales->data.emplace();
    reta->estadisticas.emplace();
    reta->estadisticas->data.emplace();
    const char* names[] = {"Lupita", "Tomás", "Rocío", "Beto", "Caro", "Dani", "Eli", "Fer", "Gabo", "Hugo",
                           "Iris", "Juan", "Kike", "Lalo", "Memo", "Nico", "Olga", "Paco", "Queta", "Rafa",
                           "Sofi", "Tere", "Ulises", "Vale", "Wendy"};
    // Places count from 1, names from 0. The player takes over the name at their place: at 3,
    // Rocío gives way and the player has 30 - 3 = 27 wins. A place outside 1 to 25 matches no row,
    // so the list then holds the 25 names without the player.
    for (int i = 1; i <= 25; ++i) {
        const std::string name = i == place ? Alias() : names[i - 1];
        reta->victoriasTotales->data->push_back({name, std::to_string(30 - i)});
        // The remainders vary the figures from row to row without randomness, so repeated
        // screenshots match. Row 1 gets 11, "39370" and 5.
        reta->estadisticas->data->push_back({name, 4 + (i * 7) % 9, std::to_string(38000 + i * 1370), (i * 5) % 7});
    }
    return reta;
}

// The demonstration challenge with this period's scores of 25 players, the player at `place`.
std::shared_ptr<Reta> WithScores(std::shared_ptr<Reta> reta, int place) {
    // Both the list and its inner data are optionals, so each is created before rows are pushed.
    reta->puntajes.emplace();
    reta->puntajes->data.emplace();
    reta->duraciones.emplace();
    reta->duraciones->data.emplace();
    // Names and order are taken from the statistics, which DemoReta must have filled. The player
    // therefore already stands at the right row, and scores fall by one from 40 to 16.
    for (size_t i = 0; i < reta->estadisticas->data->size(); ++i) {
        const auto& who = (*reta->estadisticas->data)[i].Nombre;
        reta->puntajes->data->push_back({who, std::to_string(40 - static_cast<int>(i))});
        // One duration for all, so the rows differ by name and score alone.
        reta->duraciones->data->push_back({who, "60000"});
    }
    (void)place;
    // The same challenge comes back, filled in place, not a copy.
    return reta;
}

// Null when either the manager or its board is missing; callers test it before use.
LeaderboardUIHandler* Board() {
    TournamentManager* t = TournamentManager::Instance;
    return t != nullptr ? t->leaderboardUIHandler : nullptr;
}

void AddRetaResultsCommands(ScriptCommands& c) {
    // demo-ranking PLACE open|closed: the ranking of mode 21, as the lists open it.
    c.operations["demo-ranking"] = [](const Args& a) {
        // The count is checked before a[0] and a[1] are read, since the indexing itself has no
        // check.
        if (std::string e = NeedArgs(a, 2, "a place and open or closed"); !e.empty()) return e;
        int place = 0;
        if (!ReadInt(a[0], place)) return std::string("the place is a number");
        RetasManager* m = RetasManager::Instance;
        if (m == nullptr || Board() == nullptr) return std::string("no challenges manager or board");
        auto reta = WithScores(DemoReta(place, a[1] == "closed"), place);
        // Replaces the whole cached list with this one challenge. The list also shares ownership,
        // which keeps the challenge alive after this command returns, while the board is handed
        // only a raw pointer.
        m->CachedRetas = RetasManager::RetaList{reta};
        // The lists' place, where the ranking opens.
        if (Camera* cam = Camera::Main(Board()->scene()))
            cam->transform().SetLocalPosition(Vector3{ScreenManager::ScreenWorldSize.x, cam->transform().localPosition().y,
                                                      cam->transform().localPosition().z});
        // There is no game just played here, so -1 goes where demo-board passes its score.
        Board()->SetLeaderboardForMode(GameSection::RetaLeaderboardSubmenu, -1, reta.get(), false);
        return std::string();
    };
    // demo-board ACIERTOS SCORE: a group challenge game's results of mode 19.
    c.operations["demo-board"] = [](const Args& a) {
        if (std::string e = NeedArgs(a, 2, "right answers and a score"); !e.empty()) return e;
        int aciertos = 0, score = 0;
        if (!ReadInt(a[0], aciertos) || !ReadInt(a[1], score)) return std::string("numbers");
        RetasManager* m = RetasManager::Instance;
        GameLoopManager* loop = GameLoopManager::Instance;
        if (m == nullptr || loop == nullptr || Board() == nullptr) return std::string("no manager, game or board");
        // Place 30 lies past the 25 rows, so the generated lists leave the player out.
        auto reta = WithScores(DemoReta(30, false), 30);
        // The manager's shared pointer keeps the challenge alive beyond this command; the board
        // gets a raw one.
        m->CurActiveReta = reta;
        if (Camera* cam = Camera::Main(Board()->scene()))
            cam->transform().SetLocalPosition(Vector3{0.0f, cam->transform().localPosition().y, cam->transform().localPosition().z});
        loop->aciertos = aciertos;
        loop->Answers.clear();
        // Ten answers, the right ones first: 7 gives seven true, then three false. From 0 to 10,
        // the list agrees with the count set above. Clearing first drops the answers of an earlier
        // game.
        for (int i = 0; i < 10; ++i) loop->Answers.push_back(i < aciertos);
        Board()->SetLeaderboardForMode(GameSection::RetasLeaderboardResults, score, reta.get(), false);
        Board()->ShowRetaLeaderboardForResults(score);
        return std::string();
    };
    // demo-results PLACE PAGE open|closed
    c.operations["demo-results"] = [](const Args& a) {
        if (std::string e = NeedArgs(a, 3, "a place, a page and open or closed"); !e.empty()) return e;
        int place = 0, page = 0;
        if (!ReadInt(a[0], place) || !ReadInt(a[1], page)) return std::string("place and page are numbers");
        RetaResultadosGeneralesUIHandler* screen = RetaResultadosGeneralesUIHandler::Instance;
        if (screen == nullptr) return std::string("no general results screen in the scene");
        // This challenge carries win totals and statistics but no period scores, as WithScores is
        // not applied.
        screen->ShowResultadosGeneralesForReta(DemoReta(place, a[2] == "closed"), page);
        return std::string();
    };
    // demo-1v1 won|lost
    c.operations["demo-1v1"] = [](const Args& a) {
        if (std::string e = NeedArgs(a, 1, "won or lost"); !e.empty()) return e;
        TournamentManager* t = TournamentManager::Instance;
        LeaderboardUIHandler* board = t != nullptr ? t->leaderboardUIHandler : nullptr;
        if (board == nullptr || board->LeaderboardRect == nullptr) return std::string("no leaderboard screen");
        auto reta = std::make_shared<Reta>("DEMO00000000DUEL", "Duelo de titanes-0", "group");
        reta->configuration.emplace();
        reta->configuration->Is1v1 = true;
        reta->puntajes.emplace();
        reta->puntajes->data.emplace();
        reta->duraciones.emplace();
        reta->duraciones->data.emplace();
        // Any word other than "won" gives the lost result.
        const bool won = a[0] == "won";
        // The two scores swap with the outcome: 12 to 9 when won, 9 to 12 when lost. The durations
        // below stay the same either way.
        reta->puntajes->data->push_back({Alias(), won ? "12" : "9"});
        reta->puntajes->data->push_back({"Lupita", won ? "9" : "12"});
        reta->duraciones->data->push_back({Alias(), "61000"});
        reta->duraciones->data->push_back({"Lupita", "58000"});
        // The panel receives a raw pointer, so a static owner holds the challenge after the
        // command ends, until the next demo-1v1 replaces it.
        static std::shared_ptr<Reta> shown;
        shown = reta;
        // The panel sits under this object and cannot be on screen while its parent is inactive.
        board->LeaderboardRect->SetActive(true);
        SceneObject* panel = board->LeaderboardRect->Find("Reta1v1Panel");
        if (panel == nullptr) return std::string("no one-against-one panel");
        auto* handler = panel->GetComponent<RetaResults1v1Handler>();
        // The panel is given its challenge before it is shown.
        handler->SetPanelForReta(shown.get());
        handler->ShowPanelNoAnim(true);
        return std::string();
    };
}

// Registers the set during static initialization. The list it joins is a static inside Sets(),
// created on first use, so the order in which files initialize does not matter.
const ClientCommandSet kRetaResults(&AddRetaResultsCommands);

}  // namespace
}  // namespace veredicto::client
