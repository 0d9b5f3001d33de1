// The veredicto-server program's command line: help, unknown options and a named settings file
// that is missing never start a service, nor leave a database behind.

#include "tests/server/ServerProgram.h"

#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

namespace veredicto::server::testing {
namespace {

struct ProgramRun {
    int exitCode = -1;
    std::string output;  // stdout and stderr together
};

// Starts the program in `folder` and waits for it (each case ends at once or is a failure).
ProgramRun RunProgram(const std::filesystem::path& folder, const std::vector<std::string>& args) {
    int out[2];
    if (pipe(out) != 0) return {};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDERR_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    const std::string program = ServerProgram().string();
    std::vector<char*> argv = {const_cast<char*>(program.c_str())};
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    // A port of its own, so a wrongly started service could not take one in use.
    std::vector<std::string> env = {"VEREDICTO_SERVER_PORT=0", "PATH=/usr/bin:/bin"};
    std::vector<char*> envp;
    for (auto& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    pid_t pid = 0;
    ProgramRun run;
    if (posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), envp.data()) != 0) return run;
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    char chunk[4096];
    for (ssize_t n; (n = read(out[0], chunk, sizeof chunk)) > 0;)
        run.output.append(chunk, static_cast<size_t>(n));
    close(out[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

TEST(ServerProgram, HelpUnknownOptionsAndMissingSettingsNeverStartTheService) {
    ASSERT_TRUE(std::filesystem::exists(ServerProgram())) << ServerProgram();
    char pattern[] = "/tmp/veredicto-program-XXXXXX";
    const std::filesystem::path folder = mkdtemp(pattern);
    struct Case {
        std::vector<std::string> args;
        bool succeeds;
        std::vector<std::string> says;
    } cases[] = {
        {{"--help"},
         true,
         {"Usage: veredicto-server", "VEREDICTO_SERVER_DB", "maxBodyBytes", "requestReadSeconds"}},
        {{"-h"}, true, {"Usage: veredicto-server"}},
        {{"--port=8080"}, false, {"unknown option --port=8080"}},
        {{"missing.json"}, false, {"missing.json"}},
        {{"a.json", "b.json"}, false, {"one settings file"}},
    };
    for (const Case& c : cases) {
        const std::string label = c.args.front();
        const ProgramRun run = RunProgram(folder, c.args);
        if (c.succeeds)
            EXPECT_EQ(run.exitCode, 0) << label << "\n" << run.output;
        else
            EXPECT_NE(run.exitCode, 0) << label << "\n" << run.output;
        for (const auto& text : c.says)
            EXPECT_NE(run.output.find(text), std::string::npos) << label << ": " << text;
        EXPECT_FALSE(std::filesystem::exists(folder / "veredicto-server.db"))
            << label << " started a service";
    }
    std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace veredicto::server::testing
