// Cost of reading rich text into runs: a typical label of the game, and texts of many '<' left
// unclosed (a player's or a broken file's), whose cost must grow in step with their length.
// Run: RichTextBench --benchmark_repetitions=3 --benchmark_report_aggregates_only=true

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "platform/ui/RichText.h"

using namespace veredicto;

namespace {

void BM_RichText_Label(benchmark::State& state) {
    const std::string markup =
        "<size=36><b>Racha de <color=#F2B33D>7</color> días</b></size>\n<line-height=90%>Juega hoy para "
        "no perderla <3</line-height>";
    std::vector<TextRun> runs;
    for (auto _ : state) {
        RichText::Parse(markup, runs);
        benchmark::DoNotOptimize(runs.data());
    }
}
BENCHMARK(BM_RichText_Label);

void BM_RichText_UnclosedAngles(benchmark::State& state) {
    const std::string markup(static_cast<size_t>(state.range(0)), '<');
    std::vector<TextRun> runs;
    for (auto _ : state) {
        RichText::Parse(markup, runs);
        benchmark::DoNotOptimize(runs.data());
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_RichText_UnclosedAngles)->RangeMultiplier(10)->Range(1000, 1'000'000)->Complexity();

}  // namespace
