#pragma once
// The challenges' way to the back-end's groups as a whole: creating a challenge's group (and
// adding the house account), joining one, reading one and listing the player's. Every result
// comes back as `Reta` records on the callback given at construction.

#include <string>

#include "challenges/GroupCallback.h"
#include "challenges/Reta.h"
#include "online/PlayFabManagerBase.h"

namespace veredicto {

class PlayFabGroupManager : public PlayFabManagerBase {
  public:
    explicit PlayFabGroupManager(GroupCallback* callback) : callback(callback) {}

    GroupCallback* callback;
    // The group of the last join asked for (each reply reads its own).
    std::string groupJoiningID;

    // The name as typed: no "-", trimmed; the group is named "{name}-{now}".
    void CreateGroup(const std::string& groupName);
    void RequestGroupJoinServer(const std::string& groupId);
    void RequestGroupInformation(const std::string& groupId);
    // The player's groups still open or showing results.
    void ListMyGroups();

  private:
    void Failure(const BackendError& error);
};

}  // namespace veredicto
