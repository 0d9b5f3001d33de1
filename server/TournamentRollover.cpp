#include "server/TournamentRollover.h"

#include "server/Inventory.h"
#include "server/Statistics.h"

#include <map>
#include <vector>

namespace veredicto::server {

namespace {

struct Board {
    const char* boardKey;
    const char* endKey;
    const char* themeKey;
};

// The regular tournament and the beta board the game can be switched to.
constexpr Board kBoards[] = {
    {"CurrentLeaderboard", "TerminoTorneoActual", "DeckTheme"},
    {"BetaLeaderboard", "BetaTerminoTorneoActual", "BetaDeckTheme"},
};

}  // namespace

std::string TournamentRollover::TierWord(int64_t position, int64_t participants) {
    // The same cut-offs the game uses to show a player's band, so the cup matches the band.
    const float n = static_cast<float>(participants);
    float b15 = n * 0.1f - 1.0f;
    float b30 = n * 0.25f - 1.0f;
    float b50 = n * 0.5f - 1.0f;
    if (b15 < 0) b15 = 3;
    if (b30 < 0) b30 = 4;
    if (participants > 2000) {
        b15 = 199;
        b30 = 499;
        b50 = 999;
    }
    const float p = static_cast<float>(position);
    if (position <= 2) return "Platino";
    if (p <= b15) return "Oro";
    if (p <= b30) return "Plata";
    if (p <= b50) return "Bronce";
    return "Participación";
}

std::string TournamentRollover::ThemeWord(int64_t theme) {
    static const std::map<int64_t, std::string> kWords = {
        {1, "Cultura General"},
        {2, "Películas"},
        {3, "Series"},
        {4, "Ciencia"},
        {5, "Historia"},
        {6, "Cultura Pop"},
        {8, "Música"},
        {10, "Videojuegos"},
        {11, "Anime"},
        {13, "Banderas"},
        {15, "Destinos"},
        {16, "Logos"},
        {17, "Series Animadas"},
        {18, "Arte"},
        {19, "Pondra"},
        {20, "Famosos"},
        {21, "Terror"},
        {22, "Libros"},
        {23, "Recap2023"},
        {24, "JuegosOlimpicos"},
        {25, "CDMX"},
        {26, "Recap2024"},
        {27, "Brontal"},
        {28, "SeleccionMexicana"},
    };
    auto it = kWords.find(theme);
    return it == kWords.end() ? "Torneo" : it->second;
}

void TournamentRollover::RunDueNow(ServiceCore& core) {
    RunToCompletion(RunDue(core));
}

Task<void> TournamentRollover::RunDue(ServiceCore& core) {
    const int64_t now = core.Now();
    for (const Board& spec : kBoards) {
        const std::string board = core.titles.Get(spec.boardKey);
        const int64_t end = core.titles.Integer(spec.endKey);
        if (board.empty() || end <= 0 || now < end) continue;
        const std::string marker = board + '\n' + std::to_string(end);
        {
            std::lock_guard lock(core.rolledMutex);
            if (core.rolled.count(marker)) continue;
        }
        const std::string themeWord = ThemeWord(core.titles.Integer(spec.themeKey));
        co_await core.writes.Write([&](Database& db) {
            auto& done = db.Prepare("SELECT 1 FROM tournament_rollovers WHERE board = ?1 AND end_time = ?2");
            done.Bind(1, board).Bind(2, end);
            if (done.Step()) return;
            done.Reset();
            const int64_t finished = Statistics::StartNewVersion(db, board, end);
            const int64_t participants = Statistics::Count(db, board, finished);
            const auto entries = Statistics::Top(db, board, finished, 0, participants);
            for (const auto& entry : entries) {
                const std::string tier = TierWord(entry.position, participants);
                const std::string itemId =
                    "Copa" + std::string(tier == "Participación" ? "Participacion" : tier);
                Inventory::Grant(db, entry.playerId, itemId, "copa", "Copa " + themeWord + " " + tier, end);
            }
            db.Prepare(
                  "INSERT INTO tournament_rollovers (board, end_time, finished_version, rolled_at) "
                  "VALUES (?1, ?2, ?3, ?4)")
                .Bind(1, board)
                .Bind(2, end)
                .Bind(3, finished)
                .Bind(4, now)
                .Run();
        });
        std::lock_guard lock(core.rolledMutex);
        core.rolled.insert(marker);
    }
}

}  // namespace veredicto::server
