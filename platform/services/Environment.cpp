/*
 * Copies the process's environ block into a map, cutting each entry at its first equals sign.
 */
#include "platform/services/Environment.h"

#include <cstring>

extern char** environ;

namespace veredicto {

Environment Environment::Process() {
    Environment env;
    for (char** entry = environ; entry && *entry; ++entry) {
        const char* equals = std::strchr(*entry, '=');
        if (!equals) continue;
        // "A=b=c" gives A the value "b=c"; emplace keeps the first of duplicate names.
        env.variables_.emplace(std::string(*entry, static_cast<size_t>(equals - *entry)),
                               std::string(equals + 1));
    }
    return env;
}

}  // namespace veredicto
