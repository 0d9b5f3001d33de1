/*
 * Serves the challenge-group calls by looking an operation up by name and running it as a
 * coroutine on the session's Call. An operation checks the request body first, then borrows a
 * reader or passes a callback to core.writes. Operations on an existing group load it there
 * through MemberGroup, so membership is judged on the same state as the work that follows.
 * Failures are thrown as ApiError, from inside the callback too, and successes return JSON. An
 * upload goes through initiate, the PUT handled by GroupFiles, then finalize or abort; a rematch
 * takes new questions through SetObjects before UpdateGroup opens the period.
 */
#include "server/GroupApi.h"

#include "server/ApiError.h"
#include "server/Challenges.h"
#include "server/GroupFiles.h"
#include "server/Groups.h"
#include "server/Input.h"
#include "server/Secrets.h"
#include "server/Task.h"

#include <algorithm>
#include <map>

namespace veredicto::server {

namespace {

using Json = ClientApi::Json;
using Call = ClientApi::Call;

// Used both as the role stored in a membership row and as the role id sent to the client, so a
// changed text would no longer match rows already stored.
constexpr const char* kAdminRole = "admins";
constexpr const char* kMemberRole = "members";
// Becomes the LIMIT of the membership query, so a player in more groups than this sees the first
// 500 in seq order.
constexpr int64_t kMaxMemberships = 500;
// The error text in FileNames states this limit as a literal 5, so the two must change together.
constexpr size_t kMaxFilesPerRequest = 5;
constexpr int kMaxObjectNesting = 16;

ApiError GroupNotFound() {
    return ApiError(404, ApiError::kGroupNotFound, "GroupNotFound", "Group not found");
}
ApiError NotMember() {
    return ApiError(403, ApiError::kForbidden, "NotAuthorized", "Only members of the group may do this");
}
ApiError Refused(const std::string& why) {
    return ApiError(403, ApiError::kForbidden, "NotAuthorized", why);
}

// A group's entity key {Id, Type "group"}; the id is checked before it is looked up.
std::string GroupId(const Json& body, const char* field) {
    // The contains test has to come first, because operator[] on a const JSON object requires the
    // key to exist.
    if (!body.contains(field) || !body[field].is_object())
        throw ApiError::InvalidInput(field, std::string(field) + " must be an entity key");
    const Json& key = body[field];
    const std::string id = Input::String(key, "Id", 16);
    const auto type = Input::OptionalString(key, "Type", 32);
    // Type may be left out, but when present it must be "group"; a well-formed id with the type of
    // a player account is refused.
    if ((type && *type != "group") || !Challenges::IsId(id))
        throw ApiError::InvalidInput(field, std::string(field) + " is not a group");
    return id;
}

Json GroupKey(const std::string& id) {
    return {{"Id", id}, {"Type", "group"}};
}

// Throws 404 when the group is missing and 403 when the player is not in it. The result is a copy,
// so a caller that writes afterwards still holds the values from before its write. Inside a write,
// pass that write's db so that check and change see the same state.
Groups::Group MemberGroup(Database& db, const std::string& groupId, const std::string& playerId) {
    auto group = Groups::Find(db, groupId);
    if (!group) throw GroupNotFound();
    if (!Groups::IsMember(db, groupId, playerId)) throw NotMember();
    return *group;
}

// Turns the session's player id into its stored row, which holds the entityId that clients use to
// name themselves and the display name.
Groups::Player Caller(Database& db, const std::string& playerId) {
    auto player = Groups::FindPlayer(db, playerId);
    if (!player) throw ApiError(404, ApiError::kAccountNotFound, "AccountNotFound", "User not found");
    return *player;
}

// Shared by CreateGroup and GetGroup so that both answer in the same form.
Json GroupReply(const Groups::Group& g) {
    return {{"Group", GroupKey(g.id)},     {"GroupName", g.groupName}, {"AdminRoleId", kAdminRole},
            {"MemberRoleId", kMemberRole}, {"Created", g.created},     {"ProfileVersion", g.version}};
}

// The group is prepared outside the write except for ownerName, which needs the database. An
// unknown caller or a taken name throws before a member row is added.
Task<Json> CreateGroup(Call& call) {
    // ChallengeName answers an empty string for a name it does not accept. Its result, not the raw
    // input, is what gets stored.
    const std::string name = Challenges::ChallengeName(Input::String(call.body, "GroupName", 64));
    if (name.empty())
        throw ApiError::InvalidInput("GroupName", "The challenge name must be 3 to 20 characters");
    // The period starts at the service's second, not the device's, so every window is the same.
    Groups::Group g;
    g.id = Secrets::RandomId();
    g.name = name;
    g.groupName = Challenges::GroupName(name, call.now);
    g.ownerId = call.playerId;
    g.created = call.now;
    g.periodStart = call.now;
    co_await call.core.writes.Write([&](Database& db) {
        // An account without a display name gives an empty owner name, which RenamePlayer can fill
        // in later.
        g.ownerName = Caller(db, call.playerId).displayName.value_or("");
        if (!Groups::Create(db, g))
            throw ApiError(409, ApiError::kGroupNameNotAvailable, "GroupNameNotAvailable",
                           "This group name is already in use");
        Groups::AddMember(db, g.id, call.playerId, kAdminRole, call.now);
        // Only the owner claims a place. The house account joins on the next line without one, so
        // it does not use up one of the two places of a 1v1 challenge.
        Groups::ClaimPlace(db, g.id);
        Groups::AddMember(db, g.id, call.core.config.houseMasterId, kMemberRole, call.now);
    });
    co_return GroupReply(g);
}

Task<Json> GetGroup(Call& call) {
    const std::string id = GroupId(call.body, "Group");
    auto db = call.core.readers.Acquire();
    co_return GroupReply(MemberGroup(*db, id, call.playerId));
}

Task<Json> ListMembership(Call& call) {
    auto db = call.core.readers.Acquire();
    // Entity is optional, but when sent it must name the caller. A value that is not an object
    // yields no id and is refused like another player's id.
    if (call.body.contains("Entity")) {
        const Json& e = call.body["Entity"];
        const auto id = e.is_object() ? Input::OptionalString(e, "Id", 16) : std::nullopt;
        if (!id || *id != Caller(*db, call.playerId).entityId)
            throw ApiError(403, ApiError::kForbidden, "NotAuthorized",
                           "Access to another player's data is not allowed");
    }
    Json groups = Json::array();
    // A player in no group gets an empty list, not an error. A stored role other than the admin
    // one is shown as "Members".
    for (const auto& m : Groups::Memberships(*db, call.playerId, kMaxMemberships))
        groups.push_back(
            {{"Group", GroupKey(m.group.id)},
             {"GroupName", m.group.groupName},
             {"Roles", Json::array({{{"RoleId", m.role},
                                     {"RoleName", m.role == kAdminRole ? "Administrators" : "Members"}}})},
             {"ProfileVersion", m.group.version}});
    co_return {{"Groups", groups}};
}

Task<Json> ListGroupMembers(Call& call) {
    const std::string id = GroupId(call.body, "Group");
    auto db = call.core.readers.Acquire();
    // The returned group is not used; the call is here for its membership check.
    MemberGroup(*db, id, call.playerId);
    Json members = Json::array();
    // A member has two ids: entityId goes out as the title account and playerId as the master
    // account. RemoveMembers expects the entityId back.
    for (const auto& m : Groups::Members(*db, id))
        members.push_back(
            {{"Key", {{"Id", m.entityId}, {"Type", "title_player_account"}}},
             {"Lineage",
              {{"master_player_account", {{"Id", m.playerId}, {"Type", "master_player_account"}}},
               {"title_player_account", {{"Id", m.entityId}, {"Type", "title_player_account"}}}}}});
    // One role entry holding everyone, the house account included: the game reads only the first.
    co_return {
        {"Members", Json::array({{{"RoleId", kMemberRole}, {"RoleName", "Members"}, {"Members", members}}})}};
}

Task<Json> RemoveMembers(Call& call) {
    const std::string id = GroupId(call.body, "Group");
    // A missing Members becomes a null value, which then fails the is_array test.
    const Json list = call.body.value("Members", Json());
    if (!list.is_array() || list.size() != 1 || !list[0].is_object())
        throw ApiError::InvalidInput("Members", "a player leaves a group only by themselves");
    const std::string entity = Input::String(list[0], "Id", 16);
    co_await call.core.writes.Write([&](Database& db) {
        const auto group = MemberGroup(db, id, call.playerId);
        if (entity != Caller(db, call.playerId).entityId)
            throw Refused("A player may only remove themselves");
        // Early closing and deletion are reserved for the owner, so a group whose owner had left
        // could have neither.
        if (group.ownerId == call.playerId) throw Refused("The owner cannot leave the group");
        // The place is given back only when a row was really deleted, which keeps the players
        // count in step with the membership rows.
        if (Groups::RemoveMember(db, id, call.playerId)) Groups::ReleasePlace(db, id);
    });
    co_return Json::object();
}

// A rematch: the group takes a new name with a new start once its period is over. The period
// that ended is counted first when nobody asked for its count, and the new one opens empty in
// the same transaction, so no old score is ever seen in it.
Task<Json> UpdateGroup(Call& call) {
    const std::string id = GroupId(call.body, "Group");
    const std::string name = Challenges::ChallengeName(Input::String(call.body, "GroupName", 64));
    Json reply = co_await call.core.writes.Write([&](Database& db) {
        const auto group = MemberGroup(db, id, call.playerId);
        // Both sides are in the form ChallengeName returns, since CreateGroup stored that form. A
        // rejected name is empty and so fails here as well.
        if (name != group.name)
            throw ApiError::InvalidInput("GroupName", "A rematch keeps the challenge's name");
        // A group still waiting for its first configuration has had no playing period, so it is
        // refused along with an open one.
        if (!group.hasConfig || Challenges::IsOpen(group, call.now))
            throw Refused("A rematch starts only once the playing period is over");
        const std::string groupName = Challenges::GroupName(group.name, call.now);
        // If the new name equals the one this group already holds, NameTaken would find the group
        // itself, so the check is skipped.
        if (groupName != group.groupName) {
            if (Groups::NameTaken(db, groupName))
                throw ApiError(409, ApiError::kGroupNameNotAvailable, "GroupNameNotAvailable",
                               "This group name is already in use");
        }
        // Counting has to precede the next steps, which move the group to another period and
        // delete the ended period's rows.
        Challenges::Count(db, group);
        // The period read above guards the update: if it no longer matches, no row changes and the
        // rematch is refused.
        if (!Groups::OpenNextPeriod(db, id, group.period, call.now, groupName))
            throw Refused("A rematch starts only once the playing period is over");
        // The bound is exclusive. Going from period 3 to 4 passes 4, so rows of period 3 and
        // earlier are deleted.
        Groups::DeleteScoresBefore(db, id, group.period + 1);
        // Content looks at stored files first, so an upload under either of these names would keep
        // hiding the file made from the new period's scores.
        Groups::DeleteStoredFile(db, id, Challenges::kScoresFile);
        Groups::DeleteStoredFile(db, id, Challenges::kDurationsFile);
        return Json{{"OperationReason", "Rematch"},
                    {"ProfileVersion", group.version + 1},
                    {"SetResult", "Updated"},
                    {"GroupName", groupName}};
    });
    co_return reply;
}

Task<Json> DeleteGroup(Call& call) {
    const std::string id = GroupId(call.body, "Group");
    co_await call.core.writes.Write([&](Database& db) {
        const auto group = MemberGroup(db, id, call.playerId);
        // Membership was checked before this, so an outsider gets the NotMember answer and only a
        // member who is not the owner gets this one.
        if (group.ownerId != call.playerId) throw Refused("Only the owner may delete the group");
        Groups::Delete(db, id);
    });
    co_return Json::object();
}

// DataObject wins when both forms are sent, and a null one counts as absent. The escaped form is
// parsed without exceptions, so bad text comes back as a discarded value and is turned into an
// input error here.
Json ConfigurationData(const Json& object) {
    if (object.contains("DataObject") && !object["DataObject"].is_null()) return object["DataObject"];
    const auto escaped = Input::OptionalString(object, "EscapedDataObject", 64 * 1024);
    if (!escaped) throw ApiError::InvalidInput("DataObject", "the object has no data");
    // Depth is measured on the text, before the parser builds a tree from it.
    if (!Challenges::NestingWithin(*escaped, kMaxObjectNesting))
        throw ApiError::InvalidInput("EscapedDataObject", "the object is nested too deeply");
    Json data = Json::parse(*escaped, nullptr, false);
    if (data.is_discarded()) throw ApiError::InvalidInput("EscapedDataObject", "the object is not JSON");
    return data;
}

// Clients change a challenge's configuration in three ways only: the owner's first write, the
// owner's early close while play is open, and a member's new questions for a rematch once the
// period is over. The period, the owner and the counters are the service's own.
Task<Json> SetObjects(Call& call) {
    const std::string id = GroupId(call.body, "Entity");
    const Json objects = call.body.value("Objects", Json());
    if (!objects.is_array() || objects.size() != 1 || !objects[0].is_object())
        throw ApiError::InvalidInput("Objects", "one object per request");
    if (Input::String(objects[0], "ObjectName", 64) != Challenges::kConfiguration)
        throw ApiError::InvalidInput("ObjectName", "groups hold only the object Configuration");
    // The object is read before the write begins, so a malformed one never reaches the database.
    const auto write = Challenges::ReadConfiguration(ConfigurationData(objects[0]));
    const int64_t version = co_await call.core.writes.Write([&](Database& db) {
        const auto g = MemberGroup(db, id, call.playerId);
        const bool owner = g.ownerId == call.playerId;
        const bool closing = write.status == Challenges::kStatusClosed;
        // The group's state picks the branch and the request is judged within it. A closed status
        // is refused before the first configuration, closes the challenge during play, and
        // afterwards is accepted only as a repeat of the owner's own close.
        if (!g.hasConfig) {
            if (!owner) throw Refused("Only the owner sets up the challenge");
            if (closing || !write.deckTheme || !write.questions)
                throw ApiError::InvalidInput("DataObject", "DeckTheme and Preguntas are required");
            // On this first write a missing is1v1 means false. The rematch write below passes
            // nullopt instead, which keeps the stored mode, so new questions cannot change it.
            Groups::WriteConfiguration(db, id, *write.deckTheme, *write.questions,
                                       write.is1v1.value_or(false));
        } else if (Challenges::IsOpen(g, call.now)) {
            if (!owner || !closing) throw Refused("The challenge is open: only its owner may close it");
            // The reason stored here is what the next branch looks for in closedBy to recognise a
            // repeated close.
            Groups::Close(db, id, g.period, Groups::kClosedByOwner);
        } else if (closing) {
            // The owner's close that arrives again once it took effect changes nothing.
            if (!owner || g.closedBy != Groups::kClosedByOwner)
                throw Refused("The playing period is already over");
        } else {
            // Open to every member once play is over. It has to come before UpdateGroup, because a
            // request with new questions is refused while the challenge is open.
            if (!write.deckTheme || !write.questions)
                throw ApiError::InvalidInput("DataObject", "DeckTheme and Preguntas are required");
            Groups::WriteConfiguration(db, id, *write.deckTheme, *write.questions, std::nullopt);
        }
        return g.version + 1;
    });
    co_return {{"ProfileVersion", version},
               {"SetResults",
                Json::array({{{"ObjectName", Challenges::kConfiguration}, {"SetResult", "Updated"}}})}};
}

Task<Json> GetObjects(Call& call) {
    const std::string id = GroupId(call.body, "Entity");
    const bool escape = Input::Boolean(call.body, "EscapeObject", false);
    auto db = call.core.readers.Acquire();
    const auto g = MemberGroup(*db, id, call.playerId);
    Json objects = Json::object();
    // Without a configuration the reply carries an empty Objects map and no error.
    if (g.hasConfig) {
        Json object = {{"ObjectName", Challenges::kConfiguration}};
        // The escaped form is the configuration as one JSON string, the other is nested JSON;
        // ConfigurationData reads both.
        if (escape)
            object["EscapedDataObject"] = Challenges::Configuration(g).dump();
        else
            object["DataObject"] = Challenges::Configuration(g);
        objects[Challenges::kConfiguration] = object;
    }
    co_return {{"Entity", GroupKey(id)}, {"Objects", objects}, {"ProfileVersion", g.version}};
}

Task<Json> GetFiles(Call& call) {
    const std::string id = GroupId(call.body, "Entity");
    auto db = call.core.readers.Acquire();
    const auto g = MemberGroup(*db, id, call.playerId);
    co_return {{"Entity", GroupKey(id)},
               {"Metadata", GroupFiles::List(call.core, *db, g, call.now)},
               {"ProfileVersion", g.version}};
}

// Keeps the order of the request and does not remove repeated names. One bad name refuses the
// whole list.
std::vector<std::string> FileNames(const Json& body) {
    const Json names = body.value("FileNames", Json());
    if (!names.is_array() || names.empty() || names.size() > kMaxFilesPerRequest)
        throw ApiError::InvalidInput("FileNames", "between 1 and 5 file names");
    std::vector<std::string> out;
    for (const auto& n : names) {
        if (!n.is_string() || !GroupFiles::IsFileName(n.get<std::string>()))
            throw ApiError::InvalidInput("FileNames", "file names are letters, digits and _");
        out.push_back(n.get<std::string>());
    }
    return out;
}

// Only the developer accounts of the settings upload files themselves; in the game the files
// are made by the service from what the scripts recorded.
void RequireDeveloper(Call& call) {
    const auto& devs = call.core.config.developerAccounts;
    // An empty list in the settings means that nobody may upload.
    if (std::find(devs.begin(), devs.end(), call.playerId) == devs.end())
        throw Refused("Only developer accounts upload group files");
}

Task<Json> InitiateFileUploads(Call& call) {
    const std::string id = GroupId(call.body, "Entity");
    const auto names = FileNames(call.body);
    RequireDeveloper(call);
    Json details = Json::array();
    co_await call.core.writes.Write([&](Database& db) {
        MemberGroup(db, id, call.playerId);
        for (const auto& name : names) {
            // The database gets only the hash. The token itself leaves in the upload address and
            // cannot be recovered, so a client that loses the address must abort or wait for the
            // upload to expire.
            const std::string token = Secrets::RandomToken();
            // One name that cannot be started throws out of the callback, so the client receives
            // no addresses at all, not even for the names before it.
            if (!Groups::BeginUpload(db, id, name, call.playerId, Secrets::TokenHash(token), call.now,
                                     call.now + call.core.config.fileLinkSeconds))
                throw ApiError(409, ApiError::kFileOperationPending, "EntityFileOperationPending",
                               "An upload of " + name + " is already pending");
            details.push_back(
                {{"FileName", name}, {"UploadUrl", GroupFiles::UploadAddress(call.core, token)}});
        }
    });
    co_return {{"Entity", GroupKey(id)}, {"UploadDetails", details}, {"ProfileVersion", 0}};
}

Task<Json> FinalizeFileUploads(Call& call) {
    const std::string id = GroupId(call.body, "Entity");
    const auto names = FileNames(call.body);
    RequireDeveloper(call);
    co_await call.core.writes.Write([&](Database& db) {
        MemberGroup(db, id, call.playerId);
        for (const auto& name : names)
            if (!Groups::FinishUpload(db, id, name, call.now))
                throw ApiError::InvalidInput("FileNames", "nothing was uploaded for " + name);
    });
    // The reader is acquired after the write has completed, so the listing includes the new files.
    // Membership is checked again because the player may have left in between.
    auto db = call.core.readers.Acquire();
    const auto g = MemberGroup(*db, id, call.playerId);
    co_return {{"Entity", GroupKey(id)},
               {"Metadata", GroupFiles::List(call.core, *db, g, call.now)},
               {"ProfileVersion", g.version}};
}

Task<Json> AbortFileUploads(Call& call) {
    const std::string id = GroupId(call.body, "Entity");
    const auto names = FileNames(call.body);
    RequireDeveloper(call);
    co_await call.core.writes.Write([&](Database& db) {
        MemberGroup(db, id, call.playerId);
        // A name without a pending upload is passed over, so repeating the request gives the same
        // reply.
        for (const auto& name : names) Groups::AbortUpload(db, id, name);
    });
    co_return {{"Entity", GroupKey(id)}, {"ProfileVersion", 0}};
}

// Built on the first call and not changed afterwards, which lets Find hand out pointers into the
// map.
const std::map<std::string, ClientApi::Operation>& Operations() {
    static const std::map<std::string, ClientApi::Operation> kOperations = {
        {"CreateGroup", {true, CreateGroup}},
        {"GetGroup", {true, GetGroup}},
        {"ListMembership", {true, ListMembership}},
        {"ListGroupMembers", {true, ListGroupMembers}},
        {"RemoveMembers", {true, RemoveMembers}},
        {"UpdateGroup", {true, UpdateGroup}},
        {"DeleteGroup", {true, DeleteGroup}},
        {"SetObjects", {true, SetObjects}},
        {"GetObjects", {true, GetObjects}},
        {"GetFiles", {true, GetFiles}},
        {"InitiateFileUploads", {true, InitiateFileUploads}},
        {"FinalizeFileUploads", {true, FinalizeFileUploads}},
        {"AbortFileUploads", {true, AbortFileUploads}},
    };
    return kOperations;
}

}  // namespace

// Names match exactly, including case. An unknown name gives null, which the caller must test for.
const ClientApi::Operation* GroupApi::Find(const std::string& name) {
    const auto& ops = Operations();
    auto it = ops.find(name);
    return it == ops.end() ? nullptr : &it->second;
}

}  // namespace veredicto::server
