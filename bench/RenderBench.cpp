// Draw time of one frame off-screen (software renderer onto a surface): a canvas scene of 500
// objects, 100 of them texts, the rest images (plain, and placeholders of 20 sprite names) in
// nested panels, some under a canvas group. The first draw fills the text and sprite caches; the
// timed frames are steady ones. Run with --benchmark_repetitions=5 for the median.
// Argument: the output height in pixels (900: the default window; 2436: the design size).

#include <benchmark/benchmark.h>

#include <string>

#include "platform/engine/ManualFrameClock.h"
#include "platform/engine/Scene.h"
#include "platform/render/Presenter.h"
#include "platform/render/RenderTarget.h"
#include "platform/render/SdlSession.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Text.h"

namespace veredicto {
namespace {

constexpr int kObjects = 500;
constexpr int kTexts = 100;
constexpr int kPanels = 20;

void BuildScene(Scene& scene) {
    SceneObject* canvas = scene.CreateObject("Canvas");
    canvas->AddComponent<Canvas>();
    int made = 1;
    int texts = 0;
    for (int p = 0; p < kPanels; ++p) {
        SceneObject* panel = scene.CreateObject("Panel" + std::to_string(p), canvas);
        panel->transform().SetAnchoredPosition(
            {static_cast<float>((p % 4) * 260 - 390), static_cast<float>((p / 4) * 440 - 880)});
        panel->transform().SetSizeDelta({250, 420});
        panel->AddComponent<Image>()->color = Color::FromBytes(40, 44, 60);
        if (p % 3 == 0) panel->AddComponent<CanvasGroup>()->alpha = 0.8f;
        ++made;
        const int perPanel = (kObjects - kPanels - 1) / kPanels + 1;
        for (int i = 0; i < perPanel && made < kObjects; ++i, ++made) {
            SceneObject* item = scene.CreateObject("Item" + std::to_string(i), panel);
            item->transform().SetAnchoredPosition(
                {static_cast<float>((i % 4) * 55 - 82), static_cast<float>((i / 4) * 60 - 180)});
            item->transform().SetSizeDelta({50, 50});
            if (texts < kTexts && i % 5 == 0) {
                auto* text = item->AddComponent<Text>();
                text->text = texts % 2 ? "Pregunta " + std::to_string(texts) : "<b>Verdadero</b> o falso";
                text->fontSize = 20;
                item->transform().SetSizeDelta({200, 50});
                ++texts;
            } else {
                auto* image = item->AddComponent<Image>();
                if (i % 2) image->sprite = "Sprite" + std::to_string(i % 20);
                image->color = Color::FromBytes(static_cast<uint8_t>(60 + i * 7), 120, 200);
            }
        }
    }
}

void BM_DrawCanvasScene(benchmark::State& state) {
    SdlSession sdl(false);
    Screen::ResetToDesignSize();
    const int height = static_cast<int>(state.range(0));
    const int width = height * Screen::kDesignWidth / Screen::kDesignHeight;
    auto target = RenderTarget::Offscreen(width, height);
    if (!sdl.ok() || !target) {
        state.SkipWithError("no off-screen renderer");
        return;
    }
    ManualFrameClock clock;
    Scene scene(clock);
    BuildScene(scene);
    scene.Start();
    scene.Step();
    Presenter presenter(target->renderer(), nullptr, Presenter::Options{});
    presenter.Draw(scene);
    const uint64_t layouts = presenter.texts().layouts();
    for (auto _ : state) {
        presenter.Draw(scene);
        benchmark::ClobberMemory();
    }
    state.counters["items"] = static_cast<double>(presenter.itemsDrawn());
    state.counters["draw_calls"] = static_cast<double>(presenter.drawCalls());
    state.counters["relayouts"] = static_cast<double>(presenter.texts().layouts() - layouts);
}
BENCHMARK(BM_DrawCanvasScene)->Arg(900)->Arg(2436)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace veredicto
