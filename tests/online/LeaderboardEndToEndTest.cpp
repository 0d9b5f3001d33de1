// End to end: two players, each the game client as its own program on its own data folder,
// against one service started here. Each plays a tournament game (started as the tournament
// card's play starts it) that ends on the animated results board: one watches the sequence, the
// other skips it, and the continue pays the score. Each board shows both aliases in score order
// with the band of the place; the tournament board opened from the card shows the same rows.
// Then, with the service stopped, a guardian game ends on the board's failure message and still
// pays.
#include <gtest/gtest.h>

#include <ctime>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "tests/server/ServiceFixture.h"
#include "tests/support/ClientProgram.h"

namespace veredicto {
namespace {

constexpr const char* kContinue = "LeaderboardCanvas/Leaderboard/Body/ContinueBtn";
constexpr const char* kSkip = "LeaderboardCanvas/Leaderboard/SkipBtn";
constexpr const char* kPopupBtn = "OnlinePopupsCanvas/AccountPopupPanel/BottomBtn";

// What a board wrote: its rows and the lines after them.
struct BoardFile {
    std::vector<std::pair<std::string, int>> rows;
    std::map<std::string, std::string> facts;
};

BoardFile Read(const std::string& path) {
    BoardFile board;
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) {
        const size_t space = line.rfind(' ');
        if (space == std::string::npos) continue;
        const std::string head = line.substr(0, space), tail = line.substr(space + 1);
        if (head == "band" || head == "own" || head == "pays" || head == "coins")
            board.facts[head] = tail;
        else
            board.rows.emplace_back(head, std::stoi(tail));
    }
    return board;
}

int Fact(const BoardFile& b, const char* key) {
    const auto it = b.facts.find(key);
    return it == b.facts.end() ? -1 : std::stoi(it->second);
}

std::string SignedIn(const std::string& alias) {
    return "wait 8.5\n"
           "until signed-in\n"
           "call set-alias " + alias + "\n"
           "until idle\n";
}

// Swipes right until the energy runs out; each card waits for the swipe.
std::string Swipes() {
    std::string s = "wait 4\n";
    for (int i = 0; i < 30; ++i) s += "swipe right\nwait 1.6\n";
    return s;
}

class LeaderboardEndToEnd : public server::testing::ServiceFixture {
  protected:
    void Configure(server::ServiceConfig& config) override {
        config.tournamentPeriodSeconds = server::ServiceConfig::kWeekSeconds;
        config.tournamentThemes = {4, 1};
    }
    void SetUp() override {
        now_ = static_cast<int64_t>(std::time(nullptr));
        ServiceFixture::SetUp();
        StartTournament("ScienceLeaderboard", now_ + 7 * 24 * 3600, 4);
    }
    // A tournament game to its results board; `skip` cuts the sequence short.
    std::string TournamentGame(ClientProgram& p, bool skip) {
        std::string s = "call play-tournament\n" + Swipes();
        if (skip) s += "until results-skippable within 120\nwait 0.5\ntap " + std::string(kSkip) + "\n";
        s += "until results-ready within 120\n"
             "call write-board " + p.Mark("results") + "\n"
             "tap " + kContinue + "\n"
             "wait 4\n"
             "call write-board " + p.Mark("paid") + "\n";
        return s;
    }
};

TEST_F(LeaderboardEndToEnd, TwoPlayersEndOnTheirRankedBoardsAndAnOfflineGuardianGameStillPays) {
    ClientProgram ana(folder_ + "/ana", port_), beto(folder_ + "/beto", port_);
    ASSERT_EQ(ana.Run(SignedIn("Ana") + TournamentGame(ana, false), 240), 0) << ana.Output();
    ASSERT_EQ(beto.Run(SignedIn("Beto") + TournamentGame(beto, true) +
                           "call load-top\n"
                           "until board-shown within 30\n"
                           "call write-board " + beto.Mark("menu") + "\n",
                       240),
              0)
        << beto.Output();

    const BoardFile anaBoard = Read(ana.Mark("results")), betoBoard = Read(beto.Mark("results"));
    const int anaScore = Fact(anaBoard, "pays"), betoScore = Fact(betoBoard, "pays");
    ASSERT_GE(anaScore, 0);
    ASSERT_GE(betoScore, 0);
    // Ana played first: her board holds her game alone.
    ASSERT_EQ(anaBoard.rows.size(), 1u);
    EXPECT_EQ(anaBoard.rows[0], std::make_pair(std::string("Ana"), anaScore));
    // Beto's holds both, best first (equal scores in the service's order).
    ASSERT_EQ(betoBoard.rows.size(), 2u);
    const bool betoFirst = betoScore > anaScore || (betoScore == anaScore && betoBoard.rows[0].first == "Beto");
    EXPECT_EQ(betoBoard.rows[betoFirst ? 0 : 1], std::make_pair(std::string("Beto"), betoScore));
    EXPECT_EQ(betoBoard.rows[betoFirst ? 1 : 0], std::make_pair(std::string("Ana"), anaScore));
    // Two players: every place of the top three is the top band.
    EXPECT_EQ(anaBoard.facts.at("band"), "Top5");
    EXPECT_EQ(betoBoard.facts.at("band"), "Top5");
    // The continue paid the score.
    EXPECT_EQ(Fact(Read(ana.Mark("paid")), "coins"), Fact(anaBoard, "coins") + anaScore);
    EXPECT_EQ(Fact(Read(beto.Mark("paid")), "coins"), Fact(betoBoard, "coins") + betoScore);
    // The tournament board from the card shows what the service holds: the same two rows.
    const BoardFile menu = Read(beto.Mark("menu"));
    EXPECT_EQ(menu.rows, betoBoard.rows);

    // No service: the guardian game's board never arrives.
    service_.Stop();
    ASSERT_EQ(ana.Run("wait 8.5\n"
                      "call play-guardian Ciencia\n" + Swipes() +
                          "until failure-popup within 120\n"
                          "expect board-message = ConexionRankingFallaServidores\n"
                          "expect board-mode = GuardianLeaderboardResults\n"
                          "call write-board " + ana.Mark("offline") + "\n"
                          "tap " + kPopupBtn + "\n"
                          "until results-ready within 10\n"
                          "tap " + kContinue + "\n"
                          "wait 4\n"
                          "call write-board " + ana.Mark("offline-paid") + "\n",
                      240),
              0)
        << ana.Output();
    const BoardFile offline = Read(ana.Mark("offline"));
    EXPECT_TRUE(offline.rows.empty());
    EXPECT_EQ(Fact(Read(ana.Mark("offline-paid")), "coins"), Fact(offline, "coins") + Fact(offline, "pays"));
}

}  // namespace
}  // namespace veredicto
