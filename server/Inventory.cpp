/*
 * Inserts one inventory row per grant and reads a player's rows back as a JSON array, so repeated
 * grants of the same item stay separate entries, each under its own instance id.
 */
#include "server/Inventory.h"

#include "server/Secrets.h"

#include <ctime>

namespace veredicto::server {

namespace {

// Formats epoch seconds in UTC: 0 gives 1970-01-01T00:00:00Z. The literal Z holds only because
// gmtime_r fills tm; localtime_r would make it wrong.
std::string IsoTime(int64_t seconds) {
    const time_t t = static_cast<time_t>(seconds);
    std::tm tm{};
    gmtime_r(&t, &tm);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &tm);
    return text;
}

}  // namespace

std::string Inventory::Grant(Database& db, const std::string& playerId, const std::string& itemId,
                             const std::string& itemClass, const std::string& displayName, int64_t now) {
    const std::string instance = Secrets::RandomId();
    db.Prepare(
          "INSERT INTO inventory (instance_id, player_id, item_id, item_class, display_name, granted) "
          "VALUES (?1, ?2, ?3, ?4, ?5, ?6)")
        .Bind(1, instance)
        .Bind(2, playerId)
        .Bind(3, itemId)
        .Bind(4, itemClass)
        .Bind(5, displayName)
        .Bind(6, now)
        .Run();
    return instance;
}

Inventory::Json Inventory::List(Database& db, const std::string& playerId) {
    Json items = Json::array();
    // seq breaks ties between grants with the same timestamp, whose order granted alone would
    // leave unspecified.
    auto& q = db.Prepare(
        "SELECT item_id, instance_id, item_class, display_name, granted FROM inventory WHERE player_id = ?1 "
        "ORDER BY granted DESC, seq DESC");
    q.Bind(1, playerId);
    while (q.Step())
        items.push_back({{"ItemId", q.Text(0)},
                         {"ItemInstanceId", q.Text(1)},
                         {"ItemClass", q.Text(2)},
                         {"DisplayName", q.Text(3)},
                         {"PurchaseDate", IsoTime(q.Int(4))},
                         {"PurchaseTime", q.Int(4)}});
    return items;
}

}  // namespace veredicto::server
