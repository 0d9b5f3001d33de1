/*
 * Keeps waiting messages as rows of push_messages, ordered by id. Enqueue adds a row and trims the
 * player's oldest, the rematch and early-close notices go through it, and Take reads a player's
 * rows and then deletes them. Nothing is held in memory between calls; the state lives in the
 * Database passed in.
 */
#include "server/PushQueue.h"

namespace veredicto::server {

namespace {
// A player who never polls cannot grow the table without bound; the oldest messages go first.
constexpr int64_t kMaxWaitingPerPlayer = 100;
}  // namespace

// One row per player and platform: a second token for the same pair replaces the first and its
// time.
void PushQueue::RegisterToken(Database& db, const std::string& playerId, const std::string& platform,
                              const std::string& token, int64_t now) {
    db.Prepare(
          "INSERT INTO push_tokens (player_id, platform, token, updated) VALUES (?1, ?2, ?3, ?4) "
          "ON CONFLICT(player_id, platform) DO UPDATE SET token = ?3, updated = ?4")
        .Bind(1, playerId)
        .Bind(2, platform)
        .Bind(3, token)
        .Bind(4, now)
        .Run();
}

void PushQueue::Enqueue(Database& db, const std::string& playerId, const Json& data,
                        const std::optional<std::string>& title, const std::optional<std::string>& body,
                        int64_t now) {
    // Data that is not an object is stored as {}, so Take can hand over a map.
    db.Prepare(
          "INSERT INTO push_messages (player_id, data, title, body, created) VALUES (?1, ?2, ?3, ?4, ?5)")
        .Bind(1, playerId)
        .Bind(2, (data.is_object() ? data : Json::object()).dump())
        .BindOptional(3, title)
        .BindOptional(4, body)
        .Bind(5, now)
        .Run();
    // Keeps the 100 highest ids: with 101 rows waiting, the lowest goes.
    db.Prepare(
          "DELETE FROM push_messages WHERE player_id = ?1 AND id NOT IN "
          "(SELECT id FROM push_messages WHERE player_id = ?1 ORDER BY id DESC LIMIT ?2)")
        .Bind(1, playerId)
        .Bind(2, kMaxWaitingPerPlayer)
        .Run();
}

void PushQueue::EnqueueRematch(Database& db, const std::string& playerId, const std::string& groupId,
                               const std::string& challengeName, int64_t now) {
    // The body names the challenge as "reta <name>!", which is how the game finds its group
    // when a notice arrives without its data.
    Enqueue(db, playerId, Json{{"IdRevancha", groupId}}, std::string("Revancha"),
            "¡Te retaron a la revancha de la reta " + challengeName + "!", now);
}

void PushQueue::EnqueueEarlyClose(Database& db, const std::string& playerId, const std::string& challengeName,
                                  int64_t now) {
    Enqueue(db, playerId, Json{{"NombreCierreAnticipado", challengeName}}, std::string("Reta cerrada"),
            "La reta " + challengeName + " se cerró antes de tiempo.", now);
}

PushQueue::Json PushQueue::Take(Database& db, const std::string& playerId) {
    Json messages = Json::array();
    auto& q = db.Prepare(
        "SELECT id, data, title, body, created FROM push_messages WHERE player_id = ?1 ORDER BY id");
    q.Bind(1, playerId);
    int64_t last = 0;
    while (q.Step()) {
        last = q.Int(0);
        Json m = {{"Id", last}, {"Data", Json::parse(q.Text(1), nullptr, false)}, {"Created", q.Int(4)}};
        // Stored text that does not parse still yields its message, with empty data.
        if (m["Data"].is_discarded()) m["Data"] = Json::object();
        // A message with data alone gets no Notification key; if just one of title and body is
        // set, the other becomes "".
        if (!q.IsNull(2) || !q.IsNull(3))
            m["Notification"] = {{"Title", q.OptionalText(2).value_or("")},
                                 {"Body", q.OptionalText(3).value_or("")}};
        messages.push_back(m);
    }
    // Deletes up to the last id read, not the player's whole queue, so a row with a higher id
    // stays for the next poll. With no rows, last stays 0 and nothing is deleted.
    if (last > 0)
        db.Prepare("DELETE FROM push_messages WHERE player_id = ?1 AND id <= ?2")
            .Bind(1, playerId)
            .Bind(2, last)
            .Run();
    return messages;
}

}  // namespace veredicto::server
