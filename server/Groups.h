#pragma once
// Storage of the challenge groups: the group row (name, owner, playing period, configuration and
// the counters the scripts keep), members, the period's scores, wins and statistics over all
// periods, and the files developers upload. Every statement of these tables is here. Rules that
// must hold once (one score per player and period, one count per period, one new period per
// rematch, two players in a one-against-one) are unique keys or updates conditional on the
// stored state, so they hold on any database and any number of writers.

#include "server/Database.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace veredicto::server {

class Groups {
  public:
    // Who ended a playing period before its window did.
    enum ClosedBy : int64_t { kNotClosed = 0, kClosedByOwner = 1, kClosedBySecondScore = 2 };

    struct Group {
        std::string id;
        std::string name;       // the challenge name
        std::string groupName;  // name, "-" and the period's start
        std::string ownerId;
        std::string ownerName;
        int64_t created = 0;
        int64_t period = 1;
        int64_t periodStart = 0;
        int64_t closedBy = kNotClosed;
        bool counted = false;
        bool hasConfig = false;
        int64_t deckTheme = 0;
        std::string questions = "[]";  // JSON array as written by the client
        bool is1v1 = false;
        std::optional<std::string> lastWinnerId;
        std::string lastWinner;
        int64_t lastScore = 0;
        int64_t gamesTotal = 0;
        int64_t players = 0;  // members other than the house account
        int64_t closePushed = 0;
        int64_t rematchPushed = 0;
        int64_t version = 1;
    };
    struct Member {
        std::string playerId;
        std::string entityId;
        std::string role;
    };
    struct Membership {
        Group group;
        std::string role;
    };
    struct Score {
        std::string playerId;
        std::string name;
        int64_t score = 0;
        int64_t duration = 0;
    };
    struct Wins {
        std::string name;
        int64_t wins = 0;
    };
    struct Stats {
        std::string name;
        int64_t games = 0;
        int64_t fastest = 0;
        int64_t perfect = 0;
    };
    struct File {
        std::string name;
        std::string content;
        int64_t updated = 0;
    };
    struct Upload {
        std::string groupId;
        std::string fileName;
        std::string playerId;
        int64_t expires = 0;
        bool hasContent = false;
    };
    struct Player {
        std::string id;
        std::string entityId;
        std::optional<std::string> displayName;
    };

    // Players (the groups' view of them).
    static std::optional<Player> FindPlayer(Database& db, const std::string& playerId);
    static std::optional<Player> FindPlayerByEntity(Database& db, const std::string& entityId);
    // The house account: a player without devices or password, so nobody signs in as it (writer).
    static void EnsureHouseAccount(Database& db, const std::string& playerId, const std::string& entityId,
                                   int64_t now);

    // Groups.
    static std::optional<Group> Find(Database& db, const std::string& id);
    // False when the group name is taken (writer).
    static bool Create(Database& db, const Group& group);
    static void Delete(Database& db, const std::string& id);
    static bool NameTaken(Database& db, const std::string& groupName);
    // The owned group of that challenge name whose current period its owner closed.
    static std::optional<Group> FindClosedByOwner(Database& db, const std::string& ownerId,
                                                  const std::string& name);

    // Members.
    static bool IsMember(Database& db, const std::string& groupId, const std::string& playerId);
    static bool AddMember(Database& db, const std::string& groupId, const std::string& playerId,
                          const std::string& role, int64_t now);
    // Takes a player's place: always in a group challenge, while fewer than two in a 1v1.
    static bool ClaimPlace(Database& db, const std::string& groupId);
    static void ReleasePlace(Database& db, const std::string& groupId);
    static bool RemoveMember(Database& db, const std::string& groupId, const std::string& playerId);
    static std::vector<Member> Members(Database& db, const std::string& groupId);
    static std::vector<Membership> Memberships(Database& db, const std::string& playerId, int64_t limit);

    // Configuration and period (each conditional update answers whether it applied).
    static void WriteConfiguration(Database& db, const std::string& id, int64_t deckTheme,
                                   const std::string& questions, std::optional<bool> is1v1);
    static bool Close(Database& db, const std::string& id, int64_t period, ClosedBy by);
    static bool MarkCounted(Database& db, const std::string& id, int64_t period);
    static void RecordCount(Database& db, const std::string& id, const std::optional<Score>& winner,
                            int64_t games);
    static bool OpenNextPeriod(Database& db, const std::string& id, int64_t period, int64_t start,
                               const std::string& groupName);
    static bool MarkClosePushed(Database& db, const std::string& id, int64_t period);
    static bool MarkRematchPushed(Database& db, const std::string& id, int64_t period);

    // Scores of one period, in the order they came.
    static bool InsertScore(Database& db, const std::string& groupId, int64_t period, const Score& score,
                            int64_t now);
    static std::optional<Score> FindScore(Database& db, const std::string& groupId, int64_t period,
                                          const std::string& playerId);
    static std::vector<Score> Scores(Database& db, const std::string& groupId, int64_t period);
    static void DeleteScoresBefore(Database& db, const std::string& groupId, int64_t period);

    // Over all periods.
    static void AddWin(Database& db, const std::string& groupId, const std::string& playerId,
                       const std::string& name);
    static void AddGame(Database& db, const std::string& groupId, const Score& score, bool perfect);
    static std::vector<Wins> AllWins(Database& db, const std::string& groupId);
    static std::vector<Stats> AllStats(Database& db, const std::string& groupId);

    // The player's name in every row of the group that carries the player's id.
    static int64_t RenamePlayer(Database& db, const std::string& groupId, const std::string& playerId,
                                const std::string& name);

    // Uploaded files.
    static std::vector<File> StoredFiles(Database& db, const std::string& groupId);
    static std::optional<File> StoredFile(Database& db, const std::string& groupId, const std::string& name);
    static void DeleteStoredFile(Database& db, const std::string& groupId, const std::string& name);
    // False while an earlier upload of that file is pending and not expired (writer).
    static bool BeginUpload(Database& db, const std::string& groupId, const std::string& fileName,
                            const std::string& playerId, const std::string& tokenHash, int64_t now,
                            int64_t expires);
    static std::optional<Upload> FindUpload(Database& db, const std::string& tokenHash, int64_t now);
    static void SetUploadContent(Database& db, const std::string& tokenHash, const std::string& content);
    static bool UploadPending(Database& db, const std::string& groupId, const std::string& fileName,
                              int64_t now);
    // Moves the uploaded bytes into the group's files; false when nothing was uploaded.
    static bool FinishUpload(Database& db, const std::string& groupId, const std::string& fileName,
                             int64_t now);
    static void AbortUpload(Database& db, const std::string& groupId, const std::string& fileName);
};

}  // namespace veredicto::server
