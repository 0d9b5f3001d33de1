// Writes and flushes the key-value store in a loop until killed. Each round sets every key to the
// round number; after each flush it prints the round, so the test knows what must have survived.
// Usage: StoreCrashHelper <prefs file>

#include <cstdio>
#include <string>

#include "platform/services/Log.h"
#include "platform/services/SqliteKeyValueStore.h"

namespace {

constexpr int kIntKeys = 64;

// Shared with the test by value, not by code: the test rebuilds the same text.
std::string RoundText(int round) {
    return std::string(30000, static_cast<char>('a' + round % 26)) + std::to_string(round);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: StoreCrashHelper <prefs file>\n");
        return 2;
    }
    veredicto::SqliteKeyValueStore store(argv[1]);
    if (!store.IsOpen()) {
        std::fprintf(stderr, "%s\n", store.LastError().c_str());
        return 1;
    }
    for (int round = store.GetInt("round", 0) + 1;; ++round) {
        store.SetInt("round", round);
        for (int i = 0; i < kIntKeys; ++i) store.SetInt("key" + std::to_string(i), round);
        store.SetString("text", RoundText(round));
        if (round % 2)
            store.DeleteKey("odd");
        else
            store.SetString("odd", std::to_string(round));
        if (!store.Flush()) {
            std::fprintf(stderr, "%s\n", store.LastError().c_str());
            return 1;
        }
        std::printf("%d\n", round);
        std::fflush(stdout);
    }
}
