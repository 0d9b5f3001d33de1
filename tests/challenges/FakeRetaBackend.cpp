/*
 * Turns each back-end request into a pending entry that the test answers later, in whatever order
 * it likes. A request is queued with its arguments as JSON and two closures; the test takes it out
 * by operation name and calls succeed with a JSON reply or fail with an error. The succeed closure
 * converts that JSON to the type the caller expects, so no request completes inside the call that
 * made it. Waits are queued in the same way and run only when the test runs them.
 */
#include "tests/challenges/FakeRetaBackend.h"

#include <stdexcept>

namespace veredicto::testing {

namespace {

using Json = RetaBackend::Json;

Json Key(const EntityKey& k) {
    return {{"Id", k.id}, {"Type", k.type}};
}

// Id and GroupName are required, and at throws without them; Type may be left out and becomes
// "group".
GroupInfo ReadGroup(const Json& j) {
    return {
        {j.at("Id").get<std::string>(), j.value("Type", "group")}, j.at("GroupName").get<std::string>(), {}};
}

// Replies are given as JSON: a group {"Id","GroupName"}; members [[master ids of role 1], ...];
// files [{"name","url"}]; objects {"Configuration": data}; a script result as it stands.
std::vector<GroupRole> ReadRoles(const Json& j) {
    // For example, [["A","B"],["C"]] gives two roles, the first with two members. Both roles get
    // the same id and name, so only their order tells them apart.
    std::vector<GroupRole> roles;
    for (const Json& role : j) {
        GroupRole r{"members", "Members", {}};
        for (const Json& id : role) {
            // One given id makes both keys of a member: "A" becomes the title account "A-t", with
            // the master account "A" in its lineage.
            GroupMember m{{id.get<std::string>() + "-t", "title_player_account"}, {}};
            m.lineage["master_player_account"] = {id.get<std::string>(), "master_player_account"};
            r.members.push_back(m);
        }
        roles.push_back(r);
    }
    return roles;
}

}  // namespace

// Calls are queued at the back and searched from the front, so repeated calls of one operation
// come out oldest first.
PendingCall FakeRetaBackend::Take(const std::string& op) {
    for (auto it = calls.begin(); it != calls.end(); ++it)
        if (it->op == op) {
            // The entry is moved out and erased before its completion runs. A completion may start
            // another request, which adds to the same queue.
            PendingCall call = std::move(*it);
            calls.erase(it);
            return call;
        }
    // Throwing stops a test that expects a request which was never made, instead of giving it
    // empty closures to call.
    throw std::runtime_error("no pending " + op);
}

bool FakeRetaBackend::Has(const std::string& op) const {
    for (const auto& c : calls)
        if (c.op == op) return true;
    return false;
}

std::vector<std::string> FakeRetaBackend::Ops() const {
    std::vector<std::string> ops;
    for (const auto& c : calls) ops.push_back(c.op);
    return ops;
}

// The closures keep copies of done and failed, so the entry can be answered long after this call
// has returned.
void FakeRetaBackend::CreateGroup(const std::string& groupName, Done<GroupInfo> done, Failed failed) {
    calls.push_back(
        {"CreateGroup", {{"GroupName", groupName}}, [done](const Json& r) { done(ReadGroup(r)); }, failed});
}

void FakeRetaBackend::GetGroup(const EntityKey& group, Done<GroupInfo> done, Failed failed) {
    calls.push_back(
        {"GetGroup", {{"Group", Key(group)}}, [done](const Json& r) { done(ReadGroup(r)); }, failed});
}

// The reply is an array of groups, and an empty array reports an empty list.
void FakeRetaBackend::ListMembership(Done<std::vector<GroupInfo>> done, Failed failed) {
    calls.push_back({"ListMembership", Json::object(),
                     [done](const Json& r) {
                         std::vector<GroupInfo> groups;
                         for (const Json& g : r) groups.push_back(ReadGroup(g));
                         done(groups);
                     },
                     failed});
}

void FakeRetaBackend::ListGroupMembers(const EntityKey& group, Done<std::vector<GroupRole>> done,
                                       Failed failed) {
    calls.push_back(
        {"ListGroupMembers", {{"Group", Key(group)}}, [done](const Json& r) { done(ReadRoles(r)); }, failed});
}

void FakeRetaBackend::RemoveMembers(const EntityKey& group, const std::vector<EntityKey>& members, Ok done,
                                    Failed failed) {
    // Starts as an array so that an empty member list is recorded as [] and not as null.
    Json list = Json::array();
    for (const auto& m : members) list.push_back(Key(m));
    calls.push_back({"RemoveMembers",
                     {{"Group", Key(group)}, {"Members", list}},
                     [done](const Json&) { done(); },
                     failed});
}

void FakeRetaBackend::UpdateGroup(const EntityKey& group, const std::string& groupName,
                                  Done<std::string> done, Failed failed) {
    // The reply's content is ignored: whatever the test passes to succeed, the caller receives
    // "Rematch".
    calls.push_back({"UpdateGroup",
                     {{"Group", Key(group)}, {"GroupName", groupName}},
                     [done](const Json&) { done("Rematch"); },
                     failed});
}

void FakeRetaBackend::DeleteGroup(const EntityKey& group, Ok done, Failed failed) {
    calls.push_back({"DeleteGroup", {{"Group", Key(group)}}, [done](const Json&) { done(); }, failed});
}

void FakeRetaBackend::SetObjects(const EntityKey& entity, const std::string& objectName,
                                 const Json& dataObject, Ok done, Failed failed) {
    calls.push_back({"SetObjects",
                     {{"Entity", Key(entity)}, {"ObjectName", objectName}, {"DataObject", dataObject}},
                     [done](const Json&) { done(); },
                     failed});
}

void FakeRetaBackend::GetObjects(const EntityKey& entity, Done<std::map<std::string, Json>> done,
                                 Failed failed) {
    calls.push_back({"GetObjects",
                     {{"Entity", Key(entity)}},
                     [done](const Json& r) {
                         // Each top-level key of the reply becomes an object name, so
                         // {"Configuration": data} gives one entry holding data.
                         std::map<std::string, Json> objects;
                         for (auto it = r.begin(); it != r.end(); ++it) objects[it.key()] = it.value();
                         done(objects);
                     },
                     failed});
}

void FakeRetaBackend::GetFiles(const EntityKey& entity, Done<std::vector<FileMetadata>> done, Failed failed) {
    calls.push_back({"GetFiles",
                     {{"Entity", Key(entity)}},
                     [done](const Json& r) {
                         std::vector<FileMetadata> files;
                         // The name and url come from the reply, while the third field is always
                         // 0.
                         for (const Json& f : r) files.push_back({f.at("name"), f.at("url"), 0});
                         done(files);
                     },
                     failed});
}

void FakeRetaBackend::AbortFileUploads(const EntityKey& entity, const std::vector<std::string>& fileNames,
                                       Ok done, Failed failed) {
    calls.push_back({"AbortFileUploads",
                     {{"Entity", Key(entity)}, {"FileNames", fileNames}},
                     [done](const Json&) { done(); },
                     failed});
}

void FakeRetaBackend::ExecuteCloudScript(const std::string& functionName, const Json& functionParameter,
                                         bool generatePlayStreamEvent, Done<CloudScriptResult> done,
                                         Failed failed) {
    // The entry is filed under the script function's own name, so a test takes it by that name and
    // not as "ExecuteCloudScript".
    calls.push_back({functionName,
                     {{"args", functionParameter}, {"event", generatePlayStreamEvent}},
                     [done, functionName](const Json& r) {
                         done({functionName, r});
                     },
                     failed});
}

void FakeRetaBackend::Download(const std::string& url, Done<std::string> done, Done<std::string> failed) {
    // The url is part of the operation name, which lets downloads pending together be answered
    // separately. The reply must be a JSON string, and a failure passes on just the error's
    // message.
    calls.push_back({"GET " + url,
                     {{"url", url}},
                     [done](const Json& r) { done(r.get<std::string>()); },
                     [failed](const BackendError& e) { failed(e.message); }});
}

void FakeRetaBackend::After(double seconds, std::function<void()> fn) {
    // The two lists grow together: entry i of timerSeconds is the delay asked for timers[i]. No
    // time passes here, so the delay is only there to be checked.
    timerSeconds.push_back(seconds);
    timers.push_back(std::move(fn));
}

}  // namespace veredicto::testing
