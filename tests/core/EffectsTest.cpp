/*
 * Checks small visual effects and device calls in a minimal scene: a spin that repeats, a flight
 * path through markers, a card that slides out and in, and links and version text that go through
 * the device service. The tests are independent and each builds its own scene. Those about motion
 * step the scene's time by hand and compare positions and angles with a small tolerance, because
 * the values come from float interpolation.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "core/GameVersionHandler.h"
#include "core/GlobalVars.h"
#include "core/PathSplineHandler.h"
#include "core/ScreenManager.h"
#include "core/TransformRotationEffect.h"
#include "platform/engine/Transform.h"
#include "platform/services/FakeDevice.h"
#include "platform/services/Services.h"
#include "platform/ui/Text.h"
#include "tests/support/SceneHarness.h"

namespace veredicto {
namespace {

// Each axis is checked on its own, so a failure shows which one is off; the text says at which
// stage.
void ExpectNear(Vector3 a, Vector3 b, const char* what) {
    EXPECT_NEAR(a.x, b.x, 1e-3f) << what;
    EXPECT_NEAR(a.y, b.y, 1e-3f) << what;
    EXPECT_NEAR(a.z, b.z, 1e-3f) << what;
}

TEST(TransformRotationEffect, SpinsWhileEnabledAndRestartsFromZero) {
    SceneHarness h;
    SceneObject* star = h.Create("Background/Star");
    star->transform().SetLocalEulerAngles({0.0f, 0.0f, 33.0f});
    auto* spin = star->AddComponent<TransformRotationEffect>();  // 5 degrees a second
    h.Start();
    // The ID is -1 while no turn is running, as the check after disabling shows.
    EXPECT_NE(spin->RotTweenID, -1);
    EXPECT_NEAR(star->transform().localEulerAngles().z, 0.0f, 1e-3f);  // a turn starts from zero
    // At 5 degrees a second, 18 seconds make 90 degrees. The 33 degrees set before the start play
    // no part.
    h.StepSeconds(18.0f);
    EXPECT_NEAR(star->transform().localEulerAngles().z, 90.0f, 0.2f);
    h.StepSeconds(72.0f);  // a whole turn later it is back at the same angle: the turn repeats
    // The remainder is taken so that 90 and 450 degrees count as the same angle.
    EXPECT_NEAR(std::fmod(star->transform().localEulerAngles().z, 360.0f), 90.0f, 0.5f);

    spin->SetEnabled(false);
    const float held = star->transform().localEulerAngles().z;
    EXPECT_EQ(spin->RotTweenID, -1);
    h.StepSeconds(5.0f);
    EXPECT_EQ(star->transform().localEulerAngles().z, held);  // stopped where it was

    spin->SetEnabled(true);
    // Enabling starts a new turn at once, without a step, and from zero rather than from the held
    // angle. The 9 seconds that follow give 45 degrees.
    EXPECT_NEAR(star->transform().localEulerAngles().z, 0.0f, 1e-3f);
    h.StepSeconds(9.0f);
    EXPECT_NEAR(star->transform().localEulerAngles().z, 45.0f, 0.2f);
}

TEST(PathSplineHandler, PathRunsThroughTheMarkersWhereTheyStandWhenBuilt) {
    SceneHarness h;
    auto* handler = h.Create("CoinPath")->AddComponent<PathSplineHandler>();
    SceneObject* cubes[5];
    for (int i = 0; i < 5; ++i) {
        cubes[i] = h.Create("CoinPath/Cube0" + std::to_string(i + 1));
        cubes[i]->transform().SetLocalPosition({static_cast<float>(i), static_cast<float>(i * i), 0.0f});
    }
    // Moving the parent shifts every marker: the one at index 3 has the local place (3, 9, 0) and
    // the world place (13, 9, 0).
    h.Find("CoinPath")->transform().SetLocalPosition({10.0f, 0.0f, 0.0f});  // markers are read in world space
    handler->Cube01 = cubes[0];
    handler->Cube02 = cubes[1];
    handler->Cube03 = cubes[2];
    handler->Cube04 = cubes[3];
    handler->Cube05 = cubes[4];
    h.Start();
    handler->CreatePath();
    ASSERT_TRUE(handler->Spline);
    ASSERT_EQ(handler->Spline->points().size(), 5u);
    for (int i = 0; i < 5; ++i)
        ExpectNear(handler->Spline->points()[i], {10.0f + i, static_cast<float>(i * i), 0.0f}, "marker");

    cubes[3]->transform().SetPosition({-3.0f, 2.0f, 0.0f});
    ExpectNear(handler->Spline->points()[3], {13.0f, 9.0f, 0.0f}, "a built path keeps its points");
    handler->CreatePath();
    ExpectNear(handler->Spline->points()[3], {-3.0f, 2.0f, 0.0f}, "rebuilt after the marker moved");
    // The fifth marker is among the points but is not the end of the flight: at 1.0 the path
    // stands on the fourth.
    ExpectNear(handler->Spline->Point(1.0f), {-3.0f, 2.0f, 0.0f}, "the flight ends at the fourth marker");
}

TEST(GlobalVarsScene, CardSlidesOutAndBackIn) {
    SceneHarness h;
    SceneObject* card = h.Create("SubMenuCard");
    card->transform().SetPosition({0.0f, 0.0f, 0.0f});
    h.Start();
    // The slide's distance is a shared static, set here so that the expected x of -21.24 doesn't
    // depend on a screen size.
    ScreenManager::CardOutXpos = 21.24f;
    int done = 0;
    GlobalVars::AnimCard(false, *card, 0.1f, [&done] { ++done; });
    h.StepSeconds(0.09f);
    ExpectNear(card->transform().position(), Vector3::Zero(), "waits out its delay");
    // Covers the last 0.01 seconds of the delay and then the whole slide.
    h.StepSeconds(0.5f);
    ExpectNear(card->transform().position(), {-21.24f, 3.4f, 0.0f}, "out");
    ExpectNear(card->transform().localEulerAngles(), {0.0f, 0.0f, 20.0f}, "turned");
    EXPECT_EQ(done, 1);

    GlobalVars::AnimCard(true, *card, 0.0f);
    h.StepSeconds(0.46f);
    ExpectNear(card->transform().position(), Vector3::Zero(), "in");
    ExpectNear(card->transform().localEulerAngles(), Vector3::Zero(), "straight");
    // The second call passes no callback, so the count also shows that the first one isn't run
    // again.
    EXPECT_EQ(done, 1);
}

TEST(GlobalVarsScene, LinksAndVersionGoThroughTheDevice) {
    FakeDevice device;
    device.appVersion = "2.4.1";
    // Held by pointer so that the device can be taken away in the middle of the test; the device
    // itself is declared first and outlives the scope.
    auto deviceScope = std::make_unique<ServiceScope<Device>>(&device);
    GlobalVars::OpenURL("https://example.org/privacidad.html");
    GlobalVars::OpenURL("file:///etc/passwd");  // refused by the device's opener
    EXPECT_EQ(device.opened, std::vector<std::string>{"https://example.org/privacidad.html"});

    SceneHarness h;
    SceneObject* label = h.Create("Settings/Version");
    auto* text = label->AddComponent<Text>();
    label->AddComponent<GameVersionHandler>();
    h.Start();
    EXPECT_EQ(text->text, "Ajustes_Version 2.4.1");  // no table loaded: the key shows
    deviceScope.reset();
    GlobalVars::OpenURL("https://example.org/");  // without a device: nothing happens
}

}  // namespace
}  // namespace veredicto
