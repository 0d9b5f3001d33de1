/*
 * Run builds the target, presenter, event system and input mapper as locals, starts the scene if
 * it has not started, and repeats one pass until something ends it. In a window a pass first
 * drains SDL's events; in both modes it then advances held input, lets the driver play, steps the
 * scene, draws it, takes the screenshots that are due and records timings. A failure inside the
 * loop still finishes its pass and the scene's quit event, while a setup failure returns 1 with
 * the reason in error_ and nothing logged.
 */
#include "platform/render/FrameLoop.h"

#include <chrono>
#include <cmath>

#include "platform/engine/ManualFrameClock.h"
#include "platform/engine/Scene.h"
#include "platform/input/EventSystem.h"
#include "platform/render/FrameStats.h"
#include "platform/render/InputMapper.h"
#include "platform/render/Presenter.h"
#include "platform/render/RenderTarget.h"
#include "platform/render/SceneCapture.h"
#include "platform/services/ScreenCapture.h"
#include "platform/services/Services.h"
#include "platform/services/Log.h"
#include "platform/services/Png.h"
#include "platform/ui/Screen.h"

namespace veredicto {

namespace {

// Seconds on a monotonic clock, so a change of the system time cannot make a frame's duration
// negative. Only differences between two calls mean anything.
double Now() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

}  // namespace

FrameLoop::FrameLoop(Scene& scene, ManualFrameClock* fixedClock, Resources* resources, Options options)
    : scene_(scene), fixedClock_(fixedClock), resources_(resources), options_(std::move(options)) {}

int FrameLoop::Run() {
    if (options_.headless && !fixedClock_) {
        error_ = "a headless run needs the scene on a manual clock";
        return 1;
    }
    const int height = options_.height > 0 ? options_.height : kDefaultHeight;
    // The width follows the height in the design aspect, computed in double and rounded to the
    // nearest pixel rather than cut off.
    const int width = options_.width > 0
                          ? options_.width
                          : static_cast<int>(std::lround(static_cast<double>(height) * Screen::kDesignWidth /
                                                         Screen::kDesignHeight));
    // The game lays out on the phone's screen whatever the window: the letterbox does the rest.
    Screen::ResetToDesignSize();

    auto target = options_.headless ? RenderTarget::Offscreen(width, height, &error_)
                                    : RenderTarget::Window(options_.title, width, height, true, &error_);
    if (!target) return 1;
    Presenter presenter(target->renderer(), resources_,
                        Presenter::Options{options_.font, options_.fontsFolder, options_.debugNames});
    EventSystem events(scene_);
    InputMapper input(scene_, events);
    FrameStats stats;
    // Share pictures: end-of-frame routines ask during the step, so the frame they show is the
    // one just drawn.
    SceneCapture capture(resources_, Presenter::Options{options_.font, options_.fontsFolder, false});
    bool overlay = options_.overlay;

    if (!scene_.started()) scene_.Start();
    const double start = Now();
    double last = start;
    double stepped = 0.0;
    bool quit = false;
    int result = 0;

    while (!quit) {
        const double frameStart = Now();
        if (!options_.headless) {
            int ow = 0, oh = 0, ww = 0, wh = 0;
            target->OutputSize(ow, oh);
            SDL_GetWindowSize(target->window(), &ww, &wh);
            // Mouse events come in window units but the letterbox is in output pixels: an output
            // 1800 wide in a window 900 wide gives a ratio of 2. Both sizes are read again each
            // pass, so a resize or a move to a denser display takes effect before the events are
            // mapped. A zero window width falls back to 1 instead of dividing by zero.
            input.SetView(Letterbox(ow, oh), ww > 0 ? static_cast<float>(ow) / static_cast<float>(ww) : 1.0f);
            SDL_Event event;
            while (SDL_PollEvent(&event)) {
                switch (input.Handle(event)) {
                    case InputMapper::Request::Quit:
                        quit = true;
                        break;
                    case InputMapper::Request::ToggleOverlay:
                        overlay = !overlay;
                        break;
                    case InputMapper::Request::ToggleNames:
                        presenter.SetDebugNames(!presenter.debugNames());
                        break;
                    case InputMapper::Request::None:
                        break;
                }
            }
            // Closing the window skips the step and the drawing but still reaches the quit event
            // below.
            if (quit) break;
            if (input.paused()) {
                // A minimised app does no frames, as a phone app in the background.
                SDL_WaitEventTimeout(nullptr, 100);
                continue;
            }
        }

        // This has to follow the event queue and precede the step: it puts off releases so that
        // the step still sees short key taps, and moves a running key swipe on by one frame.
        input.BeginFrame();
        if (driver_) driver_->BeforeStep(events, stepped);
        // The clock moves before the step, so the first headless frame already runs at 1/60 s, not
        // at 0.
        if (fixedClock_ && options_.headless) fixedClock_->Advance(kFixedStep);
        const double logicStart = Now();
        scene_.Step();
        const double drawStart = Now();
        presenter.Draw(scene_);
        if (ScreenCapture* requests = Services::TryGet<ScreenCapture>()) capture.Serve(*requests, scene_);
        const double drawEnd = Now();
        ++frames_;
        // Headless time is multiplied out from the frame count rather than summed, so rounding
        // errors do not build up: frame 120 gives 2 s.
        stepped = options_.headless ? static_cast<double>(frames_) * kFixedStep : drawEnd - start;

        // The overlay, when on, is part of the picture: a screenshot with it shows the frame times.
        if (overlay) presenter.DrawOverlay(stats.Lines(scene_));
        bool done = false;
        // The small tolerance keeps rounding from costing a frame: a time of 0.5 is met by frame
        // 30 even if 30 steps come out a hair below it. A time of 0 takes the first frame.
        if (options_.screenshot && stepped + 1e-9 >= options_.screenshotAt) {
            // Pixels are read before Present, since SDL does not keep the back buffer's contents
            // once it has been presented.
            const Picture picture = target->ReadPixels();
            std::string error;
            if (picture.Empty() || !Png::WriteFile(picture, *options_.screenshot, &error)) {
                error_ = "cannot write the screenshot " + options_.screenshot->string() +
                         (error.empty() ? "" : ": " + error);
                result = 1;
            }
            done = true;
        }
        if (driver_) {
            if (auto file = driver_->TakeScreenshotRequest()) {
                const Picture picture = target->ReadPixels();
                std::string error;
                if (picture.Empty() || !Png::WriteFile(picture, *file, &error)) {
                    error_ = "cannot write the screenshot " + file->string() + (error.empty() ? "" : ": " + error);
                    result = 1;
                    done = true;
                }
            }
            // The error is looked at before Done, so a driver that reports both ends the run with
            // a failure.
            if (!driver_->Error().empty()) {
                error_ = driver_->Error();
                result = 1;
                done = true;
            } else if (driver_->Done()) {
                done = true;
            }
        }
        if (!options_.headless) {
            target->Present();
            const int fps =
                scene_.time().targetFrameRate() > 0 ? scene_.time().targetFrameRate() : kFallbackFrameRate;
            const double budget = 1.0 / fps;
            const double spent = Now() - frameStart;
            // Sleeps off what is left of the frame's budget, cut to whole milliseconds: at 60 fps
            // with 10 ms spent, 6.67 ms are left and the delay is 6. When vsync has already used
            // up the budget there is no delay.
            if (spent < budget) SDL_Delay(static_cast<Uint32>((budget - spent) * 1000.0));
        }
        // Taken after the delay, so the frame time covers the whole pass including the wait, while
        // logic and draw cover only their own parts.
        const double now = Now();
        stats.Add(now - last, drawStart - logicStart, drawEnd - drawStart);
        last = now;

        if (options_.seconds && stepped + 1e-9 >= *options_.seconds) done = true;
        if (quitCheck_ && quitCheck_()) done = true;
        quit = done;
    }
    scene_.ApplicationQuit();
    if (result != 0) Log::Error(error_);
    return result;
}

}  // namespace veredicto
