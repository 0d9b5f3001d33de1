#pragma once
// The end of a tournament: when the clock passes the end in the title data, the board's
// current version is closed (it stays readable as the previous version, where the game looks
// for a cup's place) and every player on it gets a cup of class "copa". The cup's display
// name carries the theme and the tier words the game reads ("Copa Ciencia Oro").

#include "server/ServiceCore.h"
#include "server/Task.h"

#include <cstdint>
#include <string>

namespace veredicto::server {

class TournamentRollover {
  public:
    // Rolls every tournament of the title data that has ended and was not rolled yet. Costs
    // no wait when none has.
    static Task<void> RunDue(ServiceCore& core);
    // The same, blocking (the scheduler's thread).
    static void RunDueNow(ServiceCore& core);

    // The tier word of a 0-based place among `participants`, by the game's rank bands.
    static std::string TierWord(int64_t position, int64_t participants);
    // The theme word of a tournament theme number, as the game finds it in a cup's name.
    static std::string ThemeWord(int64_t theme);
};

}  // namespace veredicto::server
