#pragma once
// The app's main loop around the one scene: input, one scene frame, drawing, presenting. In a
// window the scene runs on the real clock, paced by vsync and the frame-rate setting, and stops
// stepping while minimised. Headless it draws off-screen on a fixed 1/60 s step of the scene's
// manual clock, so a screenshot at a given time is the same picture on every run.
//
// The loop ends when the window is closed, the quit check says so (the device's Quit), the
// --seconds time is reached or the screenshot is written; the scene's quit event runs first.
// Times for --seconds and --screenshot are the seconds the loop has stepped (the fixed step
// headless), so a game that sets the time scale to 0 cannot keep a headless run going forever.

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "platform/render/FontSet.h"

namespace veredicto {

class EventSystem;
class ManualFrameClock;
class Resources;
class Scene;

// Something that plays input into the loop frame by frame (a recorded script, a test): it is
// given the loop's event system before each scene step, the same one the mouse goes through.
class FrameDriver {
  public:
    virtual ~FrameDriver() = default;
    // Before the scene steps; `stepped` is the seconds the loop has stepped so far.
    virtual void BeforeStep(EventSystem& events, double stepped) = 0;
    // After the frame is drawn: a file to write this frame to, if the driver wants one.
    virtual std::optional<std::filesystem::path> TakeScreenshotRequest() { return std::nullopt; }
    // The driver has finished (the loop ends after this frame).
    virtual bool Done() const = 0;
    // Non-empty when the driver failed: the loop ends with this error and a non-zero result.
    virtual const std::string& Error() const = 0;
};

class FrameLoop {
  public:
    static constexpr double kFixedStep = 1.0 / 60.0;
    static constexpr int kDefaultHeight = 900;
    // Without a frame-rate setting a window still stops at this rate rather than spin.
    static constexpr int kFallbackFrameRate = 60;

    struct Options {
        bool headless = false;
        int width = 0;  // 0: the design aspect at `height`
        int height = kDefaultHeight;
        std::optional<std::filesystem::path> screenshot;
        double screenshotAt = 0.0;
        std::optional<double> seconds;
        bool overlay = false;
        bool debugNames = false;
        std::filesystem::path font = FontSet::kDefaultFont;
        std::filesystem::path fontsFolder;
        std::string title = "Veredicto";
    };

    // Headless runs need `fixedClock`, the scene's own clock; a window uses the scene's clock.
    FrameLoop(Scene& scene, ManualFrameClock* fixedClock, Resources* resources, Options options);

    void SetQuitCheck(std::function<bool()> check) { quitCheck_ = std::move(check); }
    // Plays the driver's input each frame (not owned; it must outlive Run).
    void SetDriver(FrameDriver* driver) { driver_ = driver; }

    // 0 when the loop ended normally; 1 when the window, renderer or screenshot failed (error()).
    int Run();
    const std::string& error() const { return error_; }
    long frames() const { return frames_; }

  private:
    Scene& scene_;
    ManualFrameClock* fixedClock_;
    Resources* resources_;
    Options options_;
    std::function<bool()> quitCheck_;
    FrameDriver* driver_ = nullptr;
    std::string error_;
    long frames_ = 0;
};

}  // namespace veredicto
