#pragma once
// The invitation link of a challenge, "{base}/reta?{group id}", and the group ids that links and
// rematch pushes carry. Only a link made with the configured base and an id of the service's
// form (16 hexadecimal characters, upper case) joins a challenge: anything else that reaches the
// game from outside is logged and dropped.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace veredicto {

struct RetaLink {
    static constexpr size_t kMaxLinkLength = 2048;  // far above any link the game makes
    static constexpr size_t kGroupIdLength = 16;
    static constexpr const char* kBaseSetting = "retas_link_base";
    static constexpr const char* kDefaultBase = "veredicto://app";

    // The configured base of invitation links (setting "retas_link_base").
    static std::string Base();
    static bool IsGroupId(std::string_view id);
    // The group id of an invitation link: the text after the first "?" up to the next "?" or the
    // end, when the link is base + "/reta?" + an id of the service's form; none otherwise.
    static std::optional<std::string> GroupIdFromLink(std::string_view url, std::string_view base);
    // A link's text fit for a log line: bounded, control characters replaced.
    static std::string ForLog(std::string_view text);
};

}  // namespace veredicto
