/*
 * Turns back-end operations into HTTP POSTs made on worker threads and hands each outcome to the
 * main thread's queue. An operation method builds a JSON body for Call, which queues a job stamped
 * with the session ticket; a Worker takes jobs from the front and Run posts the success or the
 * failure. Between raw reply and caller, Typed reads the data, Send drops it and Login stores the
 * session. mutex_ guards the jobs and the in-flight count, but Login's reply writes the session
 * without it, so calls belong on the thread that drains the queue.
 */
#include "platform/backend/BackendClient.h"

#include "platform/services/Settings.h"

#include <httplib.h>

#include <csignal>
#include <cstdint>

namespace veredicto {

namespace {

using Json = BackendClient::Json;

// cpp-httplib writes with a plain send() and looks at the connection just before each write. A
// connection cut in between (by the service, or by this client going away with a call in
// flight) would raise SIGPIPE, whose default ends the game; ignored, the write fails and the
// call reports a connection error.
void IgnoreBrokenPipes() {
    // A static local is initialised once, so building a second client does not set the signal
    // again. The setting holds for the whole process.
    static const bool ignored = std::signal(SIGPIPE, SIG_IGN) != SIG_ERR;
    (void)ignored;
}

BackendError Unreadable(const std::string& why) {
    return BackendError{BackendError::kUnclassified, "Unreadable reply from the back-end: " + why, {}};
}

// Builds the error for any answer that is not a success. A body that is not JSON, such as an HTML
// page sent with status 502, has no errorCode and becomes an unclassified error whose text ends in
// "status 502".
BackendError ErrorFrom(const Json& reply, int status) {
    BackendError error;
    if (!reply.is_object() || !reply.contains("errorCode"))
        return Unreadable("status " + std::to_string(status));
    // This runs on a worker thread, where a throwing read would end the game: every field is
    // checked for its kind (and the code for its range) before it is read.
    const Json& code = reply["errorCode"];
    // The code is read as 64 bits first so that the range test means something: 3000000000 is
    // above 2147483647 and becomes kUnclassified instead of wrapping to a negative number.
    error.code =
        code.is_number_integer() && code.get<int64_t>() >= INT32_MIN && code.get<int64_t>() <= INT32_MAX
            ? static_cast<int32_t>(code.get<int64_t>())
            : BackendError::kUnclassified;
    if (reply.contains("errorMessage") && reply["errorMessage"].is_string())
        error.message = reply["errorMessage"].get<std::string>();
    // Entries of the wrong kind are passed over one by one, so a field with no readable text gets
    // no entry in details.
    if (reply.contains("errorDetails") && reply["errorDetails"].is_object())
        for (const auto& [field, texts] : reply["errorDetails"].items())
            if (texts.is_array())
                for (const auto& t : texts)
                    if (t.is_string()) error.details[field].push_back(t.get<std::string>());
    return error;
}

// Typed callbacks read the reply's data on the main thread; an unreadable reply becomes an
// error, and the caller's callback runs outside the reading so its own exceptions stay its own.
template <class T, class Parse>
std::function<void(const Json&)> Typed(Parse parse, BackendClient::Done<T> done,
                                       BackendClient::Failed failed) {
    // The failure callback is copied, not moved, because the operation methods give the same one
    // to Call: that copy serves a failed request, this one a reply that arrived but could not be
    // read.
    return [parse, done = std::move(done), failed](const Json& data) {
        T value{};
        try {
            value = parse(data);
        } catch (const std::exception& e) {
            if (failed) failed(Unreadable(e.what()));
            return;
        }
        if (done) done(value);
    };
}

// A field of another kind, JSON null included, counts as absent. The contains test has to come
// first, since operator[] on a const object requires the key to exist.
std::optional<std::string> OptionalText(const Json& j, const char* key) {
    if (!j.contains(key) || !j[key].is_string()) return std::nullopt;
    return j[key].get<std::string>();
}

// A missing DisplayName reads as an empty string, but any other missing field throws, so one bad
// row makes Typed report the whole board as unreadable.
std::vector<LeaderboardEntry> ParseBoard(const Json& data) {
    std::vector<LeaderboardEntry> rows;
    for (const auto& row : data.at("Leaderboard"))
        rows.push_back({row.at("PlayFabId").get<std::string>(), row.value("DisplayName", ""),
                        row.at("StatValue").get<int32_t>(), row.at("Position").get<int32_t>()});
    return rows;
}

// Reads the two shapes a Data object comes in: with valueRecords, {"k": {"Value": "v"}} as in user
// data; without it, {"k": "v"} as in title data. Both give k mapped to v.
BackendClient::StringMap ParseMap(const Json& data, bool valueRecords) {
    BackendClient::StringMap map;
    for (const auto& [key, value] : data.at("Data").items())
        map[key] = valueRecords ? value.at("Value").get<std::string>() : value.get<std::string>();
    return map;
}

bool IsLoopbackHost(const std::string& host) {
    return host == "localhost" || host == "[::1]" || host == "::1" || host.rfind("127.", 0) == 0;
}

// Key and ReadKey mirror each other, so a change to a field name in one must be made in the other.
Json Key(const EntityKey& key) {
    return {{"Id", key.id}, {"Type", key.type}};
}

EntityKey ReadKey(const Json& j) {
    return {j.at("Id").get<std::string>(), j.at("Type").get<std::string>()};
}

// The role is left empty here; ListMembership fills it in, while CreateGroup and GetGroup hand it
// on empty.
GroupInfo ReadGroup(const Json& data) {
    return {ReadKey(data.at("Group")), data.at("GroupName").get<std::string>(), {}};
}

// Starting from Json::array() makes an empty list go out as [] and not as null, which a default
// Json would give.
Json Names(const std::vector<std::string>& names) {
    Json list = Json::array();
    for (const auto& n : names) list.push_back(n);
    return list;
}

}  // namespace

// Gives the reason an address is refused, or an empty text when it is accepted; the constructor
// and Run test refused_ for exactly that.
std::string BackendClient::RefusedAddress(const std::string& baseAddress) {
    if (baseAddress.empty()) return "no back-end address";
    const size_t scheme = baseAddress.find("://");
    if (scheme == std::string::npos) return "the back-end address has no scheme: " + baseAddress;
    const std::string kind = baseAddress.substr(0, scheme);
    std::string host = baseAddress.substr(scheme + 3);
    // Without a slash, find gives npos and substr keeps the whole text. For example,
    // localhost:8080/x is cut to localhost:8080 here and to localhost at the colon below.
    host = host.substr(0, host.find('/'));
    // A bracketed IPv6 host holds colons of its own, so it is cut after the bracket instead. If
    // the closing bracket is missing, npos + 1 wraps to 0, the host comes out empty and the next
    // check refuses the address.
    if (!host.empty() && host.front() == '[')
        host = host.substr(0, host.find(']') + 1);
    else
        host = host.substr(0, host.find(':'));
    if (host.empty()) return "the back-end address has no host: " + baseAddress;
    if (kind == "https") return "";
    if (kind == "http" && IsLoopbackHost(host)) return "";
    return "the back-end address must be https unless it is this machine: " + baseAddress;
}

// The timeouts are whole seconds, 5 to connect and 15 to read unless the settings say otherwise.
// The number of workers is not read from the settings and keeps the default of Options.
BackendClient::Options BackendClient::Options::FromSettings(const Settings& settings) {
    Options options;
    options.baseAddress = settings.Get("backend_host");
    options.connectTimeoutSeconds = static_cast<int>(settings.GetInt("backend_connect_timeout", 5));
    options.readTimeoutSeconds = static_cast<int>(settings.GetInt("backend_read_timeout", 15));
    return options;
}

// The address is checked in options_, as the parameter has been moved from by then; this needs
// options_ to be declared before refused_ in the class, because members are initialised in
// declaration order.
BackendClient::BackendClient(Options options, MainThreadQueue& queue)
    : options_(std::move(options)), queue_(queue), refused_(RefusedAddress(options_.baseAddress)) {
    IgnoreBrokenPipes();
    // At least one worker is started even for a count of zero or less, since without any the
    // queued calls would never be answered.
    const int count = std::max(1, options_.workers);
    for (int i = 0; i < count; ++i) {
        // Each worker has its own HTTP client, so connections are not shared between threads. With
        // a refused address a client is still built, to keep clients_ and worker indexes in step,
        // but Run returns before using it.
        auto http = std::make_unique<httplib::Client>(refused_.empty() ? options_.baseAddress
                                                                       : std::string("http://127.0.0.1:9"));
        // An https back-end is trusted only with a valid certificate for its own name.
        http->enable_server_certificate_verification(true);
        http->set_connection_timeout(options_.connectTimeoutSeconds, 0);
        http->set_read_timeout(options_.readTimeoutSeconds, 0);
        http->set_write_timeout(options_.readTimeoutSeconds, 0);
        // Keep-alive lets a worker's next call reuse its connection, saving a new TCP and TLS
        // handshake; no-delay sends small requests without waiting to fill a packet.
        http->set_keep_alive(true);
        http->set_tcp_nodelay(true);
        clients_.push_back(std::move(http));
    }
    // Threads start only after clients_ is complete: workers index it without a lock, and a
    // push_back that reallocates would pull the storage from under them.
    for (int i = 0; i < count; ++i) workers_.emplace_back([this, i] { Worker(static_cast<size_t>(i)); });
}

// Shuts down in a fixed order: raise the flag, wake the sleepers, cut the running requests, then
// join. Calls still queued are dropped and neither of their callbacks runs.
BackendClient::~BackendClient() {
    {
        // The flag is set under the lock so that a worker cannot test it, find it unset and fall
        // asleep just after the wake-up has passed.
        std::lock_guard lock(mutex_);
        *stopping_ = true;
        jobs_.clear();
    }
    wake_.notify_all();
    // Breaks off requests in flight; otherwise join could wait for a slow reply until the read
    // timeout.
    for (auto& http : clients_) http->stop();
    for (auto& w : workers_) w.join();
}

// Returns at once; one of the two callbacks runs later from the main thread's queue, unless the
// client is destroyed first. The body is turned into text here, and dump throws to the caller if a
// string in it is not valid UTF-8.
void BackendClient::Call(const std::string& operation, const Json& body,
                         std::function<void(const Json&)> done, Failed failed) {
    {
        std::lock_guard lock(mutex_);
        // The ticket is taken now, so a call made just before the session is forgotten still
        // goes out with it (the log-out's unlink does).
        jobs_.push_back({operation, body.dump(), session_->ticket, std::move(done), std::move(failed), false});
    }
    wake_.notify_one();
}

void BackendClient::Worker(size_t index) {
    for (;;) {
        Job job;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [&] {
                // A job marked afterEarlier is a barrier: at the front with two calls running, it
                // waits until inFlight_ has gone from 2 to 0. Jobs behind it wait too, because
                // only the front is ever taken. Once it has been taken, they may run beside it.
                return *stopping_ || (!jobs_.empty() && (!jobs_.front().afterEarlier || inFlight_ == 0));
            });
            if (*stopping_) return;
            job = std::move(jobs_.front());
            jobs_.pop_front();
            // Counted under the same lock as the removal, so no other worker can see the job gone
            // from the queue but not yet in flight, and let a barrier through early.
            ++inFlight_;
        }
        // Runs without the lock, so a slow request holds up neither new calls nor the other
        // workers.
        Run(*clients_[index], job);
        {
            std::lock_guard lock(mutex_);
            --inFlight_;
        }
        // Wakes all workers, since the end of the last running call can free a barrier job and,
        // right behind it, several ordinary ones.
        wake_.notify_all();
    }
}

// Makes one request and posts exactly one outcome, or none once the client is stopping. Callbacks
// are not called here, as this is a worker thread.
void BackendClient::Run(httplib::Client& http, Job& job) {
    if (!refused_.empty()) {
        BackendError error{BackendError::kConnectionError, "Could not reach the back-end: " + refused_, {}};
        // The closure holds its own copy of stopping_ and not this, because the queue may run it
        // after the client has been destroyed; the flag then keeps the callback from running.
        queue_.Post([stopping = stopping_, failed = std::move(job.failed), error] {
            if (failed && !*stopping) failed(error);
        });
        return;
    }
    httplib::Headers headers;
    // Calls made before a login have no ticket and go out without the header.
    if (!job.ticket.empty()) headers.emplace("X-Authorization", job.ticket);
    auto res = http.Post(("/Client/" + job.operation).c_str(), headers, job.body, "application/json");
    // A request cut off by the destructor also ends as a failed result, and must not be reported
    // as a lost connection.
    if (*stopping_) return;
    // No result means that no HTTP answer came at all. An answer with an error status does give a
    // result and is handled by ErrorFrom below.
    if (!res) {
        BackendError error{BackendError::kConnectionError,
                           "Could not reach the back-end: " + httplib::to_string(res.error()),
                           {}};
        queue_.Post([stopping = stopping_, failed = std::move(job.failed), error] {
            if (failed && !*stopping) failed(error);
        });
        return;
    }
    // The last argument turns parse exceptions off: bad JSON gives a discarded value, which is not
    // an object and so falls through to ErrorFrom. A throw on this thread would end the game.
    Json reply = Json::parse(res->body, nullptr, false);
    // A 200 alone is not enough. A reply without "data" goes down the error path, even for
    // operations that ignore its contents.
    if (res->status == 200 && reply.is_object() && reply.contains("data")) {
        queue_.Post([stopping = stopping_, done = std::move(job.done), data = std::move(reply["data"])] {
            if (done && !*stopping) done(data);
        });
        return;
    }
    BackendError error = ErrorFrom(reply, res->status);
    queue_.Post([stopping = stopping_, failed = std::move(job.failed), error = std::move(error)] {
        if (failed && !*stopping) failed(error);
    });
}

// For operations whose reply holds nothing the caller needs; its data is dropped unread, so its
// contents cannot turn a success into an error.
void BackendClient::Send(const std::string& operation, const Json& body, Ok done, Failed failed) {
    Call(
        operation, body,
        [done = std::move(done)](const Json&) {
            if (done) done();
        },
        std::move(failed));
}

void BackendClient::Login(const std::string& operation, const Json& body, Done<LoginResult> done,
                          Failed failed) {
    // Does the reading itself instead of through Typed, because the ticket must go into the
    // session and is not part of the LoginResult that the caller gets.
    Call(
        operation, body,
        [session = session_, done = std::move(done), failed](const Json& data) {
            LoginResult result;
            std::string ticket;
            try {
                ticket = data.at("SessionTicket").get<std::string>();
                result.playFabId = data.at("PlayFabId").get<std::string>();
                result.newlyCreated = data.value("NewlyCreated", false);
                const Json& entity = data.at("EntityToken").at("Entity");
                result.entityKey = {entity.at("Id").get<std::string>(), entity.at("Type").get<std::string>()};
            } catch (const std::exception& e) {
                if (failed) failed(Unreadable(e.what()));
                return;
            }
            // The session is written only after every field has been read, so an unreadable reply
            // leaves the earlier one whole. It is written before done runs, so calls made from
            // that callback already carry the new ticket.
            session->ticket = ticket;
            session->playFabId = result.playFabId;
            if (done) done(result);
        },
        failed);
}

void BackendClient::ForgetAllCredentials() {
    if (!session_->ticket.empty()) {
        {
            std::lock_guard lock(mutex_);
            // Queued directly and not through Call, to set the barrier flag: calls queued earlier
            // finish with their ticket before this Logout goes out. It has no callbacks, so nobody
            // hears whether it worked.
            jobs_.push_back({"Logout", "{}", session_->ticket, nullptr, nullptr, true});
        }
        wake_.notify_one();
    }
    // Cleared after the job has taken its copy of the ticket. Calls made from here on go out
    // without one until the next login.
    session_->ticket.clear();
    session_->playFabId.clear();
}

void BackendClient::LoginWithAndroidDeviceID(const std::string& deviceId, const std::string& deviceName,
                                             const std::string& os, bool createAccount,
                                             Done<LoginResult> done, Failed failed) {
    Login("LoginWithAndroidDeviceID",
          {{"AndroidDeviceId", deviceId},
           {"AndroidDevice", deviceName},
           {"OS", os},
           {"CreateAccount", createAccount}},
          std::move(done), std::move(failed));
}

void BackendClient::LoginWithEmailAddress(const std::string& email, const std::string& password,
                                          Done<LoginResult> done, Failed failed) {
    Login("LoginWithEmailAddress", {{"Email", email}, {"Password", password}}, std::move(done),
          std::move(failed));
}

void BackendClient::LinkAndroidDeviceID(const std::string& deviceId, const std::string& deviceName,
                                        const std::string& os, bool forceLink, Ok done, Failed failed) {
    Send("LinkAndroidDeviceID",
         {{"AndroidDeviceId", deviceId}, {"AndroidDevice", deviceName}, {"OS", os}, {"ForceLink", forceLink}},
         std::move(done), std::move(failed));
}

void BackendClient::UnlinkAndroidDeviceID(const std::string& deviceId, Ok done, Failed failed) {
    Send("UnlinkAndroidDeviceID", {{"AndroidDeviceId", deviceId}}, std::move(done), std::move(failed));
}

// Unlike ForgetAllCredentials, this neither waits for running calls nor clears the stored ticket,
// and it reports its outcome.
void BackendClient::Logout(Ok done, Failed failed) {
    Send("Logout", Json::object(), std::move(done), std::move(failed));
}

void BackendClient::GetPlayerProfile(const std::string& playFabId, bool showDisplayName,
                                     bool showLinkedAccounts, Done<PlayerProfile> done, Failed failed) {
    // One flag asks for both linked accounts and contact addresses.
    Json body = {{"ProfileConstraints",
                  {{"ShowDisplayName", showDisplayName},
                   {"ShowLinkedAccounts", showLinkedAccounts},
                   {"ShowContactEmailAddresses", showLinkedAccounts}}}};
    // An empty id is left out of the request instead of being sent as empty text; GetAccountInfo
    // and GetUserData do the same.
    if (!playFabId.empty()) body["PlayFabId"] = playFabId;
    Call("GetPlayerProfile", body,
         Typed<PlayerProfile>(
             [](const Json& data) {
                 const Json& p = data.at("PlayerProfile");
                 PlayerProfile profile{
                     p.at("PlayerId").get<std::string>(), OptionalText(p, "DisplayName"), {}};
                 if (p.contains("ContactEmailAddresses"))
                     for (const auto& c : p["ContactEmailAddresses"])
                         profile.contactEmailAddresses.push_back(c.at("EmailAddress").get<std::string>());
                 return profile;
             },
             std::move(done), failed),
         failed);
}

void BackendClient::GetAccountInfo(const std::string& playFabId, Done<AccountInfo> done, Failed failed) {
    Json body = Json::object();
    if (!playFabId.empty()) body["PlayFabId"] = playFabId;
    Call("GetAccountInfo", body,
         Typed<AccountInfo>(
             [](const Json& data) {
                 // PrivateInfo and TitleInfo may be absent: an empty object stands in, and the
                 // e-mail and display name come out as nullopt. Only the account's id is required.
                 const Json& a = data.at("AccountInfo");
                 return AccountInfo{a.at("PlayFabId").get<std::string>(),
                                    OptionalText(a.value("PrivateInfo", Json::object()), "Email"),
                                    OptionalText(a.value("TitleInfo", Json::object()), "DisplayName"),
                                    OptionalText(a, "Username")};
             },
             std::move(done), failed),
         failed);
}

void BackendClient::AddOrUpdateContactEmail(const std::string& email, Ok done, Failed failed) {
    Send("AddOrUpdateContactEmail", {{"EmailAddress", email}}, std::move(done), std::move(failed));
}

// The callback gets the name from the reply, not the argument, so it sees the name as the back-end
// reports it.
void BackendClient::UpdateUserTitleDisplayName(const std::string& displayName, Done<std::string> done,
                                               Failed failed) {
    Call("UpdateUserTitleDisplayName", {{"DisplayName", displayName}},
         Typed<std::string>([](const Json& data) { return data.at("DisplayName").get<std::string>(); },
                            std::move(done), failed),
         failed);
}

void BackendClient::GetUserData(const std::string& playFabId, Done<StringMap> done, Failed failed) {
    Json body = Json::object();
    if (!playFabId.empty()) body["PlayFabId"] = playFabId;
    Call("GetUserData", body,
         Typed<StringMap>([](const Json& data) { return ParseMap(data, true); }, std::move(done), failed),
         failed);
}

void BackendClient::UpdateUserData(const StringMap& data, Ok done, Failed failed) {
    // Starts as an object so that an empty map is sent as {} and not as null.
    Json values = Json::object();
    for (const auto& [k, v] : data) values[k] = v;
    Send("UpdateUserData", {{"Data", values}}, std::move(done), std::move(failed));
}

void BackendClient::AddUsernamePassword(const std::string& email, const std::string& username,
                                        const std::string& password, Ok done, Failed failed) {
    Send("AddUsernamePassword", {{"Email", email}, {"Username", username}, {"Password", password}},
         std::move(done), std::move(failed));
}

void BackendClient::SendAccountRecoveryEmail(const std::string& email, const std::string& titleId, Ok done,
                                             Failed failed) {
    Send("SendAccountRecoveryEmail", {{"Email", email}, {"TitleId", titleId}}, std::move(done),
         std::move(failed));
}

void BackendClient::GetTitleData(Done<StringMap> done, Failed failed) {
    Call("GetTitleData", Json::object(),
         Typed<StringMap>([](const Json& data) { return ParseMap(data, false); }, std::move(done), failed),
         failed);
}

void BackendClient::UpdatePlayerStatistic(const std::string& statisticName, int32_t value, Ok done,
                                          Failed failed) {
    // The extra braces matter: they make Statistics an array holding one object,
    // [{"StatisticName": ..., "Value": ...}]. With one pair fewer it would be a plain object.
    Send("UpdatePlayerStatistics", {{"Statistics", {{{"StatisticName", statisticName}, {"Value", value}}}}},
         std::move(done), std::move(failed));
}

void BackendClient::GetLeaderboard(const std::string& statisticName, int32_t startPosition,
                                   int32_t maxResultsCount, Done<std::vector<LeaderboardEntry>> done,
                                   Failed failed) {
    Call("GetLeaderboard",
         {{"StatisticName", statisticName},
          {"StartPosition", startPosition},
          {"MaxResultsCount", maxResultsCount}},
         Typed<std::vector<LeaderboardEntry>>(ParseBoard, std::move(done), failed), failed);
}

void BackendClient::GetLeaderboardAroundPlayer(const std::string& statisticName, int32_t maxResultsCount,
                                               std::optional<uint32_t> version,
                                               Done<std::vector<LeaderboardEntry>> done, Failed failed) {
    Json body = {{"StatisticName", statisticName}, {"MaxResultsCount", maxResultsCount}};
    // The test is on the optional and not on the number, so version 0 is sent like any other.
    if (version) body["Version"] = *version;
    Call("GetLeaderboardAroundPlayer", body,
         Typed<std::vector<LeaderboardEntry>>(ParseBoard, std::move(done), failed), failed);
}

void BackendClient::GetPlayerStatisticVersions(const std::string& statisticName,
                                               Done<std::vector<StatisticVersion>> done, Failed failed) {
    Call("GetPlayerStatisticVersions", {{"StatisticName", statisticName}},
         Typed<std::vector<StatisticVersion>>(
             [](const Json& data) {
                 std::vector<StatisticVersion> versions;
                 for (const auto& v : data.at("StatisticVersions"))
                     versions.push_back(
                         {v.at("StatisticName").get<std::string>(), v.at("Version").get<uint32_t>()});
                 return versions;
             },
             std::move(done), failed),
         failed);
}

void BackendClient::GetUserInventory(Done<std::vector<InventoryItem>> done, Failed failed) {
    Call("GetUserInventory", Json::object(),
         Typed<std::vector<InventoryItem>>(
             [](const Json& data) {
                 std::vector<InventoryItem> items;
                 // The ids and the class are required. The default is written int64_t{0} because
                 // value() reads the field in the type of its default, and a plain 0 would read
                 // the time as an int.
                 for (const auto& i : data.at("Inventory"))
                     items.push_back({i.at("ItemId").get<std::string>(),
                                      i.at("ItemInstanceId").get<std::string>(),
                                      i.at("ItemClass").get<std::string>(), i.value("DisplayName", ""),
                                      i.value("PurchaseTime", int64_t{0})});
                 return items;
             },
             std::move(done), failed),
         failed);
}

void BackendClient::ExecuteCloudScript(const std::string& functionName, const Json& functionParameter,
                                       bool generatePlayStreamEvent, Done<CloudScriptResult> done,
                                       Failed failed) {
    Call("ExecuteCloudScript",
         {{"FunctionName", functionName},
          {"FunctionParameter", functionParameter},
          {"GeneratePlayStreamEvent", generatePlayStreamEvent}},
         Typed<CloudScriptResult>(
             [](const Json& data) {
                 // A function that returns nothing gives a null Json as its result, which still
                 // counts as success.
                 return CloudScriptResult{data.at("FunctionName").get<std::string>(),
                                          data.value("FunctionResult", Json())};
             },
             std::move(done), failed),
         failed);
}

void BackendClient::AndroidDevicePushNotificationRegistration(const std::string& deviceToken,
                                                              bool sendConfirmation,
                                                              const std::string& confirmationMessage, Ok done,
                                                              Failed failed) {
    Send("AndroidDevicePushNotificationRegistration",
         {{"DeviceToken", deviceToken},
          {"SendPushNotificationConfirmation", sendConfirmation},
          {"ConfirmationMessage", confirmationMessage}},
         std::move(done), std::move(failed));
}

void BackendClient::GetPushMessages(Done<std::vector<PushMessage>> done, Failed failed) {
    Call("GetPushMessages", Json::object(),
         Typed<std::vector<PushMessage>>(
             [](const Json& data) {
                 std::vector<PushMessage> messages;
                 for (const auto& m : data.at("Messages")) {
                     PushMessage message;
                     message.id = m.at("Id").get<int64_t>();
                     // Kept in a named variable because value() returns a temporary, and items()
                     // only refers to it; looping over the temporary directly would leave the loop
                     // reading a destroyed object. The lineage in ListGroupMembers is held for the
                     // same reason.
                     const Json entries = m.value("Data", Json::object());
                     // Strings are taken as they are, since dump would put quotes around them;
                     // other kinds become their JSON text, so the number 5 arrives as "5".
                     for (const auto& [k, v] : entries.items())
                         message.data.emplace_back(k, v.is_string() ? v.get<std::string>() : v.dump());
                     // A message without a Notification part keeps title and body unset, which
                     // tells it apart from one with empty texts.
                     if (m.contains("Notification")) {
                         message.title = OptionalText(m["Notification"], "Title");
                         message.body = OptionalText(m["Notification"], "Body");
                     }
                     messages.push_back(std::move(message));
                 }
                 return messages;
             },
             std::move(done), failed),
         failed);
}

void BackendClient::CreateGroup(const std::string& groupName, Done<GroupInfo> done, Failed failed) {
    Call("CreateGroup", {{"GroupName", groupName}}, Typed<GroupInfo>(ReadGroup, std::move(done), failed), failed);
}

void BackendClient::GetGroup(const EntityKey& group, Done<GroupInfo> done, Failed failed) {
    Call("GetGroup", {{"Group", Key(group)}}, Typed<GroupInfo>(ReadGroup, std::move(done), failed), failed);
}

void BackendClient::ListMembership(Done<std::vector<GroupInfo>> done, Failed failed) {
    Call("ListMembership", Json::object(),
         Typed<std::vector<GroupInfo>>(
             [](const Json& data) {
                 std::vector<GroupInfo> groups;
                 for (const auto& g : data.at("Groups")) {
                     GroupInfo info = ReadGroup(g);
                     const Json roles = g.value("Roles", Json::array());
                     // Only the first role is kept: with "admins" and then "members" listed, the
                     // role is "admins". A group listed without roles keeps an empty one.
                     if (roles.is_array() && !roles.empty()) info.role = roles[0].value("RoleId", "");
                     groups.push_back(std::move(info));
                 }
                 return groups;
             },
             std::move(done), failed),
         failed);
}

void BackendClient::ListGroupMembers(const EntityKey& group, Done<std::vector<GroupRole>> done, Failed failed) {
    Call("ListGroupMembers", {{"Group", Key(group)}},
         Typed<std::vector<GroupRole>>(
             [](const Json& data) {
                 std::vector<GroupRole> roles;
                 // The reply is grouped by role, each role holding its own members. Missing role
                 // names read as empty, but a role without a Members list makes the whole reply
                 // unreadable.
                 for (const auto& r : data.at("Members")) {
                     GroupRole role{r.value("RoleId", ""), r.value("RoleName", ""), {}};
                     for (const auto& m : r.at("Members")) {
                         GroupMember member{ReadKey(m.at("Key")), {}};
                         const Json lineage = m.value("Lineage", Json::object());
                         for (const auto& [type, key] : lineage.items())
                             member.lineage[type] = ReadKey(key);
                         role.members.push_back(std::move(member));
                     }
                     roles.push_back(std::move(role));
                 }
                 return roles;
             },
             std::move(done), failed),
         failed);
}

void BackendClient::RemoveMembers(const EntityKey& group, const std::vector<EntityKey>& members, Ok done,
                                  Failed failed) {
    // An array from the start, so that no members are sent as [] and not as null.
    Json list = Json::array();
    for (const auto& m : members) list.push_back(Key(m));
    Send("RemoveMembers", {{"Group", Key(group)}, {"Members", list}}, std::move(done), std::move(failed));
}

void BackendClient::UpdateGroup(const EntityKey& group, const std::string& groupName, Done<std::string> done,
                                Failed failed) {
    // The text handed to the callback is the reply's OperationReason, empty when absent, and not
    // the group's new name.
    Call("UpdateGroup", {{"Group", Key(group)}, {"GroupName", groupName}},
         Typed<std::string>([](const Json& data) { return data.value("OperationReason", ""); }, std::move(done),
                            failed),
         failed);
}

void BackendClient::DeleteGroup(const EntityKey& group, Ok done, Failed failed) {
    Send("DeleteGroup", {{"Group", Key(group)}}, std::move(done), std::move(failed));
}

void BackendClient::SetObjects(const EntityKey& entity, const std::string& objectName, const Json& dataObject,
                               Ok done, Failed failed) {
    // Replaces or adds one named object per call, though the request carries it in an array of
    // one.
    Send("SetObjects",
         {{"Entity", Key(entity)}, {"Objects", Json::array({{{"ObjectName", objectName}, {"DataObject", dataObject}}})}},
         std::move(done), std::move(failed));
}

void BackendClient::GetObjects(const EntityKey& entity, Done<std::map<std::string, Json>> done, Failed failed) {
    Call("GetObjects", {{"Entity", Key(entity)}},
         Typed<std::map<std::string, Json>>(
             [](const Json& data) {
                 std::map<std::string, Json> objects;
                 // An object listed without a DataObject is kept under its name with a null value,
                 // so the caller can still see that it exists.
                 for (const auto& [name, object] : data.at("Objects").items())
                     objects[name] = object.value("DataObject", Json());
                 return objects;
             },
             std::move(done), failed),
         failed);
}

void BackendClient::GetFiles(const EntityKey& entity, Done<std::vector<FileMetadata>> done, Failed failed) {
    Call("GetFiles", {{"Entity", Key(entity)}},
         Typed<std::vector<FileMetadata>>(
             [](const Json& data) {
                 std::vector<FileMetadata> files;
                 // The key in Metadata serves as the file name when the record has none of its
                 // own. A missing size reads as 0, so 0 does not prove that a file is empty.
                 for (const auto& [name, meta] : data.at("Metadata").items())
                     files.push_back({meta.value("FileName", name), meta.at("DownloadUrl").get<std::string>(),
                                      meta.value("Size", int64_t{0})});
                 return files;
             },
             std::move(done), failed),
         failed);
}

// First step of an upload: the reply gives an address for each file, and the contents do not pass
// through this call. FinalizeFileUploads completes the upload once they have been sent, and
// AbortFileUploads gives it up.
void BackendClient::InitiateFileUploads(const EntityKey& entity, const std::vector<std::string>& fileNames,
                                        Done<std::vector<UploadDetail>> done, Failed failed) {
    Call("InitiateFileUploads", {{"Entity", Key(entity)}, {"FileNames", Names(fileNames)}},
         Typed<std::vector<UploadDetail>>(
             [](const Json& data) {
                 std::vector<UploadDetail> details;
                 for (const auto& d : data.at("UploadDetails"))
                     details.push_back({d.at("FileName").get<std::string>(), d.at("UploadUrl").get<std::string>()});
                 return details;
             },
             std::move(done), failed),
         failed);
}

void BackendClient::FinalizeFileUploads(const EntityKey& entity, const std::vector<std::string>& fileNames, Ok done,
                                        Failed failed) {
    Send("FinalizeFileUploads", {{"Entity", Key(entity)}, {"FileNames", Names(fileNames)}}, std::move(done),
         std::move(failed));
}

void BackendClient::AbortFileUploads(const EntityKey& entity, const std::vector<std::string>& fileNames, Ok done,
                                     Failed failed) {
    Send("AbortFileUploads", {{"Entity", Key(entity)}, {"FileNames", Names(fileNames)}}, std::move(done),
         std::move(failed));
}

}  // namespace veredicto
