// Sponsor videos:
// - decoding and converting one frame of a packed clip (VP8 to RGBA, 320 x 180), the work the
//   player's thread does per frame;
// - one whole frame of the game while a sponsor video plays: the scene's step (the posted frame
//   taken, the due one shown, the countdown) and its draw off-screen at the default window
//   height, the streaming texture's upload included.
// Run with --benchmark_repetitions=5 for the medians.

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <thread>

#include "bench/support/BenchGameScene.h"
#include "core/HomeManager.h"
#include "core/LangDataManager.h"
#include "engagement/AdManager.h"
#include "engagement/CustomAdHandler.h"
#include "platform/engine/Scene.h"
#include "platform/render/Presenter.h"
#include "platform/render/RenderTarget.h"
#include "platform/render/SdlSession.h"
#include "platform/services/DesktopAdvertService.h"
#include "platform/services/FfmpegVideo.h"
#include "platform/services/FolderResources.h"
#include "platform/services/Services.h"
#include "platform/services/VideoDecoder.h"
#include "platform/ui/Screen.h"

namespace veredicto {
namespace {

constexpr const char* kClip = "Clips/Quimbal01Clip.webm";
constexpr double kBaselineDay = 1758369600.0;  // 2025-09-20, the baseline sponsor's window
constexpr double kFrame = 1.0 / 60.0;

std::filesystem::path Packed() {
    return std::filesystem::path(VEREDICTO_SOURCE_DIR) / "resources";
}

void BM_DecodeAndConvertFrame(benchmark::State& state) {
    FolderResources resources(Packed());
    auto decoder = VideoDecoder::Open(resources.ReadStreamingAsset(kClip));
    if (!decoder) {
        state.SkipWithError("no clip: scripts/make-clips runs in the build");
        return;
    }
    Picture frame;
    double at = 0.0;
    for (auto _ : state) {
        if (!decoder->NextFrame(frame, at)) {
            state.PauseTiming();
            decoder->Rewind();
            state.ResumeTiming();
            decoder->NextFrame(frame, at);
        }
        benchmark::DoNotOptimize(frame.Pixels().data());
    }
    state.counters["pixels"] = static_cast<double>(frame.Width()) * frame.Height();
}
BENCHMARK(BM_DecodeAndConvertFrame)->Unit(benchmark::kMicrosecond);

// The game past its splash, the baseline sponsor's video playing on the home screen.
class PlayingVideo {
  public:
    PlayingVideo() : game_("veredicto-video", MakeOptions()) {
        game_.Run(12.0);
        HomeManager::Instance->curThemeSelected = DeckTheme::CulturaGeneral;
        AdManager::Instance->OnRewardedAdBtnPressed([](bool) {}, AdSpace::NoLivesMainMenu);
        game_.Run(0.5);
    }

    void Step() { game_.Frame(); }
    const Scene& scene() const { return game_.scene(); }
    Resources* resources() { return game_.resources(); }
    bool Playing() const { return CustomAdHandler::Instance && CustomAdHandler::Instance->IsShowing(); }

  private:
    bench::BenchGameScene::Options MakeOptions() {
        bench::BenchGameScene::Options options;
        options.utc = kBaselineDay;
        options.beforeBuild = [this](bench::BenchGameScene& game) {
            // The baseline sponsor runs in Spanish.
            game.store().SetInt(LangDataManager::kCurLangKey, static_cast<int32_t>(Language::ES));
            video_ = std::make_unique<FfmpegVideo>(*game.resources());
            videoScope_.emplace(video_.get());
            advertScope_.emplace(&adverts_);
        };
        return options;
    }

    // Declared before the scene, so they outlive it.
    DesktopAdvertService adverts_;
    std::unique_ptr<FfmpegVideo> video_;
    std::optional<ServiceScope<Video>> videoScope_;
    std::optional<ServiceScope<AdvertService>> advertScope_;
    bench::BenchGameScene game_;
};

void BM_FrameWhileVideoPlays(benchmark::State& state) {
    SdlSession sdl(false);
    const int height = static_cast<int>(state.range(0));
    auto target = RenderTarget::Offscreen(height * Screen::kDesignWidth / Screen::kDesignHeight, height);
    if (!sdl.ok() || !target) {
        state.SkipWithError("no off-screen renderer");
        return;
    }
    PlayingVideo game;
    if (!game.Playing()) {
        state.SkipWithError("the sponsor video did not open");
        return;
    }
    Presenter presenter(target->renderer(), game.resources(), Presenter::Options{});
    presenter.Draw(game.scene());
    for (auto _ : state) {
        game.Step();
        presenter.Draw(game.scene());
        benchmark::ClobberMemory();
        // Real frames are 1/60 s apart: the decoding thread gets its share of the time, unmeasured.
        state.PauseTiming();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        state.ResumeTiming();
    }
}
// Fewer frames than the clip has, so every measured frame has a video playing.
BENCHMARK(BM_FrameWhileVideoPlays)->Arg(900)->Iterations(400)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace veredicto
