/*
 * Brings a SQLite database up to the current table layout. Migrate reads the version number stored
 * in the file and passes it to each step in ascending order; Step skips what the file already has
 * and runs the rest, each in a transaction that also stores the new number. A failure therefore
 * leaves the file at the last finished step, and the next run goes on from there. The steps build
 * on one another: foreign keys in the second script point at the players table of the first.
 */
#include "server/Schema.h"

#include <string>

namespace veredicto::server {

namespace {

// Databases at version 1 or later skip this script, so an edit here reaches new files only;
// changing existing ones takes a further step. The nullable UNIQUE columns of players admit many
// rows without a value, since SQLite treats NULLs as distinct. The statistic_rank index orders a
// version's values from the highest, equal ones by earlier update and then player id: 900 updated
// at 100 comes before 900 updated at 200. SQLite enforces the REFERENCES clauses only on
// connections with foreign_keys switched on.
constexpr const char* kVersion1 = R"sql(
CREATE TABLE players (
    id TEXT PRIMARY KEY,
    entity_id TEXT NOT NULL UNIQUE,
    display_name TEXT,
    display_name_key TEXT UNIQUE,
    email TEXT UNIQUE COLLATE NOCASE,
    username TEXT UNIQUE COLLATE NOCASE,
    password_hash TEXT,
    contact_email TEXT,
    created INTEGER NOT NULL
);
CREATE TABLE devices (
    device_id TEXT PRIMARY KEY,
    player_id TEXT NOT NULL REFERENCES players(id),
    device_name TEXT NOT NULL,
    os TEXT NOT NULL,
    linked INTEGER NOT NULL
);
CREATE INDEX devices_player ON devices(player_id);
CREATE TABLE sessions (
    token_hash TEXT PRIMARY KEY,
    player_id TEXT NOT NULL REFERENCES players(id),
    device_id TEXT,
    created INTEGER NOT NULL,
    expires INTEGER NOT NULL,
    revoked INTEGER NOT NULL DEFAULT 0
);
CREATE INDEX sessions_player ON sessions(player_id);
CREATE TABLE user_data (
    player_id TEXT NOT NULL REFERENCES players(id),
    key TEXT NOT NULL,
    value TEXT NOT NULL,
    updated INTEGER NOT NULL,
    PRIMARY KEY (player_id, key)
);
CREATE TABLE recovery_emails (
    id INTEGER PRIMARY KEY,
    email TEXT NOT NULL,
    player_id TEXT NOT NULL,
    title_id TEXT NOT NULL,
    requested INTEGER NOT NULL
);
CREATE TABLE title_data (
    key TEXT PRIMARY KEY,
    value TEXT NOT NULL
);
CREATE TABLE statistics (
    name TEXT PRIMARY KEY,
    current_version INTEGER NOT NULL
);
CREATE TABLE statistic_versions (
    name TEXT NOT NULL,
    version INTEGER NOT NULL,
    activated INTEGER NOT NULL,
    deactivated INTEGER,
    PRIMARY KEY (name, version)
);
CREATE TABLE statistic_values (
    name TEXT NOT NULL,
    version INTEGER NOT NULL,
    player_id TEXT NOT NULL REFERENCES players(id),
    value INTEGER NOT NULL,
    updated INTEGER NOT NULL,
    PRIMARY KEY (name, version, player_id)
);
CREATE INDEX statistic_rank ON statistic_values(name, version, value DESC, updated, player_id);
CREATE TABLE inventory (
    seq INTEGER PRIMARY KEY AUTOINCREMENT,
    instance_id TEXT NOT NULL UNIQUE,
    player_id TEXT NOT NULL REFERENCES players(id),
    item_id TEXT NOT NULL,
    item_class TEXT NOT NULL,
    display_name TEXT NOT NULL,
    granted INTEGER NOT NULL
);
CREATE INDEX inventory_player ON inventory(player_id, granted DESC, seq DESC);
CREATE TABLE push_tokens (
    player_id TEXT NOT NULL REFERENCES players(id),
    platform TEXT NOT NULL,
    token TEXT NOT NULL,
    updated INTEGER NOT NULL,
    PRIMARY KEY (player_id, platform)
);
CREATE TABLE push_messages (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    player_id TEXT NOT NULL REFERENCES players(id),
    data TEXT NOT NULL,
    title TEXT,
    body TEXT,
    created INTEGER NOT NULL
);
CREATE INDEX push_messages_player ON push_messages(player_id, id);
CREATE TABLE tournament_rollovers (
    board TEXT NOT NULL,
    end_time INTEGER NOT NULL,
    finished_version INTEGER NOT NULL,
    rolled_at INTEGER NOT NULL,
    PRIMARY KEY (board, end_time)
);
)sql";

// Challenge groups. A group row also holds its "Configuration" and its playing period; every
// once-only rule is a unique key or an update conditional on the period, so it holds whichever
// connection or server runs the statement.
constexpr const char* kVersion2 = R"sql(
CREATE TABLE IF NOT EXISTS challenge_groups (
    id TEXT PRIMARY KEY,
    name TEXT NOT NULL,
    group_name TEXT NOT NULL UNIQUE,
    owner_id TEXT NOT NULL REFERENCES players(id),
    owner_name TEXT NOT NULL,
    created INTEGER NOT NULL,
    period INTEGER NOT NULL,
    period_start INTEGER NOT NULL,
    closed_by INTEGER NOT NULL DEFAULT 0,
    counted INTEGER NOT NULL DEFAULT 0,
    has_config INTEGER NOT NULL DEFAULT 0,
    deck_theme INTEGER NOT NULL DEFAULT 0,
    questions TEXT NOT NULL DEFAULT '[]',
    is_1v1 INTEGER NOT NULL DEFAULT 0,
    last_winner_id TEXT,
    last_winner TEXT NOT NULL DEFAULT '',
    last_score INTEGER NOT NULL DEFAULT 0,
    games_total INTEGER NOT NULL DEFAULT 0,
    players INTEGER NOT NULL DEFAULT 0,
    close_pushed INTEGER NOT NULL DEFAULT 0,
    rematch_pushed INTEGER NOT NULL DEFAULT 0,
    version INTEGER NOT NULL DEFAULT 1
);
CREATE INDEX IF NOT EXISTS challenge_groups_owner ON challenge_groups(owner_id, name);
CREATE TABLE IF NOT EXISTS group_members (
    seq INTEGER PRIMARY KEY,
    group_id TEXT NOT NULL REFERENCES challenge_groups(id) ON DELETE CASCADE,
    player_id TEXT NOT NULL REFERENCES players(id),
    role TEXT NOT NULL,
    joined INTEGER NOT NULL,
    UNIQUE (group_id, player_id)
);
CREATE INDEX IF NOT EXISTS group_members_player ON group_members(player_id, seq);
CREATE TABLE IF NOT EXISTS challenge_scores (
    seq INTEGER PRIMARY KEY,
    group_id TEXT NOT NULL REFERENCES challenge_groups(id) ON DELETE CASCADE,
    period INTEGER NOT NULL,
    player_id TEXT NOT NULL REFERENCES players(id),
    name TEXT NOT NULL,
    score INTEGER NOT NULL,
    duration INTEGER NOT NULL,
    submitted INTEGER NOT NULL,
    UNIQUE (group_id, period, player_id)
);
CREATE TABLE IF NOT EXISTS challenge_wins (
    seq INTEGER PRIMARY KEY,
    group_id TEXT NOT NULL REFERENCES challenge_groups(id) ON DELETE CASCADE,
    player_id TEXT NOT NULL REFERENCES players(id),
    name TEXT NOT NULL,
    wins INTEGER NOT NULL,
    UNIQUE (group_id, player_id)
);
CREATE TABLE IF NOT EXISTS challenge_stats (
    seq INTEGER PRIMARY KEY,
    group_id TEXT NOT NULL REFERENCES challenge_groups(id) ON DELETE CASCADE,
    player_id TEXT NOT NULL REFERENCES players(id),
    name TEXT NOT NULL,
    games INTEGER NOT NULL,
    fastest INTEGER NOT NULL,
    perfect INTEGER NOT NULL,
    UNIQUE (group_id, player_id)
);
CREATE TABLE IF NOT EXISTS group_files (
    group_id TEXT NOT NULL REFERENCES challenge_groups(id) ON DELETE CASCADE,
    file_name TEXT NOT NULL,
    content BLOB NOT NULL,
    updated INTEGER NOT NULL,
    PRIMARY KEY (group_id, file_name)
);
CREATE TABLE IF NOT EXISTS group_uploads (
    group_id TEXT NOT NULL REFERENCES challenge_groups(id) ON DELETE CASCADE,
    file_name TEXT NOT NULL,
    token_hash TEXT NOT NULL UNIQUE,
    player_id TEXT NOT NULL REFERENCES players(id),
    expires INTEGER NOT NULL,
    content BLOB,
    PRIMARY KEY (group_id, file_name)
);
)sql";

// Runs one upgrade unless the file is already at target or beyond. With current 1, the call for
// target 1 returns at once and the one for target 2 runs; with current 0 both run.
void Step(Database& db, int64_t current, int64_t target, const char* sql) {
    if (current >= target) return;
    // Takes the write lock before the first table is made. It stands outside the try because a
    // failed BEGIN leaves no transaction to roll back.
    db.Exec("BEGIN IMMEDIATE");
    try {
        db.Exec(sql);
        db.Exec(("PRAGMA user_version=" + std::to_string(target)).c_str());
        db.Exec("COMMIT");
    } catch (...) {
        // Undoes the tables made so far; the rethrow then keeps Migrate from going on to a later
        // step.
        db.Exec("ROLLBACK");
        throw;
    }
}

}  // namespace

void Schema::Migrate(Database& db) {
    auto& version = db.Prepare("PRAGMA user_version");
    version.Step();
    const int64_t current = version.Int(0);
    // The value is copied out first; the reset then ends the read before a step begins its
    // transaction.
    version.Reset();
    // The order matters: each step stores its own target as the version, so the highest must come
    // last.
    Step(db, current, 1, kVersion1);
    Step(db, current, 2, kVersion2);
}

}  // namespace veredicto::server
