#pragma once

#include <string>

namespace veredicto {

// One row of a board: the player's alias and score.
struct PlayerScore {
    std::string displayName;
    int score = 0;

    bool operator==(const PlayerScore&) const = default;
};

}  // namespace veredicto
