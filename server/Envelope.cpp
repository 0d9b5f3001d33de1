#include "server/Envelope.h"

#include "platform/services/Json.h"

#include <cstdio>

namespace veredicto::server {

std::string Envelope::Dump(const Json& j) {
    return veredicto::Json::Dump(j);
}

namespace {

// The deepest nesting of brackets outside strings, counted up to `stop`.
int BracketDepth(std::string_view text, int stop) {
    int depth = 0, deepest = 0;
    bool inString = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '{' || c == '[') {
            if (++depth > deepest && (deepest = depth) >= stop) return deepest;
        } else if (c == '}' || c == ']') {
            --depth;
        }
    }
    return deepest;
}

}  // namespace

Envelope::Json Envelope::ParseBody(std::string_view text) {
    if (text.empty()) return Json::object();
    // Every request parses its body, so an ordinary one, well within the cap, skips the parse
    // that checks each level as it goes; anything else (deep, or not JSON) takes that parse, and
    // its exact refusal.
    constexpr int kShallow = 32;
    if (BracketDepth(text, kShallow) < kShallow) {
        Json quick = Json::parse(text.begin(), text.end(), nullptr, false, false);
        if (quick.is_object()) return quick;
    }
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
    // Written around the data rather than copying it into an envelope object: the same text.
    static constexpr std::string_view kHead = R"({"code":200,"status":"OK","data":)";
    const std::string inner = Dump(data);
    std::string text;
    text.reserve(kHead.size() + inner.size() + 1);
    text.append(kHead).append(inner) += '}';
    return {200, std::move(text)};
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
