#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace veredicto {

// A push message polled from the back-end: its data entries in their order, and its notice.
struct PushMessage {
    int64_t id = 0;
    std::vector<std::pair<std::string, std::string>> data;
    std::optional<std::string> title;
    std::optional<std::string> body;
};

}  // namespace veredicto
