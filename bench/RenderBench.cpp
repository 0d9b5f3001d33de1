// Draw time of one frame off-screen (software renderer onto a surface), steady frames only (the
// first draw fills the text and sprite caches):
// - a canvas scene of 500 objects, 100 of them texts, the rest images (plain, and placeholders of
//   20 sprite names) in nested panels, some under a canvas group;
// - the game's own home screen, built from resources/scene as the game runs it;
// - a bare copy of one full-screen texture onto the same output: the floor any frame stands on,
//   so the home frame reads as "so many copies" on whatever machine runs this.
// Run with --benchmark_repetitions=5 for the median.
// Argument: the output height in pixels (900: the default window; 2436: the design size).

#include <benchmark/benchmark.h>


#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "bench/support/BenchGameScene.h"
#include "platform/engine/ManualFrameClock.h"
#include "platform/engine/Scene.h"
#include "platform/render/Presenter.h"
#include "platform/render/RenderTarget.h"
#include "platform/render/SdlSession.h"
#include "platform/services/Services.h"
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

int WidthFor(int height) {
    return height * Screen::kDesignWidth / Screen::kDesignHeight;
}

// One SDL_RenderCopy of an opaque texture the size of the output, unscaled, blending off (a
// plain copy of rows) or on (what a full-screen picture costs).
class FullScreenCopy {
  public:
    explicit FullScreenCopy(SDL_Renderer* renderer, bool blend = false) : renderer_(renderer) {
        int w = 0, h = 0;
        SDL_GetRendererOutputSize(renderer, &w, &h);
        texture_ = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, w, h);
        if (!texture_) return;
        std::vector<uint32_t> pixels(static_cast<size_t>(w) * static_cast<size_t>(h));
        for (size_t i = 0; i < pixels.size(); ++i)
            pixels[i] = 0xFF000000u | static_cast<uint32_t>(i * 2654435761u);
        SDL_UpdateTexture(texture_, nullptr, pixels.data(), w * 4);
        SDL_SetTextureBlendMode(texture_, blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
    }
    ~FullScreenCopy() {
        if (texture_) SDL_DestroyTexture(texture_);
    }
    bool ok() const { return texture_ != nullptr; }
    void Draw() { SDL_RenderCopy(renderer_, texture_, nullptr, nullptr); }
    // Milliseconds per copy, over enough copies to be steady.
    double Milliseconds(int copies = 40) {
        Draw();
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < copies; ++i) Draw();
        const std::chrono::duration<double, std::milli> spent = std::chrono::steady_clock::now() - start;
        return spent.count() / copies;
    }

  private:
    SDL_Renderer* renderer_;
    SDL_Texture* texture_ = nullptr;
};

void BM_FullScreenTextureCopy(benchmark::State& state) {
    SdlSession sdl(false);
    const int height = static_cast<int>(state.range(0));
    auto target = RenderTarget::Offscreen(WidthFor(height), height);
    if (!sdl.ok() || !target) {
        state.SkipWithError("no off-screen renderer");
        return;
    }
    FullScreenCopy copy(target->renderer(), state.range(1) != 0);
    if (!copy.ok()) {
        state.SkipWithError("no texture");
        return;
    }
    for (auto _ : state) {
        copy.Draw();
        benchmark::ClobberMemory();
    }
}
// Second argument: blending on.
BENCHMARK(BM_FullScreenTextureCopy)
    ->Args({900, 0})
    ->Args({2436, 0})
    ->Args({2436, 1})
    ->Unit(benchmark::kMillisecond);

// The game on the home screen, past the splash and the intro.
class HomeScreen {
  public:
    static constexpr double kSettleSeconds = 12.0;

    HomeScreen() : game_("veredicto-render") { game_.Run(kSettleSeconds); }

    const Scene& scene() const { return game_.scene(); }
    Resources* resources() { return game_.resources(); }

  private:
    bench::BenchGameScene game_;
};

// Counters "copies" and "blended_copies": the home frame's time in full-screen copies (blending
// off, and on) measured in the same run. Second argument 0: everything drawn through blended
// triangles, as before the presenter skipped covered items and filled opaque rectangles.
void BM_HomeScreenFrame(benchmark::State& state) {
    SdlSession sdl(false);
    const int height = static_cast<int>(state.range(0));
    auto target = RenderTarget::Offscreen(WidthFor(height), height);
    if (!sdl.ok() || !target) {
        state.SkipWithError("no off-screen renderer");
        return;
    }
    HomeScreen home;
    Presenter::Options options;
    options.shortcuts = state.range(1) != 0;
    Presenter presenter(target->renderer(), home.resources(), options);
    presenter.Draw(home.scene());
    double spent = 0.0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        presenter.Draw(home.scene());
        benchmark::ClobberMemory();
        spent += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    }
    const double frameMs = state.iterations() > 0 ? spent / static_cast<double>(state.iterations()) : 0.0;
    FullScreenCopy copy(target->renderer(), false);
    FullScreenCopy blended(target->renderer(), true);
    const double copyMs = copy.ok() ? copy.Milliseconds() : 0.0;
    const double blendedMs = blended.ok() ? blended.Milliseconds() : 0.0;
    state.counters["items"] = static_cast<double>(presenter.itemsDrawn());
    state.counters["draw_calls"] = static_cast<double>(presenter.drawCalls());
    state.counters["copy_ms"] = copyMs;
    if (copyMs > 0.0) state.counters["copies"] = frameMs / copyMs;
    if (blendedMs > 0.0) state.counters["blended_copies"] = frameMs / blendedMs;
}
BENCHMARK(BM_HomeScreenFrame)
    ->Args({900, 1})
    ->Args({2436, 1})
    ->Args({2436, 0})
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace veredicto
