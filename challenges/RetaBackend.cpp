/*
 * Passes a challenge's requests to the game's installed client and moves file bytes over HTTP
 * itself. Group, object, file-list and script calls are handed on with their callbacks, or fail as
 * unreachable when no client is installed. Download and Upload first compare the origin of the
 * address with that of the client's base address, then make a blocking request on a detached
 * thread and post the outcome to the main-thread queue. The base class versions of the three
 * upload steps post a failure and send nothing.
 */
#include "challenges/RetaBackend.h"

#include <httplib.h>

#include <chrono>
#include <thread>

#include "online/WrapperLife.h"
#include "platform/engine/MainThreadQueue.h"
#include "platform/services/Services.h"

namespace veredicto {

RetaBackend& RetaBackend::Current() {
    // Looked up on each call rather than remembered, so a back-end installed after the first use
    // takes over from the fallback at the next call.
    if (RetaBackend* installed = Services::TryGet<RetaBackend>()) return *installed;
    // Built on the first call that finds nothing installed, then shared by later ones; it can be
    // shared because each request looks up the client again.
    static ClientRetaBackend client;
    return client;
}

namespace {

// The call on the installed client, or a connection failure on the next drain without one.
template <class Call>
void WithClient(const RetaBackend::Failed& failed, Call call) {
    // The call runs before this function returns, so the callers' lambdas may capture their
    // arguments by reference and move `done` out of them. On the other branch `done` is left
    // unused and only `failed` gets an answer.
    if (BackendClient* client = WrapperLife::Client())
        call(*client);
    else
        WrapperLife::Unreachable(failed);
}

}  // namespace

void ClientRetaBackend::CreateGroup(const std::string& groupName, Done<GroupInfo> done, Failed failed) {
    WithClient(failed, [&](BackendClient& c) { c.CreateGroup(groupName, std::move(done), failed); });
}

void ClientRetaBackend::GetGroup(const EntityKey& group, Done<GroupInfo> done, Failed failed) {
    WithClient(failed, [&](BackendClient& c) { c.GetGroup(group, std::move(done), failed); });
}

void ClientRetaBackend::ListMembership(Done<std::vector<GroupInfo>> done, Failed failed) {
    WithClient(failed, [&](BackendClient& c) { c.ListMembership(std::move(done), failed); });
}

void ClientRetaBackend::ListGroupMembers(const EntityKey& group, Done<std::vector<GroupRole>> done,
                                         Failed failed) {
    WithClient(failed, [&](BackendClient& c) { c.ListGroupMembers(group, std::move(done), failed); });
}

void ClientRetaBackend::RemoveMembers(const EntityKey& group, const std::vector<EntityKey>& members, Ok done,
                                      Failed failed) {
    WithClient(failed, [&](BackendClient& c) { c.RemoveMembers(group, members, std::move(done), failed); });
}

void ClientRetaBackend::UpdateGroup(const EntityKey& group, const std::string& groupName,
                                    Done<std::string> done, Failed failed) {
    WithClient(failed, [&](BackendClient& c) { c.UpdateGroup(group, groupName, std::move(done), failed); });
}

void ClientRetaBackend::DeleteGroup(const EntityKey& group, Ok done, Failed failed) {
    WithClient(failed, [&](BackendClient& c) { c.DeleteGroup(group, std::move(done), failed); });
}

void ClientRetaBackend::SetObjects(const EntityKey& entity, const std::string& objectName,
                                   const Json& dataObject, Ok done, Failed failed) {
    WithClient(failed, [&](BackendClient& c) {
        c.SetObjects(entity, objectName, dataObject, std::move(done), failed);
    });
}

void ClientRetaBackend::GetObjects(const EntityKey& entity, Done<std::map<std::string, Json>> done,
                                   Failed failed) {
    WithClient(failed, [&](BackendClient& c) { c.GetObjects(entity, std::move(done), failed); });
}

void ClientRetaBackend::GetFiles(const EntityKey& entity, Done<std::vector<FileMetadata>> done,
                                 Failed failed) {
    WithClient(failed, [&](BackendClient& c) { c.GetFiles(entity, std::move(done), failed); });
}

void ClientRetaBackend::AbortFileUploads(const EntityKey& entity, const std::vector<std::string>& fileNames,
                                         Ok done, Failed failed) {
    WithClient(failed,
               [&](BackendClient& c) { c.AbortFileUploads(entity, fileNames, std::move(done), failed); });
}

void ClientRetaBackend::ExecuteCloudScript(const std::string& functionName, const Json& functionParameter,
                                           bool generatePlayStreamEvent, Done<CloudScriptResult> done,
                                           Failed failed) {
    WithClient(failed, [&](BackendClient& c) {
        c.ExecuteCloudScript(functionName, functionParameter, generatePlayStreamEvent, std::move(done),
                             failed);
    });
}

std::optional<ClientRetaBackend::Origin> ClientRetaBackend::OriginOf(const std::string& address) {
    const size_t sep = address.find("://");
    if (sep == std::string::npos) return std::nullopt;
    Origin origin;
    origin.scheme = address.substr(0, sep);
    // Origins are compared as exact text, while schemes and host names ignore case, so both are
    // lowered first.
    for (char& ch : origin.scheme) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    if (origin.scheme != "http" && origin.scheme != "https") return std::nullopt;
    const size_t hostStart = sep + 3;
    const size_t hostEnd = address.find_first_of("/?#", hostStart);
    std::string authority =
        address.substr(hostStart, hostEnd == std::string::npos ? std::string::npos : hostEnd - hostStart);
    // A user part would let "http://our.host@elsewhere/" read as ours.
    if (authority.empty() || authority.find('@') != std::string::npos) return std::nullopt;
    std::string portText;
    const size_t colon = authority.rfind(':');
    const size_t bracket = authority.rfind(']');
    // An IPv6 host has colons of its own inside brackets. In "[::1]:8080" the last colon comes
    // after the bracket and starts the port; in "[::1]" it comes before, so the whole text stays
    // as the host.
    if (colon != std::string::npos && (bracket == std::string::npos || colon > bracket)) {
        portText = authority.substr(colon + 1);
        authority.resize(colon);
    }
    // Checked again because cutting the port can leave nothing: ":8080" passes the first check but
    // has no host.
    if (authority.empty()) return std::nullopt;
    for (char& ch : authority) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    origin.host = authority;
    if (portText.empty()) {
        origin.port = origin.scheme == "https" ? 443 : 80;
    } else {
        // Five digits reach 99999 at most, so the sum below cannot overflow an int; the range
        // check after the loop then refuses values such as 70000.
        if (portText.size() > 5) return std::nullopt;
        int port = 0;
        for (char ch : portText) {
            if (ch < '0' || ch > '9') return std::nullopt;
            port = port * 10 + (ch - '0');
        }
        if (port < 1 || port > 65535) return std::nullopt;
        origin.port = port;
    }
    origin.path = hostEnd == std::string::npos ? "/" : address.substr(hostEnd);
    if (origin.path.empty() || origin.path[0] != '/') origin.path = "/" + origin.path;
    return origin;
}

// Fetches a file and gives its text to `done` on the main thread. The caller is never answered
// from inside this call, even when the address is refused at once.
void ClientRetaBackend::Download(const std::string& url, Done<std::string> done, Done<std::string> failed) {
    BackendClient* client = WrapperLife::Client();
    const auto target = OriginOf(url);
    // Without a client there is no origin to compare with, so the download is refused just as for
    // a foreign address.
    const auto own = client != nullptr ? OriginOf(client->BaseAddress()) : std::nullopt;
    // Addresses come from the service's reply; only the service itself is fetched from.
    if (!target || !own || !(*target == *own)) {
        MainThreadQueue::Main().Post(
            [failed, url] { failed("download address is not the back-end's: " + url); });
        return;
    }
    // The thread outlives this call, so it holds everything by value and touches neither this
    // object nor the client. Its own copies of the callbacks are destroyed on the worker, so what
    // they capture must stand being released off the main thread.
    std::thread([base = target->scheme + "://" + target->host + ":" + std::to_string(target->port),
                 path = target->path, done = std::move(done), failed = std::move(failed)] {
        httplib::Client http(base);
        http.enable_server_certificate_verification(true);
        // The request blocks its thread, so these limits, in seconds, keep a silent server from
        // holding it indefinitely.
        http.set_connection_timeout(5, 0);
        http.set_read_timeout(15, 0);
        auto reply = http.Get(path);
        // `reply` is false when no response came at all, and its status may be read only after
        // that test. Redirects are not followed by default, so a 302 is reported as a failure.
        if (reply && reply->status == 200) {
            MainThreadQueue::Main().Post([done, body = reply->body] { done(body); });
        } else {
            const std::string why =
                reply ? "status " + std::to_string(reply->status) : httplib::to_string(reply.error());
            MainThreadQueue::Main().Post([failed, why] { failed(why); });
        }
    }).detach();
}

// Each call occupies a sleeping thread of its own and cannot be cancelled, so `fn` has to check
// for itself whether what it works on still exists.
void ClientRetaBackend::After(double seconds, std::function<void()> fn) {
    std::thread([seconds, fn = std::move(fn)] {
        std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
        MainThreadQueue::Main().Post(fn);
    }).detach();
}

// --- The developer upload ---

void RetaBackend::InitiateFileUploads(const EntityKey&, const std::vector<std::string>&,
                                      Done<std::vector<UploadDetail>>, Failed failed) {
    // Posted rather than called directly, so a caller sees the same order as with a real request:
    // its own code finishes first, then the failure arrives. An empty `failed` is allowed here.
    MainThreadQueue::Main().Post([failed] {
        if (failed) failed(BackendError{BackendError::kConnectionError, "No file uploads on this back-end", {}});
    });
}

void RetaBackend::FinalizeFileUploads(const EntityKey&, const std::vector<std::string>&, Ok, Failed failed) {
    MainThreadQueue::Main().Post([failed] {
        if (failed) failed(BackendError{BackendError::kConnectionError, "No file uploads on this back-end", {}});
    });
}

void RetaBackend::Upload(const std::string&, const std::string&, Ok, Done<std::string> failed) {
    MainThreadQueue::Main().Post([failed] {
        if (failed) failed("no file uploads on this back-end");
    });
}

void ClientRetaBackend::InitiateFileUploads(const EntityKey& entity, const std::vector<std::string>& fileNames,
                                            Done<std::vector<UploadDetail>> done, Failed failed) {
    BackendClient* client = WrapperLife::Client();
    if (client == nullptr) return WrapperLife::Unreachable(failed);
    client->InitiateFileUploads(entity, fileNames, std::move(done), std::move(failed));
}

void ClientRetaBackend::FinalizeFileUploads(const EntityKey& entity, const std::vector<std::string>& fileNames,
                                            Ok done, Failed failed) {
    BackendClient* client = WrapperLife::Client();
    if (client == nullptr) return WrapperLife::Unreachable(failed);
    client->FinalizeFileUploads(entity, fileNames, std::move(done), std::move(failed));
}

// Sends the bytes for the middle step, between InitiateFileUploads, which supplies the address,
// and FinalizeFileUploads. `done` means only that the server took the bytes.
void ClientRetaBackend::Upload(const std::string& url, const std::string& body, Ok done, Done<std::string> failed) {
    BackendClient* client = WrapperLife::Client();
    const auto target = OriginOf(url);
    const auto own = client != nullptr ? OriginOf(client->BaseAddress()) : std::nullopt;
    // The address comes from the service's reply; bytes go only to the service itself.
    if (!target || !own || !(*target == *own)) {
        MainThreadQueue::Main().Post([failed, url] { failed("upload address is not the back-end's: " + url); });
        return;
    }
    // `body` is copied into the thread because the caller's string may be gone before the request
    // is sent.
    std::thread([base = target->scheme + "://" + target->host + ":" + std::to_string(target->port),
                 path = target->path, body, done = std::move(done), failed = std::move(failed)] {
        httplib::Client http(base);
        http.enable_server_certificate_verification(true);
        http.set_connection_timeout(5, 0);
        http.set_write_timeout(15, 0);
        http.set_read_timeout(15, 0);
        auto reply = http.Put(path, body, "application/json");
        // Any 2xx counts, unlike the download's strict 200, since a PUT may properly answer 201 or
        // 204 with no content.
        if (reply && reply->status >= 200 && reply->status < 300) {
            MainThreadQueue::Main().Post([done] { done(); });
        } else {
            const std::string why =
                reply ? "status " + std::to_string(reply->status) : httplib::to_string(reply.error());
            MainThreadQueue::Main().Post([failed, why] { failed(why); });
        }
    }).detach();
}

}  // namespace veredicto
