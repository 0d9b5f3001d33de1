// The home screen as the game shows it, drawn with the presenter's fast paths and the long way
// round (every item through blended triangles): the same picture, with less drawn.

#include <gtest/gtest.h>

#include "platform/render/Presenter.h"
#include "platform/render/RenderTarget.h"
#include "platform/render/SdlSession.h"
#include "platform/ui/Screen.h"
#include "tests/core/hub/HubFixture.h"

namespace veredicto {
namespace {

using HomeScreenDraw = HubFixture;

TEST_F(HomeScreenDraw, FastPathsDrawTheSameHomeScreen) {
    SdlSession sdl(false);
    ASSERT_TRUE(sdl.ok()) << sdl.error();
    Screen::ResetToDesignSize();
    StartGame();
    StepSeconds(12.0f);  // past the splash and the intro
    for (const auto& [width, height] :
         {std::pair{Screen::kDesignWidth, Screen::kDesignHeight}, std::pair{416, 900}}) {
        Picture pictures[2];
        size_t items[2] = {0, 0};
        for (int shortcuts = 0; shortcuts < 2; ++shortcuts) {
            std::string error;
            auto target = RenderTarget::Offscreen(width, height, &error);
            ASSERT_TRUE(target) << error;
            Presenter::Options options;
            options.shortcuts = shortcuts != 0;
            Presenter presenter(target->renderer(), resources.get(), options);
            presenter.Draw(harness().scene());
            pictures[shortcuts] = target->ReadPixels();
            items[shortcuts] = presenter.itemsDrawn();
        }
        ASSERT_FALSE(pictures[0].Empty());
        int differing = 0;
        for (int32_t y = 0; y < height; ++y)
            for (int32_t x = 0; x < width; ++x) differing += pictures[0].At(x, y) != pictures[1].At(x, y);
        EXPECT_LE(differing, 4) << width << " x " << height;
        EXPECT_LT(items[1], items[0]) << "the full-screen backdrop hides what is under it";
    }
}

}  // namespace
}  // namespace veredicto
