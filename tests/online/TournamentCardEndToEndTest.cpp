// End to end from the tournament card: two players, each the game client as its own program on
// its own data folder, against one service started here. Each opens the tournament deck, reads
// the rules, is offered registration on the day's first play, skips it and plays a tournament
// game (a ticket spent), then sets its best score; both rows are on the board. The admin
// operation moves the end into the past; restarted, each splash ends on the player's own cup
// (place and the tier of the bands), its button plays the award and the shelf holds the cup;
// a third start shows no cup.
#include <gtest/gtest.h>

#include <string>

#include "core/EnumNames.h"
#include "core/GlobalVars.h"
#include "server/TournamentRollover.h"
#include "tests/support/EndToEndFixture.h"

namespace veredicto {
namespace {

class TournamentCardEndToEnd : public TournamentEndToEndFixture {
  protected:
    // The tier the service gives a place among two players, as the game reads it.
    static std::string TierOf(int position) {
        const std::string word = server::TournamentRollover::TierWord(position, 2);
        return EnumKeyText(GlobalVars::TrophyDisplayNameToRadivoPorcentaje("Copa Ciencia " + word));
    }
    static std::string PlayFromTheCard(const std::string& alias, int best) {
        return "until signed-in\n"
               "expect tournament = Ciencia\n"
               "call set-alias " + alias + "\n"
               "until idle\n"
               "until card-idle within 60     # the splash\n"
               "call open-card\n"
               "wait 1.5\n"
               "until card-idle\n"
               "expect card-tickets = 3\n"
               "call card-rules\n"
               "wait 0.6\n"
               "until card-idle\n"
               "call card-play\n"
               "wait 0.6\n"
               "expect card-panel = RegistrationPanel   # the day's first play\n"
               "call card-skip\n"
               "until playing within 30\n"
               "wait 1\n"
               "expect record-tickets = 2\n"
               "until board-loaded within 120   # the game ends by time and its score is sent\n"
               "call submit " + std::to_string(best) + "\n"
               "until idle\n";
    }
};

TEST_F(TournamentCardEndToEnd, TwoPlayersPlayFromTheCardAndEachGetsItsCupOnce) {
    ClientProgram ana(folder_ + "/ana", port_, 2);
    ClientProgram beto(folder_ + "/beto", port_, 2);

    ASSERT_EQ(ana.Run(PlayFromTheCard("Ana", 12), 240), 0) << ana.Output();
    ASSERT_EQ(beto.Run(PlayFromTheCard("Beto", 9) +
                           "call load-top\n"
                           "until board-loaded\n"
                           "expect top-ten = Ana 12, Beto 9\n",
                       240),
              0)
        << beto.Output();

    // The end moved into the past: the board closes and both players get their cups.
    ASSERT_EQ(Admin("SetTitleData", {{"Data", {{"TerminoTorneoActual", std::to_string(start_ - 60)}}}}).status, 200);

    const auto cupRun = [](int place, const std::string& tier) {
        return "until signed-in\n"
               "expect tournament = CulturaGeneral\n"
               "until cup-panel-shown within 90   # at the end of the splash\n"
               "expect cup-panel-place = " + std::to_string(place) + "\n"
               "expect cup-panel-tier = " + tier + "\n"
               "call cup-collect\n"
               "wait 0.5\n"
               "expect cup-panel = hidden\n"
               "expect award = playing\n"
               "until cup-delivered\n"
               "call open-shelf\n"
               "expect shelf-tiles = 1\n";
    };
    const std::string laterRun = "until signed-in\n"
                                 "until cups-read within 90\n"
                                 "until card-idle within 60\n"
                                 "wait 1\n"
                                 "expect cup-panel = hidden\n";
    ASSERT_EQ(ana.Run(cupRun(1, TierOf(0))), 0) << ana.Output();
    ASSERT_EQ(beto.Run(cupRun(2, TierOf(1))), 0) << beto.Output();
    ASSERT_EQ(ana.Run(laterRun), 0) << ana.Output();
    ASSERT_EQ(beto.Run(laterRun), 0) << beto.Output();
}

}  // namespace
}  // namespace veredicto
