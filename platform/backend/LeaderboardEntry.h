#pragma once

#include <cstdint>
#include <string>

namespace veredicto {

// One row of a board; position is 0-based.
struct LeaderboardEntry {
    std::string playFabId;
    std::string displayName;
    int32_t statValue = 0;
    int32_t position = 0;
};

}  // namespace veredicto
