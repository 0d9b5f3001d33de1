// Cost per frame of N running float tweens with easing, ours against tweeny, same workload:
// each tween goes 0 -> 1 in 1 s, in-out quad, restarting when it ends; 1/60 s per frame.
// Ours carries an id, an owning scene object (checked each step) and callback slots.

#include <benchmark/benchmark.h>

#include <tweeny/tweeny.h>
#include <cstdint>
#include <vector>

#include "platform/engine/ManualFrameClock.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Tween.h"

using namespace veredicto;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

void SetPerTween(benchmark::State& state, int64_t n) {
    state.counters["per_tween"] = benchmark::Counter(
        static_cast<double>(n), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_TweenStep_Veredicto(benchmark::State& state) {
    const int64_t n = state.range(0);
    ManualFrameClock clock;
    Scene scene(clock);
    SceneObject* owner = scene.CreateObject("Owner");
    scene.Start();
    std::vector<float> values(static_cast<size_t>(n), 0.0f);
    for (int64_t i = 0; i < n; ++i)
        Tween::Float(owner, &values[static_cast<size_t>(i)], 1.0f, 1.0f)
            .SetFrom(0.0f)
            .SetEase(Ease::InOutQuad)
            .SetLoops(0)
            .SetDelay(static_cast<float>(i % 60) * kFrame);  // spread the phases
    TweenManager& tweens = scene.tweens();
    for (auto _ : state) {
        tweens.Step(kFrame, kFrame);
        benchmark::DoNotOptimize(values.data());
        benchmark::ClobberMemory();
    }
    SetPerTween(state, n);
}

void BM_TweenStep_Tweeny(benchmark::State& state) {
    const int64_t n = state.range(0);
    std::vector<tweeny::tween<float>> tweens;
    tweens.reserve(static_cast<size_t>(n));
    for (int64_t i = 0; i < n; ++i) {
        tweens.push_back(tweeny::from(0.0f).to(1.0f).during(1000).via(tweeny::easing::quadraticInOut));
        tweens.back().seek(static_cast<int32_t>((i % 60) * 1000 / 60));
    }
    std::vector<float> values(static_cast<size_t>(n), 0.0f);
    int64_t frame = 0;
    for (auto _ : state) {
        // Whole milliseconds that add up to 1/60 s per frame on average.
        const auto dt = static_cast<int32_t>((frame + 1) * 1000 / 60 - frame * 1000 / 60);
        ++frame;
        for (size_t i = 0; i < tweens.size(); ++i) {
            tweeny::tween<float>& t = tweens[i];
            if (t.progress() >= 1.0f) t.seek(0);
            values[i] = t.step(dt);
        }
        benchmark::DoNotOptimize(values.data());
        benchmark::ClobberMemory();
    }
    SetPerTween(state, n);
}

}  // namespace

BENCHMARK(BM_TweenStep_Veredicto)->Arg(100)->Arg(1000)->Arg(10000);
BENCHMARK(BM_TweenStep_Tweeny)->Arg(100)->Arg(1000)->Arg(10000);
