// End to end: two players, each the game client as its own program (tests/helpers/OnlineClient)
// driven by an input script on its own data folder, against one service started here on a free
// loopback port. They sign in, take aliases through the display-name call, submit tournament
// scores and read both rows through the tournament manager's top-ten load; the tournament ends
// while one of them runs and its score is refused; restarted, each gets its cup once.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "tests/support/EndToEndFixture.h"

namespace veredicto {
namespace {

// The service's clock moves on only when the test says so.
class SignInEndToEnd : public TournamentEndToEndFixture {};

TEST_F(SignInEndToEnd, TwoPlayersShareTheBoardTheEndRefusesARunningScoreAndEachCupShowsOnce) {
    ClientProgram ana(folder_ + "/ana", port_);
    ClientProgram beto(folder_ + "/beto", port_);

    ASSERT_EQ(ana.Run("until signed-in\n"
                      "expect tournament-state = TournamentAvailable\n"
                      "expect tournament = Ciencia\n"
                      "call set-alias Ana\n"
                      "until idle\n"
                      "expect alias = Ana\n"
                      "call submit 12\n"
                      "until board-loaded   # the results board loads after the score\n"
                      "expect top-ten = Ana 12\n"),
              0)
        << ana.Output();
    ASSERT_EQ(beto.Run("until signed-in\n"
                       "call set-alias Beto\n"
                       "until idle\n"
                       "expect alias = Beto\n"
                       "call submit 9\n"
                       "until board-loaded\n"
                       "call load-top\n"
                       "until board-loaded\n"
                       "expect top-ten = Ana 12, Beto 9\n"
                       "expect player-rank = 1\n"),
              0)
        << beto.Output();

    // Ana plays on while the end passes: the service refuses her score, the board says so.
    ana.Start("until signed-in\n"
              "call load-top\n"
              "until board-loaded\n"
              "expect top-ten = Ana 12, Beto 9\n"
              "expect player-rank = 0\n"
              "call touch " + ana.Mark("ready") + "\n"
              "until file " + ana.Mark("ended") + "\n"
              "call submit 15\n"
              "until idle\n"
              "call game-over-ended\n"
              "expect board-message = ConexionRankingFallaServidores\n");
    ASSERT_TRUE(WaitForFile(ana.Mark("ready"))) << ana.Output();
    now_ = start_ + 7200;
    std::ofstream(ana.Mark("ended")).put('\n');
    ASSERT_EQ(ana.Finish(), 0) << ana.Output();

    // The schedule wrote the next tournament; each player's next start shows its cup once.
    const std::string cupRun = "until signed-in\n"
                               "expect tournament = CulturaGeneral\n"
                               "until cup-placed within 90\n"
                               "expect cup = Copa Ciencia Platino\n"
                               "call cups-delivered\n"
                               "until cup-delivered\n";
    const std::string laterRun = "until signed-in\n"
                                 "until cups-read within 90\n"
                                 "expect cup = none\n";
    for (ClientProgram* player : {&ana, &beto}) {
        ASSERT_EQ(player->Run(cupRun), 0) << player->Output();
        ASSERT_EQ(player->Run(laterRun), 0) << player->Output();
    }
}

}  // namespace
}  // namespace veredicto
