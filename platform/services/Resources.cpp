/*
 * Splits a path at each '/' and accepts it only when all its parts pass the same checks.
 */
#include "platform/services/Resources.h"

namespace veredicto {

bool Resources::IsSafePath(std::string_view path) {
    if (path.empty() || path.front() == '/') return false;
    size_t start = 0;
    // With <=, a trailing slash still yields a last, empty part, so "a/" is refused.
    while (start <= path.size()) {
        size_t end = path.find('/', start);
        if (end == std::string_view::npos) end = path.size();
        const std::string_view part = path.substr(start, end - start);
        if (part.empty() || part == "." || part == "..") return false;
        for (char c : part)
            if (c == '\\' || c == '\0') return false;
        start = end + 1;
    }
    return true;
}

}  // namespace veredicto
