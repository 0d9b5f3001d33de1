#include "challenges/RetaLink.h"

#include "platform/services/Settings.h"

namespace veredicto {

std::string RetaLink::Base() {
    return Settings::Main().Get(kBaseSetting, kDefaultBase);
}

bool RetaLink::IsGroupId(std::string_view id) {
    if (id.size() != kGroupIdLength) return false;
    for (char c : id)
        if (!((c >= '0' && c <= '9') || (c >= 'A' && c <= 'F'))) return false;
    return true;
}

std::optional<std::string> RetaLink::GroupIdFromLink(std::string_view url, std::string_view base) {
    if (url.size() > kMaxLinkLength || base.empty()) return std::nullopt;
    // The base itself must carry no "?", or the id would not be the piece after the first one.
    if (base.find('?') != std::string_view::npos) return std::nullopt;
    const std::string prefix = std::string(base) + "/reta?";
    if (url.substr(0, prefix.size()) != prefix) return std::nullopt;
    std::string_view rest = url.substr(prefix.size());
    const size_t next = rest.find('?');
    const std::string_view id = rest.substr(0, next);
    if (!IsGroupId(id)) return std::nullopt;
    // What may follow a second "?" is ignored, but never control characters or spaces.
    for (char c : rest)
        if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7F) return std::nullopt;
    return std::string(id);
}

std::string RetaLink::ForLog(std::string_view text) {
    constexpr size_t kShown = 120;
    std::string out;
    for (size_t i = 0; i < text.size() && i < kShown; ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        out += (c < 0x20 || c == 0x7F) ? '?' : static_cast<char>(c);
    }
    if (text.size() > kShown) out += "...";
    return out;
}

}  // namespace veredicto
