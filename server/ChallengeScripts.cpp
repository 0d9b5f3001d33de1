/*
 * Runs the friend challenges' scripts. Each one first checks the shape of its arguments, then does
 * its work through a database handle where group membership, ownership and the caller's own name
 * are compared with the stored rows. Seven of them work inside one awaited write, so that their
 * reads and changes belong together; the wipe needs just a reader. Bad input, a missing group or a
 * caller without rights leaves as an ApiError, while a challenge rule that says no comes back
 * through Outcome as an ordinary result. Register ties the functions to the names that clients
 * send.
 */
#include "server/ChallengeScripts.h"

#include "server/ApiError.h"
#include "server/Challenges.h"
#include "server/Groups.h"
#include "server/Input.h"
#include "server/PushQueue.h"
#include "server/ServiceCore.h"
#include "server/Task.h"

#include <algorithm>
#include <set>

namespace veredicto::server {

namespace {

using Json = ScriptRegistry::Json;

// Limits the list before its entries are examined. The refusal text in Recipients repeats this
// number, so the two change together.
constexpr size_t kMaxRecipients = 100;
// Equal to kMaxDisplayName in ClientApi.cpp. A smaller value here would refuse the scores and
// renames of players whose stored name is longer.
constexpr size_t kMaxNameUnits = 25;  // display names

// The braces build a JSON object, so a script can add members such as "sent" or "rows" to what
// this returns.
Json Outcome(bool success, const std::string& message) {
    return {{"success", success}, {"message", message}};
}

// The argument may be any JSON value the client sent, and the field reads that follow expect an
// object, so each script calls this first.
void RequireObject(const Json& args) {
    if (!args.is_object()) throw ApiError::InvalidInput("FunctionParameter", "arguments must be an object");
}

// The field name is a parameter because the scripts call the same id "groupId", "gameId" or "Id",
// and the refusal must name the one the client used.
std::string GroupArgument(const Json& args, const char* field) {
    const std::string id = Input::String(args, field, 16);
    if (!Challenges::IsId(id)) throw ApiError::InvalidInput(field, std::string(field) + " is not a group id");
    return id;
}

// "entityKey" as the game sends it: the entity id, or an entity key object.
std::string EntityArgument(const Json& args) {
    // The contains test has to come first: operator[] on a const JSON object requires that the key
    // exists.
    if (args.contains("entityKey") && args["entityKey"].is_object()) {
        const std::string id = Input::String(args["entityKey"], "Id", 16);
        if (!Challenges::IsId(id)) throw ApiError::InvalidInput("entityKey", "entityKey is not an entity id");
        return id;
    }
    const std::string id = Input::String(args, "entityKey", 16);
    if (!Challenges::IsId(id)) throw ApiError::InvalidInput("entityKey", "entityKey is not an entity id");
    return id;
}

// Returns a copy of the group as it stands now. Changes made later in the same write do not appear
// in it, which is why SubmitScore reads the group again after closing it.
Groups::Group FindGroup(Database& db, const std::string& id) {
    auto group = Groups::Find(db, id);
    if (!group) throw ApiError(404, ApiError::kGroupNotFound, "GroupNotFound", "Group not found");
    return *group;
}

// A missing group is reported before membership is looked at, so an unknown id gives 404 and a
// known group the caller is outside of gives 403.
Groups::Group MemberGroup(Database& db, const std::string& id, const std::string& playerId) {
    auto group = FindGroup(db, id);
    if (!Groups::IsMember(db, id, playerId))
        throw ApiError(403, ApiError::kForbidden, "NotAuthorized", "Only members of the group may do this");
    return group;
}

Groups::Player Caller(Database& db, const std::string& playerId) {
    auto player = Groups::FindPlayer(db, playerId);
    if (!player) throw ApiError(404, ApiError::kAccountNotFound, "AccountNotFound", "User not found");
    return *player;
}

// Reads the scores of g.period, so pass the group as read after the last change. The reply comes
// in by value and goes back with the two files added.
Json Files(Database& db, const Groups::Group& g, Json reply) {
    const auto scores = Groups::Scores(db, g.id, g.period);
    reply["puntajes"] = Challenges::ScoresFile(scores);
    reply["duraciones"] = Challenges::DurationsFile(scores);
    return reply;
}

// "SubirPuntajeGrupoV2": one score per player and period while play is open. The name is the
// caller's own; a retry with the same score and time succeeds again, a different one is refused.
// The second score of a one-against-one closes the period and counts it.
Task<Json> SubmitScore(ScriptContext& ctx, const Json& args) {
    RequireObject(args);
    const std::string groupId = GroupArgument(args, "groupId");
    const std::string name = Input::String(args, "playerName", kMaxNameUnits);
    const int64_t score = Input::Integer(args, "playerScore", 0, Challenges::kPerfectScore);
    const int64_t duration = Input::Integer(args, "playerDuration", 0, Challenges::kMaxDurationMs);
    Json reply = co_await ctx.core.writes.Write([&](Database& db) {
        const auto g = MemberGroup(db, groupId, ctx.callerId);
        if (name != Caller(db, ctx.callerId).displayName.value_or(""))
            throw ApiError::InvalidInput("playerName", "playerName must be the caller's display name");
        // Tested before the insert, so a group that has not been configured takes no scores.
        if (!g.hasConfig) return Outcome(false, "La reta aún no tiene configuración");
        const Groups::Score row{ctx.callerId, name, score, duration};
        bool closedNow = false;
        // The insert is tried only while play is open. A closed window and a refused insert both
        // lead to the else branch, which decides by the score already held.
        if (Challenges::IsOpen(g, ctx.now) && Groups::InsertScore(db, g.id, g.period, row, ctx.now)) {
            // The list is read after the insert, so it includes the new row: the first player sees
            // size 1 and goes on, the second sees 2 and closes the period. Close must also succeed
            // before anything is counted.
            if (g.is1v1 && Groups::Scores(db, g.id, g.period).size() >= 2 &&
                Groups::Close(db, g.id, g.period, Groups::kClosedBySecondScore)) {
                // The group is read again because g dates from before the close.
                Challenges::Count(db, *Groups::Find(db, g.id));
                closedNow = true;
            }
        } else {
            // Example: a player holding 17 points in 42000 ms who sends the same pair again gets
            // success, even after the window has closed; 18 points in 42000 ms is refused. A
            // player holding nothing arrived too late.
            const auto held = Groups::FindScore(db, g.id, g.period, ctx.callerId);
            if (!held) return Outcome(false, "La participación en esta reta ya cerró");
            if (held->score != score || held->duration != duration)
                return Outcome(false, "Ya enviaste tu puntaje en este periodo");
        }
        const auto now = *Groups::Find(db, g.id);
        Json reply = Outcome(true, "Puntaje registrado");
        // On a retry closedNow is false, so the stored closedBy decides. That way a repeated
        // request for a finished one-against-one gets the files too.
        if (closedNow || (now.is1v1 && now.closedBy == Groups::kClosedBySecondScore))
            return Files(db, now, reply);
        return reply;
    });
    co_return reply;
}

// "AddPlayerToGroup": the configured house account, into a group the caller owns.
Task<Json> AddHouseAccount(ScriptContext& ctx, const Json& args) {
    RequireObject(args);
    const std::string groupId = GroupArgument(args, "groupId");
    // The argument is compared with the house account's entity id, while the member added below is
    // its master id; the configuration holds both.
    if (EntityArgument(args) != ctx.core.config.houseEntityId)
        throw ApiError::InvalidInput("entityKey", "only the house account is added this way");
    // The lambda captures by reference. This relies on co_await: the coroutine's frame, which
    // holds groupId, stays alive until the write is done.
    co_await ctx.core.writes.Write([&](Database& db) {
        const auto g = MemberGroup(db, groupId, ctx.callerId);
        if (g.ownerId != ctx.callerId)
            throw ApiError(403, ApiError::kForbidden, "NotAuthorized",
                           "Only the owner adds the house account");
        Groups::AddMember(db, groupId, ctx.core.config.houseMasterId, "members", ctx.now);
    });
    co_return Outcome(true, "Cuenta agregada al grupo");
}

// "AddPlayerToGroupV2": the caller joins. The game looks for two words in the answer, so only
// the refusals hold them.
Task<Json> Join(ScriptContext& ctx, const Json& args) {
    RequireObject(args);
    const std::string groupId = GroupArgument(args, "groupId");
    const std::string entity = EntityArgument(args);
    Json reply = co_await ctx.core.writes.Write([&](Database& db) {
        if (entity != Caller(db, ctx.callerId).entityId)
            throw ApiError::InvalidInput("entityKey", "a player joins only as themselves");
        // Uses Find rather than FindGroup because a missing group must be a readable refusal here
        // and not a 404. The null test comes first, since the expiry test dereferences g.
        const auto g = Groups::Find(db, groupId);
        if (!g || Challenges::IsExpired(*g, ctx.now))
            return Outcome(false, "El grupo es inexistente o ya expiró");
        // Must come before ClaimPlace: a member who joins again gets success without claiming
        // another place.
        if (Groups::IsMember(db, groupId, ctx.callerId)) return Outcome(true, "Ya formas parte de la reta");
        // The place is claimed before the member is added, so a refused claim leaves the
        // membership as it was.
        if (!Groups::ClaimPlace(db, groupId)) return Outcome(false, "La reta 1v1 ya tiene dos miembros");
        Groups::AddMember(db, groupId, ctx.callerId, "members", ctx.now);
        return Outcome(true, "Te uniste a la reta");
    });
    co_return reply;
}

// "CalcularVictoriasTotalesConDuracionV2": once play is over (its window or a close), the period
// is counted once; asking again answers the same success.
Task<Json> CountWins(ScriptContext& ctx, const Json& args) {
    RequireObject(args);
    const std::string groupId = GroupArgument(args, "groupId");
    Json reply = co_await ctx.core.writes.Write([&](Database& db) {
        const auto g = MemberGroup(db, groupId, ctx.callerId);
        // IsOpen turns false when the window runs out or on a close of whatever kind, so both
        // allow the count. A group without configuration gets the same refusal.
        if (!g.hasConfig || Challenges::IsOpen(g, ctx.now)) return Outcome(false, "La reta sigue abierta");
        const bool counted = Challenges::Count(db, g);
        Json reply = Outcome(true, counted ? "Victorias calculadas" : "Victorias del periodo ya contadas");
        // Read after Count, so the totals include a win added just above.
        reply["victoriasTotales"] = Challenges::WinsFile(Groups::AllWins(db, groupId));
        return reply;
    });
    co_return reply;
}

// "BorrarPuntajesGrupo": the new period opened empty when the group was renamed for the rematch,
// so there is nothing left to wipe; it answers for the members who ask.
Task<Json> WipeScores(ScriptContext& ctx, const Json& args) {
    RequireObject(args);
    const std::string groupId = GroupArgument(args, "groupId");
    {
        auto db = ctx.core.readers.Acquire();
        // Called for its exceptions; the returned group is not needed. The block gives the reader
        // back before the reply is built.
        MemberGroup(*db, groupId, ctx.callerId);
    }
    co_return Outcome(true, "Puntajes del periodo borrados");
}

// The members among the listed ids; the house account never gets a message.
std::vector<std::string> Recipients(ScriptContext& ctx, Database& db, const std::string& groupId,
                                    const Json& args) {
    // A missing key becomes null, which then fails the array test like other wrong kinds.
    const Json list = args.value("playerIds", Json());
    if (!list.is_array() || list.size() > kMaxRecipients)
        throw ApiError::InvalidInput("playerIds", "playerIds must be a list of up to 100 player ids");
    // The set drops repeats, and the walk over the members drops strangers. With A, A and C listed
    // and A and B in the group, the result is A once, in member order.
    std::set<std::string> listed;
    for (const auto& id : list) {
        if (!id.is_string() || !Challenges::IsId(id.get<std::string>()))
            throw ApiError::InvalidInput("playerIds", "playerIds must be player ids");
        listed.insert(id.get<std::string>());
    }
    std::vector<std::string> out;
    for (const auto& m : Groups::Members(db, groupId))
        if (listed.count(m.playerId) && m.playerId != ctx.core.config.houseMasterId)
            out.push_back(m.playerId);
    return out;
}

// "sendPushNotificationCierre": the owner's early close, told once to the listed members.
Task<Json> PushClose(ScriptContext& ctx, const Json& args) {
    RequireObject(args);
    const std::string name = Input::String(args, "gameName", Challenges::kMaxNameUnits);
    Json reply = co_await ctx.core.writes.Write([&](Database& db) {
        // This script gets no group id, so the group is found from the caller and the challenge
        // name.
        const auto g = Groups::FindClosedByOwner(db, ctx.callerId, name);
        if (!g) return Outcome(false, "No cerraste una reta con ese nombre");
        // Built before the mark is set, so that a malformed list is refused without using up the
        // period's one notice.
        const auto to = Recipients(ctx, db, g->id, args);
        if (!Groups::MarkClosePushed(db, g->id, g->period)) return Outcome(false, "El aviso ya se envió");
        for (const auto& player : to) PushQueue::EnqueueEarlyClose(db, player, g->name, ctx.now);
        Json reply = Outcome(true, "Aviso enviado");
        // The number of messages queued, which is 0 when nobody listed is a member.
        reply["sent"] = to.size();
        return reply;
    });
    co_return reply;
}

// "sendPushNotificationRematchV2": a rematch's new period, told once to the listed members.
Task<Json> PushRematch(ScriptContext& ctx, const Json& args) {
    RequireObject(args);
    const std::string groupId = GroupArgument(args, "gameId");
    const auto name = Input::OptionalString(args, "groupName", 64);
    Json reply = co_await ctx.core.writes.Write([&](Database& db) {
        const auto g = MemberGroup(db, groupId, ctx.callerId);
        // groupName is optional: it serves as a cross-check of the id, and leaving it out skips
        // the check.
        if (name && Input::Trim(*name) != g.name)
            throw ApiError::InvalidInput("groupName", "groupName is not this group's");
        const auto to = Recipients(ctx, db, g.id, args);
        // Periods count from 1 for the first game, so a rematch has period 2 or higher.
        if (g.period < 2 || !Challenges::IsOpen(g, ctx.now))
            return Outcome(false, "No hay una revancha en curso");
        // The mark is made for this period, and must succeed before messages are queued, so a
        // repeated request does not queue them twice.
        if (!Groups::MarkRematchPushed(db, g.id, g.period)) return Outcome(false, "El aviso ya se envió");
        for (const auto& player : to) PushQueue::EnqueueRematch(db, player, g.id, g.name, ctx.now);
        Json reply = Outcome(true, "Aviso enviado");
        reply["sent"] = to.size();
        return reply;
    });
    co_return reply;
}

// "UpdatePlayerNameInGroupFilesEnhanced": rows carry the player's id, so only the caller's rows
// take the caller's new name, whatever names the arguments hold.
Task<Json> Rename(ScriptContext& ctx, const Json& args) {
    RequireObject(args);
    const std::string groupId = GroupArgument(args, "Id");
    // Read for its checks alone. Rows are found by player id, so the old name plays no part in the
    // update.
    Input::String(args, "oldName", kMaxNameUnits);
    const std::string newName = Input::String(args, "newName", kMaxNameUnits);
    Json reply = co_await ctx.core.writes.Write([&](Database& db) {
        MemberGroup(db, groupId, ctx.callerId);
        // The new name has to be the stored display name already, so the client changes its
        // profile first and then calls this for its groups.
        if (newName != Caller(db, ctx.callerId).displayName.value_or(""))
            return Outcome(false, "El nombre nuevo no es el nombre del jugador");
        const int64_t rows = Groups::RenamePlayer(db, groupId, ctx.callerId, newName);
        Json reply = Outcome(true, "Updated successfully");
        reply["rows"] = rows;
        return reply;
    });
    co_return reply;
}

}  // namespace

void ChallengeScripts::Register(ScriptRegistry& registry) {
    // These strings are what ExecuteCloudScript looks up from "FunctionName", so changing one
    // breaks the clients that send it.
    registry.Register("SubirPuntajeGrupoV2", SubmitScore);
    registry.Register("AddPlayerToGroup", AddHouseAccount);
    registry.Register("AddPlayerToGroupV2", Join);
    registry.Register("CalcularVictoriasTotalesConDuracionV2", CountWins);
    registry.Register("BorrarPuntajesGrupo", WipeScores);
    registry.Register("sendPushNotificationCierre", PushClose);
    registry.Register("sendPushNotificationRematchV2", PushRematch);
    registry.Register("UpdatePlayerNameInGroupFilesEnhanced", Rename);
}

}  // namespace veredicto::server
