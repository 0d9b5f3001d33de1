#pragma once
// Draws a scene off-screen and keeps the frame as a PNG under the build folder, for a person to
// look at a screen. Owns the SDL session, the target and the presenter, so a test only names
// each picture:
//
//   SceneScreenshots shots;                 // 563 x 1218, the game's fonts, <build>/screenshots
//   ASSERT_TRUE(shots.ok()) << shots.error();
//   shots.Shot(harness, "menu_open");       // <build>/screenshots/menu_open.png

#include <filesystem>
#include <memory>
#include <string>

#include "platform/render/SdlSession.h"
#include "platform/services/Picture.h"

namespace veredicto {

class Presenter;
class RenderTarget;
class Resources;
class Scene;
class SceneHarness;

class SceneScreenshots {
  public:
    struct Options {
        int width = 563;
        int height = 1218;
        std::string folder = "screenshots";  // below the build folder
        std::string prefix = {};             // before every name
        // Where a text's named font is looked for; empty: the presenter's one default font.
        std::filesystem::path fontsFolder =
            std::filesystem::path(VEREDICTO_SOURCE_DIR) / "resources" / "fonts";
        // The packed sprites; null: the Resources service at the first picture.
        Resources* resources = nullptr;
    };

    SceneScreenshots();
    explicit SceneScreenshots(Options options);
    ~SceneScreenshots();
    SceneScreenshots(const SceneScreenshots&) = delete;
    SceneScreenshots& operator=(const SceneScreenshots&) = delete;

    // False, with the reason, when SDL or the off-screen target would not start.
    bool ok() const { return target_ != nullptr; }
    const std::string& error() const { return error_; }
    std::filesystem::path folder() const;

    // Draws the scene as it is now and writes <folder>/<prefix><name>.png; the picture drawn
    // (empty when nothing could be drawn). A failure to draw or write fails the test.
    Picture Shot(const Scene& scene, const std::string& name);
    Picture Shot(SceneHarness& harness, const std::string& name);

  private:
    Options options_;
    SdlSession sdl_{false};
    std::string error_;
    std::unique_ptr<RenderTarget> target_;
    std::unique_ptr<Presenter> presenter_;  // made at the first picture, when the sprites exist
};

}  // namespace veredicto
