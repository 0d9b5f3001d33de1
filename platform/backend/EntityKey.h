#pragma once

#include <string>

namespace veredicto {

// The signed-in player's entity on the back-end (groups and their objects are addressed by it).
struct EntityKey {
    std::string id;
    std::string type;
};

}  // namespace veredicto
