#pragma once

#include <optional>
#include <string>

namespace veredicto {

struct AccountInfo {
    std::string playFabId;
    std::optional<std::string> privateEmail;  // none for a device-only account
    std::optional<std::string> displayName;
    std::optional<std::string> username;
};

}  // namespace veredicto
