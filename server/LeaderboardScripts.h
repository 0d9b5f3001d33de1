#pragma once
// The tournament score scripts: "UpdateLeaderboardScore" records the caller's score on the
// running tournament's board ("UpdateBetaLeaderboardScore" on the beta board). When no
// tournament runs, or the board named is not the running one, the result holds "Error", which
// is how the game tells that the tournament is over.

#include "server/ScriptRegistry.h"

namespace veredicto::server {

class LeaderboardScripts {
  public:
    static void Register(ScriptRegistry& registry);
};

}  // namespace veredicto::server
