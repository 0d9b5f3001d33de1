// The headless loop: a fixed 1/60 s step, the screenshot at a time and the stop after a time,
// each ending with the scene's quit event.

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

#include "platform/engine/ManualFrameClock.h"
#include "platform/engine/Scene.h"
#include "platform/render/FrameLoop.h"
#include "platform/render/SdlSession.h"
#include "platform/services/Png.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"

namespace veredicto {
namespace {

// Counts its updates and quit events and keeps the game time of the last update, so the loop can
// be checked from inside the scene.
class QuitProbe : public Component {
  public:
    int quits = 0;
    int frames = 0;
    float lastTime = 0.0f;
    void Update() override {
        ++frames;
        lastTime = time().time();
    }
    void OnApplicationQuit() override { ++quits; }
};

TEST(FrameLoop, HeadlessRunsAFixedStepToTheScreenshotOrTheStop) {
    SdlSession sdl(false);
    ASSERT_TRUE(sdl.ok()) << sdl.error();
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "veredicto-frameloop-test";
    std::filesystem::create_directories(dir);

    struct Case {
        const char* name;
        std::optional<double> screenshotAt;
        std::optional<double> seconds;
        long frames;
    };
    // At 60 steps a second, 0.25 s is 15 frames and 0.5 s is 30. Time 0 still takes one frame,
    // because there must be a picture to save.
    for (const Case c : {Case{"screenshot at 0.25 s", 0.25, std::nullopt, 15},
                         Case{"stop after 0.5 s", std::nullopt, 0.5, 30},
                         Case{"screenshot at 0 is the first frame", 0.0, std::nullopt, 1}}) {
        SCOPED_TRACE(c.name);
        // A new clock and scene for each case, so that time and the probe's counts start from
        // zero.
        ManualFrameClock clock;
        Scene scene(clock);
        scene.CreateObject("Canvas")->AddComponent<Canvas>();
        auto* probe = scene.CreateObject("Probe")->AddComponent<QuitProbe>();
        scene.CreateObject("Box", scene.Find("Canvas"))->AddComponent<Image>();

        FrameLoop::Options options;
        options.headless = true;
        options.width = 104;
        options.height = 225;
        const std::filesystem::path file = dir / "shot.png";
        // Removes the picture of an earlier case; otherwise the read below could succeed without a
        // new one having been written.
        std::filesystem::remove(file);
        if (c.screenshotAt) {
            options.screenshot = file;
            options.screenshotAt = *c.screenshotAt;
        }
        // Empty in the screenshot cases, where saving the picture is what ends the run.
        options.seconds = c.seconds;
        FrameLoop loop(scene, &clock, nullptr, options);
        ASSERT_EQ(loop.Run(), 0) << loop.error();
        EXPECT_EQ(loop.frames(), c.frames);
        EXPECT_EQ(probe->frames, c.frames);
        // The first update already sees 1/60 s, so the last of 15 sees 0.25 s. The tolerance
        // covers float rounding.
        EXPECT_NEAR(probe->lastTime, c.frames / 60.0f, 1e-4f) << "game time moves 1/60 s a frame";
        EXPECT_EQ(probe->quits, 1);
        if (c.screenshotAt) {
            const auto picture = Png::ReadFile(file, Png::kPackedLimits);
            ASSERT_TRUE(picture.has_value());
            EXPECT_EQ(picture->Width(), 104);
            EXPECT_EQ(picture->Height(), 225);
        }
    }
    std::filesystem::remove_all(dir);
}

TEST(FrameLoop, UnwritableScreenshotIsAnError) {
    SdlSession sdl(false);
    ManualFrameClock clock;
    Scene scene(clock);
    FrameLoop::Options options;
    options.headless = true;
    options.width = 50;
    options.height = 100;
    // The parent folders do not exist, so the file cannot be created.
    options.screenshot = "/nonexistent-folder/for/sure/shot.png";
    FrameLoop loop(scene, &clock, nullptr, options);
    // The failure is reported through the return value, with the text in error(), and not by an
    // exception.
    EXPECT_EQ(loop.Run(), 1);
    EXPECT_NE(loop.error().find("screenshot"), std::string::npos) << loop.error();
}

}  // namespace
}  // namespace veredicto
