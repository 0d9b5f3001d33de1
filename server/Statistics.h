#pragma once
// Player statistics with versions, and the leaderboards read from them. A board keeps each
// player's best value; ties go to whoever reached the value first. A new version starts empty
// and leaves the previous one readable.

#include "server/Database.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace veredicto::server {

class Statistics {
  public:
    using Json = nlohmann::ordered_json;

    struct Entry {
        std::string playerId;
        std::string displayName;
        int64_t value = 0;
        int64_t position = 0;
    };

    // Clients write only the game's 24 guardian records and the developer console's test board;
    // tournament boards change through the score script, which checks that the tournament runs.
    static bool ClientMayWrite(const std::string& name);

    // The version a write goes to; the statistic is created at version 0 on first use (writer).
    static int64_t EnsureCurrentVersion(Database& db, const std::string& name, int64_t now);
    static std::optional<int64_t> CurrentVersion(Database& db, const std::string& name);
    // Keeps the better of the stored and the new value (writer).
    static void Submit(Database& db, const std::string& name, const std::string& playerId, int64_t value,
                       int64_t now);
    // Many submissions at once, with the same outcome as one Submit after another in their order
    // (the write queue's batches: `co_await writes.WriteInBatch<Statistics::SubmitAll>(submission)`).
    struct Submission {
        std::string name;
        std::string playerId;
        int64_t value = 0;
        int64_t now = 0;
    };
    static void SubmitAll(Database& db, std::span<const Submission* const> submissions);
    static constexpr size_t kRowsPerStatement = 64;
    // Closes the current version and opens the next; returns the closed one (writer).
    static int64_t StartNewVersion(Database& db, const std::string& name, int64_t now);

    static std::vector<Entry> Top(Database& db, const std::string& name, int64_t version, int64_t start,
                                  int64_t count);
    // The window of a board around the player. A player without a value there gets one row of
    // value 0 placed after everyone, the form the game reads as "no score".
    static std::vector<Entry> AroundPlayer(Database& db, const std::string& name, int64_t version,
                                           const std::string& playerId, int64_t count);
    static int64_t Count(Database& db, const std::string& name, int64_t version);
    static Json Versions(Database& db, const std::string& name);
    static Json PlayerStatistics(Database& db, const std::string& playerId, const Json& names);
};

}  // namespace veredicto::server
