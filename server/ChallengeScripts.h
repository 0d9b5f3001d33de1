#pragma once
// The friend challenges' server scripts, run by ExecuteCloudScript: recording a score, adding the
// house account and joining, counting a period, the rematch's wipe, the two push messages and the
// rename. Each acts as the signed-in caller: group and entity ids, names and player lists in the
// arguments are checked against the session and the stored group, never taken on trust.
//
// Arguments of the wrong kind or out of bounds are refused with 1160, like any request; a group
// that does not exist is 1366 and a caller who is not a member 1093. A challenge rule that says
// no (a closed window, a second score, a full one-against-one) is a result with "success" false
// and a "message", which is how the game reads these scripts' refusals.

#include "server/ScriptRegistry.h"

namespace veredicto::server {

class ChallengeScripts {
  public:
    static void Register(ScriptRegistry& registry);
};

}  // namespace veredicto::server
