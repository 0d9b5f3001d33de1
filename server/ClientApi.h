#pragma once
// The operations the game calls, by name ("/Client/{name}"). Each one but sign-in runs for
// the player of the caller's session; the player is never read from the request.

#include "server/ServiceCore.h"

#include <nlohmann/json.hpp>

#include <string>

namespace veredicto::server {

class ClientApi {
  public:
    using Json = nlohmann::ordered_json;

    struct Call {
        ServiceCore& core;
        const Json& body;
        std::string playerId;  // "" for sign-in
        std::string ticket;
        std::string remoteAddress;
        int64_t now = 0;
    };
    using Handler = Json (*)(Call&);
    struct Operation {
        bool needsSession;
        Handler handler;
    };

    static const Operation* Find(const std::string& name);
};

}  // namespace veredicto::server
