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
    // Rolls every tournament of the title data that has ended and was not rolled yet; with a
    // schedule, starts the first tournament when none is named and, at each rollover, the next.
    // Each board and end rolls once: the rollover's own row (unique on board and end) is written
    // first, and only the writer whose row went in does the rest.
    static Task<void> RunDue(ServiceCore& core);
    // The same, blocking (the scheduler's thread).
    static void RunDueNow(ServiceCore& core);

    // The board a tournament of a theme uses: the one the game finds from its cups' names.
    static std::string BoardName(int64_t theme);
    // The first end of a schedule: the next Monday 00:00 UTC after `now` for a weekly period,
    // else now plus one period.
    static int64_t FirstEnd(int64_t now, int64_t period);

    // The tier word of a 0-based place among `participants`, by the game's rank bands.
    static std::string TierWord(int64_t position, int64_t participants);
    // The theme word of a tournament theme number, as the game finds it in a cup's name.
    static std::string ThemeWord(int64_t theme);
};

}  // namespace veredicto::server
