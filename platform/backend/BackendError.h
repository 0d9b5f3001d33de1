#pragma once
// A refused or failed back-end call, as the game's error table reads it: the numeric code, the
// message and detail lists keyed by field name ("Email", "Username", "Password", ...).

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace veredicto {

struct BackendError {
    // Codes made here rather than by the service.
    static constexpr int32_t kUnclassified = 1;     // an unreadable reply
    static constexpr int32_t kConnectionError = 2;  // the service could not be reached

    int32_t code = kUnclassified;
    std::string message;
    std::map<std::string, std::vector<std::string>> details;
};

}  // namespace veredicto
