#include "server/Envelope.h"

#include "platform/services/Json.h"

#include <cstdio>

namespace veredicto::server {

std::string Envelope::Dump(const Json& j) {
    return veredicto::Json::Dump(j);
}

Envelope::Json Envelope::ParseBody(std::string_view text) {
    if (text.empty()) return Json::object();
    Json body;
    veredicto::Json::Error error;
    if (!veredicto::Json::Parse(text, body, &error)) {
        // Deeper bodies would be copied and written out recursively, so they are refused whole.
        const bool tooDeep = error.message.rfind("nesting", 0) == 0;
        throw ApiError::InvalidInput("Body",
                                     tooDeep ? error.message : "the request body must be a JSON object");
    }
    if (!body.is_object()) throw ApiError::InvalidInput("Body", "the request body must be a JSON object");
    return body;
}

Reply Envelope::Ok(const Json& data) {
    return {200, Dump(Json{{"code", 200}, {"status", "OK"}, {"data", data}})};
}

Reply Envelope::Refusal(const ApiError& e) {
    Json details = Json::object();
    for (const auto& [field, texts] : e.FieldDetails()) details[field] = texts;
    return {e.HttpStatus(), Dump(Json{{"code", e.HttpStatus()},
                                      {"status", "Error"},
                                      {"error", e.Name()},
                                      {"errorCode", e.Code()},
                                      {"errorMessage", e.what()},
                                      {"errorDetails", details}})};
}

Reply Envelope::Failure(const std::string& operation, const std::exception& error) {
    std::fprintf(stderr, "veredicto-server: %s failed: %s\n", operation.c_str(), error.what());
    return Refusal(ApiError(500, ApiError::kServerError, "InternalServerError", "Internal server error"));
}

}  // namespace veredicto::server
