/*
 * Checks the canvas and world sizes worked out from the screen's pixels, and the paddings that
 * follow from them. Each test calls Measure once, which sets the screen size, builds a small scene
 * and starts it, then reads the static results of ScreenManager. Heights stay fixed at 2436 canvas
 * units and 40 world units, so only the widths follow the aspect ratio.
 */
#include <gtest/gtest.h>

#include "core/ScreenManager.h"
#include "platform/engine/Transform.h"
#include "platform/ui/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Screen.h"
#include "tests/support/SceneHarness.h"

namespace veredicto {
namespace {

class ScreenMetrics : public ::testing::Test {
  protected:
    // The screen size is static, so it would carry over into later tests.
    void TearDown() override { Screen::ResetToDesignSize(); }

    // A scene of the game's camera, a world canvas scaled into the scene, a larger-scaled one and an
    // inactive world canvas, measured on a screen of the given pixels.
    void Measure(int width, int height) {
        // Must come before h.Start(), where the metrics are taken.
        Screen::SetSize(width, height);
        SceneObject* cam = h.Create("Main Camera");
        cam->transform().SetLocalPosition({0.0f, 0.0f, -10.0f});
        // The orthographic size is half the visible height, so 20 gives the 40 world units the
        // tests expect.
        cam->AddComponent<Camera>()->orthographicSize = 20.0f;
        worldCanvas = MakeCanvas("WorldCanvas", 0.0165f);
        largeCanvas = MakeCanvas("LargeWorldCanvas", 0.6f);
        hiddenCanvas = MakeCanvas("Book/HiddenCanvas", 0.5f);
        // Switching off the parent makes the canvas below it inactive in the hierarchy while its
        // own flag stays set.
        h.Find("Book")->SetActive(false);
        h.scene().SetCreationOrder<ScreenManager>(-1);
        h.Create("Managers")->AddComponent<ScreenManager>();
        h.Start();
    }

    Transform* MakeCanvas(std::string_view path, float scale) {
        SceneObject* o = h.Create(path);
        o->transform().MakeRect();
        o->transform().SetLocalScale({scale, scale, scale});
        o->transform().SetSizeDelta({100.0f, 100.0f});
        // The 0.6 canvas is a world canvas too, so it is its scale, not its render mode, that
        // keeps its size from being changed.
        o->AddComponent<Canvas>()->renderMode =
            scale < 1.0f ? Canvas::RenderMode::World : Canvas::RenderMode::Screen;
        return &o->transform();
    }

    SceneHarness h;
    Transform* worldCanvas = nullptr;
    Transform* largeCanvas = nullptr;
    Transform* hiddenCanvas = nullptr;
};

TEST_F(ScreenMetrics, DesignAspectHasNoCanvasPadding) {
    Measure(1125, 2436);
    EXPECT_FLOAT_EQ(ScreenManager::CanvasPixelSize.x, 1125.0f);
    EXPECT_FLOAT_EQ(ScreenManager::CanvasPixelSize.y, 2436.0f);
    EXPECT_NEAR(ScreenManager::ExtraPaddingCanvas, 0.0f, 1e-3f);
    EXPECT_FLOAT_EQ(ScreenManager::ScreenWorldSize.y, 40.0f);
    EXPECT_NEAR(ScreenManager::ScreenWorldSize.x, 40.0f * 1125.0f / 2436.0f, 1e-4f);
    // The world width is about 18.473, slightly under 18.5, so this padding is about -0.014 even
    // though the canvas padding is 0.
    EXPECT_NEAR(ScreenManager::ExtraPadding, (40.0f * 1125.0f / 2436.0f - 18.5f) / 2.0f, 1e-4f);
    EXPECT_NEAR(ScreenManager::CardOutXpos, ScreenManager::ExtraPadding + 21.25f, 1e-5f);
    // World canvases (scale 0.5 or less, inactive ones too) take the canvas size; others keep theirs.
    EXPECT_EQ(worldCanvas->sizeDelta(), ScreenManager::CanvasPixelSize);
    EXPECT_EQ(hiddenCanvas->sizeDelta(), ScreenManager::CanvasPixelSize);
    EXPECT_EQ(largeCanvas->sizeDelta(), Vector2(100.0f, 100.0f));
}

TEST_F(ScreenMetrics, WiderScreenPadsOutward) {
    Measure(1080, 1920);  // 9:16
    // The aspect is 0.5625, so the canvas is 1370.25 wide and gets (1370.25 - 1125) / 2 = 122.625
    // on a side. In the world, 40 * 0.5625 = 22.5, the padding is (22.5 - 18.5) / 2 = 2, and cards
    // leave at 2 + 21.25 = 23.25.
    const float aspect = 1080.0f / 1920.0f;
    EXPECT_NEAR(ScreenManager::CanvasPixelSize.x, 2436.0f * aspect, 1e-2f);
    EXPECT_NEAR(ScreenManager::ExtraPaddingCanvas, (2436.0f * aspect - 1125.0f) / 2.0f, 1e-2f);
    EXPECT_GT(ScreenManager::ExtraPaddingCanvas, 0.0f);
    EXPECT_NEAR(ScreenManager::ScreenWorldSize.x, 22.5f, 1e-4f);
    EXPECT_NEAR(ScreenManager::ExtraPadding, 2.0f, 1e-4f);
    EXPECT_NEAR(ScreenManager::CardOutXpos, 23.25f, 1e-4f);
    EXPECT_EQ(worldCanvas->sizeDelta(), ScreenManager::CanvasPixelSize);
}

TEST_F(ScreenMetrics, NarrowerScreenPadsInward) {
    Measure(1000, 2400);
    EXPECT_LT(ScreenManager::ExtraPaddingCanvas, 0.0f);
    EXPECT_LT(ScreenManager::ExtraPadding, 0.0f);
    // The canvas is 1015 wide, which gives (1015 - 1125) / 2 = -55. The world width of about 16.67
    // gives a padding near -0.92, so cards leave nearer the centre, at about 20.33.
    EXPECT_NEAR(ScreenManager::ExtraPaddingCanvas, (2436.0f * 1000.0f / 2400.0f - 1125.0f) / 2.0f, 1e-2f);
    EXPECT_NEAR(ScreenManager::CardOutXpos, ScreenManager::ExtraPadding + 21.25f, 1e-5f);
}

}  // namespace
}  // namespace veredicto
