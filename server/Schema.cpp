#include "server/Schema.h"

namespace veredicto::server {

namespace {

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

}  // namespace

void Schema::Migrate(Database& db) {
    auto& version = db.Prepare("PRAGMA user_version");
    version.Step();
    const int64_t current = version.Int(0);
    version.Reset();
    if (current < 1) {
        db.Exec("BEGIN IMMEDIATE");
        try {
            db.Exec(kVersion1);
            db.Exec("PRAGMA user_version=1");
            db.Exec("COMMIT");
        } catch (...) {
            db.Exec("ROLLBACK");
            throw;
        }
    }
}

}  // namespace veredicto::server
