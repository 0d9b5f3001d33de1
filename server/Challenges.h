#pragma once
// The rules of a friend challenge on the service: its playing window, the count of a period's
// winner and figures, the "Configuration" object and the four score files in the forms the game
// reads, and the checks of the values clients send. Storage is Groups'; the operations and
// scripts that use these rules are GroupApi's and ChallengeScripts'.

#include "server/Groups.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace veredicto::server {

class Challenges {
  public:
    using Json = nlohmann::ordered_json;

    // Seconds from a period's start: play is open up to and including 43200, results are shown up
    // to and including 432000, and after that the challenge is over.
    static constexpr int64_t kParticipationSeconds = 43200;
    static constexpr int64_t kResultsSeconds = 432000;
    static constexpr int64_t kPerfectScore = 20;  // right answers plus the longest run, ten cards
    static constexpr int64_t kMaxDurationMs = 3600000;
    static constexpr size_t kMinNameUnits = 3;
    static constexpr size_t kMaxNameUnits = 20;
    static constexpr size_t kMaxQuestions = 20;
    static constexpr int64_t kMaxQuestionKey = 1000000;
    static constexpr int64_t kMaxDeckTheme = 1000;

    static constexpr const char* kScoresFile = "Puntajes";
    static constexpr const char* kDurationsFile = "Duraciones";
    static constexpr const char* kWinsFile = "VictoriasTotales";
    static constexpr const char* kStatsFile = "EstadisticasGlobales";
    static constexpr const char* kConfiguration = "Configuration";
    static constexpr const char* kStatusOpen = "activa";
    static constexpr const char* kStatusClosed = "ParticipacionCerrada";

    static bool IsOpen(const Groups::Group& group, int64_t now);
    static bool IsExpired(const Groups::Group& group, int64_t now);

    // The period's winner: highest score, then shortest game, then whoever sent first.
    static std::optional<Groups::Score> Winner(const std::vector<Groups::Score>& scores);
    // Counts the group's current period once: the win, each player's figures and the
    // configuration's counters. False when the period had been counted already (writer).
    static bool Count(Database& db, const Groups::Group& group);

    static Json Configuration(const Groups::Group& group);
    static Json ScoresFile(const std::vector<Groups::Score>& scores);
    static Json DurationsFile(const std::vector<Groups::Score>& scores);
    static Json WinsFile(const std::vector<Groups::Wins>& wins);
    static Json StatsFile(const std::vector<Groups::Stats>& stats);

    // What a client's "Configuration" write asks for; keys are read without regard to case, as
    // the game reads them. Throws ApiError for a value of the wrong kind or out of bounds.
    struct ConfigurationWrite {
        std::optional<int64_t> deckTheme;
        std::optional<std::string> questions;  // normalised: a JSON array of integers
        std::optional<bool> is1v1;
        std::optional<std::string> status;
    };
    static ConfigurationWrite ReadConfiguration(const Json& data);

    // The challenge name of a group name ("Copa Amigos-1700000000" -> "Copa Amigos"), trimmed;
    // empty when it is not 3 to 20 units of printable text.
    static std::string ChallengeName(std::string_view groupName);
    static std::string GroupName(const std::string& name, int64_t start);

    // Group, player and entity ids: 16 upper-case hexadecimal characters, checked before any
    // lookup or path is made from them.
    static bool IsId(std::string_view text);
    // True when a JSON text opens no more than `depth` arrays or objects inside each other.
    static bool NestingWithin(std::string_view text, int depth);
};

}  // namespace veredicto::server
