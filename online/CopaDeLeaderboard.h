#pragma once

#include <string>

#include "core/DeckTheme.h"

namespace veredicto {

// A cup of a past tournament. Its display name carries the tournament's theme and the tier word.
class CopaDeLeaderboard {
  public:
    std::string displayName;
    std::string yearGranted;  // the grant year, four digits

    CopaDeLeaderboard() = default;
    CopaDeLeaderboard(std::string displayName_, std::string yearGranted_)
        : displayName(std::move(displayName_)), yearGranted(std::move(yearGranted_)) {}

    // The tournament's theme read from the display name; Null when no theme word is found.
    DeckTheme GetDeckTheme() const;

    // Both cups come from the same tournament: same theme and same grant year.
    bool EsDelMismoTorneo(const CopaDeLeaderboard& copa) const;
};

}  // namespace veredicto
