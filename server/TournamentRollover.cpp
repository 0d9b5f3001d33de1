/*
 * Closes tournaments whose end has passed, grants each ranked player a cup and, for the regular
 * board, can set up the next tournament. RunDue picks due boards from the titles in memory, does a
 * board's database work in one queued write and applies new titles to memory only afterwards. The
 * row in tournament_rollovers makes a rollover happen once, even across services; core.rolled
 * merely spares this process from asking again.
 */
#include "server/TournamentRollover.h"

#include "server/Inventory.h"
#include "server/Statistics.h"
#include "server/TitleStore.h"

#include <algorithm>
#include <cstdlib>

#include <map>
#include <vector>

namespace veredicto::server {

namespace {

// Holds the names of title keys, not their values; RunDue looks the values up on each run.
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

// Positions count from 0, hence the - 1 in each cut-off. With 100 participants the limits are 9,
// 24 and 49: positions 0 to 2 are Platino, 3 to 9 Oro, 10 to 24 Plata, 25 to 49 Bronce and the
// rest Participación.
std::string TournamentRollover::TierWord(int64_t position, int64_t participants) {
    // The same cut-offs the game uses to show a player's band, so the cup matches the band.
    const float n = static_cast<float>(participants);
    float b15 = n * 0.1f - 1.0f;
    float b30 = n * 0.25f - 1.0f;
    float b50 = n * 0.5f - 1.0f;
    // On small boards a share can fall below the first position. With 5 participants b15 comes to
    // -0.5 and is raised to 3, so position 3 still earns Oro.
    if (b15 < 0) b15 = 3;
    if (b30 < 0) b30 = 4;
    // Above 2000 participants the shares give way to fixed limits: Oro ends at the 200th place,
    // Plata at the 500th and Bronce at the 1000th.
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

// The word goes into the cup's display name; a theme without an entry gets the general "Torneo".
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

// The fallback carries the number, so unlisted themes don't share a board: 7 gives
// "Torneo7Leaderboard". The local map hides the array of the same name above.
std::string TournamentRollover::BoardName(int64_t theme) {
    static const std::map<int64_t, std::string> kBoards = {
        {1, "GeneralCultureLeaderboard"}, {2, "MoviesLeaderboard"},        {3, "SeriesLeaderboard"},
        {4, "ScienceLeaderboard"},        {5, "HistoryLeaderboard"},       {6, "PopCultureLeaderboard"},
        {8, "MusicLeaderboard"},          {10, "VideogamesLeaderboard"},   {11, "AnimeLeaderboard"},
        {13, "BanderasLeaderboard"},      {15, "DestinosLeaderboard"},     {16, "LogosLeaderboard"},
        {17, "SeriesPelisAnimadasLeaderboard"}, {18, "ArteLeaderboard"},   {19, "PondraLeaderboard"},
        {20, "FamososLeaderboard"},       {21, "TerrorLeaderboard"},       {22, "LibrosLeaderboard"},
        {23, "Recap2023Leaderboard"},     {24, "JuegosOlimpicosLeaderboard"}, {25, "CDMXLeaderboard"},
        {26, "Recap2024Leaderboard"},     {27, "BrontalLeaderboard"},      {28, "SeleccionMexicanaLeaderboard"},
    };
    auto it = kBoards.find(theme);
    return it == kBoards.end() ? "Torneo" + std::to_string(theme) + "Leaderboard" : it->second;
}

int64_t TournamentRollover::FirstEnd(int64_t now, int64_t period) {
    if (period != ServiceConfig::kWeekSeconds) return now + period;
    // 1970-01-01 was a Thursday: Mondays fall 4 days after each multiple of a week.
    constexpr int64_t kMonday = 4 * 24 * 3600;
    // The next Monday at 00:00 UTC, strictly after `now`. From day 10 since 1970, a Sunday, it
    // gives day 11; from the very start of day 11 it gives day 18, so a first tournament never
    // ends the moment it starts.
    return ((now - kMonday) / period + 1) * period + kMonday;
}

namespace {

using TitleValues = std::map<std::string, std::optional<std::string>>;

// Reads the table rather than the TitleStore, so a check inside a write sees what is stored at
// that point, not the copy in memory. A missing key gives nullopt, an empty value an empty string.
std::optional<std::string> StoredTitle(Database& db, const char* key) {
    auto& q = db.Prepare("SELECT value FROM title_data WHERE key = ?1");
    q.Bind(1, key);
    if (!q.Step()) return std::nullopt;
    std::string value = q.Text(0);
    q.Reset();
    return value;
}

// The tournament after one of `theme` that ended at `end`: the next theme of the rotation, and
// an end one period later (further when the service was off through whole periods).
TitleValues NextTournament(const ServiceConfig& config, int64_t theme, int64_t end, int64_t now) {
    const auto& themes = config.tournamentThemes;
    // With the rotation 1, 2, 3, theme 2 leads to 3, while 3 and a theme outside the list both
    // lead to 1. The list must not be empty, which Scheduled checks.
    auto it = std::find(themes.begin(), themes.end(), theme);
    const int64_t next = it == themes.end() || std::next(it) == themes.end() ? themes.front() : *std::next(it);
    int64_t nextEnd = end + config.tournamentPeriodSeconds;
    // Whole periods are added, so ends stay on the old grid. With an end of 1000, a period of 100
    // and now at 1250, 1100 has passed and the result is 1300. An end equal to `now` also moves
    // on.
    if (nextEnd <= now) nextEnd += ((now - nextEnd) / config.tournamentPeriodSeconds + 1) * config.tournamentPeriodSeconds;
    return {{"CurrentLeaderboard", TournamentRollover::BoardName(next)},
            {"DeckTheme", std::to_string(next)},
            {"TerminoTorneoActual", std::to_string(nextEnd)}};
}

// Callers test this before NextTournament divides by the period and before anything takes the
// first theme.
bool Scheduled(const ServiceConfig& config) {
    return config.tournamentPeriodSeconds > 0 && !config.tournamentThemes.empty();
}

}  // namespace

// Blocks until the rollovers are done, and throws std::logic_error on a thread that serves
// requests.
void TournamentRollover::RunDueNow(ServiceCore& core) {
    RunToCompletion(RunDue(core));
}

Task<void> TournamentRollover::RunDue(ServiceCore& core) {
    const int64_t now = core.Now();
    if (Scheduled(core.config) && core.titles.Get("CurrentLeaderboard").empty()) {
        // No tournament named yet: the schedule starts its first one, unless a tournament was
        // named meanwhile (the check is made inside the writing transaction).
        const TitleValues first = {{"CurrentLeaderboard", BoardName(core.config.tournamentThemes.front())},
                                   {"DeckTheme", std::to_string(core.config.tournamentThemes.front())},
                                   {"TerminoTorneoActual",
                                    std::to_string(FirstEnd(now, core.config.tournamentPeriodSeconds))}};
        // The lambda refers to locals by reference; they live in the coroutine's frame, which
        // survives the wait.
        const bool written = co_await core.writes.Write([&](Database& db) {
            const auto board = StoredTitle(db, "CurrentLeaderboard");
            if (board && !board->empty()) return false;
            TitleStore::Write(db, first);
            return true;
        });
        // When another tournament was found in the table, the memory copy is left as it is.
        if (written) core.titles.Apply(first);
    }
    for (const Board& spec : kBoards) {
        const std::string board = core.titles.Get(spec.boardKey);
        const int64_t end = core.titles.Integer(spec.endKey);
        // A missing or unreadable end reads as 0 and means the board has none. The end second
        // itself already counts as due.
        if (board.empty() || end <= 0 || now < end) continue;
        // Name and end together identify one tournament, so the same board with a later end is
        // handled afresh.
        const std::string marker = board + '\n' + std::to_string(end);
        {
            // Locked in a block of its own, so the mutex is released before the co_await below.
            std::lock_guard lock(core.rolledMutex);
            if (core.rolled.count(marker)) continue;
        }
        const int64_t theme = core.titles.Integer(spec.themeKey);
        const std::string themeWord = ThemeWord(theme);
        // Only the regular board is followed by a new tournament; for the beta board `next` stays
        // empty and its titles are not touched.
        const bool regular = std::string(spec.boardKey) == "CurrentLeaderboard";
        const TitleValues next = regular && Scheduled(core.config) ? NextTournament(core.config, theme, end, now)
                                                                   : TitleValues{};
        const bool wroteNext = co_await core.writes.Write([&](Database& db) {
            // The row goes in first; a second writer (another thread, another service on the
            // same database) finds the key taken and leaves the board alone.
            db.Prepare(
                  "INSERT INTO tournament_rollovers (board, end_time, finished_version, rolled_at) "
                  "VALUES (?1, ?2, -1, ?3) ON CONFLICT (board, end_time) DO NOTHING")
                .Bind(1, board)
                .Bind(2, end)
                .Bind(3, now)
                .Run();
            // No row inserted means the rollover is already taken. The -1 stored above holds the
            // place until the finished version is known.
            if (db.Changes() == 0) return false;
            // Closed at the scheduled end rather than at `now`, so a late run records the same
            // times as a punctual one. The cups below are dated the same way.
            const int64_t finished = Statistics::StartNewVersion(db, board, end);
            const int64_t participants = Statistics::Count(db, board, finished);
            // The participant count serves as the limit, so the whole board is read, with the
            // positions from 0 that TierWord expects.
            const auto entries = Statistics::Top(db, board, finished, 0, participants);
            for (const auto& entry : entries) {
                const std::string tier = TierWord(entry.position, participants);
                // The item id drops the accent while the display name keeps it:
                // "CopaParticipacion" beside "Copa Anime Participación".
                const std::string itemId =
                    "Copa" + std::string(tier == "Participación" ? "Participacion" : tier);
                Inventory::Grant(db, entry.playerId, itemId, "copa", "Copa " + themeWord + " " + tier, end);
            }
            db.Prepare("UPDATE tournament_rollovers SET finished_version = ?3 WHERE board = ?1 AND end_time = ?2")
                .Bind(1, board)
                .Bind(2, end)
                .Bind(3, finished)
                .Run();
            // The next tournament replaces only the one just rolled, not title data set since.
            const auto storedEnd = StoredTitle(db, spec.endKey);
            // Board name and end must both still match the stored titles. False here tells the
            // code after the wait to leave the titles in memory alone.
            if (next.empty() || StoredTitle(db, spec.boardKey) != board || !storedEnd ||
                std::strtoll(storedEnd->c_str(), nullptr, 10) != end)
                return false;
            TitleStore::Write(db, next);
            return true;
        });
        // The marker is added even when another writer did the rollover, since there is nothing
        // left to do for it. If the write throws, this point isn't reached and a later run tries
        // the board again.
        if (wroteNext) core.titles.Apply(next);
        std::lock_guard lock(core.rolledMutex);
        core.rolled.insert(marker);
    }
}

}  // namespace veredicto::server
