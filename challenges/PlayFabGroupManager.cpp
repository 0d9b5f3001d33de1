/*
 * Creates, joins, reads and lists groups through RetaBackend and reports each outcome to callback.
 * Requests answer through handlers, and callback is looked up when the answer is handled, so
 * whoever is set at that moment receives it. Handlers that use this object are wrapped by
 * life_.Guard; the two that only log copy the group id instead. Joining takes two requests, the
 * join script and then a read of the group, and only the read reports success.
 */
#include "challenges/PlayFabGroupManager.h"

#include <ctime>

#include "online/LocalizedErrors.h"
#include "online/PlayFabSingleton.h"
#include "platform/services/Clock.h"
#include "platform/services/Log.h"
#include "platform/services/Services.h"

namespace veredicto {

namespace {

// Uses the Clock service when one is registered, so a replaced clock also decides the time put in
// group names.
int64_t Now() {
    if (Clock* clock = Services::TryGet<Clock>()) return clock->NowUnixSeconds();
    return static_cast<int64_t>(std::time(nullptr));
}

// Blank text has to return early: substr would throw with npos as its start. For "  ab " first is
// 2 and last is 3, which gives a length of 2.
std::string Trim(const std::string& text) {
    const auto first = text.find_first_not_of(" \t\r\n\f\v");
    if (first == std::string::npos) return {};
    const auto last = text.find_last_not_of(" \t\r\n\f\v");
    return text.substr(first, last - first + 1);
}

}  // namespace

// The log gets the raw code and message, while the callback gets only the localized error.
void PlayFabGroupManager::Failure(const BackendError& error) {
    Log::Warning("group request failed: " + std::to_string(error.code) + " " + error.message);
    if (callback != nullptr) callback->PlayFabError(LocalizedErrors::GetLocalizedError(error));
}

// The stored name is the trimmed name, a dash and the Unix time in seconds: "Amigos" at 1750000000
// becomes "Amigos-1750000000". A dash typed by the player is refused before any request, which
// leaves that separator as the only one.
void PlayFabGroupManager::CreateGroup(const std::string& groupName) {
    if (groupName.find('-') != std::string::npos) {
        if (callback != nullptr) callback->PlayFabError(LocalizedErrors::CARACTERINVALIDOGRUPO);
        return;
    }
    const std::string fullName = Trim(groupName) + "-" + std::to_string(Now());
    RetaBackend::Current().CreateGroup(
        fullName, life_.Guard<const GroupInfo&>([this](const GroupInfo& group) {
            Reta reta(group.group.id, group.groupName, group.group.type);
            // Reported before the house account is added, so the creation counts as successful
            // whatever that second request brings; its failure is only logged. The Reta is a local
            // of this handler, so a receiver that keeps it must copy or move it.
            if (callback != nullptr) callback->GroupCreated(reta);
            RetaBackend::Current().ExecuteCloudScript(
                "AddPlayerToGroup",
                RetaBackend::Json{{"groupId", group.group.id}, {"entityKey", HouseAccount::TitlePlayerId()}},
                true,
                [id = group.group.id](const CloudScriptResult& r) {
                    Log::Info("house account added to " + id + ": " + RetaFiles::TextOf(r.functionResult));
                },
                [id = group.group.id](const BackendError& e) {
                    Log::Warning("house account not added to " + id + ": " + e.message);
                });
        }),
        life_.Guard<const BackendError&>([this](const BackendError& e) { Failure(e); }));
}

// Needs the PlayFabSingleton for the player's entity id and reports a server error without it. A
// call that succeeds can still be a refusal, which is recognised by words in the script's answer.
void PlayFabGroupManager::RequestGroupJoinServer(const std::string& groupId) {
    const PlayFabSingleton* holder = PlayFabSingleton::instance;
    if (holder == nullptr) {
        if (callback != nullptr) callback->PlayFabError(LocalizedErrors::ERRORSERVIDOR);
        return;
    }
    groupJoiningID = groupId;
    RetaBackend::Current().ExecuteCloudScript(
        "AddPlayerToGroupV2", RetaBackend::Json{{"groupId", groupId}, {"entityKey", holder->entityKey.id}},
        true,
        // The group this join asked for, not whichever join was asked last.
        life_.Guard<const CloudScriptResult&>([this, groupId](const CloudScriptResult& r) {
            // An answer without a result confirms nothing, so it is reported as a server error
            // instead of going on to read the group.
            if (r.functionResult.is_null()) {
                Log::Warning("join of " + groupId + " answered without a result");
                if (callback != nullptr) callback->PlayFabError(LocalizedErrors::ERRORSERVIDOR);
                return;
            }
            const std::string text = RetaFiles::TextOf(r.functionResult);
            // The match is on part of the text, so rewording the script's answers would let a
            // refusal fall through to the last branch as if the player had joined.
            if (text.find("inexistente") != std::string::npos) {
                Log::Warning("join of " + groupId + ": group missing or expired");
                if (callback != nullptr) callback->PlayFabError(LocalizedErrors::GRUPOEXPIRADOINEXISTENTE);
            } else if (text.find("miembros") != std::string::npos) {
                if (callback != nullptr) callback->PlayFabError(LocalizedErrors::ERROR_GRUPO_LLENO_1V1);
            } else {
                RequestGroupInformation(groupId);
            }
        }),
        life_.Guard<const BackendError&>([this](const BackendError& e) { Failure(e); }));
}

// Second half of a join: GroupJoined is reported from here, once the group's name and type are
// known.
void PlayFabGroupManager::RequestGroupInformation(const std::string& groupId) {
    RetaBackend::Current().GetGroup(
        {groupId, "group"}, life_.Guard<const GroupInfo&>([this](const GroupInfo& group) {
            Log::Info("group read: " + group.groupName);
            Reta reta(group.group.id, group.groupName, group.group.type);
            if (callback != nullptr) callback->GroupJoined(reta);
        }),
        life_.Guard<const BackendError&>([this](const BackendError& e) { Failure(e); }));
}

// Challenges already over are dropped. If none remain, MyGroups still gets an empty list, while a
// failed request reports an error and no list.
void PlayFabGroupManager::ListMyGroups() {
    RetaBackend::Current().ListMembership(
        life_.Guard<const std::vector<GroupInfo>&>([this](const std::vector<GroupInfo>& groups) {
            std::vector<Reta> list;
            for (const GroupInfo& group : groups) {
                Reta reta(group);
                if (reta.GetEstadoReta() == EstadoReta::Cerrada) {
                    Log::Info("challenge left out, over: " + group.groupName);
                    continue;
                }
                list.push_back(std::move(reta));
            }
            if (callback != nullptr) callback->MyGroups(list);
        }),
        life_.Guard<const BackendError&>([this](const BackendError& e) { Failure(e); }));
}

}  // namespace veredicto
