// Cost of one key-value store flush with a full player's worth of data: 200 keys and one 100 KB
// text (the player record). It is bounded by the one fsync of the commit, so the figure depends
// on the disk under TMPDIR.
// Run: StoreBench --benchmark_repetitions=5 --benchmark_report_aggregates_only=true

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "platform/services/SqliteKeyValueStore.h"

namespace {

constexpr int kKeys = 200;
constexpr size_t kRecordBytes = 100 * 1024;

class BenchFolder {
  public:
    BenchFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "veredicto-bench-XXXXXX").string();
        if (mkdtemp(pattern.data())) path = pattern;
    }
    ~BenchFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
    std::filesystem::path path;
};

void Fill(veredicto::SqliteKeyValueStore& store, int round) {
    for (int i = 0; i < kKeys; ++i) store.SetInt("key" + std::to_string(i), round + i);
}

std::string Record(int round) {
    return std::string(kRecordBytes, static_cast<char>('a' + round % 26));
}

// The usual save: the record text changes, one more key with it.
void BM_FlushRecord(benchmark::State& state) {
    BenchFolder folder;
    veredicto::SqliteKeyValueStore store(folder.path / veredicto::SqliteKeyValueStore::kFileName);
    Fill(store, 0);
    store.SetString("JsonSaveData", Record(0));
    store.Flush();
    int round = 0;
    for (auto _ : state) {
        ++round;
        store.SetString("JsonSaveData", Record(round));
        store.SetInt("LastEnergyStamp", round);
        if (!store.Flush()) state.SkipWithError(store.LastError().c_str());
    }
}
BENCHMARK(BM_FlushRecord)->Unit(benchmark::kMillisecond)->UseRealTime();

// The worst case: every key and the record changed since the last flush.
void BM_FlushEverything(benchmark::State& state) {
    BenchFolder folder;
    veredicto::SqliteKeyValueStore store(folder.path / veredicto::SqliteKeyValueStore::kFileName);
    int round = 0;
    for (auto _ : state) {
        ++round;
        Fill(store, round);
        store.SetString("JsonSaveData", Record(round));
        if (!store.Flush()) state.SkipWithError(store.LastError().c_str());
    }
}
BENCHMARK(BM_FlushEverything)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
