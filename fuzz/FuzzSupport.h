#pragma once
// Shared by the fuzz targets: the input as text, logs off, a scratch folder, and a loud stop for
// a broken promise that is not a sanitizer's finding (a round trip that loses data, say).

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

#include "platform/services/Log.h"

namespace veredicto::fuzz {

inline std::string_view Text(const uint8_t* data, size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

// Log lines cost more than most parses; nothing a target checks depends on them.
inline void QuietLogs() {
    static const bool once = [] {
        Log::SetEnabled(false);
        return true;
    }();
    (void)once;
}

// A folder of this process's own, removed at exit, under VEREDICTO_FUZZ_SCRATCH (scripts/fuzz
// sets it, and clears what a crashed process left) or else on tmpfs: targets that read through a
// file write one per input.
inline const std::filesystem::path& ScratchFolder() {
    // Never destroyed, so the exit hook can still read it.
    static const std::filesystem::path* folder = [] {
        const char* given = std::getenv("VEREDICTO_FUZZ_SCRATCH");
        std::filesystem::path base = given && *given                            ? given
                                     : std::filesystem::exists("/dev/shm") ? "/dev/shm"
                                                                            : "/tmp";
        std::filesystem::create_directories(base);
        std::string pattern = (base / "veredicto-fuzz-XXXXXX").string();
        if (!mkdtemp(pattern.data())) std::abort();
        auto* made = new std::filesystem::path(pattern);
        std::atexit([] {
            std::error_code ec;
            std::filesystem::remove_all(ScratchFolder(), ec);
        });
        return made;
    }();
    return *folder;
}

[[noreturn]] inline void Broken(std::string_view what) {
    std::fprintf(stderr, "fuzz: %.*s\n", static_cast<int>(what.size()), what.data());
    std::abort();
}

}  // namespace veredicto::fuzz
