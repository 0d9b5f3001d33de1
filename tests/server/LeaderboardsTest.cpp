/*
 * Checks score submission, ranking, the end of a tournament with its cups, and the admin key, by
 * sending requests to the fixture's service and reading the JSON replies. The tests share the
 * fixture's clock, now_, and move it forward by hand to order scores or to reach the end of a
 * tournament. Tournament tests call StartTournament before submitting scores, and after the clock
 * passes the end an ordinary request is enough to see the result. Fixtures that need other
 * settings change them in Configure. The cup bands are also checked directly, without a service.
 */
#include "tests/server/ServiceFixture.h"

#include "server/TournamentRollover.h"

namespace veredicto::server::testing {
namespace {

class Leaderboards : public ServiceFixture {};

constexpr const char* kBoard = "ScienceLeaderboard";

TEST_F(Leaderboards, ScoreScriptAnswersErrorWithoutARunningTournament) {
    const std::string ticket = SignIn("phone-1");
    // A script refusal still travels as HTTP 200, so the outcome has to be looked for inside
    // FunctionResult. Dumping it to text lets the search work whatever JSON type the result has.
    Reply none = SubmitTournamentScore(ticket, kBoard, 7);
    ASSERT_EQ(none.status, 200);
    // The game reads any result text holding "Error" as "the tournament is over".
    EXPECT_NE(none.data()["FunctionResult"].dump().find("Error"), std::string::npos);

    StartTournament(kBoard, now_ + 3600);
    Reply other = SubmitTournamentScore(ticket, "MoviesLeaderboard", 7);
    EXPECT_NE(other.data()["FunctionResult"].dump().find("Error"), std::string::npos)
        << "not the running board";

    Reply ok = SubmitTournamentScore(ticket, kBoard, 7);
    ASSERT_EQ(ok.status, 200);
    EXPECT_EQ(ok.data()["FunctionResult"].dump().find("Error"), std::string::npos) << ok.body.dump();
    // A score of 3 after a 7 is accepted with 200, yet the board must still show one row with 7.
    Reply lower = SubmitTournamentScore(ticket, kBoard, 3);
    EXPECT_EQ(lower.status, 200);
    Reply board = Call("GetLeaderboard", {{"StatisticName", kBoard}, {"MaxResultsCount", 10}}, ticket);
    ASSERT_EQ(board.data()["Leaderboard"].size(), 1u);
    EXPECT_EQ(board.data()["Leaderboard"][0]["StatValue"], 7) << "a board keeps the best score";

    // This lands exactly on the end time, which already counts as closed. The 9 would beat the
    // stored 7, so only the closing can explain the refusal.
    now_ += 3600;
    EXPECT_NE(SubmitTournamentScore(ticket, kBoard, 9).data()["FunctionResult"].dump().find("Error"),
              std::string::npos)
        << "the end of the tournament closes it";
}

TEST_F(Leaderboards, ScoresAndStatisticsAreBoundedAndTournamentBoardsAreScriptOnly) {
    const std::string ticket = SignIn("phone-1");
    StartTournament(kBoard, now_ + 3600);
    // The tournament is running, so these refusals come from the value alone: below zero, one
    // above the maximum, or not an integer. Unlike a closed tournament, a bad value is answered
    // with HTTP 400 and not with an "Error" text under a 200.
    for (const Json& bad : {Json(-1), Json(config_.maxScore + 1), Json(true), Json(2.5), Json("10")}) {
        Reply r = SubmitTournamentScore(ticket, kBoard, bad);
        EXPECT_EQ(r.status, 400) << bad.dump();
        EXPECT_EQ(r.errorCode(), 1160) << bad.dump();
    }
    // Sends a single statistic. The extra pair of braces makes Statistics a list holding one
    // object; without it the JSON library would build a plain object.
    auto write = [&](const std::string& name, const Json& value) {
        return Call("UpdatePlayerStatistics", {{"Statistics", {{{"StatisticName", name}, {"Value", value}}}}},
                    ticket);
    };
    EXPECT_EQ(write("CienciaGuardian", 25).status, 200);
    EXPECT_EQ(write("CienciaGuardian", config_.maxStatisticValue + 1).status, 400);
    EXPECT_EQ(write(kBoard, 99).status, 403) << "a tournament board only takes scores through the script";
    EXPECT_EQ(write("../etc", 1).status, 400);
    // Only the 25 may remain. A second entry, or another value, would mean that one of the refused
    // writes was stored.
    Reply stats = Call("GetPlayerStatistics", Json::object(), ticket);
    ASSERT_EQ(stats.data()["Statistics"].size(), 1u);
    EXPECT_EQ(stats.data()["Statistics"][0]["Value"], 25);
}

TEST_F(Leaderboards, TopTenAndAroundThePlayer) {
    std::vector<std::string> tickets;
    std::string lastId;
    for (int i = 0; i < 12; ++i) {
        // lastId is overwritten on each pass, so after the loop it holds the id of player 11, who
        // is looked up further down.
        tickets.push_back(SignInNamed("phone-" + std::to_string(i), "Jugador" + std::to_string(i), &lastId));
        // Each player scores at a different second, which gives the tie between players 0 and 1 a
        // definite order.
        now_ += 1;
        // Players 0 and 1 tie on 100: the one who got there first ranks first.
        const int score = i < 2 ? 100 : 50 - i;
        // The resulting values are 100, 100, 48, 47 and so on down to 39 for player 11, so rank
        // order is the same as sign-in order.
        ASSERT_EQ(
            Call("UpdatePlayerStatistics",
                 {{"Statistics", {{{"StatisticName", "CienciaGuardian"}, {"Value", score}}}}}, tickets.back())
                .status,
            200);
    }
    Reply top = Call("GetLeaderboard",
                     {{"StatisticName", "CienciaGuardian"}, {"StartPosition", 0}, {"MaxResultsCount", 10}},
                     tickets[0]);
    const Json& rows = top.data()["Leaderboard"];
    ASSERT_EQ(rows.size(), 10u);
    EXPECT_EQ(rows[0]["DisplayName"], "Jugador0");
    EXPECT_EQ(rows[1]["DisplayName"], "Jugador1");
    EXPECT_EQ(rows[2]["StatValue"], 48);
    for (size_t i = 0; i < rows.size(); ++i) EXPECT_EQ(rows[i]["Position"], static_cast<int>(i));

    // With one result requested, the row returned is the player's own. Positions count from 0, so
    // the last of twelve is at 11, outside the top ten fetched above.
    Reply own = Call("GetLeaderboardAroundPlayer",
                     {{"StatisticName", "CienciaGuardian"}, {"MaxResultsCount", 1}}, tickets[11]);
    ASSERT_EQ(own.data()["Leaderboard"].size(), 1u);
    EXPECT_EQ(own.data()["Leaderboard"][0]["Position"], 11);
    EXPECT_EQ(own.data()["Leaderboard"][0]["PlayFabId"], lastId);
    EXPECT_EQ(own.data()["Leaderboard"][0]["StatValue"], 39);

    // No score on a board: one row of value 0, which the game reads as "not on the board".
    const std::string newcomer = SignIn("phone-new");
    Reply absent = Call("GetLeaderboardAroundPlayer",
                        {{"StatisticName", "CienciaGuardian"}, {"MaxResultsCount", 1}}, newcomer);
    ASSERT_EQ(absent.data()["Leaderboard"].size(), 1u);
    EXPECT_EQ(absent.data()["Leaderboard"][0]["StatValue"], 0);

    // The total counts players who have a value on the board. The newcomer asking for it has none
    // and is not included, so it stays at 12, and it is delivered as text.
    Reply counts = Call("GetTitleData", Json::object(), newcomer);
    EXPECT_EQ(counts.data()["Data"]["TotalGuardianCiencia"], "12");
    EXPECT_EQ(counts.data()["Data"]["TotalGuardianGeografia"], "0");
}

TEST_F(Leaderboards, RolloverKeepsTheFinishedBoardAsPreviousVersionAndGrantsCups) {
    const int64_t end = now_ + 3600;
    // The last argument is the deck theme, which title data reports back as "4" below. It also
    // decides the name of the cups.
    StartTournament(kBoard, end, 4);
    std::vector<std::string> tickets;
    for (int i = 0; i < 4; ++i) {
        tickets.push_back(SignInNamed("phone-" + std::to_string(i), "Jugador" + std::to_string(i)));
        ASSERT_EQ(SubmitTournamentScore(tickets.back(), kBoard, 10 - i).status, 200);
    }
    const std::string absent = SignIn("phone-absent");
    // Four players have scored. The one asking has only signed in, and must not raise the count.
    Reply running = Call("GetTitleData", Json::object(), absent);
    EXPECT_EQ(running.data()["Data"]["JugadoresParticipandoActualmente"], "4");
    EXPECT_EQ(running.data()["Data"]["DeckTheme"], "4");

    // No rollover is called explicitly. Reaching the end time and sending a request is enough for
    // the finished and the new version to be listed.
    now_ = end;
    Reply versions = Call("GetPlayerStatisticVersions", {{"StatisticName", kBoard}}, tickets[0]);
    const Json& list = versions.data()["StatisticVersions"];
    ASSERT_EQ(list.size(), 2u);
    // The game reads the next-to-last version for a finished tournament.
    const int64_t finished = list[list.size() - 2]["Version"];
    // Player 3 scored 10 - 3 = 7, the lowest of the four, and so is at position 3 in the archived
    // version. Asking with that version must read the old board even though a new one is current.
    Reply archived =
        Call("GetLeaderboardAroundPlayer",
             {{"StatisticName", kBoard}, {"MaxResultsCount", 1}, {"Version", finished}}, tickets[3]);
    EXPECT_EQ(archived.data()["Leaderboard"][0]["Position"], 3);
    EXPECT_EQ(archived.data()["Leaderboard"][0]["StatValue"], 7);
    Reply current = Call("GetLeaderboard", {{"StatisticName", kBoard}, {"MaxResultsCount", 10}}, tickets[0]);
    EXPECT_TRUE(current.data()["Leaderboard"].empty()) << "the next tournament starts on an empty board";

    // Four players: places 0-2 are platinum, place 3 falls in the top-15 band (its floor is 3).
    const char* expected[] = {"Copa Ciencia Platino", "Copa Ciencia Platino", "Copa Ciencia Platino",
                              "Copa Ciencia Oro"};
    for (int i = 0; i < 4; ++i) {
        Reply inv = Call("GetUserInventory", Json::object(), tickets[i]);
        ASSERT_EQ(inv.data()["Inventory"].size(), 1u) << i;
        EXPECT_EQ(inv.data()["Inventory"][0]["ItemClass"], "copa");
        EXPECT_EQ(inv.data()["Inventory"][0]["DisplayName"], expected[i]);
        EXPECT_FALSE(inv.data()["Inventory"][0]["ItemInstanceId"].get<std::string>().empty());
    }
    // Signing in is not taking part: a player without a score gets no cup.
    EXPECT_TRUE(Call("GetUserInventory", Json::object(), absent).data()["Inventory"].empty());

    // A second look, or a restart, grants nothing more.
    ASSERT_EQ(Admin("RunScheduledTasks", Json::object()).status, 200);
    // The restart uses the same settings and therefore the same database. The old tickets are used
    // again afterwards, so sessions have to outlive the restart as well, and the client is rebuilt
    // for the new port.
    service_.Stop();
    port_ = service_.Start(config_);
    client_ = std::make_unique<httplib::Client>("127.0.0.1", port_);
    EXPECT_EQ(Call("GetUserInventory", Json::object(), tickets[0]).data()["Inventory"].size(), 1u);

    // The next tournament on the same board: its cups come first in the inventory.
    StartTournament(kBoard, now_ + 100, 8);
    ASSERT_EQ(SubmitTournamentScore(tickets[0], kBoard, 5).status, 200);
    now_ += 100;
    Reply inv = Call("GetUserInventory", Json::object(), tickets[0]);
    ASSERT_EQ(inv.data()["Inventory"].size(), 2u);
    EXPECT_EQ(inv.data()["Inventory"][0]["DisplayName"], "Copa Música Platino");
}

// Positions count from 0, and most cases sit on either side of a band's edge. The edges move with
// the number of participants: place 10 of 100 is already Plata, while place 199 of 5000 is still
// Oro. In a field of 10, place 4 is Bronce and place 5 only gets Participación.
TEST(TournamentCups, TierFollowsTheGamesRankBands) {
    struct Case {
        int64_t position, participants;
        const char* tier;
    } cases[] = {
        {2, 100, "Platino"}, {3, 100, "Oro"},          {9, 100, "Oro"},       {10, 100, "Plata"},
        {24, 100, "Plata"},  {25, 100, "Bronce"},      {49, 100, "Bronce"},   {50, 100, "Participación"},
        {199, 5000, "Oro"},  {200, 5000, "Plata"},     {999, 5000, "Bronce"}, {1000, 5000, "Participación"},
        {4, 10, "Bronce"},   {5, 10, "Participación"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TournamentRollover::TierWord(c.position, c.participants), c.tier)
            << c.position << " of " << c.participants;
}

TEST_F(Leaderboards, AdminOperationsNeedTheKey) {
    // Besides an empty and a plainly wrong key, the list has near misses with a character dropped
    // or added, so comparing only a common prefix would not pass.
    for (const char* key : {"", "wrong", "test-admin-ke", "test-admin-keyy"}) {
        Reply r = Admin("SetTitleData", {{"Key", "CurrentLeaderboard"}, {"Value", "X"}}, key);
        EXPECT_EQ(r.status, 403) << key;
    }
    EXPECT_EQ(Admin("SetTitleData", {{"Key", "NextLeaderboard"}, {"Value", "MoviesLeaderboard"}}).status,
              200);
    // A player's request reads the value back, which shows that the admin change reaches the title
    // data served to the game.
    const std::string ticket = SignIn("phone-1");
    EXPECT_EQ(Call("GetTitleData", {{"Keys", {"NextLeaderboard"}}}, ticket).data()["Data"]["NextLeaderboard"],
              "MoviesLeaderboard");
}

class NoAdminKey : public ServiceFixture {
    void Configure(ServiceConfig& c) override { c.adminKey.clear(); }
};

// The empty key sent here equals the empty key configured. It must still be refused, so a server
// without a key has no admin access instead of open access.
TEST_F(NoAdminKey, EveryAdminOperationIsRefused) {
    EXPECT_EQ(Admin("GetTitleData", Json::object(), "").status, 403);
}

// The title data is put into the settings before the service starts, and no admin call is made, so
// the value read by the player can only come from there.
class TitleDataFromSettings : public ServiceFixture {
    void Configure(ServiceConfig& c) override { c.titleData = {{"CurrentLeaderboard", "MoviesLeaderboard"}}; }
};

TEST_F(TitleDataFromSettings, SettingsSeedTheTitleData) {
    const std::string ticket = SignIn("phone-1");
    EXPECT_EQ(Call("GetTitleData", Json::object(), ticket).data()["Data"]["CurrentLeaderboard"],
              "MoviesLeaderboard");
}

}  // namespace
}  // namespace veredicto::server::testing
