#pragma once
// One player of an end-to-end test: the online client program (tests/helpers/OnlineClient, the
// game itself with the online script commands) run as its own process on its own data folder,
// headless, against the test's service on a loopback port. A test starts as many as it has
// players, one after another or side by side, and tells them apart by their data folders; the
// scripts wait for each other with `until file` and `call touch`.
//
//   ClientProgram ana(folder_ + "/ana", port_);
//   ASSERT_EQ(ana.Run("until signed-in\ncall set-alias Ana\nuntil idle\n"), 0) << ana.Output();

#include <filesystem>
#include <string>
#include <vector>
#include <sys/types.h>

namespace veredicto {

class ClientProgram {
  public:
    static constexpr double kDefaultSeconds = 120.0;

    // Makes the data folder with settings naming the service on `port` and a player record past
    // the first-run guide, as a returning player's device holds, with `gamesPlayed` games
    // finished (two open the tournament deck).
    ClientProgram(std::filesystem::path dataFolder, int port, int gamesPlayed = 0);
    // A run still going is killed.
    ~ClientProgram();
    ClientProgram(const ClientProgram&) = delete;
    ClientProgram& operator=(const ClientProgram&) = delete;

    // Starts a run on the script's text and returns at once; `link`, when given, is the
    // positional link of the command line (as the desktop's link handler passes it).
    void Start(const std::string& script, const std::string& link = "");
    // Waits for the run: its exit status (0: the script ran to its end), or -1 when it was still
    // going after `seconds` (it is killed) or could not start.
    int Finish(double seconds = kDefaultSeconds);
    int Run(const std::string& script, double seconds = kDefaultSeconds, const std::string& link = "") {
        Start(script, link);
        return Finish(seconds);
    }
    bool Running() const { return pid_ > 0; }

    // What the last run wrote, output and errors.
    std::string Output() const;
    const std::filesystem::path& DataFolder() const { return data_; }
    // A path in the data folder, for marks the scripts and the test wait for.
    std::string Mark(const std::string& name) const { return (data_ / ("mark-" + name)).string(); }

    // The built programs.
    static std::filesystem::path BuildFolder();

    // What the next run starts: the online client unless another program is named (with its
    // own options before the common ones), at this off-screen size.
    std::filesystem::path program;
    std::vector<std::string> programOptions;
    std::string size = "160x346";

  private:
    std::filesystem::path data_;
    pid_t pid_ = -1;
    int runs_ = 0;
};

// Waits (real time) for a file to appear; false after `seconds`.
bool WaitForFile(const std::filesystem::path& file, double seconds = ClientProgram::kDefaultSeconds);

}  // namespace veredicto
