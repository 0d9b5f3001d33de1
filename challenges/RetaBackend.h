#pragma once
// The back-end calls a challenge makes, behind one seam: the game's client in play, a fake in
// tests (whose completions the test releases in any order). Replies arrive on the main thread.

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/backend/BackendClient.h"
#include "platform/backend/UploadDetail.h"

namespace veredicto {

class RetaBackend {
  public:
    using Json = BackendClient::Json;
    using Failed = BackendClient::Failed;
    using Ok = BackendClient::Ok;
    template <class T>
    using Done = BackendClient::Done<T>;

    virtual ~RetaBackend() = default;

    virtual void CreateGroup(const std::string& groupName, Done<GroupInfo> done, Failed failed) = 0;
    virtual void GetGroup(const EntityKey& group, Done<GroupInfo> done, Failed failed) = 0;
    virtual void ListMembership(Done<std::vector<GroupInfo>> done, Failed failed) = 0;
    virtual void ListGroupMembers(const EntityKey& group, Done<std::vector<GroupRole>> done,
                                  Failed failed) = 0;
    virtual void RemoveMembers(const EntityKey& group, const std::vector<EntityKey>& members, Ok done,
                               Failed failed) = 0;
    virtual void UpdateGroup(const EntityKey& group, const std::string& groupName, Done<std::string> done,
                             Failed failed) = 0;
    virtual void DeleteGroup(const EntityKey& group, Ok done, Failed failed) = 0;
    virtual void SetObjects(const EntityKey& entity, const std::string& objectName, const Json& dataObject,
                            Ok done, Failed failed) = 0;
    virtual void GetObjects(const EntityKey& entity, Done<std::map<std::string, Json>> done,
                            Failed failed) = 0;
    virtual void GetFiles(const EntityKey& entity, Done<std::vector<FileMetadata>> done, Failed failed) = 0;
    virtual void AbortFileUploads(const EntityKey& entity, const std::vector<std::string>& fileNames, Ok done,
                                  Failed failed) = 0;
    virtual void ExecuteCloudScript(const std::string& functionName, const Json& functionParameter,
                                    bool generatePlayStreamEvent, Done<CloudScriptResult> done,
                                    Failed failed) = 0;
    // A plain GET of a file's download address; `failed` gets why.
    virtual void Download(const std::string& url, Done<std::string> done, Done<std::string> failed) = 0;
    // Runs `fn` on the main thread after this many seconds of real time, without blocking it.
    virtual void After(double seconds, std::function<void()> fn) = 0;

    // The developer consoles' client-side file upload: start, PUT the bytes, finalize. A back-end
    // without it fails each step (the game itself never uploads).
    virtual void InitiateFileUploads(const EntityKey& entity, const std::vector<std::string>& fileNames,
                                     Done<std::vector<UploadDetail>> done, Failed failed);
    virtual void FinalizeFileUploads(const EntityKey& entity, const std::vector<std::string>& fileNames, Ok done,
                                     Failed failed);
    virtual void Upload(const std::string& url, const std::string& body, Ok done, Done<std::string> failed);

    // The installed one (tests), else the one over the game's client.
    static RetaBackend& Current();
};

// The game's own: the calls go to the installed `BackendClient` (failing as unreachable without
// one); downloads only from the client's own scheme, host and port.
class ClientRetaBackend : public RetaBackend {
  public:
    void CreateGroup(const std::string& groupName, Done<GroupInfo> done, Failed failed) override;
    void GetGroup(const EntityKey& group, Done<GroupInfo> done, Failed failed) override;
    void ListMembership(Done<std::vector<GroupInfo>> done, Failed failed) override;
    void ListGroupMembers(const EntityKey& group, Done<std::vector<GroupRole>> done, Failed failed) override;
    void RemoveMembers(const EntityKey& group, const std::vector<EntityKey>& members, Ok done,
                       Failed failed) override;
    void UpdateGroup(const EntityKey& group, const std::string& groupName, Done<std::string> done,
                     Failed failed) override;
    void DeleteGroup(const EntityKey& group, Ok done, Failed failed) override;
    void SetObjects(const EntityKey& entity, const std::string& objectName, const Json& dataObject, Ok done,
                    Failed failed) override;
    void GetObjects(const EntityKey& entity, Done<std::map<std::string, Json>> done, Failed failed) override;
    void GetFiles(const EntityKey& entity, Done<std::vector<FileMetadata>> done, Failed failed) override;
    void AbortFileUploads(const EntityKey& entity, const std::vector<std::string>& fileNames, Ok done,
                          Failed failed) override;
    void ExecuteCloudScript(const std::string& functionName, const Json& functionParameter,
                            bool generatePlayStreamEvent, Done<CloudScriptResult> done,
                            Failed failed) override;
    void Download(const std::string& url, Done<std::string> done, Done<std::string> failed) override;
    void After(double seconds, std::function<void()> fn) override;
    void InitiateFileUploads(const EntityKey& entity, const std::vector<std::string>& fileNames,
                             Done<std::vector<UploadDetail>> done, Failed failed) override;
    void FinalizeFileUploads(const EntityKey& entity, const std::vector<std::string>& fileNames, Ok done,
                             Failed failed) override;
    // Only to the client's own scheme, host and port, as downloads.
    void Upload(const std::string& url, const std::string& body, Ok done, Done<std::string> failed) override;

    // Scheme, host and port of an address ("http", "127.0.0.1", 8080); none when it has no such
    // form. The port defaults by scheme.
    struct Origin {
        std::string scheme, host;
        int port = 0;
        std::string path;  // from the first "/" after the host, "/" when none
        bool operator==(const Origin& o) const {
            return scheme == o.scheme && host == o.host && port == o.port;
        }
    };
    static std::optional<Origin> OriginOf(const std::string& address);
};

}  // namespace veredicto
