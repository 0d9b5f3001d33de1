// Marks between the players' runs and the test that starts them: a run that must wait for
// another player (or for the test to move the service's clock) waits for a file, and says it
// got somewhere by writing one.
//
//   call touch PATH      write an empty file at PATH
//   until file PATH      PATH exists
#include <filesystem>
#include <fstream>

#include "tests/helpers/client/ClientCommands.h"

namespace veredicto::client {
namespace {

void AddSyncCommands(ScriptCommands& c) {
    c.operations["touch"] = [](const ScriptCommands::Args& a) {
        if (auto bad = NeedArgs(a, 1, "a file path"); !bad.empty()) return bad;
        std::ofstream out(a[0], std::ios::binary | std::ios::trunc);
        return out ? std::string() : "cannot write " + a[0];
    };
    c.conditions["file"] = [](const ScriptCommands::Args& a) {
        std::error_code ec;
        return a.size() == 1 && std::filesystem::exists(a[0], ec);
    };
}

const ClientCommandSet kSync(&AddSyncCommands);

}  // namespace
}  // namespace veredicto::client
