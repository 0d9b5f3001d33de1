/*
 * Builds a core in the order its parts depend on each other. The schema comes first, then the
 * settings' title data and the house account are written directly on the write queue's connection,
 * and the in-memory copies are loaded after those writes so that they include them. The queue
 * starts only once this direct use of its connection is over.
 */
#include "server/ServiceCore.h"

#include "server/ChallengeScripts.h"
#include "server/Groups.h"
#include "server/LeaderboardScripts.h"
#include "server/Schema.h"

#include <stdexcept>

namespace veredicto::server {

std::unique_ptr<ServiceCore> ServiceCore::Open(ServiceConfig config) {
    if (config.databasePath.empty()) throw std::runtime_error("no database path in the settings");
    auto core = std::make_unique<ServiceCore>(std::move(config));
    Database& db = core->writes.Connection();
    Schema::Migrate(db);
    if (!core->config.titleData.empty()) {
        std::map<std::string, std::optional<std::string>> values(core->config.titleData.begin(),
                                                                 core->config.titleData.end());
        db.Exec("BEGIN IMMEDIATE");
        TitleStore::Write(db, values);
        db.Exec("COMMIT");
    }
    db.Exec("BEGIN IMMEDIATE");
    Groups::EnsureHouseAccount(db, core->config.houseMasterId, core->config.houseEntityId, core->Now());
    db.Exec("COMMIT");
    core->titles.Load(db);
    {
        std::lock_guard lock(core->rolledMutex);
        // Each finished tournament becomes one key, board and end joined by a newline: board "cup"
        // ending at 1700 gives "cup\n1700".
        auto& q = db.Prepare("SELECT board, end_time FROM tournament_rollovers");
        while (q.Step()) core->rolled.insert(q.Text(0) + '\n' + std::to_string(q.Int(1)));
    }
    core->writes.Start();
    LeaderboardScripts::Register(core->scripts);
    ChallengeScripts::Register(core->scripts);
    return core;
}

}  // namespace veredicto::server
