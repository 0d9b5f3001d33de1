// End to end: three players, each the game client as its own program (tests/helpers/OnlineClient)
// running the real scene headless on its own data folder, driven by an input script, against one
// service started here. Ana creates a challenge; Beto and Caro start the game with its link; all
// play ten cards by swiping the same way, so the scores are equal and the game lengths decide;
// all three read the same ranking. Beto's close is refused, Ana's counts the wins and statistics;
// Ana's rematch reaches both by push and they play it; a second rematch is refused. In a
// one-against-one challenge the second score closes it and a third player is turned away.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/EndToEndFixture.h"

namespace veredicto {
namespace {

using endtoend::PlayChallengeCard;
using endtoend::ReadFile;
using endtoend::SignInAs;

class RetasEndToEnd : public EndToEndFixture {};

TEST_F(RetasEndToEnd, ThreePlayersPlayRankCloseAndRematchAndAOneAgainstOneTurnsAThirdAway) {
    ClientProgram ana(folder_ + "/ana", port_), beto(folder_ + "/beto", port_), caro(folder_ + "/caro", port_);
    const std::string copaLink = folder_ + "/copa.link";

    // Ana creates the challenge: the link is shared, then its card opens, and she plays.
    ASSERT_NO_FATAL_FAILURE(Expect(ana, SignInAs("Ana") + "until retas-loaded\n"
                                                       "call create-reta Copa\n"
                                                       "until card-shown\n"
                                                       "call write-link Copa " + copaLink + "\n" +
                                             PlayChallengeCard(2.2)));
    const std::string link = ReadFile(copaLink);
    ASSERT_EQ(link.rfind("veredicto://app/reta?", 0), 0u) << link;

    // Beto and Caro start the game with the link.
    ASSERT_NO_FATAL_FAILURE(Expect(beto, SignInAs("Beto") + PlayChallengeCard(2.5), link));
    ASSERT_NO_FATAL_FAILURE(Expect(caro, SignInAs("Caro") + PlayChallengeCard(1.9), link));

    // All three read the same ranking: equal scores, the shortest game first.
    std::vector<std::string> rankings;
    for (ClientProgram* p : {&ana, &beto, &caro}) {
        const std::string file = p->Mark("ranking");
        ASSERT_NO_FATAL_FAILURE(Expect(*p, "wait 8.5\nuntil signed-in\nuntil retas-loaded\n"
                                           "call refresh-reta Copa\nuntil retas-idle\n"
                                           "call write-ranking Copa " + file + "\n"));
        rankings.push_back(ReadFile(file));
    }
    EXPECT_EQ(rankings[0], rankings[1]);
    EXPECT_EQ(rankings[0], rankings[2]);
    std::istringstream rows(rankings[0]);
    std::string name[3];
    int score[3] = {-1, -1, -1};
    for (int i = 0; i < 3; ++i) rows >> name[i] >> score[i];
    EXPECT_EQ(name[0] + " " + name[1] + " " + name[2], "Caro Ana Beto") << rankings[0];
    EXPECT_GT(score[0], 0);
    EXPECT_EQ(score[0], score[1]);
    EXPECT_EQ(score[1], score[2]);

    // Only the owner closes; the close counts the period.
    ASSERT_NO_FATAL_FAILURE(Expect(beto, "wait 8.5\nuntil signed-in\nuntil retas-loaded\n"
                                         "call close-reta Copa\nuntil retas-idle\n"
                                         "expect notice = OnCloseRetaFailed\n"));
    ASSERT_NO_FATAL_FAILURE(Expect(ana, "wait 8.5\nuntil signed-in\nuntil retas-loaded\n"
                                        "call close-reta Copa\nuntil retas-idle\n"
                                        "expect notice = OnRetaClosedSuccesfully\n"
                                        "expect winner Copa = Caro\n"
                                        "expect players-with-stats Copa = 3\n"
                                        "call rematch Copa\nuntil retas-idle\n"
                                        "expect notice = OnRetaRematchSuccess\n"));

    // The rematch reaches Beto and Caro by push: its card opens and they play it.
    ASSERT_NO_FATAL_FAILURE(Expect(beto, "wait 8.5\nuntil signed-in\n" + PlayChallengeCard(2.0)));
    ASSERT_NO_FATAL_FAILURE(Expect(caro, "wait 8.5\nuntil signed-in\n" + PlayChallengeCard(2.0)));

    // A second rematch finds the new period open.
    ASSERT_NO_FATAL_FAILURE(Expect(ana, "wait 8.5\nuntil signed-in\nuntil retas-loaded\n"
                                        "call rematch Copa\nuntil retas-idle\n"
                                        "expect notice = OnRetaRematchFailed:Ya se ha solicitado un rematch para la reta\n"));

    // One against one: Beto's score, the second, closes it; Caro is turned away.
    const std::string dueloLink = folder_ + "/duelo.link";
    ASSERT_NO_FATAL_FAILURE(Expect(ana, "wait 8.5\nuntil signed-in\nuntil retas-loaded\n"
                                        "call create-reta Duelo 1v1\n"
                                        "until card-shown\n"
                                        "call write-link Duelo " + dueloLink + "\n" +
                                        PlayChallengeCard(2.2)));
    const std::string duelo = ReadFile(dueloLink);
    ASSERT_NO_FATAL_FAILURE(Expect(beto, "wait 8.5\nuntil signed-in\n" + PlayChallengeCard(2.2) + "expect result-1v1 = ready\n",
                                   duelo));
    ASSERT_NO_FATAL_FAILURE(Expect(caro, "wait 8.5\nuntil signed-in\n"
                                         "until banner-shown within 60\n"
                                         "expect banner = BannerReta1vs1Ocupada\n",
                                   duelo));
}

}  // namespace
}  // namespace veredicto
