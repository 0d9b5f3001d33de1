/*
 * Turns JSON values into compact text and text into values; malformed or too deeply nested input
 * is reported through the return value and Error.
 */
#include "platform/services/Json.h"

namespace veredicto {

std::string Json::Dump(const Value& value) {
    return value.dump(-1, ' ', false, Value::error_handler_t::replace);
}

bool Json::Parse(std::string_view text, Value& out, Error* error) {
    bool tooDeep = false;
    // Once the limit is passed, tooDeep stays set and everything after it is discarded. Discarding
    // raises no exception, so the flag must be checked after the parse.
    auto depthGuard = [&tooDeep](int depth, Value::parse_event_t, Value&) {
        if (depth > kMaxDepth) tooDeep = true;
        return !tooDeep;
    };
    try {
        // Parsing into a local value keeps out unchanged on both failure paths.
        Value parsed = Value::parse(text.begin(), text.end(), depthGuard, true, false);
        if (tooDeep) {
            if (error) *error = {"", "nesting deeper than " + std::to_string(kMaxDepth) + " levels"};
            return false;
        }
        out = std::move(parsed);
        return true;
    } catch (const Value::exception& e) {
        if (error) *error = {"", std::string("malformed JSON: ") + e.what()};
        return false;
    }
}

// The words carry their article because WrongKind puts them into a sentence, such as "expected an
// integer, got a text".
const char* Json::KindName(const Value& value) {
    switch (value.type()) {
        case Value::value_t::null:
            return "null";
        case Value::value_t::object:
            return "an object";
        case Value::value_t::array:
            return "an array";
        case Value::value_t::string:
            return "a text";
        case Value::value_t::boolean:
            return "a boolean";
        case Value::value_t::number_integer:
        case Value::value_t::number_unsigned:
            return "an integer";
        case Value::value_t::number_float:
            return "a fractional number";
        case Value::value_t::binary:
            return "binary data";
        case Value::value_t::discarded:
            return "nothing";
    }
    return "an unknown kind";
}

}  // namespace veredicto
