#pragma once
// Items granted to players (tournament cups, class "copa"), listed newest grant first: the game
// takes the first cup as the newest when it marks cups as delivered.

#include "server/Database.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <string>

namespace veredicto::server {

class Inventory {
  public:
    using Json = nlohmann::ordered_json;

    static std::string Grant(Database& db, const std::string& playerId, const std::string& itemId,
                             const std::string& itemClass, const std::string& displayName, int64_t now);
    static Json List(Database& db, const std::string& playerId);
};

}  // namespace veredicto::server
