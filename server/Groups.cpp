/*
 * Holds the SQL for challenge groups, their members, scores, totals and files, as functions that
 * keep no state of their own and work on the Database passed in. Several of them are steps of a
 * larger change, such as AddMember with ClaimPlace or FindUpload with SetUploadContent, and belong
 * in one write by the caller. Updates that must happen once put their condition in the WHERE
 * clause and report through Changes whether a row matched. The period number serves as that
 * condition, so a call based on an earlier period changes nothing.
 */
#include "server/Groups.h"

namespace veredicto::server {

namespace {

// ReadGroup reads these by position, so a new column must take the same place here, there and in
// the list written out in Memberships.
constexpr const char* kGroupColumns =
    "id, name, group_name, owner_id, owner_name, created, period, period_start, closed_by, counted, "
    "has_config, deck_theme, questions, is_1v1, last_winner_id, last_winner, last_score, games_total, "
    "players, close_pushed, rematch_pushed, version";

// Reads 22 consecutive columns beginning at first. A plain group query starts at 0 and ends with
// version at 21; Memberships puts the role in column 0 and so starts at 1.
Groups::Group ReadGroup(Statement& q, int first = 0) {
    Groups::Group g;
    int c = first;
    g.id = q.Text(c++);
    g.name = q.Text(c++);
    g.groupName = q.Text(c++);
    g.ownerId = q.Text(c++);
    g.ownerName = q.Text(c++);
    g.created = q.Int(c++);
    g.period = q.Int(c++);
    g.periodStart = q.Int(c++);
    g.closedBy = q.Int(c++);
    g.counted = q.Int(c++) != 0;
    g.hasConfig = q.Int(c++) != 0;
    g.deckTheme = q.Int(c++);
    g.questions = q.Text(c++);
    g.is1v1 = q.Int(c++) != 0;
    g.lastWinnerId = q.OptionalText(c++);
    g.lastWinner = q.Text(c++);
    g.lastScore = q.Int(c++);
    g.gamesTotal = q.Int(c++);
    g.players = q.Int(c++);
    g.closePushed = q.Int(c++);
    g.rematchPushed = q.Int(c++);
    g.version = q.Int(c++);
    return g;
}

int64_t Flag(bool b) {
    return b ? 1 : 0;
}

}  // namespace

// The display name is optional because a row can exist without one, as those from
// EnsureHouseAccount do.
std::optional<Groups::Player> Groups::FindPlayer(Database& db, const std::string& playerId) {
    auto& q = db.Prepare("SELECT id, entity_id, display_name FROM players WHERE id = ?1");
    q.Bind(1, playerId);
    if (!q.Step()) return std::nullopt;
    Player p{q.Text(0), q.Text(1), q.OptionalText(2)};
    // The columns are copied into p before this, because Reset gives up the current row. The other
    // single-row lookups keep the same order.
    q.Reset();
    return p;
}

// Same result as FindPlayer, but found by the entity id that clients send and not by the player id
// of the session.
std::optional<Groups::Player> Groups::FindPlayerByEntity(Database& db, const std::string& entityId) {
    auto& q = db.Prepare("SELECT id, entity_id, display_name FROM players WHERE entity_id = ?1");
    q.Bind(1, entityId);
    if (!q.Step()) return std::nullopt;
    Player p{q.Text(0), q.Text(1), q.OptionalText(2)};
    q.Reset();
    return p;
}

// Can be run repeatedly: if the account is already there, the insert does nothing and the existing
// row keeps its values.
void Groups::EnsureHouseAccount(Database& db, const std::string& playerId, const std::string& entityId,
                                int64_t now) {
    db.Prepare("INSERT INTO players (id, entity_id, created) VALUES (?1, ?2, ?3) ON CONFLICT DO NOTHING")
        .Bind(1, playerId)
        .Bind(2, entityId)
        .Bind(3, now)
        .Run();
}

// Gives nullopt for an unknown id. The result is a snapshot that later updates in the same write
// do not refresh.
std::optional<Groups::Group> Groups::Find(Database& db, const std::string& id) {
    auto& q = db.Prepare(std::string("SELECT ") + kGroupColumns + " FROM challenge_groups WHERE id = ?1");
    q.Bind(1, id);
    if (!q.Step()) return std::nullopt;
    Group g = ReadGroup(q);
    q.Reset();
    return g;
}

// Names just the columns a new group needs and leaves the configuration, counters and version to
// the table's defaults.
bool Groups::Create(Database& db, const Group& g) {
    db.Prepare(
          "INSERT INTO challenge_groups (id, name, group_name, owner_id, owner_name, created, period, "
          "period_start) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8) ON CONFLICT DO NOTHING")
        .Bind(1, g.id)
        .Bind(2, g.name)
        .Bind(3, g.groupName)
        .Bind(4, g.ownerId)
        .Bind(5, g.ownerName)
        .Bind(6, g.created)
        .Bind(7, g.period)
        .Bind(8, g.periodStart)
        .Run();
    // A conflict with an existing row inserts nothing and leaves Changes at 0, which the caller
    // reports as a taken name.
    return db.Changes() == 1;
}

// Seven separate statements bind the same id, so run this inside one write; stopping halfway would
// leave a group without its members or scores.
void Groups::Delete(Database& db, const std::string& id) {
    // Children first, so the delete does not depend on the database's cascade support.
    for (const char* sql :
         {"DELETE FROM group_uploads WHERE group_id = ?1", "DELETE FROM group_files WHERE group_id = ?1",
          "DELETE FROM challenge_stats WHERE group_id = ?1", "DELETE FROM challenge_wins WHERE group_id = ?1",
          "DELETE FROM challenge_scores WHERE group_id = ?1", "DELETE FROM group_members WHERE group_id = ?1",
          "DELETE FROM challenge_groups WHERE id = ?1"})
        db.Prepare(sql).Bind(1, id).Run();
}

// The answer holds only as long as nothing else writes, so ask within the write that will set the
// name.
bool Groups::NameTaken(Database& db, const std::string& groupName) {
    auto& q = db.Prepare("SELECT 1 FROM challenge_groups WHERE group_name = ?1");
    q.Bind(1, groupName);
    const bool taken = q.Step();
    q.Reset();
    return taken;
}

// Finds the owner's closed challenge of this name whose close is not yet marked as pushed, taking
// the latest start if there are several. In period 2 a close_pushed of 1 matches; once
// MarkClosePushed sets it to 2 the group is no longer found.
std::optional<Groups::Group> Groups::FindClosedByOwner(Database& db, const std::string& ownerId,
                                                       const std::string& name) {
    auto& q = db.Prepare(std::string("SELECT ") + kGroupColumns +
                         " FROM challenge_groups WHERE owner_id = ?1 AND name = ?2 AND closed_by = ?3 "
                         "AND close_pushed < period ORDER BY period_start DESC LIMIT 1");
    q.Bind(1, ownerId).Bind(2, name).Bind(3, int64_t{kClosedByOwner});
    if (!q.Step()) return std::nullopt;
    Group g = ReadGroup(q);
    q.Reset();
    return g;
}

// Looks only at the membership row, so the house account counts as a member wherever it was added,
// whatever its role.
bool Groups::IsMember(Database& db, const std::string& groupId, const std::string& playerId) {
    auto& q = db.Prepare("SELECT 1 FROM group_members WHERE group_id = ?1 AND player_id = ?2");
    q.Bind(1, groupId).Bind(2, playerId);
    const bool found = q.Step();
    q.Reset();
    return found;
}

// False means the row was already there, and then its role and joining time stay as they were. The
// players count is not touched; that is ClaimPlace's part.
bool Groups::AddMember(Database& db, const std::string& groupId, const std::string& playerId,
                       const std::string& role, int64_t now) {
    db.Prepare(
          "INSERT INTO group_members (group_id, player_id, role, joined) VALUES (?1, ?2, ?3, ?4) "
          "ON CONFLICT DO NOTHING")
        .Bind(1, groupId)
        .Bind(2, playerId)
        .Bind(3, role)
        .Bind(4, now)
        .Run();
    return db.Changes() == 1;
}

// Test and increment are one statement, so two joins cannot both take the last place. In a 1v1
// challenge with 1 player the first call makes it 2 and returns true, and the next returns false.
// Other challenges have no upper limit here.
bool Groups::ClaimPlace(Database& db, const std::string& groupId) {
    db.Prepare(
          "UPDATE challenge_groups SET players = players + 1 WHERE id = ?1 AND (is_1v1 = 0 OR players < 2)")
        .Bind(1, groupId)
        .Run();
    return db.Changes() == 1;
}

// Stops at zero, so a surplus call cannot make the count negative.
void Groups::ReleasePlace(Database& db, const std::string& groupId) {
    db.Prepare("UPDATE challenge_groups SET players = players - 1 WHERE id = ?1 AND players > 0")
        .Bind(1, groupId)
        .Run();
}

// True only if a row was deleted, which tells the caller whether there is a place to release.
bool Groups::RemoveMember(Database& db, const std::string& groupId, const std::string& playerId) {
    db.Prepare("DELETE FROM group_members WHERE group_id = ?1 AND player_id = ?2")
        .Bind(1, groupId)
        .Bind(2, playerId)
        .Run();
    return db.Changes() == 1;
}

// The join supplies entity_id and also leaves out a member who has no players row. Ordering by seq
// keeps the list in the same order from call to call.
std::vector<Groups::Member> Groups::Members(Database& db, const std::string& groupId) {
    std::vector<Member> members;
    auto& q = db.Prepare(
        "SELECT m.player_id, p.entity_id, m.role FROM group_members m JOIN players p ON p.id = m.player_id "
        "WHERE m.group_id = ?1 ORDER BY m.seq");
    q.Bind(1, groupId);
    while (q.Step()) members.push_back({q.Text(0), q.Text(1), q.Text(2)});
    return members;
}

// Fetches groups and roles in one query, which saves a Find per group. The group columns are
// written out with their table prefix because both joined tables take part, and they must stay in
// ReadGroup's order.
std::vector<Groups::Membership> Groups::Memberships(Database& db, const std::string& playerId,
                                                    int64_t limit) {
    std::vector<Membership> list;
    auto& q = db.Prepare(
        "SELECT m.role, g.id, g.name, g.group_name, g.owner_id, g.owner_name, g.created, g.period, "
        "g.period_start, g.closed_by, g.counted, g.has_config, g.deck_theme, g.questions, g.is_1v1, "
        "g.last_winner_id, g.last_winner, g.last_score, g.games_total, g.players, g.close_pushed, "
        "g.rematch_pushed, g.version FROM group_members m JOIN challenge_groups g ON g.id = m.group_id "
        "WHERE m.player_id = ?1 ORDER BY m.seq LIMIT ?2");
    q.Bind(1, playerId).Bind(2, limit);
    while (q.Step()) list.push_back({ReadGroup(q, 1), q.Text(0)});
    return list;
}

// Sets has_config, which moves a group out of its unconfigured state, and replaces theme and
// questions together. Whether the write is allowed is decided by the caller; this checks nothing.
void Groups::WriteConfiguration(Database& db, const std::string& id, int64_t deckTheme,
                                const std::string& questions, std::optional<bool> is1v1) {
    db.Prepare(
          "UPDATE challenge_groups SET has_config = 1, deck_theme = ?2, questions = ?3, "
          "is_1v1 = COALESCE(?4, is_1v1), version = version + 1 WHERE id = ?1")
        .Bind(1, id)
        .Bind(2, deckTheme)
        .Bind(3, questions)
        .BindOptional(4, is1v1 ? std::optional<std::string>(*is1v1 ? "1" : "0") : std::nullopt)
        .Run();
}

// The first close of a period wins: once closed_by is not 0, a later call changes nothing and
// returns false, so the original reason is kept.
bool Groups::Close(Database& db, const std::string& id, int64_t period, ClosedBy by) {
    db.Prepare(
          "UPDATE challenge_groups SET closed_by = ?3, version = version + 1 "
          "WHERE id = ?1 AND period = ?2 AND closed_by = 0")
        .Bind(1, id)
        .Bind(2, period)
        .Bind(3, int64_t{by})
        .Run();
    return db.Changes() == 1;
}

// Only the call that turns counted from 0 to 1 gets true, which lets the caller add a period's
// results to the totals once. OpenNextPeriod sets it back to 0.
bool Groups::MarkCounted(Database& db, const std::string& id, int64_t period) {
    db.Prepare(
          "UPDATE challenge_groups SET counted = 1, version = version + 1 "
          "WHERE id = ?1 AND period = ?2 AND counted = 0")
        .Bind(1, id)
        .Bind(2, period)
        .Run();
    return db.Changes() == 1;
}

// Adds to games_total on each call, so it must run once per period; 12 games and 5 more make 17.
// With no winner the last_winner columns keep the result of an earlier period.
void Groups::RecordCount(Database& db, const std::string& id, const std::optional<Score>& winner,
                         int64_t games) {
    if (winner)
        db.Prepare(
              "UPDATE challenge_groups SET last_winner_id = ?2, last_winner = ?3, last_score = ?4, "
              "games_total = games_total + ?5 WHERE id = ?1")
            .Bind(1, id)
            .Bind(2, winner->playerId)
            .Bind(3, winner->name)
            .Bind(4, winner->score)
            .Bind(5, games)
            .Run();
    else
        db.Prepare("UPDATE challenge_groups SET games_total = games_total + ?2 WHERE id = ?1")
            .Bind(1, id)
            .Bind(2, games)
            .Run();
}

// Moves the group on only from the period the caller saw: a second call with the same number
// matches no row and returns false. The two pushed columns need no reset, because they hold period
// numbers and fall behind by themselves: a close_pushed of 3 is below period 4. The configuration
// stays in place.
bool Groups::OpenNextPeriod(Database& db, const std::string& id, int64_t period, int64_t start,
                            const std::string& groupName) {
    db.Prepare(
          "UPDATE challenge_groups SET period = period + 1, period_start = ?3, group_name = ?4, closed_by = "
          "0, "
          "counted = 0, version = version + 1 WHERE id = ?1 AND period = ?2")
        .Bind(1, id)
        .Bind(2, period)
        .Bind(3, start)
        .Bind(4, groupName)
        .Run();
    return db.Changes() == 1;
}

// Records the period number and not a flag, so the mark lapses when the next period opens. The
// second call for a period returns false.
bool Groups::MarkClosePushed(Database& db, const std::string& id, int64_t period) {
    db.Prepare(
          "UPDATE challenge_groups SET close_pushed = ?2 WHERE id = ?1 AND period = ?2 AND close_pushed < ?2")
        .Bind(1, id)
        .Bind(2, period)
        .Run();
    return db.Changes() == 1;
}

// The same once-per-period mark for the rematch, kept in its own column so that it does not depend
// on the close.
bool Groups::MarkRematchPushed(Database& db, const std::string& id, int64_t period) {
    db.Prepare(
          "UPDATE challenge_groups SET rematch_pushed = ?2 WHERE id = ?1 AND period = ?2 AND rematch_pushed "
          "< ?2")
        .Bind(1, id)
        .Bind(2, period)
        .Run();
    return db.Changes() == 1;
}

// An existing row that conflicts is left as it is and the result is false, so a score sent again
// does not overwrite the first.
bool Groups::InsertScore(Database& db, const std::string& groupId, int64_t period, const Score& s,
                         int64_t now) {
    db.Prepare(
          "INSERT INTO challenge_scores (group_id, period, player_id, name, score, duration, submitted) "
          "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7) ON CONFLICT DO NOTHING")
        .Bind(1, groupId)
        .Bind(2, period)
        .Bind(3, s.playerId)
        .Bind(4, s.name)
        .Bind(5, s.score)
        .Bind(6, s.duration)
        .Bind(7, now)
        .Run();
    return db.Changes() == 1;
}

// Gives nullopt when the player has no score in that period; scores of other periods are not
// considered.
std::optional<Groups::Score> Groups::FindScore(Database& db, const std::string& groupId, int64_t period,
                                               const std::string& playerId) {
    auto& q = db.Prepare(
        "SELECT player_id, name, score, duration FROM challenge_scores "
        "WHERE group_id = ?1 AND period = ?2 AND player_id = ?3");
    q.Bind(1, groupId).Bind(2, period).Bind(3, playerId);
    if (!q.Step()) return std::nullopt;
    Score s{q.Text(0), q.Text(1), q.Int(2), q.Int(3)};
    q.Reset();
    return s;
}

// Returns the rows in seq order, not by score, so ranking is up to the caller. A period without
// scores gives an empty list.
std::vector<Groups::Score> Groups::Scores(Database& db, const std::string& groupId, int64_t period) {
    std::vector<Score> scores;
    auto& q = db.Prepare(
        "SELECT player_id, name, score, duration FROM challenge_scores WHERE group_id = ?1 AND period = ?2 "
        "ORDER BY seq");
    q.Bind(1, groupId).Bind(2, period);
    while (q.Step()) scores.push_back({q.Text(0), q.Text(1), q.Int(2), q.Int(3)});
    return scores;
}

// The given period itself is kept; only lower numbers are deleted.
void Groups::DeleteScoresBefore(Database& db, const std::string& groupId, int64_t period) {
    db.Prepare("DELETE FROM challenge_scores WHERE group_id = ?1 AND period < ?2")
        .Bind(1, groupId)
        .Bind(2, period)
        .Run();
}

// The first win inserts a row with 1 and later ones add 1 to it. The name is overwritten each
// time, so it follows the player's latest.
void Groups::AddWin(Database& db, const std::string& groupId, const std::string& playerId,
                    const std::string& name) {
    db.Prepare(
          "INSERT INTO challenge_wins (group_id, player_id, name, wins) VALUES (?1, ?2, ?3, 1) "
          "ON CONFLICT (group_id, player_id) DO UPDATE SET wins = challenge_wins.wins + 1, name = ?3")
        .Bind(1, groupId)
        .Bind(2, playerId)
        .Bind(3, name)
        .Run();
}

// Adds one finished game to the player's totals over all periods. The fastest time only goes down:
// with 90 stored, a duration of 75 replaces it and 120 does not. A perfect game adds 1 to its
// counter and another adds 0. Calling it twice for the same game would count that game twice.
void Groups::AddGame(Database& db, const std::string& groupId, const Score& s, bool perfect) {
    db.Prepare(
          "INSERT INTO challenge_stats (group_id, player_id, name, games, fastest, perfect) "
          "VALUES (?1, ?2, ?3, 1, ?4, ?5) ON CONFLICT (group_id, player_id) DO UPDATE SET "
          "games = challenge_stats.games + 1, fastest = CASE WHEN ?4 < challenge_stats.fastest THEN ?4 ELSE "
          "challenge_stats.fastest END, "
          "perfect = challenge_stats.perfect + ?5, name = ?3")
        .Bind(1, groupId)
        .Bind(2, s.playerId)
        .Bind(3, s.name)
        .Bind(4, s.duration)
        .Bind(5, Flag(perfect))
        .Run();
}

// Not limited to a period, since these rows outlive the scores. An empty result is what makes
// Content leave the wins file out.
std::vector<Groups::Wins> Groups::AllWins(Database& db, const std::string& groupId) {
    std::vector<Wins> wins;
    auto& q = db.Prepare("SELECT name, wins FROM challenge_wins WHERE group_id = ?1 ORDER BY seq");
    q.Bind(1, groupId);
    while (q.Step()) wins.push_back({q.Text(0), q.Int(1)});
    return wins;
}

// Column order must match the order of the fields in Stats, which is filled by position.
std::vector<Groups::Stats> Groups::AllStats(Database& db, const std::string& groupId) {
    std::vector<Stats> stats;
    auto& q = db.Prepare(
        "SELECT name, games, fastest, perfect FROM challenge_stats WHERE group_id = ?1 ORDER BY seq");
    q.Bind(1, groupId);
    while (q.Step()) stats.push_back({q.Text(0), q.Int(1), q.Int(2), q.Int(3)});
    return stats;
}

// Names are copied into scores, wins, statistics and the group row, so each copy needs its own
// update. The group's owner and last winner are matched by player id, so others keep their names.
// The result adds up the changed rows: an owner with a single score row and nothing else gives 2.
int64_t Groups::RenamePlayer(Database& db, const std::string& groupId, const std::string& playerId,
                             const std::string& name) {
    int64_t changed = 0;
    for (const char* sql :
         {"UPDATE challenge_scores SET name = ?3 WHERE group_id = ?1 AND player_id = ?2",
          "UPDATE challenge_wins SET name = ?3 WHERE group_id = ?1 AND player_id = ?2",
          "UPDATE challenge_stats SET name = ?3 WHERE group_id = ?1 AND player_id = ?2",
          "UPDATE challenge_groups SET owner_name = ?3 WHERE id = ?1 AND owner_id = ?2",
          "UPDATE challenge_groups SET last_winner = ?3 WHERE id = ?1 AND last_winner_id = ?2"}) {
        db.Prepare(sql).Bind(1, groupId).Bind(2, playerId).Bind(3, name).Run();
        changed += db.Changes();
    }
    return changed;
}

// Reads the contents along with the names. Pending uploads are in another table and do not show up
// here.
std::vector<Groups::File> Groups::StoredFiles(Database& db, const std::string& groupId) {
    std::vector<File> files;
    auto& q = db.Prepare(
        "SELECT file_name, content, updated FROM group_files WHERE group_id = ?1 ORDER BY file_name");
    q.Bind(1, groupId);
    while (q.Step()) files.push_back({q.Text(0), q.Text(1), q.Int(2)});
    return files;
}

// Gives nullopt when nothing is stored under the name, which is where Content goes on to the made
// files.
std::optional<Groups::File> Groups::StoredFile(Database& db, const std::string& groupId,
                                               const std::string& name) {
    auto& q = db.Prepare(
        "SELECT file_name, content, updated FROM group_files WHERE group_id = ?1 AND file_name = ?2");
    q.Bind(1, groupId).Bind(2, name);
    if (!q.Step()) return std::nullopt;
    File f{q.Text(0), q.Text(1), q.Int(2)};
    q.Reset();
    return f;
}

// Deleting a name that is not stored does nothing. A pending upload of the same name is left alone
// and can still be finished.
void Groups::DeleteStoredFile(Database& db, const std::string& groupId, const std::string& name) {
    db.Prepare("DELETE FROM group_files WHERE group_id = ?1 AND file_name = ?2")
        .Bind(1, groupId)
        .Bind(2, name)
        .Run();
}

bool Groups::BeginUpload(Database& db, const std::string& groupId, const std::string& fileName,
                         const std::string& playerId, const std::string& tokenHash, int64_t now,
                         int64_t expires) {
    // An upload left pending past its time no longer holds the file.
    db.Prepare("DELETE FROM group_uploads WHERE group_id = ?1 AND file_name = ?2 AND expires <= ?3")
        .Bind(1, groupId)
        .Bind(2, fileName)
        .Bind(3, now)
        .Run();
    // If a live upload still holds the file, the insert conflicts, nothing changes and the result
    // is false. The earlier token then stays valid.
    db.Prepare(
          "INSERT INTO group_uploads (group_id, file_name, token_hash, player_id, expires) "
          "VALUES (?1, ?2, ?3, ?4, ?5) ON CONFLICT DO NOTHING")
        .Bind(1, groupId)
        .Bind(2, fileName)
        .Bind(3, tokenHash)
        .Bind(4, playerId)
        .Bind(5, expires)
        .Run();
    return db.Changes() == 1;
}

// Takes the hash, since the token itself is not stored. An upload is found while expires is
// greater than now, the exact opposite of the test BeginUpload clears by: at 1000, a row expiring
// at 1000 is gone and one expiring at 1001 counts. The last column tells whether content has
// arrived.
std::optional<Groups::Upload> Groups::FindUpload(Database& db, const std::string& tokenHash, int64_t now) {
    auto& q = db.Prepare(
        "SELECT group_id, file_name, player_id, expires, content IS NOT NULL FROM group_uploads "
        "WHERE token_hash = ?1 AND expires > ?2");
    q.Bind(1, tokenHash).Bind(2, now);
    if (!q.Step()) return std::nullopt;
    Upload u{q.Text(0), q.Text(1), q.Text(2), q.Int(3), q.Int(4) != 0};
    q.Reset();
    return u;
}

// Does not look at the expiry, so call FindUpload first in the same write. The cast stores the
// text as raw bytes.
void Groups::SetUploadContent(Database& db, const std::string& tokenHash, const std::string& content) {
    db.Prepare("UPDATE group_uploads SET content = CAST(?2 AS BLOB) WHERE token_hash = ?1")
        .Bind(1, tokenHash)
        .Bind(2, content)
        .Run();
}

// Ignores an expired upload without deleting it; that is left to BeginUpload.
bool Groups::UploadPending(Database& db, const std::string& groupId, const std::string& fileName,
                           int64_t now) {
    auto& q =
        db.Prepare("SELECT 1 FROM group_uploads WHERE group_id = ?1 AND file_name = ?2 AND expires > ?3");
    q.Bind(1, groupId).Bind(2, fileName).Bind(3, now);
    const bool found = q.Step();
    q.Reset();
    return found;
}

// Copies the content from the pending row to the stored files inside the database, replacing an
// earlier file of that name. The row must be unexpired and have content, so finalizing before the
// PUT selects nothing.
bool Groups::FinishUpload(Database& db, const std::string& groupId, const std::string& fileName,
                          int64_t now) {
    db.Prepare(
          "INSERT INTO group_files (group_id, file_name, content, updated) "
          "SELECT group_id, file_name, content, ?3 FROM group_uploads "
          "WHERE group_id = ?1 AND file_name = ?2 AND content IS NOT NULL AND expires > ?3 "
          "ON CONFLICT (group_id, file_name) DO UPDATE SET content = excluded.content, updated = "
          "excluded.updated")
        .Bind(1, groupId)
        .Bind(2, fileName)
        .Bind(3, now)
        .Run();
    // On failure the pending row stays, so a client that finalized too early can still send the
    // content and try again.
    if (db.Changes() != 1) return false;
    AbortUpload(db, groupId, fileName);
    return true;
}

// Removes the pending row whether or not content has arrived; its token then finds nothing. A file
// already stored under the name is not affected.
void Groups::AbortUpload(Database& db, const std::string& groupId, const std::string& fileName) {
    db.Prepare("DELETE FROM group_uploads WHERE group_id = ?1 AND file_name = ?2")
        .Bind(1, groupId)
        .Bind(2, fileName)
        .Run();
}

}  // namespace veredicto::server
