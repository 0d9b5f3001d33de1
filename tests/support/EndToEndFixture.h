#pragma once
// What the end-to-end tests share: the service started here with its clock at today's time (the
// client programs judge tournament ends and playing windows by their own clock), and the script
// pieces that sign a player in and play a challenge's card.

#include <cstdint>
#include <ctime>
#include <fstream>
#include <sstream>
#include <string>

#include "tests/server/ServiceFixture.h"
#include "tests/support/ClientProgram.h"

namespace veredicto {

// The service at today's time; a run of a client program that must reach its script's end.
class EndToEndFixture : public server::testing::ServiceFixture {
  protected:
    void SetUp() override {
        start_ = static_cast<int64_t>(std::time(nullptr));
        now_ = start_;
        ServiceFixture::SetUp();
    }
    void Expect(ClientProgram& p, const std::string& script, const std::string& link = "") {
        ASSERT_EQ(p.Run(script, ClientProgram::kDefaultSeconds, link), 0) << p.Output();
    }
    int64_t start_ = 0;
};

// The weekly tournament schedule (science, then general knowledge), with the science tournament
// running from today for `tournamentSeconds`.
class TournamentEndToEndFixture : public EndToEndFixture {
  protected:
    explicit TournamentEndToEndFixture(int64_t tournamentSeconds = 3600) : tournamentSeconds_(tournamentSeconds) {}
    void Configure(server::ServiceConfig& config) override {
        config.tournamentPeriodSeconds = server::ServiceConfig::kWeekSeconds;
        config.tournamentThemes = {4, 1};
    }
    void SetUp() override {
        EndToEndFixture::SetUp();
        StartTournament("ScienceLeaderboard", start_ + tournamentSeconds_, 4);
    }

  private:
    int64_t tournamentSeconds_;
};

namespace endtoend {

constexpr const char* kChallengeAccept = "RetasCanvas/RetasUI/RulesCard/Card/AcceptBtn";

inline std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The splash, then signed in under an alias.
inline std::string SignInAs(const std::string& alias) {
    return "wait 8.5\n"
           "until signed-in\n"
           "call set-alias " + alias + "\n"
           "until idle\n";
}

// Taps the object once it is on screen and the input is free.
inline std::string TapWhenReady(const std::string& path, double after) {
    return "until ready " + path + " within 30\ntap " + path + "\nwait " + std::to_string(after) + "\n";
}

// Accepts the open challenge card and plays ten cards swiping right, `pause` seconds per card
// (the fill-in card's blanks take a swipe each), until the score is answered.
inline std::string PlayChallengeCard(double pause) {
    std::string s = "call forget-score\n"
                    "until card-shown within 60\n"
                    "wait 0.5\n" +
                    TapWhenReady(kChallengeAccept, 4.5);
    for (int i = 0; i < 15; ++i) s += "swipe right\nwait " + std::to_string(pause) + "\n";
    s += "until score-sent within 60\n";
    return s;
}

}  // namespace endtoend
}  // namespace veredicto
