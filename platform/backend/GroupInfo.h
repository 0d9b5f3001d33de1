#pragma once

#include "platform/backend/EntityKey.h"

#include <string>

namespace veredicto {

// A group as the back-end names it: its entity key and its group name ("name-epoch" for a
// challenge). `role` is the caller's role, given by the membership listing only.
struct GroupInfo {
    EntityKey group;
    std::string groupName;
    std::string role;
};

}  // namespace veredicto
