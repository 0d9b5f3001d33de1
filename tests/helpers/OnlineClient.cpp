// The game client of the end-to-end tests: `veredicto` itself (the same main, scene, services
// and headless loop, linked from app/main.cpp), whose input script also takes the online
// layer's calls, conditions and values from the sets in tests/helpers/client/. Each player is
// one run of this program on its own data folder, with backend_host naming the test's service:
//
//   OnlineClient --headless --size 160x346 --data-dir DIR --input SCRIPT
//
// tests/support/ClientProgram starts it from a test.
#include "app/ScriptCommands.h"
#include "tests/helpers/client/ClientCommands.h"

namespace veredicto {

void AddProgramScriptCommands(ScriptCommands& commands) {
    for (client::AddCommands add : client::ClientCommandSet::Sets()) add(commands);
}

}  // namespace veredicto
