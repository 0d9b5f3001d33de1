#pragma once
// veredicto-devtools: the developer consoles, reached by no menu of the game.
//   veredicto-devtools --news-tester [--data-dir D]
//   veredicto-devtools --backend-console [--data-dir D] [--headless [--input SCRIPT]] [--size WxH]

namespace veredicto {

int RunDevtools(int argc, const char* const* argv);

}  // namespace veredicto
