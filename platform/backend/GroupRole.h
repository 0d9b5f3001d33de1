#pragma once

#include "platform/backend/GroupMember.h"

#include <string>
#include <vector>

namespace veredicto {

// One role entry of a member listing and the members in it.
struct GroupRole {
    std::string roleId;
    std::string roleName;
    std::vector<GroupMember> members;
};

}  // namespace veredicto
