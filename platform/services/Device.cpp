/*
 * Decides which link, if any, may be opened. Web links are tried first and come back unchanged, a
 * store link is rebuilt from its app id, and whatever matches neither form falls through to the
 * final nullopt.
 */
#include "platform/services/Device.h"

#include <cctype>

namespace veredicto {
namespace {

// Lowers text but not prefix, so prefix must already be in lower case.
bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
    return true;
}

}  // namespace

std::optional<std::string> Device::ResolveLink(std::string_view url, std::string_view storePage) {
    // Control characters and spaces have no place in a link and could confuse the opener.
    for (char c : url)
        if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7f) return std::nullopt;
    for (std::string_view scheme : {"https://", "http://"}) {
        if (!StartsWithNoCase(url, scheme)) continue;
        const std::string_view rest = url.substr(scheme.size());
        if (rest.empty() || rest.front() == '/' || rest.front() == '?' || rest.front() == '#')
            return std::nullopt;
        return std::string(url);
    }
    constexpr std::string_view kMarketDetails = "market://details?id=";
    if (StartsWithNoCase(url, kMarketDetails)) {
        const std::string_view id = url.substr(kMarketDetails.size());
        if (id.empty()) return std::nullopt;
        for (char c : id)
            if (!std::isalnum(static_cast<unsigned char>(c)) && c != '.' && c != '_') return std::nullopt;
        // The empty store page ends the recursion: a storePage that is itself a market link fails
        // one level down.
        if (!ResolveLink(storePage, {})) return std::nullopt;  // the page must itself be a web link
        return std::string(storePage) + std::string(id);
    }
    return std::nullopt;
}

}  // namespace veredicto
