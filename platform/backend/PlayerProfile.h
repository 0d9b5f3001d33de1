#pragma once

#include <optional>
#include <string>
#include <vector>

namespace veredicto {

struct PlayerProfile {
    std::string playerId;
    std::optional<std::string> displayName;  // none until the player picks an alias
    std::vector<std::string> contactEmailAddresses;
};

}  // namespace veredicto
