#pragma once
// What the group service reports: a challenge created, joined or read, and the player's list.

#include <vector>

#include "online/PlayFabCallback.h"

namespace veredicto {

class Reta;

class GroupCallback : public virtual PlayFabCallback {
  public:
    virtual void GroupCreated(Reta& grupoCreado) = 0;
    virtual void GroupJoined(Reta& retaUnida) = 0;
    virtual void MyGroups(std::vector<Reta>& grupos) = 0;
};

}  // namespace veredicto
