#include "app/ScriptCommands.h"

namespace veredicto {

// The game's own scripts replay input only.
void AddProgramScriptCommands(ScriptCommands&) {}

}  // namespace veredicto
