#pragma once

#include "platform/backend/EntityKey.h"

#include <map>
#include <string>

namespace veredicto {

// One member of a group: its entity key and its lineage, entity type -> key
// ("master_player_account" holds the player id that push messages are sent to).
struct GroupMember {
    EntityKey key;
    std::map<std::string, EntityKey> lineage;
};

}  // namespace veredicto
