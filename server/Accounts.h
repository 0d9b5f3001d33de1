#pragma once
// Players, their devices, sessions, user data and recovery requests. Every function that
// changes a player takes the player id the caller's session resolved to.

#include "server/Database.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <optional>
#include <string>

namespace veredicto::server {

class Accounts {
  public:
    using Json = nlohmann::ordered_json;

    struct Login {
        std::string playerId;
        std::string entityId;
        std::string sessionTicket;
        bool newlyCreated = false;
    };
    struct Credentials {
        std::string playerId;
        std::string passwordHash;
    };

    // Sign-in (writer).
    static std::optional<std::string> DevicePlayer(Database& db, const std::string& deviceId);
    static std::string CreatePlayer(Database& db, int64_t now);
    static Login OpenSession(Database& db, const std::string& playerId,
                             const std::optional<std::string>& deviceId, int64_t now, int64_t lifetime,
                             bool newlyCreated);
    // Readers.
    struct SessionRow {
        std::string playerId;
        int64_t expires = 0;
    };
    static std::optional<SessionRow> Authenticate(Database& db, const std::string& tokenHash, int64_t now);
    static std::optional<Credentials> FindByEmail(Database& db, const std::string& email);
    static bool Exists(Database& db, const std::string& playerId);

    // Devices and sessions (writer).
    static void LinkDevice(Database& db, const std::string& playerId, const std::string& deviceId,
                           const std::string& deviceName, const std::string& os, bool force);
    static void UnlinkDevice(Database& db, const std::string& playerId, const std::string& deviceId);
    static void RevokeSession(Database& db, const std::string& ticket);

    // Account (writer unless said).
    // Refuses (ApiError) a login for a player who has one (playerId "" for a new player), or
    // an e-mail or user name already taken. Reader or writer.
    static void CheckNewLogin(Database& db, const std::string& playerId, const std::string& email,
                              const std::string& username);
    static void AddUsernamePassword(Database& db, const std::string& playerId, const std::string& email,
                                    const std::string& username, const std::string& passwordHash);
    static std::string SetDisplayName(Database& db, const std::string& playerId, const std::string& name);
    static void SetContactEmail(Database& db, const std::string& playerId, const std::string& email);
    static void RecordRecoveryEmail(Database& db, const std::string& playerId, const std::string& email,
                                    const std::string& titleId, int64_t now);
    static Json Profile(Database& db, const std::string& playerId, bool self, bool showDisplayName,
                        bool showPrivate);                               // reader
    static Json AccountInfo(Database& db, const std::string& playerId);  // reader

    // User data.
    static Json UserData(Database& db, const std::string& playerId, const Json& keys);  // reader
    static void UpdateUserData(Database& db, const std::string& playerId, const Json& data,
                               const Json& remove, int64_t now);

    static std::string EntityId(Database& db, const std::string& playerId);  // reader
};

}  // namespace veredicto::server
