// Replays kept fuzz inputs through a target's entry, in any build: fuzz_replay NAME PATH...
// Each path is a file or a folder of files (a missing one is skipped). A fault aborts, as it
// did under the fuzzer; otherwise the program says how many inputs ran.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string_view>
#include <vector>

#define FUZZ_ENTRY(name) extern "C" int VeredictoFuzz##name(const uint8_t* data, size_t size);
#include "FuzzEntries.inc"
#undef FUZZ_ENTRY

namespace {

using Entry = int (*)(const uint8_t*, size_t);

struct Target {
    std::string_view name;
    Entry entry;
};

constexpr Target kTargets[] = {
#define FUZZ_ENTRY(name) {#name, VeredictoFuzz##name},
#include "FuzzEntries.inc"
#undef FUZZ_ENTRY
};

void Run(Entry entry, const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    const std::vector<char> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    // A copy of exactly the input's size, so a read past its end is caught as under the fuzzer.
    std::vector<uint8_t> input(bytes.begin(), bytes.end());
    entry(input.empty() ? nullptr : input.data(), input.size());
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: fuzz_replay NAME [FILE|FOLDER]...\n");
        return 2;
    }
    const std::string_view name = argv[1];
    Entry entry = nullptr;
    for (const Target& t : kTargets)
        if (t.name == name) entry = t.entry;
    if (!entry) {
        std::fprintf(stderr, "fuzz_replay: no target %s\n", argv[1]);
        return 2;
    }
    entry(nullptr, 0);  // the empty input, as the fuzzer starts
    size_t count = 1;
    for (int i = 2; i < argc; ++i) {
        const std::filesystem::path path = argv[i];
        std::error_code ec;
        if (std::filesystem::is_directory(path, ec)) {
            std::vector<std::filesystem::path> files;
            for (const auto& item : std::filesystem::directory_iterator(path))
                if (item.is_regular_file()) files.push_back(item.path());
            std::sort(files.begin(), files.end());
            for (const auto& file : files) {
                std::printf("%s\n", file.filename().c_str());
                std::fflush(stdout);
                Run(entry, file);
                ++count;
            }
        } else if (std::filesystem::is_regular_file(path, ec)) {
            Run(entry, path);
            ++count;
        }
    }
    std::printf("fuzz_replay %s: %zu inputs, no fault\n", argv[1], count);
    return 0;
}
