// End to end: three players, each the game client as its own program (tests/helpers/OnlineClient)
// running the real scene headless on its own data folder, driven by an input script, against one
// service started here. Ana creates a challenge; Beto and Caro start the game with its link; all
// play ten cards by swiping the same way, so the scores are equal and the game lengths decide;
// all three read the same ranking. Beto's close is refused, Ana's counts the wins and statistics;
// Ana's rematch reaches both by push and they play it; a second rematch is refused. In a
// one-against-one challenge the second score closes it and a third player is turned away.
#include <gtest/gtest.h>

#include <ctime>
#include <fstream>
#include <sstream>
#include <string>

#include "tests/server/ServiceFixture.h"
#include "tests/support/ClientProgram.h"

namespace veredicto {
namespace {

constexpr const char* kAccept = "RetasCanvas/RetasUI/RulesCard/Card/AcceptBtn";

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The splash, then signed in under an alias, with the player's challenges loaded.
std::string Start(const std::string& alias) {
    return "wait 8.5\n"
           "until signed-in\n"
           "call set-alias " + alias + "\n"
           "until idle\n";
}

// Accepts the open card and plays ten cards swiping right, `pause` seconds per card (the
// fill-in card's blanks take a swipe each), until the score is answered.
std::string PlayCard(double pause) {
    std::string s = "call forget-score\n"
                    "until card-shown within 60\n"
                    "wait 0.5\n"
                    "tap " + std::string(kAccept) + "\n"
                    "wait 4.5\n";
    for (int i = 0; i < 15; ++i) s += "swipe right\nwait " + std::to_string(pause) + "\n";
    s += "until score-sent within 60\n";
    return s;
}

class RetasEndToEnd : public server::testing::ServiceFixture {
  protected:
    void SetUp() override {
        // The clients judge the playing window with their own clock: the service starts at today.
        now_ = static_cast<int64_t>(std::time(nullptr));
        ServiceFixture::SetUp();
    }
    void Expect(ClientProgram& p, const std::string& script, const std::string& link = "") {
        ASSERT_EQ(p.Run(script, ClientProgram::kDefaultSeconds, link), 0) << p.Output();
    }
};

TEST_F(RetasEndToEnd, ThreePlayersPlayRankCloseAndRematchAndAOneAgainstOneTurnsAThirdAway) {
    ClientProgram ana(folder_ + "/ana", port_), beto(folder_ + "/beto", port_), caro(folder_ + "/caro", port_);
    const std::string copaLink = folder_ + "/copa.link";

    // Ana creates the challenge: the link is shared, then its card opens, and she plays.
    ASSERT_NO_FATAL_FAILURE(Expect(ana, Start("Ana") + "until retas-loaded\n"
                                                       "call create-reta Copa\n"
                                                       "until card-shown\n"
                                                       "call write-link Copa " + copaLink + "\n" +
                                             PlayCard(2.2)));
    const std::string link = ReadFile(copaLink);
    ASSERT_EQ(link.rfind("veredicto://app/reta?", 0), 0u) << link;

    // Beto and Caro start the game with the link.
    ASSERT_NO_FATAL_FAILURE(Expect(beto, Start("Beto") + PlayCard(2.5), link));
    ASSERT_NO_FATAL_FAILURE(Expect(caro, Start("Caro") + PlayCard(1.9), link));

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
    ASSERT_NO_FATAL_FAILURE(Expect(beto, "wait 8.5\nuntil signed-in\n" + PlayCard(2.0)));
    ASSERT_NO_FATAL_FAILURE(Expect(caro, "wait 8.5\nuntil signed-in\n" + PlayCard(2.0)));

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
                                        PlayCard(2.2)));
    const std::string duelo = ReadFile(dueloLink);
    ASSERT_NO_FATAL_FAILURE(Expect(beto, "wait 8.5\nuntil signed-in\n" + PlayCard(2.2) + "expect result-1v1 = ready\n",
                                   duelo));
    ASSERT_NO_FATAL_FAILURE(Expect(caro, "wait 8.5\nuntil signed-in\n"
                                         "until banner-shown within 60\n"
                                         "expect banner = BannerReta1vs1Ocupada\n",
                                   duelo));
}

}  // namespace
}  // namespace veredicto
