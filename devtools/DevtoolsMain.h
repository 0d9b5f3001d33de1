#pragma once
// veredicto-devtools: the developer consoles, reached by no menu of the game.
//   veredicto-devtools --news-tester [--data-dir D]

namespace veredicto {

int RunDevtools(int argc, const char* const* argv);

}  // namespace veredicto
