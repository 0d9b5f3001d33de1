#pragma once
// The operations the game calls, by name ("/Client/{name}"). Each one but sign-in runs for
// the player of the caller's session; the player is never read from the request.
//
// A handler is a coroutine: it checks its input and reads on the request thread, and
// `co_await call.core.writes.Write(...)` (or the password hasher) where it must wait, so the
// thread serves others meanwhile; its co_return value is the reply's "data". It refuses by
// throwing ApiError. The table in ClientApi.cpp maps each name to {needsSession, handler}.

#include "server/Envelope.h"
#include "server/ServiceCore.h"
#include "server/Task.h"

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
    using Handler = Task<Json> (*)(Call&);
    struct Operation {
        bool needsSession;
        Handler handler;
    };

    static const Operation* Find(const std::string& name);

    // One request from its raw parts to its reply: body parsing, the session check, the
    // operation and every refusal. Never throws.
    static Task<Reply> Handle(ServiceCore& core, std::string name, std::string body, std::string ticket,
                              std::string remoteAddress);
    // The same, waiting for the reply on this thread (tests and fuzz targets; never a request thread).
    static Reply RunToCompletion(ServiceCore& core, const std::string& name, const std::string& body,
                                 const std::string& ticket = "",
                                 const std::string& remoteAddress = "127.0.0.1");
};

}  // namespace veredicto::server
