#pragma once
// The group operations the game calls ("/Client/{name}"): challenge groups, their members, the
// "Configuration" object and the group files. Each acts as the session's player: only members
// read a group, only the owner deletes it, a player removes only themselves, and the
// configuration changes only in the ways a challenge allows (Challenges).

#include "server/ClientApi.h"

#include <string>

namespace veredicto::server {

class GroupApi {
  public:
    static const ClientApi::Operation* Find(const std::string& name);
};

}  // namespace veredicto::server
