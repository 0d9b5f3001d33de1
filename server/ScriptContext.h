#pragma once
// What a server script sees: the service and the signed-in caller. A script acts as the caller
// and takes the player only from here, never from its arguments.

#include <cstdint>
#include <string>

namespace veredicto::server {

class ServiceCore;

struct ScriptContext {
    ServiceCore& core;
    std::string callerId;
    int64_t now = 0;
};

}  // namespace veredicto::server
