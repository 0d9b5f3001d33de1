#pragma once
// The wire form every client and admin operation shares: the request body (a JSON object, at
// most the game's nesting depth), the success envelope {code, status, data} and the refusal
// {code, status, error, errorCode, errorMessage, errorDetails}.

#include "server/ApiError.h"

#include <nlohmann/json.hpp>

#include <string>
#include <string_view>

namespace veredicto::server {

// One answer: HTTP status and JSON text.
struct Reply {
    int status = 200;
    std::string body;
};

class Envelope {
  public:
    using Json = nlohmann::ordered_json;

    // An empty body is an empty object. Anything but an object, or nesting deeper than the
    // game's limit, is refused as invalid input (1160) before any handler sees it.
    static Json ParseBody(std::string_view text);

    static Reply Ok(const Json& data);
    static Reply Refusal(const ApiError& error);
    // Logs what failed (never the request) and answers 500.
    static Reply Failure(const std::string& operation, const std::exception& error);

    static std::string Dump(const Json& j);
};

}  // namespace veredicto::server
