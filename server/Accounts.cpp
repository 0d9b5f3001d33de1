/*
 * Keeps players, devices, sessions and user data in SQL tables, working on the connection the
 * caller passes in and throwing ApiError for refusals. A session ties a player, and optionally a
 * device, to the hash of a ticket; moving or unlinking a device therefore also revokes the
 * sessions opened with it. The login e-mail, user name and display name are checked for other
 * holders before they are written. No method here opens a transaction, so a check and its write,
 * or several writes, form one unit only if the caller makes them so.
 */
#include "server/Accounts.h"

#include "server/ApiError.h"
#include "server/Input.h"
#include "server/Secrets.h"

#include <algorithm>
#include <cctype>

namespace veredicto::server {

namespace {

// Limits of one player's user data: the game keeps a handful of short keys there.
constexpr size_t kMaxUserDataKeys = 100;
// This limit and the next are compared with std::string::size and so count bytes: "ñ" takes two of
// the 64 in UTF-8.
constexpr size_t kMaxUserDataKeyLength = 64;
constexpr size_t kMaxUserDataValueLength = 10000;
// Covers values set and keys removed together. The refusal text in UpdateUserData spells the
// number out, so change both at once.
constexpr size_t kMaxUserDataPerRequest = 10;

// Display names are unique whatever their case and surrounding blanks, so "Ana" and " ana "
// cannot stand for two players on one board.
std::string NameKey(const std::string& name) {
    std::string key = Input::Trim(name);
    // The parameter is unsigned char because std::tolower is undefined for negative values other
    // than EOF. Bytes from 0x80 up pass unchanged, which keeps multi-byte UTF-8 characters whole.
    std::transform(key.begin(), key.end(), key.begin(), [](unsigned char c) {
        return c < 0x80 ? static_cast<char>(std::tolower(c)) : static_cast<char>(c);
    });
    return key;
}

}  // namespace

std::optional<std::string> Accounts::DevicePlayer(Database& db, const std::string& deviceId) {
    // Unlinking leaves the device row in place with linked = 0, so the flag has to be tested here;
    // an unknown device and an unlinked one both give nothing.
    auto& q = db.Prepare("SELECT player_id FROM devices WHERE device_id = ?1 AND linked = 1");
    q.Bind(1, deviceId);
    if (!q.Step()) return std::nullopt;
    return q.Text(0);
}

std::string Accounts::CreatePlayer(Database& db, int64_t now) {
    // Draws ids until one is unused. The row starts with its ids and creation time only;
    // AddUsernamePassword and SetDisplayName fill in the login and the name later.
    for (;;) {
        const std::string id = Secrets::RandomId();
        auto& exists = db.Prepare("SELECT 1 FROM players WHERE id = ?1");
        exists.Bind(1, id);
        if (exists.Step()) continue;
        auto& insert = db.Prepare("INSERT INTO players (id, entity_id, created) VALUES (?1, ?2, ?3)");
        insert.Bind(1, id).Bind(2, Secrets::RandomId()).Bind(3, now).Run();
        return id;
    }
}

Accounts::Login Accounts::OpenSession(Database& db, const std::string& playerId,
                                      const std::optional<std::string>& deviceId, int64_t now,
                                      int64_t lifetime, bool newlyCreated) {
    Login login;
    login.playerId = playerId;
    login.newlyCreated = newlyCreated;
    login.sessionTicket = Secrets::RandomToken();
    auto& insert = db.Prepare(
        "INSERT INTO sessions (token_hash, player_id, device_id, created, expires) VALUES (?1, ?2, ?3, ?4, "
        "?5)");
    // Only the hash is stored. The ticket itself leaves through the returned Login and cannot be
    // read back from the table.
    insert.Bind(1, Secrets::TokenHash(login.sessionTicket))
        .Bind(2, playerId)
        .BindOptional(3, deviceId)
        .Bind(4, now);
    // `now` and `lifetime` must share one unit. With now 1000 and lifetime 600 the session expires
    // at 1600: Authenticate accepts it at 1599 and refuses it at 1600.
    insert.Bind(5, now + lifetime).Run();
    // Expired sessions of this player are of no further use.
    auto& sweep = db.Prepare("DELETE FROM sessions WHERE player_id = ?1 AND (expires <= ?2 OR revoked = 1)");
    // Runs after the insert, so the new session survives only because its expiry lies past `now`;
    // a lifetime of 0 would delete it at once.
    sweep.Bind(1, playerId).Bind(2, now).Run();
    login.entityId = EntityId(db, playerId);
    return login;
}

std::optional<Accounts::SessionRow> Accounts::Authenticate(Database& db, const std::string& tokenHash,
                                                           int64_t now) {
    // Expects the hash, not the ticket, so the caller applies Secrets::TokenHash first. Unknown,
    // revoked and expired sessions all give the same empty result.
    auto& q = db.Prepare(
        "SELECT player_id, expires FROM sessions WHERE token_hash = ?1 AND revoked = 0 AND expires > ?2");
    q.Bind(1, tokenHash).Bind(2, now);
    if (!q.Step()) return std::nullopt;
    return SessionRow{q.Text(0), q.Int(1)};
}

std::optional<Accounts::Credentials> Accounts::FindByEmail(Database& db, const std::string& email) {
    // A player with an e-mail but no password hash counts as not found, so the returned hash never
    // comes from a null column. Comparing the password is left to the caller.
    auto& q =
        db.Prepare("SELECT id, password_hash FROM players WHERE email = ?1 AND password_hash IS NOT NULL");
    q.Bind(1, email);
    if (!q.Step()) return std::nullopt;
    return Credentials{q.Text(0), q.Text(1)};
}

bool Accounts::Exists(Database& db, const std::string& playerId) {
    auto& q = db.Prepare("SELECT 1 FROM players WHERE id = ?1");
    q.Bind(1, playerId);
    return q.Step();
}

void Accounts::LinkDevice(Database& db, const std::string& playerId, const std::string& deviceId,
                          const std::string& deviceName, const std::string& os, bool force) {
    auto& q = db.Prepare("SELECT player_id, linked FROM devices WHERE device_id = ?1");
    q.Bind(1, deviceId);
    if (q.Step()) {
        // Both columns are copied out before Reset, which ends the current row.
        const std::string owner = q.Text(0);
        const bool linked = q.Int(1) != 0;
        q.Reset();
        // Only a live link to another player needs `force`. An unlinked row, or one already owned
        // by this player, goes straight to the upsert.
        if (linked && owner != playerId) {
            if (!force)
                throw ApiError(409, ApiError::kDeviceAlreadyLinked, "LinkedDeviceAlreadyClaimed",
                               "That device is already linked to another account");
            // The device moves: whoever signed in with it before loses those sessions.
            auto& revoke =
                db.Prepare("UPDATE sessions SET revoked = 1 WHERE player_id = ?1 AND device_id = ?2");
            // Ends only the old owner's sessions opened with this device; that player's sessions
            // on other devices carry on.
            revoke.Bind(1, owner).Bind(2, deviceId).Run();
        }
    }
    // The conflict on device_id keeps one row per device, so a device has at most one owner.
    // Linking again refreshes the name and system and sets linked back to 1.
    auto& upsert = db.Prepare(
        "INSERT INTO devices (device_id, player_id, device_name, os, linked) VALUES (?1, ?2, ?3, ?4, 1) "
        "ON CONFLICT(device_id) DO UPDATE SET player_id = ?2, device_name = ?3, os = ?4, linked = 1");
    upsert.Bind(1, deviceId).Bind(2, playerId).Bind(3, deviceName).Bind(4, os).Run();
}

void Accounts::UnlinkDevice(Database& db, const std::string& playerId, const std::string& deviceId) {
    // The WHERE clause doubles as the check: an unknown device, another player's device and one
    // already unlinked all change no row and end in the same 404.
    auto& q =
        db.Prepare("UPDATE devices SET linked = 0 WHERE device_id = ?1 AND player_id = ?2 AND linked = 1");
    q.Bind(1, deviceId).Bind(2, playerId).Run();
    // Read the count before running another statement, since the next UPDATE would replace it.
    if (db.Changes() == 0)
        throw ApiError(404, ApiError::kDeviceNotLinked, "AccountNotLinked",
                       "That device is not linked to this account");
    auto& revoke = db.Prepare("UPDATE sessions SET revoked = 1 WHERE player_id = ?1 AND device_id = ?2");
    revoke.Bind(1, playerId).Bind(2, deviceId).Run();
}

void Accounts::RevokeSession(Database& db, const std::string& ticket) {
    // Takes the plain ticket and hashes it here, unlike Authenticate. A ticket with no session
    // matches no row and is not reported.
    auto& q = db.Prepare("UPDATE sessions SET revoked = 1 WHERE token_hash = ?1");
    q.Bind(1, Secrets::TokenHash(ticket)).Run();
}

void Accounts::CheckNewLogin(Database& db, const std::string& playerId, const std::string& email,
                             const std::string& username) {
    if (!playerId.empty()) {
        auto& own = db.Prepare("SELECT email FROM players WHERE id = ?1");
        own.Bind(1, playerId);
        // A non-null `email` marks a player who already has a login. The contact address has its
        // own column, so setting one does not block adding a login later.
        if (own.Step() && !own.IsNull(0))
            throw ApiError(409, ApiError::kAccountAlreadyHasLogin, "AccountAlreadyLinked",
                           "This account already has a user name and password");
        own.Reset();
    }
    // The e-mail is tested before the user name, so when both are taken only the e-mail is
    // reported.
    auto& emailTaken = db.Prepare("SELECT 1 FROM players WHERE email = ?1");
    emailTaken.Bind(1, email);
    if (emailTaken.Step())
        throw ApiError(409, ApiError::kEmailNotAvailable, "EmailAddressNotAvailable",
                       "Email address not available", {{"Email", {"Email address not available"}}});
    auto& userTaken = db.Prepare("SELECT 1 FROM players WHERE username = ?1");
    userTaken.Bind(1, username);
    if (userTaken.Step())
        throw ApiError(409, ApiError::kUsernameNotAvailable, "UsernameNotAvailable", "Username not available",
                       {{"Username", {"Username not available"}}});
    userTaken.Reset();
}

void Accounts::AddUsernamePassword(Database& db, const std::string& playerId, const std::string& email,
                                   const std::string& username, const std::string& passwordHash) {
    // Repeats the checks on the connection that does the update, so an e-mail or user name taken
    // since an earlier check is still refused.
    CheckNewLogin(db, playerId, email, username);
    auto& update =
        db.Prepare("UPDATE players SET email = ?2, username = ?3, password_hash = ?4 WHERE id = ?1");
    update.Bind(1, playerId).Bind(2, email).Bind(3, username).Bind(4, passwordHash).Run();
}

std::string Accounts::SetDisplayName(Database& db, const std::string& playerId, const std::string& name) {
    const std::string key = NameKey(name);
    auto& taken = db.Prepare("SELECT id FROM players WHERE display_name_key = ?1");
    taken.Bind(1, key);
    // A match on the player's own row is allowed, so "ana" can become "Ana" although both share
    // one key.
    if (taken.Step() && taken.Text(0) != playerId)
        throw ApiError(409, ApiError::kNameNotAvailable, "NameNotAvailable", "Name not available",
                       {{"DisplayName", {"Name not available"}}});
    taken.Reset();
    auto& update = db.Prepare("UPDATE players SET display_name = ?2, display_name_key = ?3 WHERE id = ?1");
    // The name is stored and returned as given; only the key is normalised.
    update.Bind(1, playerId).Bind(2, name).Bind(3, key).Run();
    return name;
}

void Accounts::SetContactEmail(Database& db, const std::string& playerId, const std::string& email) {
    // Separate from the login e-mail: no check for other holders is made, and FindByEmail does not
    // look at this column.
    auto& update = db.Prepare("UPDATE players SET contact_email = ?2 WHERE id = ?1");
    update.Bind(1, playerId).Bind(2, email).Run();
}

void Accounts::RecordRecoveryEmail(Database& db, const std::string& playerId, const std::string& email,
                                   const std::string& titleId, int64_t now) {
    // A plain insert: earlier requests are neither looked up nor replaced.
    auto& insert = db.Prepare(
        "INSERT INTO recovery_emails (email, player_id, title_id, requested) VALUES (?1, ?2, ?3, ?4)");
    insert.Bind(1, email).Bind(2, playerId).Bind(3, titleId).Bind(4, now).Run();
}

Accounts::Json Accounts::Profile(Database& db, const std::string& playerId, bool self, bool showDisplayName,
                                 bool showPrivate) {
    auto& q = db.Prepare("SELECT display_name, contact_email, email FROM players WHERE id = ?1");
    q.Bind(1, playerId);
    if (!q.Step()) throw ApiError(404, ApiError::kAccountNotFound, "AccountNotFound", "User not found");
    Json profile = {{"PlayerId", playerId}};
    if (showDisplayName && !q.IsNull(0)) profile["DisplayName"] = q.Text(0);
    // Private fields need both flags, so asking for them on another player's profile adds nothing
    // and raises no error. Once this branch is taken both lists are present, even when empty.
    if (self && showPrivate) {
        Json contacts = Json::array();
        if (!q.IsNull(1)) contacts.push_back({{"EmailAddress", q.Text(1)}});
        profile["ContactEmailAddresses"] = contacts;
        Json linked = Json::array();
        if (!q.IsNull(2)) linked.push_back({{"Platform", "PlayFab"}, {"Email", q.Text(2)}});
        // The row of `q` is finished here, so everything needed from it must be read above this
        // line.
        q.Reset();
        auto& devices = db.Prepare("SELECT device_id FROM devices WHERE player_id = ?1 AND linked = 1");
        devices.Bind(1, playerId);
        while (devices.Step())
            linked.push_back({{"Platform", "AndroidDevice"}, {"PlatformUserId", devices.Text(0)}});
        profile["LinkedAccounts"] = linked;
    }
    return profile;
}

Accounts::Json Accounts::AccountInfo(Database& db, const std::string& playerId) {
    auto& q = db.Prepare("SELECT display_name, email, username, created FROM players WHERE id = ?1");
    q.Bind(1, playerId);
    if (!q.Step()) throw ApiError(404, ApiError::kAccountNotFound, "AccountNotFound", "User not found");
    // Takes no `self` flag and includes the login e-mail, so the caller decides who may see the
    // result. TitleInfo and PrivateInfo are always present, while a null column leaves its field
    // out.
    Json info = {{"PlayFabId", playerId}, {"Created", q.Int(3)}};
    Json title = Json::object();
    if (!q.IsNull(0)) title["DisplayName"] = q.Text(0);
    info["TitleInfo"] = title;
    Json priv = Json::object();
    if (!q.IsNull(1)) priv["Email"] = q.Text(1);
    info["PrivateInfo"] = priv;
    if (!q.IsNull(2)) info["Username"] = q.Text(2);
    return info;
}

Accounts::Json Accounts::UserData(Database& db, const std::string& playerId, const Json& keys) {
    Json data = Json::object();
    auto& q = db.Prepare("SELECT key, value, updated FROM user_data WHERE player_id = ?1 ORDER BY key");
    q.Bind(1, playerId);
    while (q.Step()) {
        const std::string key = q.Text(0);
        // A null, non-list or empty `keys` selects everything. Otherwise a key must equal a string
        // in the list: with "a" and "b" stored, ["a"] returns only "a", and a number in the list
        // matches nothing.
        if (keys.is_array() && !keys.empty() && std::find(keys.begin(), keys.end(), Json(key)) == keys.end())
            continue;
        data[key] = {{"Value", q.Text(1)}, {"LastUpdated", q.Int(2)}};
    }
    return data;
}

void Accounts::UpdateUserData(Database& db, const std::string& playerId, const Json& data, const Json& remove,
                              int64_t now) {
    if (!data.is_null() && !data.is_object()) throw ApiError::InvalidInput("Data", "Data must be an object");
    if (!remove.is_null() && !remove.is_array())
        throw ApiError::InvalidInput("KeysToRemove", "KeysToRemove must be a list");
    // Six entries in `data` and five in `remove` make 11 and are refused. A key in both counts
    // twice, and a request with no changes is refused too.
    const size_t changes = (data.is_object() ? data.size() : 0) + (remove.is_array() ? remove.size() : 0);
    if (changes == 0 || changes > kMaxUserDataPerRequest)
        throw ApiError::InvalidInput("Data", "between 1 and 10 keys per request");
    auto checkKey = [](const std::string& key) {
        if (key.empty() || key.size() > kMaxUserDataKeyLength || Input::HasControlCharacters(key))
            throw ApiError::InvalidInput("Data", "invalid key");
    };
    if (data.is_object()) {
        // Entries are checked and written one by one, so a refusal can come after earlier entries
        // were written; undoing those is up to the caller's transaction.
        for (auto& [key, value] : data.items()) {
            checkKey(key);
            // A null value deletes the key, the same effect as naming it in `remove`.
            if (value.is_null()) {
                auto& del = db.Prepare("DELETE FROM user_data WHERE player_id = ?1 AND key = ?2");
                del.Bind(1, playerId).Bind(2, key).Run();
                continue;
            }
            if (!value.is_string()) throw ApiError::InvalidInput("Data", "values must be strings");
            const std::string text = value.get<std::string>();
            if (text.size() > kMaxUserDataValueLength) throw ApiError::InvalidInput("Data", "value too long");
            auto& upsert = db.Prepare(
                "INSERT INTO user_data (player_id, key, value, updated) VALUES (?1, ?2, ?3, ?4) "
                "ON CONFLICT(player_id, key) DO UPDATE SET value = ?3, updated = ?4");
            upsert.Bind(1, playerId).Bind(2, key).Bind(3, text).Bind(4, now).Run();
        }
    }
    // Removals run after the values are set, so a key in both ends up deleted. Removing a key that
    // is not stored changes nothing and is no error.
    if (remove.is_array()) {
        for (const auto& key : remove) {
            if (!key.is_string()) throw ApiError::InvalidInput("KeysToRemove", "keys must be strings");
            auto& del = db.Prepare("DELETE FROM user_data WHERE player_id = ?1 AND key = ?2");
            del.Bind(1, playerId).Bind(2, key.get<std::string>()).Run();
        }
    }
    // Counted after all changes, so a player at 100 keys can still swap one for another in a
    // single request. Reaching 101 throws with the rows already written, which relies on the
    // caller rolling back.
    auto& count = db.Prepare("SELECT COUNT(*) FROM user_data WHERE player_id = ?1");
    count.Bind(1, playerId);
    count.Step();
    if (static_cast<size_t>(count.Int(0)) > kMaxUserDataKeys)
        throw ApiError::InvalidInput("Data", "too many keys for one player");
}

std::string Accounts::EntityId(Database& db, const std::string& playerId) {
    auto& q = db.Prepare("SELECT entity_id FROM players WHERE id = ?1");
    q.Bind(1, playerId);
    // Throws instead of returning an empty id, so OpenSession cannot hand out a Login for a player
    // who does not exist.
    if (!q.Step()) throw ApiError(404, ApiError::kAccountNotFound, "AccountNotFound", "User not found");
    return q.Text(0);
}

}  // namespace veredicto::server
