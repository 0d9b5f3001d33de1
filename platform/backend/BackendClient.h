#pragma once
// The client of our back-end service: one asynchronous call per operation. Each call is sent
// from a worker thread; its result or its error record is posted to the main-thread queue, so
// callbacks run on the main thread when the frame loop drains it. The session ticket of the
// last sign-in is kept here and sent with every later call.
//
// Sections: construction and session; sign-in and devices; account; title data, statistics
// and inventory; scripts and push; groups, their objects and files; the generic call.

#include "platform/backend/AccountInfo.h"
#include "platform/backend/BackendError.h"
#include "platform/backend/CloudScriptResult.h"
#include "platform/backend/EntityKey.h"
#include "platform/backend/FileMetadata.h"
#include "platform/backend/GroupInfo.h"
#include "platform/backend/GroupRole.h"
#include "platform/backend/InventoryItem.h"
#include "platform/backend/LeaderboardEntry.h"
#include "platform/backend/LoginResult.h"
#include "platform/backend/PlayerProfile.h"
#include "platform/backend/PushMessage.h"
#include "platform/backend/StatisticVersion.h"
#include "platform/backend/UploadDetail.h"
#include "platform/engine/MainThreadQueue.h"

#include <nlohmann/json.hpp>

#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace httplib {
class Client;
}

namespace veredicto {

class Settings;

class BackendClient {
  public:
    using Json = nlohmann::ordered_json;
    template <class T>
    using Done = std::function<void(const T&)>;
    using Ok = std::function<void()>;
    using Failed = std::function<void(const BackendError&)>;
    using StringMap = std::map<std::string, std::string>;

    struct Options {
        std::string baseAddress;  // "http://127.0.0.1:8080", from the settings
        int connectTimeoutSeconds = 5;
        int readTimeoutSeconds = 15;
        int workers = 2;

        // "backend_host" of the settings; an empty address means the game runs the embedded
        // service and fills the address in with its port.
        static Options FromSettings(const Settings& settings);
    };

    // Passwords and session tickets travel on every call, so only a loopback address may be
    // plain http; any other host must be https, with its certificate and name checked. Returns
    // why an address is refused, or "" when it may be used.
    static std::string RefusedAddress(const std::string& baseAddress);

    explicit BackendClient(Options options, MainThreadQueue& queue = MainThreadQueue::Main());
    // Drops calls not yet sent and cuts those in flight; their callbacks never run.
    ~BackendClient();
    BackendClient(const BackendClient&) = delete;
    BackendClient& operator=(const BackendClient&) = delete;

    // Main thread only, like every call below.
    bool IsLoggedIn() const { return !session_->ticket.empty(); }
    const std::string& PlayFabId() const { return session_->playFabId; }
    // The service's address, as the settings or the embedded service gave it.
    const std::string& BaseAddress() const { return options_.baseAddress; }
    // Forgets the session at once; the service is told to revoke it, without waiting.
    void ForgetAllCredentials();

    // Sign-in and devices.
    void LoginWithAndroidDeviceID(const std::string& deviceId, const std::string& deviceName,
                                  const std::string& os, bool createAccount, Done<LoginResult> done,
                                  Failed failed);
    void LoginWithEmailAddress(const std::string& email, const std::string& password, Done<LoginResult> done,
                               Failed failed);
    void LinkAndroidDeviceID(const std::string& deviceId, const std::string& deviceName,
                             const std::string& os, bool forceLink, Ok done, Failed failed);
    void UnlinkAndroidDeviceID(const std::string& deviceId, Ok done, Failed failed);
    void Logout(Ok done, Failed failed);

    // Account. An empty player id means the signed-in player.
    void GetPlayerProfile(const std::string& playFabId, bool showDisplayName, bool showLinkedAccounts,
                          Done<PlayerProfile> done, Failed failed);
    void GetAccountInfo(const std::string& playFabId, Done<AccountInfo> done, Failed failed);
    void AddOrUpdateContactEmail(const std::string& email, Ok done, Failed failed);
    void UpdateUserTitleDisplayName(const std::string& displayName, Done<std::string> done, Failed failed);
    void GetUserData(const std::string& playFabId, Done<StringMap> done, Failed failed);
    void UpdateUserData(const StringMap& data, Ok done, Failed failed);
    void AddUsernamePassword(const std::string& email, const std::string& username,
                             const std::string& password, Ok done, Failed failed);
    void SendAccountRecoveryEmail(const std::string& email, const std::string& titleId, Ok done,
                                  Failed failed);

    // Title data, statistics and inventory.
    void GetTitleData(Done<StringMap> done, Failed failed);
    void UpdatePlayerStatistic(const std::string& statisticName, int32_t value, Ok done, Failed failed);
    void GetLeaderboard(const std::string& statisticName, int32_t startPosition, int32_t maxResultsCount,
                        Done<std::vector<LeaderboardEntry>> done, Failed failed);
    void GetLeaderboardAroundPlayer(const std::string& statisticName, int32_t maxResultsCount,
                                    std::optional<uint32_t> version, Done<std::vector<LeaderboardEntry>> done,
                                    Failed failed);
    void GetPlayerStatisticVersions(const std::string& statisticName,
                                    Done<std::vector<StatisticVersion>> done, Failed failed);
    void GetUserInventory(Done<std::vector<InventoryItem>> done, Failed failed);

    // Scripts and push.
    void ExecuteCloudScript(const std::string& functionName, const Json& functionParameter,
                            bool generatePlayStreamEvent, Done<CloudScriptResult> done, Failed failed);
    void AndroidDevicePushNotificationRegistration(const std::string& deviceToken, bool sendConfirmation,
                                                   const std::string& confirmationMessage, Ok done,
                                                   Failed failed);
    void GetPushMessages(Done<std::vector<PushMessage>> done, Failed failed);

    // Groups: each is addressed by its entity key {id, "group"}; only members read a group.
    void CreateGroup(const std::string& groupName, Done<GroupInfo> done, Failed failed);
    void GetGroup(const EntityKey& group, Done<GroupInfo> done, Failed failed);
    // The signed-in player's groups, in the order joined.
    void ListMembership(Done<std::vector<GroupInfo>> done, Failed failed);
    void ListGroupMembers(const EntityKey& group, Done<std::vector<GroupRole>> done, Failed failed);
    void RemoveMembers(const EntityKey& group, const std::vector<EntityKey>& members, Ok done, Failed failed);
    // Renames the group; `done` gets the back-end's reason for the change.
    void UpdateGroup(const EntityKey& group, const std::string& groupName, Done<std::string> done,
                     Failed failed);
    void DeleteGroup(const EntityKey& group, Ok done, Failed failed);
    // Entity objects: one object per call, its data a JSON object.
    void SetObjects(const EntityKey& entity, const std::string& objectName, const Json& dataObject, Ok done,
                    Failed failed);
    // Object name -> data.
    void GetObjects(const EntityKey& entity, Done<std::map<std::string, Json>> done, Failed failed);
    // Entity files in the order listed, each with its download address.
    void GetFiles(const EntityKey& entity, Done<std::vector<FileMetadata>> done, Failed failed);
    void InitiateFileUploads(const EntityKey& entity, const std::vector<std::string>& fileNames,
                             Done<std::vector<UploadDetail>> done, Failed failed);
    void FinalizeFileUploads(const EntityKey& entity, const std::vector<std::string>& fileNames, Ok done,
                             Failed failed);
    void AbortFileUploads(const EntityKey& entity, const std::vector<std::string>& fileNames, Ok done,
                          Failed failed);

    // Any operation by name, for the ones without a typed form; `done` gets the reply's data.
    void Call(const std::string& operation, const Json& body, std::function<void(const Json& data)> done,
              Failed failed);

  private:
    struct Job {
        std::string operation;
        std::string body;
        std::string ticket;
        std::function<void(const Json&)> done;
        Failed failed;
        // Sent only once every call queued before it has been answered (the revoke of a
        // forgotten session must not overtake the calls still made with it).
        bool afterEarlier = false;
    };

    void Login(const std::string& operation, const Json& body, Done<LoginResult> done, Failed failed);
    void Send(const std::string& operation, const Json& body, Ok done, Failed failed);
    void Worker(size_t index);
    void Run(httplib::Client& http, Job& job);

    Options options_;
    MainThreadQueue& queue_;
    // Shared with the posted completions of sign-ins, which may be drained after this client
    // is gone.
    struct Session {
        std::string ticket;
        std::string playFabId;
    };
    std::shared_ptr<Session> session_ = std::make_shared<Session>();
    // Shared with the workers.
    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<Job> jobs_;
    int inFlight_ = 0;
    // Why the address may not be used; calls then fail as unreachable without a request.
    std::string refused_;
    // Also shared with the posted completions: one still waiting in the queue when this client
    // goes must not run.
    std::shared_ptr<std::atomic<bool>> stopping_ = std::make_shared<std::atomic<bool>>(false);
    std::vector<std::unique_ptr<httplib::Client>> clients_;
    std::vector<std::thread> workers_;
};

}  // namespace veredicto
