#pragma once
// `veredicto-devtools --backend-console`: the back-end test console in its own scene
// (resources/scene/devtools/backend_console.json), on the data folder's settings, device and
// back-end, in a window or headless with an input script.

#include "devtools/ConsoleSetup.h"

namespace veredicto {

int RunBackendConsole(const ConsoleRun& run);

}  // namespace veredicto
