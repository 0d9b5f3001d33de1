#pragma once
// Where the veredicto-server program of this build is, for tests that start it.

#include <cstdlib>
#include <filesystem>

namespace veredicto::server::testing {

inline std::filesystem::path ServerProgram() {
    if (const char* build = std::getenv("VEREDICTO_TEST_BUILD_DIR"))
        return std::filesystem::path(build) / "veredicto-server";
    std::error_code ec;
    return std::filesystem::read_symlink("/proc/self/exe", ec).parent_path().parent_path() /
           "veredicto-server";
}

}  // namespace veredicto::server::testing
