/*
 * Renders a scene to an off-screen target and saves the pixels read back as a PNG. The constructor
 * makes the target or keeps the reason in error_; Shot then draws, reads, writes and returns the
 * picture.
 */
#include "tests/support/SceneScreenshots.h"

#include <gtest/gtest.h>

#include "platform/render/Presenter.h"
#include "platform/render/RenderTarget.h"
#include "platform/services/Png.h"
#include "platform/services/Resources.h"
#include "platform/services/Services.h"
#include "tests/support/SceneHarness.h"

namespace veredicto {

SceneScreenshots::SceneScreenshots() : SceneScreenshots(Options{}) {}

SceneScreenshots::SceneScreenshots(Options options) : options_(std::move(options)) {
    // Without SDL no target is made, so ok() stays false and error() gives the reason.
    if (!sdl_.ok()) {
        error_ = sdl_.error();
        return;
    }
    target_ = RenderTarget::Offscreen(options_.width, options_.height, &error_);
}

// Defined here because the header only forward-declares Presenter and RenderTarget, and unique_ptr
// needs the full types to delete them.
SceneScreenshots::~SceneScreenshots() = default;

std::filesystem::path SceneScreenshots::folder() const {
    return std::filesystem::path(VEREDICTO_TEST_BUILD_DIR) / options_.folder;
}

Picture SceneScreenshots::Shot(const Scene& scene, const std::string& name) {
    EXPECT_TRUE(ok()) << error_;
    if (!ok()) return Picture();
    if (!presenter_) {
        // Looked up once, for the first picture; the presenter made with it serves all later
        // shots.
        Resources* resources = options_.resources ? options_.resources : Services::TryGet<Resources>();
        Presenter::Options look;
        look.fontsFolder = options_.fontsFolder;
        presenter_ = std::make_unique<Presenter>(target_->renderer(), resources, look);
    }
    presenter_->Draw(scene);
    Picture picture = target_->ReadPixels();
    const std::filesystem::path dir = folder();
    std::filesystem::create_directories(dir);
    std::string error;
    EXPECT_TRUE(Png::WriteFile(picture, dir / (options_.prefix + name + ".png"), &error))
        << name << ": " << error;
    return picture;
}

Picture SceneScreenshots::Shot(SceneHarness& harness, const std::string& name) {
    return Shot(harness.scene(), name);
}

}  // namespace veredicto
