#pragma once
// The tables of the service and their upgrades, numbered by SQLite's user_version. Later
// features (challenge groups, their objects and files) add steps at the end.

#include "server/Database.h"

namespace veredicto::server {

class Schema {
  public:
    static void Migrate(Database& db);
};

}  // namespace veredicto::server
