#pragma once
// The tables of the service and their upgrades, numbered by SQLite's user_version; each step
// runs once, in its own transaction. Version 2 adds the challenge groups, their configuration,
// scores, wins, statistics and uploaded files.

#include "server/Database.h"

namespace veredicto::server {

class Schema {
  public:
    static void Migrate(Database& db);
};

}  // namespace veredicto::server
