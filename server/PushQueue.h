#pragma once
// Push messages kept per player until the player's client polls them. A message carries an
// ordered data map, a notice (title and body), or both. The challenge scripts send the two
// forms the game reads: a rematch (data "IdRevancha") and an early close ("NombreCierreAnticipado").

#include "server/Database.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <optional>
#include <string>

namespace veredicto::server {

class PushQueue {
  public:
    using Json = nlohmann::ordered_json;

    static void RegisterToken(Database& db, const std::string& playerId, const std::string& platform,
                              const std::string& token, int64_t now);
    static void Enqueue(Database& db, const std::string& playerId, const Json& data,
                        const std::optional<std::string>& title, const std::optional<std::string>& body,
                        int64_t now);
    static void EnqueueRematch(Database& db, const std::string& playerId, const std::string& groupId,
                               const std::string& challengeName, int64_t now);
    static void EnqueueEarlyClose(Database& db, const std::string& playerId, const std::string& challengeName,
                                  int64_t now);
    // Hands over the player's waiting messages, oldest first, and forgets them (writer).
    static Json Take(Database& db, const std::string& playerId);
};

}  // namespace veredicto::server
