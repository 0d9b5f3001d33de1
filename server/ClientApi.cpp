/*
 * Answers the game's client requests. Handle finds the operation by name, parses the body,
 * resolves the session ticket to a player where the operation needs one, and awaits the handler
 * with a Call that carries the request's data and a single timestamp. Handlers check input first,
 * read through a scoped reader, change data through the awaited write queue and run password
 * hashing on the hasher, outside both. Refusals travel as ApiError exceptions and become replies
 * in Handle. Sessions are cached, so handlers that revoke or may revoke one also invalidate the
 * cache.
 */
#include "server/ClientApi.h"

#include "server/Accounts.h"
#include "server/ApiError.h"
#include "server/GroupApi.h"
#include "server/Input.h"
#include "server/Inventory.h"
#include "server/PushQueue.h"
#include "server/Secrets.h"
#include "server/Statistics.h"
#include "server/TournamentRollover.h"

#include <map>
#include <tuple>

namespace veredicto::server {

namespace {

using Json = ClientApi::Json;
using Call = ClientApi::Call;

// Lengths the game stays within; anything longer is not one of ours.
constexpr size_t kMaxDeviceId = 128;
// Applied to the optional device name and system text, which are stored with the link.
constexpr size_t kMaxDeviceText = 128;
constexpr size_t kMaxEmail = 254;
// Applied at registration. Sign-in checks just the upper bound, and a shorter password simply
// fails to verify.
constexpr size_t kMinPassword = 6;
constexpr size_t kMaxPassword = 100;
constexpr size_t kMinUsername = 3;
constexpr size_t kMaxUsername = 20;
constexpr size_t kMinDisplayName = 3;
constexpr size_t kMaxDisplayName = 25;
// Largest page of either leaderboard operation.
constexpr int64_t kMaxBoardRows = 100;
// The refusal text in UpdatePlayerStatistics repeats this number.
constexpr size_t kMaxStatisticsPerRequest = 10;

// Both limiters answer with this same error, so a client cannot tell which of them refused.
ApiError TooManyRequests() {
    return ApiError(429, ApiError::kTooManyRequests, "APIClientRequestRateLimitExceeded",
                    "Too many sign-in attempts, try again later");
}

// Addresses compare without case, so the limit of one cannot be dodged by changing case.
std::string Lower(std::string text) {
    // Changes ASCII letters only and does not depend on the locale, so the bytes of multi-byte
    // UTF-8 characters stay as they are.
    for (char& c : text)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return text;
}

// Sign-in attempts count against the device (or e-mail) and against the caller's address. Only
// an attempt both allow is counted: one refused by its address must not use up the device's
// own allowance, or a flood from one address would lock a stranger's device out.
void CountSignIn(Call& call, const std::string& key) {
    // The key starts with its kind ("device:", "email:", "login:" or "recovery:"), so a device id
    // and an address with the same text do not share an allowance.
    if (!call.core.addressLimiter.Allow(call.remoteAddress, call.now)) throw TooManyRequests();
    if (!call.core.deviceLimiter.Allow(key, call.now)) {
        // The address was charged by the first test, so its attempt is given back when the key's
        // own limit refuses.
        call.core.addressLimiter.Refund(call.remoteAddress, call.now);
        throw TooManyRequests();
    }
}

// Shared by the device, e-mail and registration paths, so the game finds a new session in the same
// place whichever one it used.
Json LoginReply(const Accounts::Login& login) {
    return {{"PlayFabId", login.playerId},
            {"SessionTicket", login.sessionTicket},
            {"NewlyCreated", login.newlyCreated},
            {"EntityToken", {{"Entity", {{"Id", login.entityId}, {"Type", "title_player_account"}}}}}};
}

// Another player's private records are refused; the game only ever asks for its own.
std::string OwnPlayer(Call& call) {
    auto asked = Input::OptionalString(call.body, "PlayFabId", 32);
    // A missing or empty id means the caller. The result is the session's player in each case that
    // does not throw.
    if (asked && !asked->empty() && *asked != call.playerId)
        throw ApiError(403, ApiError::kForbidden, "NotAuthorized",
                       "Access to another player's data is not allowed");
    return call.playerId;
}

// Signs in the player linked to a device, or creates one when the request asks for it.
// CreateAccount has no effect on a device that is already linked.
Task<Json> LoginWithAndroidDeviceID(Call& call) {
    const std::string deviceId = Input::String(call.body, "AndroidDeviceId", kMaxDeviceId);
    const std::string deviceName =
        Input::OptionalString(call.body, "AndroidDevice", kMaxDeviceText).value_or("");
    const std::string os = Input::OptionalString(call.body, "OS", kMaxDeviceText).value_or("");
    const bool create = Input::Boolean(call.body, "CreateAccount", false);
    // Counted after the fields are read, so a malformed request uses up no attempt, and before the
    // database is touched.
    CountSignIn(call, "device:" + deviceId);
    // The lookup runs inside the write rather than on a reader beforehand, so the decision to
    // create a player rests on the same state that the creation changes.
    const auto login = co_await call.core.writes.Write([&](Database& db) {
        if (auto player = Accounts::DevicePlayer(db, deviceId))
            return Accounts::OpenSession(db, *player, deviceId, call.now, call.core.config.sessionSeconds,
                                         false);
        // Without CreateAccount an unknown device gets the code on which the game signs up, so
        // this refusal is a normal step of a first start.
        if (!create) throw ApiError(404, ApiError::kAccountNotFound, "AccountNotFound", "User not found");
        const std::string player = Accounts::CreatePlayer(db, call.now);
        Accounts::LinkDevice(db, player, deviceId, deviceName, os, false);
        return Accounts::OpenSession(db, player, deviceId, call.now, call.core.config.sessionSeconds, true);
    });
    co_return LoginReply(login);
}

// Works in three stages: find the credentials on a reader, verify the password on the hasher, then
// open a session in a write. Neither the reader nor the writer is held during the slow
// verification.
Task<Json> LoginWithEmailAddress(Call& call) {
    const std::string email = Input::String(call.body, "Email", kMaxEmail);
    const std::string password = Input::String(call.body, "Password", kMaxPassword);
    // Trimmed and lower-cased, so that spellings of one address share one allowance.
    CountSignIn(call, "email:" + Lower(Input::Trim(email)));
    std::optional<Accounts::Credentials> found;
    {
        auto db = call.core.readers.Acquire();
        found = Accounts::FindByEmail(*db, Input::Trim(email));
    }
    const Secrets::Strength strength = call.core.config.passwordStrength;
    const bool ok = co_await call.core.hasher.Run([&] {
        if (found) return Secrets::VerifyPassword(found->passwordHash, password);
        // An unknown address costs the same hash as a wrong password, so timing tells nothing.
        static const std::string kDecoy = Secrets::HashPassword("decoy password", strength);
        // The result is dropped because this call is made for its cost; the answer is false
        // whatever the password.
        Secrets::VerifyPassword(kDecoy, password + "x");
        return false;
    });
    // An unknown address and a wrong password give the same code and message.
    if (!ok)
        throw ApiError(401, ApiError::kInvalidEmailOrPassword, "InvalidEmailOrPassword",
                       "Invalid email address or password");
    const auto login = co_await call.core.writes.Write([&](Database& db) {
        // found has a value here, because ok can be true only on the branch that tested it. The
        // session is opened without a device id.
        return Accounts::OpenSession(db, found->playerId, std::nullopt, call.now,
                                     call.core.config.sessionSeconds, false);
    });
    co_return LoginReply(login);
}

// Declared ahead because registration uses it before its definition. Callers pick the values by
// position: e-mail 0, user name 1, password 2.
std::tuple<std::string, std::string, std::string> RegistrationFields(Call& call);

// Registration without a device (the developer console's): a new account with e-mail, user
// name and password, and its first session.
Task<Json> RegisterPlayFabUser(Call& call) {
    const auto fields = RegistrationFields(call);
    // The address was already trimmed by RegistrationFields, so only its case is left to even out.
    CountSignIn(call, "email:" + Lower(std::get<0>(fields)));
    {
        // Taken names are refused before paying for a hash; the write checks again.
        auto db = call.core.readers.Acquire();
        Accounts::CheckNewLogin(*db, "", std::get<0>(fields), std::get<1>(fields));
    }
    // Hashed before the write begins, so the writer does not wait for it.
    const std::string hash =
        co_await call.core.hasher.Hash(std::get<2>(fields), call.core.config.passwordStrength);
    // Player, login and first session are made in one write, in this order, because the later
    // steps need the new player's id.
    const auto login = co_await call.core.writes.Write([&](Database& db) {
        const std::string player = Accounts::CreatePlayer(db, call.now);
        Accounts::AddUsernamePassword(db, player, std::get<0>(fields), std::get<1>(fields), hash);
        return Accounts::OpenSession(db, player, std::nullopt, call.now, call.core.config.sessionSeconds,
                                     true);
    });
    co_return LoginReply(login);
}

Task<Json> LinkAndroidDeviceID(Call& call) {
    const std::string deviceId = Input::String(call.body, "AndroidDeviceId", kMaxDeviceId);
    const std::string deviceName =
        Input::OptionalString(call.body, "AndroidDevice", kMaxDeviceText).value_or("");
    const std::string os = Input::OptionalString(call.body, "OS", kMaxDeviceText).value_or("");
    // Off unless the client asks for it; LinkDevice gets the flag and decides what happens to a
    // device that has another owner.
    const bool force = Input::Boolean(call.body, "ForceLink", false);
    co_await call.core.writes.Write(
        [&](Database& db) { Accounts::LinkDevice(db, call.playerId, deviceId, deviceName, os, force); });
    call.core.sessions.Invalidate();  // a forced link revokes the device's former sessions
    co_return Json::object();
}

Task<Json> UnlinkAndroidDeviceID(Call& call) {
    const std::string deviceId = Input::String(call.body, "AndroidDeviceId", kMaxDeviceId);
    co_await call.core.writes.Write([&](Database& db) {
        // Unlinking also ends the session that asked for it, so the client has to sign in again
        // afterwards.
        Accounts::UnlinkDevice(db, call.playerId, deviceId);
        Accounts::RevokeSession(db, call.ticket);
    });
    // Must follow the awaited write. If the cache were cleared first, a request arriving in
    // between could read the row before its revocation and cache it again.
    call.core.sessions.Invalidate();
    co_return Json::object();
}

Task<Json> Logout(Call& call) {
    co_await call.core.writes.Write([&](Database& db) { Accounts::RevokeSession(db, call.ticket); });
    // Without this, the cache could go on accepting the ticket after its row was revoked.
    call.core.sessions.Invalidate();
    co_return Json::object();
}

Task<Json> GetPlayerProfile(Call& call) {
    // Unlike the data operations, a profile may be asked for another player, so OwnPlayer is not
    // used. Accounts::Profile is told through "self" whose profile it is.
    const std::string asked = Input::OptionalString(call.body, "PlayFabId", 32).value_or(call.playerId);
    // Without constraints the defaults apply: the display name is shown and the private parts are
    // not.
    const Json constraints = call.body.value("ProfileConstraints", Json::object());
    const bool showName = Input::Boolean(constraints, "ShowDisplayName", true);
    // Either flag asks for the private parts as one group.
    const bool showPrivate = Input::Boolean(constraints, "ShowLinkedAccounts", false) ||
                             Input::Boolean(constraints, "ShowContactEmailAddresses", false);
    auto db = call.core.readers.Acquire();
    const bool self = asked.empty() || asked == call.playerId;
    co_return {
        {"PlayerProfile", Accounts::Profile(*db, self ? call.playerId : asked, self, showName, showPrivate)}};
}

Task<Json> GetAccountInfo(Call& call) {
    const std::string player = OwnPlayer(call);
    auto db = call.core.readers.Acquire();
    co_return {{"AccountInfo", Accounts::AccountInfo(*db, player)}};
}

Task<Json> AddOrUpdateContactEmail(Call& call) {
    // Trimmed before the check, so the text that was checked is the text that is stored.
    const std::string email = Input::Trim(Input::String(call.body, "EmailAddress", kMaxEmail));
    if (!Input::IsEmailAddress(email)) throw ApiError::InvalidInput("EmailAddress", "Invalid email address");
    co_await call.core.writes.Write(
        [&](Database& db) { Accounts::SetContactEmail(db, call.playerId, email); });
    co_return Json::object();
}

Task<Json> UpdateUserTitleDisplayName(Call& call) {
    // Read with a wide limit and no minimum, so that names of a wrong length reach the check below
    // and get its message.
    const std::string name = Input::String(call.body, "DisplayName", 1000, 0);
    const std::string trimmed = Input::Trim(name);
    // The minimum is measured on the trimmed name and the maximum on the name as sent. Two letters
    // padded with spaces are too short, and 24 letters with two spaces are too long.
    if (Input::Utf16Units(trimmed) < kMinDisplayName || Input::Utf16Units(name) > kMaxDisplayName ||
        Input::HasControlCharacters(name) || Input::HasBidiControls(name))
        throw ApiError::InvalidInput("DisplayName", "Display name must be 3 to 25 characters");
    const std::string stored = co_await call.core.writes.Write(
        [&](Database& db) { return Accounts::SetDisplayName(db, call.playerId, name); });
    // Answers with what SetDisplayName returned rather than with the request's text, so the game
    // shows the name as it was stored.
    co_return {{"DisplayName", stored}};
}

Task<Json> GetUserData(Call& call) {
    const std::string player = OwnPlayer(call);
    auto db = call.core.readers.Acquire();
    co_return {{"Data", Accounts::UserData(*db, player, call.body.value("Keys", Json::array()))}};
}

Task<Json> UpdateUserData(Call& call) {
    // Additions and removals go to Accounts in one call and one write. A missing member is passed
    // on as null.
    co_await call.core.writes.Write([&](Database& db) {
        Accounts::UpdateUserData(db, call.playerId, call.body.value("Data", Json()),
                                 call.body.value("KeysToRemove", Json()), call.now);
    });
    co_return Json::object();
}

// E-mail, user name and password of a registration, each checked; every invalid one is named.
std::tuple<std::string, std::string, std::string> RegistrationFields(Call& call) {
    ApiError::Details problems;
    auto text = [&](const char* field, size_t max) {
        // Input::String throws at the first problem. Catching it here records the field and lets
        // the remaining ones be checked as well.
        try {
            return Input::String(call.body, field, max, 0);
        } catch (const ApiError&) {
            problems[field].push_back(std::string(field) + " is invalid");
            return std::string();
        }
    };
    const std::string email = Input::Trim(text("Email", kMaxEmail));
    const std::string username = text("Username", kMaxUsername);
    const std::string password = text("Password", kMaxPassword);
    // The count test keeps a field that has already failed from being reported a second time for
    // the placeholder that the lambda returned.
    if (!problems.count("Email") && !Input::IsEmailAddress(email))
        problems["Email"].push_back("Invalid email address");
    const size_t userUnits = Input::Utf16Units(username);
    // Spaces at either end are refused instead of being trimmed, so a player does not end up with
    // a user name that differs from the one typed.
    if (!problems.count("Username") && (userUnits < kMinUsername || Input::HasControlCharacters(username) ||
                                        Input::Trim(username) != username))
        problems["Username"].push_back("Username must be 3 to 20 characters");
    if (!problems.count("Password") && Input::Utf16Units(password) < kMinPassword)
        problems["Password"].push_back("Password must be 6 to 100 characters");
    // Thrown once, after the three fields are checked, with one entry for each that failed.
    if (!problems.empty()) throw ApiError::InvalidInput(problems);
    return {email, username, password};
}

Task<Json> AddUsernamePassword(Call& call) {
    const auto fields = RegistrationFields(call);
    const std::string& email = std::get<0>(fields);
    const std::string& username = std::get<1>(fields);
    // A hash costs tens of milliseconds and ~64 MB: limited like a sign-in, and only paid for an
    // account that can still take a login.
    CountSignIn(call, "login:" + call.playerId);
    {
        auto db = call.core.readers.Acquire();
        Accounts::CheckNewLogin(*db, call.playerId, email, username);
    }
    const std::string hash =
        co_await call.core.hasher.Hash(std::get<2>(fields), call.core.config.passwordStrength);
    // Another request may take the name while the hash is being computed, so the early check on
    // the reader saves work but does not reserve anything.
    co_await call.core.writes.Write(
        [&](Database& db) { Accounts::AddUsernamePassword(db, call.playerId, email, username, hash); });
    co_return {{"Username", username}};
}

Task<Json> SendAccountRecoveryEmail(Call& call) {
    const std::string email = Input::Trim(Input::String(call.body, "Email", kMaxEmail));
    const std::string titleId = Input::OptionalString(call.body, "TitleId", 64).value_or("");
    if (!Input::IsEmailAddress(email)) throw ApiError::InvalidInput("Email", "Invalid email address");
    // Each request could be a probe for registered addresses, so it is limited like a sign-in.
    CountSignIn(call, "recovery:" + Lower(email));
    // Declared outside the block so the credentials outlast the reader, which is given back before
    // the write is awaited.
    std::optional<Accounts::Credentials> found;
    {
        auto db = call.core.readers.Acquire();
        found = Accounts::FindByEmail(*db, email);
    }
    if (!found)
        throw ApiError(404, ApiError::kInvalidEmailAddress, "InvalidEmailAddress",
                       "Invalid email address: no account uses it");
    co_await call.core.writes.Write(
        [&](Database& db) { Accounts::RecordRecoveryEmail(db, found->playerId, email, titleId, call.now); });
    co_return Json::object();
}

// The participant counts the game's rank bands divide by are counted here, from the boards
// themselves, so they never drift from what the boards hold.
void AddParticipantCounts(ServiceCore& core, std::map<std::string, std::string>& data) {
    // Pairs are written out because the statistic's name does not always follow from the word:
    // "PersonasFamosas" is counted in "FamososGuardian".
    static const std::pair<const char*, const char*> kGuardian[] = {
        {"CulturaGeneral", "CulturaGeneralGuardian"},
        {"Peliculas", "PeliculasGuardian"},
        {"Series", "SeriesGuardian"},
        {"Ciencia", "CienciaGuardian"},
        {"Historia", "HistoriaGuardian"},
        {"CulturaPop", "CulturaPopGuardian"},
        {"Musica", "MusicaGuardian"},
        {"Videojuegos", "VideojuegosGuardian"},
        {"Anime", "AnimeGuardian"},
        {"Banderas", "BanderasGuardian"},
        {"Geografia", "GeografiaGuardian"},
        {"Logos", "LogosGuardian"},
        {"SeriesAnimadas", "SeriesAnimadasGuardian"},
        {"Arte", "ArteGuardian"},
        {"Pondra", "PondraGuardian"},
        {"PersonasFamosas", "FamososGuardian"},
        {"Terror", "TerrorGuardian"},
        {"Libros", "LibrosGuardian"},
        {"Recap2023", "Recap2023Guardian"},
        {"JuegosOlimpicos", "JuegosOlimpicosGuardian"},
        {"CDMX", "CDMXGuardian"},
        {"Recap2024", "Recap2024Guardian"},
        {"Brontal", "BrontalGuardian"},
        {"SeleccionMexicana", "SeleccionMexicanaGuardian"},
    };
    auto db = core.readers.Acquire();
    // A statistic that has no version yet counts as 0 instead of being left out.
    auto count = [&](const std::string& statistic) {
        const auto version = Statistics::CurrentVersion(*db, statistic);
        return version ? Statistics::Count(*db, statistic, *version) : 0;
    };
    // Writes keys such as "TotalGuardianPeliculas", replacing a value of the same name that came
    // from the title data.
    for (const auto& [word, statistic] : kGuardian)
        data["TotalGuardian" + std::string(word)] = std::to_string(count(statistic));
    // "CurrentLeaderboard" holds the name of the statistic being played. When it is missing or
    // empty, the participant count is left as it was.
    if (auto it = data.find("CurrentLeaderboard"); it != data.end() && !it->second.empty())
        data["JugadoresParticipandoActualmente"] = std::to_string(count(it->second));
}

Task<Json> GetTitleData(Call& call) {
    // Awaited before the titles are read, so a rollover that has fallen due is applied first.
    co_await TournamentRollover::RunDue(call.core);
    const Json keys = call.body.value("Keys", Json::array());
    // A copy, so the counts added next belong to this reply and do not change the shared title
    // data.
    auto all = call.core.titles.All();
    AddParticipantCounts(call.core, all);
    Json data = Json::object();
    // A missing, empty or non-array "Keys" returns everything. The counts were added before this
    // filter, so they can be asked for by key like the others.
    for (const auto& [key, value] : all)
        if (!keys.is_array() || keys.empty() || std::find(keys.begin(), keys.end(), Json(key)) != keys.end())
            data[key] = value;
    co_return {{"Data", data}};
}

Task<Json> GetUserInventory(Call& call) {
    // Runs before the inventory is read, so that the list reflects a tournament that has just
    // ended.
    co_await TournamentRollover::RunDue(call.core);
    auto db = call.core.readers.Acquire();
    co_return {{"Inventory", Inventory::List(*db, call.playerId)}, {"VirtualCurrency", Json::object()}};
}

std::string StatisticName(const Json& body, const char* field = "StatisticName") {
    const std::string name = Input::String(body, field, 64);
    if (!Input::IsName(name)) throw ApiError::InvalidInput(field, "invalid statistic name");
    return name;
}

Task<Json> UpdatePlayerStatistics(Call& call) {
    // The default is null, so a request without the list is refused as a wrong kind.
    const Json list = call.body.value("Statistics", Json());
    if (!list.is_array() || list.empty() || list.size() > kMaxStatisticsPerRequest)
        throw ApiError::InvalidInput("Statistics", "between 1 and 10 statistics per request");
    std::vector<std::pair<std::string, int64_t>> updates;
    for (const Json& item : list) {
        if (!item.is_object()) throw ApiError::InvalidInput("Statistics", "each statistic must be an object");
        const std::string name = StatisticName(item);
        // The whole list is checked before the write starts, so one forbidden name in a list of
        // three leaves the other two unwritten as well.
        if (!Statistics::ClientMayWrite(name))
            throw ApiError(403, ApiError::kStatisticNotWritable, "StatisticNotWritable",
                           "Statistic " + name + " cannot be written by a client");
        updates.emplace_back(name, Input::Integer(item, "Value", 0, call.core.config.maxStatisticValue));
    }
    // One write takes the checked entries in the order they were sent.
    co_await call.core.writes.Write([&](Database& db) {
        for (const auto& [name, value] : updates)
            Statistics::Submit(db, name, call.playerId, value, call.now);
    });
    co_return Json::object();
}

Task<Json> GetPlayerStatistics(Call& call) {
    auto db = call.core.readers.Acquire();
    co_return {{"Statistics",
                Statistics::PlayerStatistics(*db, call.playerId, call.body.value("StatisticNames", Json()))}};
}

// Positions are copied from the entries and not counted here, because a page may start in the
// middle of a board.
Json Rows(const std::vector<Statistics::Entry>& entries) {
    Json rows = Json::array();
    for (const auto& e : entries)
        rows.push_back({{"PlayFabId", e.playerId},
                        {"DisplayName", e.displayName},
                        {"StatValue", e.value},
                        {"Position", e.position}});
    return rows;
}

int64_t BoardVersion(Database& db, const std::string& name, const Json& body) {
    // A version given by the client wins, which is how past boards are read. Otherwise the current
    // one is used, or 0 when the statistic has none, so callers run the rollover first.
    if (auto v = Input::OptionalInteger(body, "Version", 0, INT32_MAX)) return *v;
    return Statistics::CurrentVersion(db, name).value_or(0);
}

Task<Json> GetLeaderboard(Call& call) {
    const std::string name = StatisticName(call.body);
    const int64_t start = Input::OptionalInteger(call.body, "StartPosition", 0, INT32_MAX).value_or(0);
    const int64_t count = Input::OptionalInteger(call.body, "MaxResultsCount", 1, kMaxBoardRows).value_or(10);
    // Placed after the input checks, so a refused request starts no rollover, and before Acquire,
    // so no reader is held while it is awaited and the board is read in its new state.
    co_await TournamentRollover::RunDue(call.core);
    auto db = call.core.readers.Acquire();
    const int64_t version = BoardVersion(*db, name, call.body);
    // The version goes back with the rows, since a client that sent none cannot know which board
    // it was given.
    co_return {{"Leaderboard", Rows(Statistics::Top(*db, name, version, start, count))},
               {"Version", version}};
}

Task<Json> GetLeaderboardAroundPlayer(Call& call) {
    const std::string name = StatisticName(call.body);
    const int64_t count = Input::OptionalInteger(call.body, "MaxResultsCount", 1, kMaxBoardRows).value_or(1);
    // Called for its refusal; the returned id equals call.playerId, which is used below.
    OwnPlayer(call);
    co_await TournamentRollover::RunDue(call.core);
    auto db = call.core.readers.Acquire();
    const int64_t version = BoardVersion(*db, name, call.body);
    co_return {{"Leaderboard", Rows(Statistics::AroundPlayer(*db, name, version, call.playerId, count))},
               {"Version", version}};
}

Task<Json> GetPlayerStatisticVersions(Call& call) {
    const std::string name = StatisticName(call.body);
    co_await TournamentRollover::RunDue(call.core);
    auto db = call.core.readers.Acquire();
    co_return {{"StatisticVersions", Statistics::Versions(*db, name)}};
}

Task<Json> ExecuteCloudScript(Call& call) {
    const std::string name = Input::String(call.body, "FunctionName", 64);
    const auto* fn = call.core.scripts.Find(name);
    // An unknown script is a request error and not a script result, so no "FunctionResult" is
    // sent.
    if (!fn)
        throw ApiError(404, ApiError::kFunctionNotFound, "CloudScriptNotFound",
                       "Function " + name + " not found");
    // The scripts get the player from the session here, so they need not take the caller's
    // identity from their arguments.
    ScriptContext ctx{call.core, call.playerId, call.now};
    // The arguments are read in place: the body outlives the call.
    static const Json kNoArguments = Json::object();
    // Uses find because the body is const. The fallback object is static, so the reference stays
    // valid while the script is suspended.
    const auto given = call.body.find("FunctionParameter");
    const Json& args = given != call.body.end() ? *given : kNoArguments;
    // A script's result with "success" false is still a normal reply; an ApiError thrown by the
    // script passes through to Handle.
    Json result = co_await (*fn)(ctx, args);
    // Built member by member: an initializer list would copy the result.
    Json reply = Json::object();
    reply["FunctionName"] = name;
    reply["FunctionResult"] = std::move(result);
    co_return reply;
}

Task<Json> AndroidDevicePushNotificationRegistration(Call& call) {
    const std::string token = Input::String(call.body, "DeviceToken", 4096);
    const bool confirm = Input::Boolean(call.body, "SendPushNotificationConfirmation", false);
    const auto message = Input::OptionalString(call.body, "ConfirmationMessage", 256);
    co_await call.core.writes.Write([&](Database& db) {
        PushQueue::RegisterToken(db, call.playerId, "GCM", token, call.now);
        // The confirmation needs both the flag and a text, and is queued in the same write as the
        // token, after it.
        if (confirm && message)
            PushQueue::Enqueue(db, call.playerId, Json::object(), std::string(), *message, call.now);
    });
    co_return Json::object();
}

Task<Json> GetPushMessages(Call& call) {
    const Json messages =
        co_await call.core.writes.Write([&](Database& db) { return PushQueue::Take(db, call.playerId); });
    co_return {{"Messages", messages}};
}

const std::map<std::string, ClientApi::Operation>& Operations() {
    // The flag says whether a session is needed. It is false for the three ways to sign in and for
    // recovery; with false, a handler finds no player or ticket in its Call. The table is built
    // once, on first use.
    static const std::map<std::string, ClientApi::Operation> kOperations = {
        {"LoginWithAndroidDeviceID", {false, LoginWithAndroidDeviceID}},
        {"LoginWithEmailAddress", {false, LoginWithEmailAddress}},
        {"RegisterPlayFabUser", {false, RegisterPlayFabUser}},
        {"LinkAndroidDeviceID", {true, LinkAndroidDeviceID}},
        {"UnlinkAndroidDeviceID", {true, UnlinkAndroidDeviceID}},
        {"Logout", {true, Logout}},
        {"GetPlayerProfile", {true, GetPlayerProfile}},
        {"GetAccountInfo", {true, GetAccountInfo}},
        {"AddOrUpdateContactEmail", {true, AddOrUpdateContactEmail}},
        {"UpdateUserTitleDisplayName", {true, UpdateUserTitleDisplayName}},
        {"GetUserData", {true, GetUserData}},
        {"UpdateUserData", {true, UpdateUserData}},
        {"AddUsernamePassword", {true, AddUsernamePassword}},
        {"SendAccountRecoveryEmail", {false, SendAccountRecoveryEmail}},
        {"GetTitleData", {true, GetTitleData}},
        {"GetUserInventory", {true, GetUserInventory}},
        {"UpdatePlayerStatistics", {true, UpdatePlayerStatistics}},
        {"GetPlayerStatistics", {true, GetPlayerStatistics}},
        {"GetLeaderboard", {true, GetLeaderboard}},
        {"GetLeaderboardAroundPlayer", {true, GetLeaderboardAroundPlayer}},
        {"GetPlayerStatisticVersions", {true, GetPlayerStatisticVersions}},
        {"ExecuteCloudScript", {true, ExecuteCloudScript}},
        {"AndroidDevicePushNotificationRegistration", {true, AndroidDevicePushNotificationRegistration}},
        {"GetPushMessages", {true, GetPushMessages}},
    };
    return kOperations;
}

// The session's player: from the cache, or else from the database and then cached.
std::optional<std::string> Authenticate(ServiceCore& core, const std::string& ticket, int64_t now) {
    // An empty or overlong ticket is turned away before the cost of hashing it.
    if (ticket.empty() || ticket.size() > 128) return std::nullopt;
    // The cache and the database are both searched by this hash, so the ticket itself is not used
    // as a key.
    const std::string hash = Secrets::TokenHash(ticket);
    if (auto player = core.sessions.Find(hash, now)) return player;
    // Must be read before the database. If a logout invalidates the cache while the row is being
    // read, Put receives the older number and can tell that the row may be out of date.
    const uint64_t generation = core.sessions.Generation();
    std::optional<Accounts::SessionRow> row;
    {
        auto db = core.readers.Acquire();
        row = Accounts::Authenticate(*db, hash, now);
    }
    if (!row) return std::nullopt;
    // The row's expiry is cached with the player, and Find is given the time, so an entry can run
    // out without the database being read.
    core.sessions.Put(hash, {row->playerId, row->expires}, generation);
    return row->playerId;
}

}  // namespace

// The texts are taken by value because a coroutine can be suspended after its caller's arguments
// are gone; the copies live in its frame.
Task<Reply> ClientApi::Handle(ServiceCore& core, std::string name, std::string bodyText, std::string ticket,
                              std::string remoteAddress) {
    Reply reply;
    try {
        const Operation* op = Find(name);
        if (!op) throw ApiError(404, ApiError::kFunctionNotFound, "APINotFound", "Unknown operation " + name);
        const Json body = Envelope::ParseBody(bodyText);
        // The time is read once, so limits, session checks and stored times within a request
        // agree. The Call refers to the core and to the body in this frame, so it must not outlive
        // this function.
        Call call{core, body, "", "", std::move(remoteAddress), core.Now()};
        if (op->needsSession) {
            // Moved in only for operations that need a session, so the others do not see a ticket
            // the client happened to send.
            call.ticket = std::move(ticket);
            const auto player = Authenticate(core, call.ticket, call.now);
            if (!player)
                throw ApiError(401, ApiError::kNotAuthenticated, "NotAuthenticated",
                               "Session not valid or expired, sign in again");
            call.playerId = *player;
        }
        Json data = co_await op->handler(call);
        reply = Envelope::Ok(data);
    } catch (const ApiError& e) {
        // This handler must stay ahead of the general one: ApiError derives from std::exception,
        // and in the other order refusals would be reported as failures.
        reply = Envelope::Refusal(e);
    } catch (const std::exception& e) {
        reply = Envelope::Failure(name, e);
    }
    co_return reply;
}

Reply ClientApi::RunToCompletion(ServiceCore& core, const std::string& name, const std::string& body,
                                 const std::string& ticket, const std::string& remoteAddress) {
    // The namespace is written out to call the free function that drives a task; the bare name
    // would find this member instead.
    return server::RunToCompletion(Handle(core, name, body, ticket, remoteAddress));
}

const ClientApi::Operation* ClientApi::Find(const std::string& name) {
    const auto& ops = Operations();
    auto it = ops.find(name);
    // This table is searched first and GroupApi's second, so a name present in both would run the
    // handler from here. Handle answers a null result with 404.
    return it == ops.end() ? GroupApi::Find(name) : &it->second;
}

}  // namespace veredicto::server
