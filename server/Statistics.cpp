/*
 * Stores one value per statistic, version and player in statistic_values, while the statistics
 * table points at the version that writes go to and statistic_versions records when each opened
 * and closed. Submissions pass through SubmitAll, which finds or creates the current version and
 * upserts rows in bulk; StartNewVersion moves the pointer on, so later submissions land in an
 * empty board. Top, AroundPlayer and Count take an explicit version, which is how a closed board
 * stays readable.
 */
#include "server/Statistics.h"

#include <algorithm>

namespace veredicto::server {

namespace {

// Expects the query's columns in the order player, display name, value. The position is no column:
// the caller counts it.
Statistics::Entry Row(Statement& q, int64_t position) {
    return {q.Text(0), q.Text(1), q.Int(2), position};
}

}  // namespace

// Exact, case-sensitive match; a name outside the list is refused.
bool Statistics::ClientMayWrite(const std::string& name) {
    static constexpr const char* kWritable[] = {
        "CulturaGeneralGuardian", "PeliculasGuardian",   "SeriesGuardian",         "CienciaGuardian",
        "HistoriaGuardian",       "CulturaPopGuardian",  "MusicaGuardian",         "VideojuegosGuardian",
        "AnimeGuardian",          "BanderasGuardian",    "GeografiaGuardian",      "LogosGuardian",
        "SeriesAnimadasGuardian", "ArteGuardian",        "PondraGuardian",         "FamososGuardian",
        "TerrorGuardian",         "LibrosGuardian",      "Recap2023Guardian",      "JuegosOlimpicosGuardian",
        "CDMXGuardian",           "Recap2024Guardian",   "BrontalGuardian",        "SeleccionMexicanaGuardian",
        "TestLeaderboard",
    };
    for (const char* writable : kWritable)
        if (name == writable) return true;
    return false;
}

// An unknown statistic gives nullopt, which EnsureCurrentVersion must tell apart from a real
// version 0.
std::optional<int64_t> Statistics::CurrentVersion(Database& db, const std::string& name) {
    auto& q = db.Prepare("SELECT current_version FROM statistics WHERE name = ?1");
    q.Bind(1, name);
    if (!q.Step()) return std::nullopt;
    return q.Int(0);
}

// A first use writes two rows, the pointer and the history entry for version 0, and both must
// exist for StartNewVersion to close that version later. `now` matters only in this case.
int64_t Statistics::EnsureCurrentVersion(Database& db, const std::string& name, int64_t now) {
    if (auto v = CurrentVersion(db, name)) return *v;
    db.Prepare("INSERT INTO statistics (name, current_version) VALUES (?1, 0)").Bind(1, name).Run();
    db.Prepare("INSERT INTO statistic_versions (name, version, activated) VALUES (?1, 0, ?2)")
        .Bind(1, name)
        .Bind(2, now)
        .Run();
    return 0;
}

namespace {
// The strict comparison is what settles ties: with 50 stored at time 10, another 50 at time 20
// changes nothing and the row keeps time 10, while 60 at time 30 replaces both value and time.
constexpr const char* kKeepTheBetter =
    " ON CONFLICT(name, version, player_id) DO UPDATE SET value = excluded.value, updated = "
    "excluded.updated WHERE excluded.value > statistic_values.value";

// The upsert of `rows` submissions to one statistic's version in one statement: ?1 the name, ?2
// the version, then each row's player, value and time. Rows are applied in order, so a player
// twice in one statement keeps the better value, as one Submit after another would.
const std::string& UpsertOf(size_t rows) {
    // Built once, on the first call, and only read afterwards. The index is the row count, so slot
    // 0 stays empty and `rows` must lie between 1 and kRowsPerStatement.
    static const auto texts = [] {
        std::vector<std::string> t(Statistics::kRowsPerStatement + 1);
        for (size_t n = 1; n < t.size(); ++n) {
            std::string& sql = t[n];
            sql = "INSERT INTO statistic_values (name, version, player_id, value, updated) VALUES ";
            for (size_t i = 0; i < n; ++i) {
                // Row 0 takes ?3 to ?5, row 1 takes ?6 to ?8, and the 64th row ends at ?194.
                // SubmitAll binds by the same formula, so the two must change together.
                const size_t p = 3 + 3 * i;
                sql += (i ? ", (?1, ?2, ?" : "(?1, ?2, ?") + std::to_string(p) + ", ?" + std::to_string(p + 1) +
                       ", ?" + std::to_string(p + 2) + ")";
            }
            sql += kKeepTheBetter;
        }
        return t;
    }();
    return texts[rows];
}
}  // namespace

void Statistics::Submit(Database& db, const std::string& name, const std::string& playerId, int64_t value,
                        int64_t now) {
    // Both locals outlive the call, so the span may point at them.
    const Submission one{name, playerId, value, now};
    const Submission* alone = &one;
    SubmitAll(db, std::span<const Submission* const>(&alone, 1));
}

void Statistics::SubmitAll(Database& db, std::span<const Submission* const> submissions) {
    // Only neighbours with the same name are grouped, which keeps the submission order: A, A, B, A
    // makes three stretches.
    for (size_t from = 0; from < submissions.size();) {
        // A stretch of one statistic, all to its current version.
        const std::string& name = submissions[from]->name;
        size_t to = from + 1;
        while (to < submissions.size() && submissions[to]->name == name) ++to;
        // The first submission's time becomes the activation time if the statistic has to be
        // created here.
        const int64_t version = EnsureCurrentVersion(db, name, submissions[from]->now);
        // A stretch of 100 goes out as 64, 32 and 4 rows.
        while (from < to) {
            // Statement sizes are powers of two, so few are ever prepared.
            size_t rows = 1;
            while (rows * 2 <= std::min(to - from, kRowsPerStatement)) rows *= 2;
            auto& upsert = db.Prepare(UpsertOf(rows));
            upsert.Bind(1, name).Bind(2, version);
            for (size_t i = 0; i < rows; ++i) {
                const Submission& s = *submissions[from + i];
                const int p = static_cast<int>(3 + 3 * i);
                upsert.Bind(p, s.playerId).Bind(p + 1, s.value).Bind(p + 2, s.now);
            }
            upsert.Run();
            from += rows;
        }
    }
}

// A statistic never seen before gets version 0 first, which is then closed at once, so the result
// is 0 and version 1 is current. The closing and opening times are the same `now`, leaving no gap
// between versions. The steps belong in one transaction, or a failure between them could leave the
// pointer on a closed version.
int64_t Statistics::StartNewVersion(Database& db, const std::string& name, int64_t now) {
    const int64_t finished = EnsureCurrentVersion(db, name, now);
    db.Prepare("UPDATE statistic_versions SET deactivated = ?3 WHERE name = ?1 AND version = ?2")
        .Bind(1, name)
        .Bind(2, finished)
        .Bind(3, now)
        .Run();
    db.Prepare("INSERT INTO statistic_versions (name, version, activated) VALUES (?1, ?2, ?3)")
        .Bind(1, name)
        .Bind(2, finished + 1)
        .Bind(3, now)
        .Run();
    db.Prepare("UPDATE statistics SET current_version = ?2 WHERE name = ?1")
        .Bind(1, name)
        .Bind(2, finished + 1)
        .Run();
    return finished;
}

std::vector<Statistics::Entry> Statistics::Top(Database& db, const std::string& name, int64_t version,
                                               int64_t start, int64_t count) {
    // The player id as last sort key makes the order total, so pages read with different offsets
    // neither overlap nor skip on equal values and times. AroundPlayer's rank query repeats this
    // order.
    auto& q = db.Prepare(
        "SELECT v.player_id, COALESCE(p.display_name, ''), v.value FROM statistic_values v "
        "JOIN players p ON p.id = v.player_id WHERE v.name = ?1 AND v.version = ?2 "
        "ORDER BY v.value DESC, v.updated, v.player_id LIMIT ?3 OFFSET ?4");
    q.Bind(1, name).Bind(2, version).Bind(3, count).Bind(4, start);
    // Positions count from 0 over the whole board: with start 20 the first row gets 20, the next
    // 21.
    std::vector<Entry> rows;
    while (q.Step()) rows.push_back(Row(q, start + static_cast<int64_t>(rows.size())));
    return rows;
}

std::vector<Statistics::Entry> Statistics::AroundPlayer(Database& db, const std::string& name,
                                                        int64_t version, const std::string& playerId,
                                                        int64_t count) {
    auto& own = db.Prepare(
        "SELECT value, updated FROM statistic_values WHERE name = ?1 AND version = ?2 AND player_id = ?3");
    own.Bind(1, name).Bind(2, version).Bind(3, playerId);
    // No value on this board: the window is the last count - 1 entries followed by the player.
    // With 100 entries and a count of 11, Top reads positions 90 to 99 and the player gets 100.
    if (!own.Step()) {
        own.Reset();
        const int64_t total = Count(db, name, version);
        std::vector<Entry> rows;
        // The guard also keeps a count of 0 from becoming a limit of -1, which SQLite takes as no
        // limit.
        if (count > 1) rows = Top(db, name, version, std::max<int64_t>(0, total - (count - 1)), count - 1);
        auto& dn = db.Prepare("SELECT COALESCE(display_name, '') FROM players WHERE id = ?1");
        dn.Bind(1, playerId);
        rows.push_back({playerId, dn.Step() ? dn.Text(0) : std::string(), 0, total});
        return rows;
    }
    // Copied out before the reset, after which the columns can no longer be read.
    const int64_t value = own.Int(0);
    const int64_t updated = own.Int(1);
    own.Reset();
    // Counts the rows that sort ahead of the player in Top's order: a higher value, the same value
    // reached earlier, or both equal and a smaller id. That count is the player's position from 0.
    auto& rank = db.Prepare(
        "SELECT COUNT(*) FROM statistic_values WHERE name = ?1 AND version = ?2 AND "
        "(value > ?3 OR (value = ?3 AND (updated < ?4 OR (updated = ?4 AND player_id < ?5))))");
    rank.Bind(1, name).Bind(2, version).Bind(3, value).Bind(4, updated).Bind(5, playerId);
    // COUNT(*) without grouping yields exactly one row, so the result needs no check.
    rank.Step();
    const int64_t position = rank.Int(0);
    rank.Reset();
    // Position 20 with a count of 11 starts at 15 and puts the player in the middle; position 2
    // would start at -3 and is held at 0. Near the end of the board the window is simply shorter.
    return Top(db, name, version, std::max<int64_t>(0, position - (count - 1) / 2), count);
}

int64_t Statistics::Count(Database& db, const std::string& name, int64_t version) {
    auto& q = db.Prepare("SELECT COUNT(*) FROM statistic_values WHERE name = ?1 AND version = ?2");
    q.Bind(1, name).Bind(2, version);
    q.Step();
    return q.Int(0);
}

Statistics::Json Statistics::Versions(Database& db, const std::string& name) {
    Json list = Json::array();
    auto& q = db.Prepare(
        "SELECT version, activated, deactivated FROM statistic_versions WHERE name = ?1 ORDER BY version");
    q.Bind(1, name);
    while (q.Step()) {
        Json v = {{"StatisticName", name}, {"Version", q.Int(0)}, {"ActivationTime", q.Int(1)}};
        // A version still open has no end time, and its entry leaves the key out.
        if (!q.IsNull(2)) v["DeactivationTime"] = q.Int(2);
        list.push_back(v);
    }
    return list;
}

Statistics::Json Statistics::PlayerStatistics(Database& db, const std::string& playerId, const Json& names) {
    Json list = Json::array();
    auto& q = db.Prepare(
        "SELECT v.name, v.value, v.version FROM statistic_values v JOIN statistics s "
        "ON s.name = v.name AND s.current_version = v.version WHERE v.player_id = ?1 ORDER BY v.name");
    q.Bind(1, playerId);
    while (q.Step()) {
        const std::string name = q.Text(0);
        // A filter that is no array, or an empty one, lets all the player's statistics through.
        if (names.is_array() && !names.empty() &&
            std::find(names.begin(), names.end(), Json(name)) == names.end())
            continue;
        list.push_back({{"StatisticName", name}, {"Value", q.Int(1)}, {"Version", q.Int(2)}});
    }
    return list;
}

}  // namespace veredicto::server
