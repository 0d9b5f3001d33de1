/*
 * Runs a client program as a child process and collects its exit status and output. The
 * constructor writes the settings and runs a seeding tool to its end, so the record exists before
 * the first Start. Each Start writes a script and launches the program on it, Finish reaps that
 * child, and Output reads its log. The three share runs_, which numbers the script and log files,
 * and pid_, which is positive only while a child is still to be reaped.
 */
#include "tests/support/ClientProgram.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>
#include <vector>

extern char** environ;

namespace veredicto {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// Starts `program` with its output and errors into `log`; -1 when it cannot start.
pid_t Spawn(const std::vector<std::string>& args, const fs::path& log) {
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    // The parent's environment with a headless display and sound.
    std::vector<std::string> env;
    for (char** e = environ; *e != nullptr; ++e) {
        const std::string entry = *e;
        // Inherited values are dropped so that the dummy drivers added below are the only entries
        // for these names.
        if (entry.rfind("SDL_VIDEODRIVER=", 0) == 0 || entry.rfind("SDL_AUDIODRIVER=", 0) == 0) continue;
        env.push_back(entry);
    }
    env.emplace_back("SDL_VIDEODRIVER=dummy");
    env.emplace_back("SDL_AUDIODRIVER=dummy");
    std::vector<char*> envp;
    // Pointers are taken only once env is complete, since a growing vector moves its strings.
    for (std::string& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // Errors share the descriptor opened just before, and so its file offset; the two streams
    // don't overwrite each other.
    posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    pid_t pid = -1;
    const int failed = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    return failed == 0 ? pid : -1;
}

// The exit status, or -1 after the deadline (the process is then killed and reaped).
int Reap(pid_t pid, double seconds) {
    const auto limit = Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
    int status = 0;
    for (;;) {
        const pid_t done = waitpid(pid, &status, WNOHANG);
        // A child ended by a signal gives 128 plus its number: SIGSEGV, 11, gives 139.
        if (done == pid) return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        if (done < 0) return -1;
        // Checked after waitpid, so even with 0 seconds a child that has already exited gives its
        // real status.
        if (Clock::now() >= limit) {
            kill(pid, SIGKILL);
            // SIGKILL can't be ignored, so this blocking wait ends and leaves no zombie.
            waitpid(pid, &status, 0);
            return -1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

}  // namespace

fs::path ClientProgram::BuildFolder() {
    if (const char* build = std::getenv("VEREDICTO_TEST_BUILD_DIR")) return build;
#ifdef VEREDICTO_TEST_BUILD_DIR
    return VEREDICTO_TEST_BUILD_DIR;
#else
    std::error_code ec;
    // Two levels up from the running binary: /build/tests/SomeTest gives /build.
    return fs::read_symlink("/proc/self/exe", ec).parent_path().parent_path();
#endif
}

ClientProgram::ClientProgram(fs::path dataFolder, int port, int gamesPlayed) : data_(std::move(dataFolder)) {
    fs::create_directories(data_);
    // The temporary stream closes at the end of the statement, so the file is complete before the
    // seeding tool starts.
    std::ofstream(data_ / "settings.json") << "{\"backend_host\": \"http://127.0.0.1:" << port
                                         << "\", \"backend_connect_timeout\": 10, \"backend_read_timeout\": 60}\n";
    const fs::path log = data_ / "seed.log";
    std::vector<std::string> seedArgs = {(BuildFolder() / "helpers" / "RecordTool").string(), "seed", data_.string()};
    if (gamesPlayed > 0) seedArgs.push_back(std::to_string(gamesPlayed));
    const pid_t seed = Spawn(seedArgs, log);
    // A failed spawn must not reach Reap: waitpid on -1 waits for any child and could take another
    // player's.
    if (seed < 0 || Reap(seed, 30) != 0) throw std::runtime_error("cannot seed the player record in " + data_.string());
}

ClientProgram::~ClientProgram() {
    if (pid_ > 0) Reap(pid_, 0);
}

void ClientProgram::Start(const std::string& script, const std::string& link) {
    // Ends a run still going, so one object never has two processes on its data folder.
    if (pid_ > 0) Finish(0);
    ++runs_;
    const fs::path file = data_ / ("run-" + std::to_string(runs_) + ".script");
    std::ofstream(file, std::ios::binary) << script;
    std::vector<std::string> args{program.empty() ? (BuildFolder() / "helpers" / "OnlineClient").string() : program.string()};
    args.insert(args.end(), programOptions.begin(), programOptions.end());
    args.insert(args.end(), {"--headless", "--size", size, "--data-dir", data_.string(), "--input", file.string()});
    if (!link.empty()) args.push_back(link);
    pid_ = Spawn(args, data_ / ("run-" + std::to_string(runs_) + ".log"));
}

int ClientProgram::Finish(double seconds) {
    if (pid_ <= 0) return -1;
    const int status = Reap(pid_, seconds);
    // Cleared because the system may reuse a reaped pid, which a later kill would then hit.
    pid_ = -1;
    return status;
}

// During a run this gives what has been written so far; before the first Start there is no log and
// the text is empty.
std::string ClientProgram::Output() const {
    std::ifstream in(data_ / ("run-" + std::to_string(runs_) + ".log"), std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

bool WaitForFile(const fs::path& file, double seconds) {
    const auto limit = Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
    std::error_code ec;
    // With the error code overload a failed lookup counts as not there yet, and the wait goes on
    // instead of throwing.
    while (!fs::exists(file, ec)) {
        if (Clock::now() >= limit) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

}  // namespace veredicto
