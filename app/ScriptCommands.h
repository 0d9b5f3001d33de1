#pragma once
// What a program adds to the input script besides input: named operations (`call`), conditions
// (`until`) and values (`expect`). The game itself adds none; the online client of the
// end-to-end tests (tests/helpers/OnlineClient) adds the sign-in, board and challenge calls, so
// one script drives a real client against a real service.

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace veredicto {

struct ScriptCommands {
    using Args = std::vector<std::string>;
    // "" when it was started or done; otherwise why not (the run stops on it).
    using Operation = std::function<std::string(const Args&)>;
    // Polled once a frame until it holds.
    using Condition = std::function<bool(const Args&)>;
    // Read once and compared, as text, with what the script expects.
    using Value = std::function<std::string(const Args&)>;

    std::map<std::string, Operation, std::less<>> operations;
    std::map<std::string, Condition, std::less<>> conditions;
    std::map<std::string, Value, std::less<>> values;
};

// Filled once at start by the program being built: `veredicto` links an empty one
// (app/GameScriptCommands.cpp), a test program its own.
void AddProgramScriptCommands(ScriptCommands& commands);

}  // namespace veredicto
