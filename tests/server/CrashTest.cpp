// The veredicto-server program is killed without warning right after acknowledging scores; the
// database it leaves must hold every acknowledged one.

#include "tests/server/ServerProgram.h"
#include "tests/server/ServiceFixture.h"

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>

// POSIX leaves it to the program to declare this variable. It is handed to posix_spawn below so
// the server inherits the test's own environment.
extern char** environ;

namespace veredicto::server::testing {
namespace {

class CrashedServer : public ServiceFixture {};

TEST_F(CrashedServer, AcknowledgedScoresSurviveAKill) {
    ASSERT_TRUE(std::filesystem::exists(ServerProgram())) << ServerProgram();
    // The fixture's own service uses another file; this one belongs to the killed program.
    const std::string db = folder_ + "/killed.db";
    const std::string settings = folder_ + "/killed.json";
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // the program that reads the file is started. Port 0 cannot be connected to, so the test
    // learns the real port from the program's output.
    std::ofstream(settings) << Json{
        {"port", 0},
        {"databasePath", db},
        {"adminKey", "crash-admin-key"},
        {"passwordStrength", "minimal"},
        {"scheduleCheckSeconds", 0},
        {"titleData",
         {{"CurrentLeaderboard", "ScienceLeaderboard"},
          {"TerminoTorneoActual", "4000000000"},
          {"DeckTheme", "4"}}}}.dump();

    int pipeFds[2];
    ASSERT_EQ(pipe(pipeFds), 0);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The child's stderr becomes the write end of the pipe, which is where its listening line will
    // arrive.
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDERR_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
    const std::string program = ServerProgram().string();
    char* argv[] = {const_cast<char*>(program.c_str()), const_cast<char*>(settings.c_str()), nullptr};
    pid_t pid = 0;
    ASSERT_EQ(posix_spawn(&pid, program.c_str(), &actions, nullptr, argv, environ), 0);
    posix_spawn_file_actions_destroy(&actions);
    // The parent must drop its copy of the write end. Otherwise a server that dies before
    // listening would never cause an end of file, and the fgets loop below would block forever.
    close(pipeFds[1]);
    FILE* err = fdopen(pipeFds[0], "r");
    int port = 0;
    char line[256];
    // A line that does not match leaves port at 0 and reading goes on. The loop ends at the first
    // match or when the pipe closes, and the latter fails the check below.
    while (port == 0 && std::fgets(line, sizeof line, err))
        std::sscanf(line, "veredicto-server: listening on 127.0.0.1:%d", &port);
    ASSERT_GT(port, 0);

    httplib::Client killed("127.0.0.1", port);
    std::vector<std::pair<std::string, int>> acknowledged;
    // Eight players score 10 to 17. A pair is recorded only after its reply came back with 200, so
    // the list holds nothing the server had not confirmed.
    for (int i = 0; i < 8; ++i) {
        const Json login = {{"AndroidDeviceId", "phone-" + std::to_string(i)}, {"CreateAccount", true}};
        auto signedIn = killed.Post("/Client/LoginWithAndroidDeviceID", login.dump(), "application/json");
        ASSERT_TRUE(signedIn && signedIn->status == 200);
        const Json data = Json::parse(signedIn->body)["data"];
        const Json score = {
            {"FunctionName", "UpdateLeaderboardScore"},
            {"FunctionParameter", {{"Leaderboardname", "ScienceLeaderboard"}, {"Playerscore", 10 + i}}}};
        auto sent = killed.Post("/Client/ExecuteCloudScript", {{"X-Authorization", data["SessionTicket"]}},
                                score.dump(), "application/json");
        ASSERT_TRUE(sent && sent->status == 200);
        acknowledged.emplace_back(data["PlayFabId"], 10 + i);
    }
    // SIGKILL cannot be caught, so the server gets no chance to flush or close anything. Waiting
    // for it makes sure the process is gone before another service opens the same database.
    kill(pid, SIGKILL);
    int status = 0;
    waitpid(pid, &status, 0);
    std::fclose(err);

    service_.Stop();
    // The fixture's service is restarted on the killed server's file, and the client is rebuilt
    // because Start may return a different port.
    config_.databasePath = db;
    port_ = service_.Start(config_);
    client_ = std::make_unique<httplib::Client>("127.0.0.1", port_);
    const std::string reader = SignIn("reader");
    Reply board =
        Call("GetLeaderboard", {{"StatisticName", "ScienceLeaderboard"}, {"MaxResultsCount", 100}}, reader);
    std::map<std::string, int> found;
    for (const auto& row : board.data()["Leaderboard"]) found[row["PlayFabId"]] = row["StatValue"];
    // A player missing from the board gets a 0 from operator[], which can't equal a score of 10 or
    // more, so a lost row fails just as a wrong value does.
    for (const auto& [player, score] : acknowledged) EXPECT_EQ(found[player], score) << player;
}

}  // namespace
}  // namespace veredicto::server::testing
