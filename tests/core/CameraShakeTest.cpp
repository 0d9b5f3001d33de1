/*
 * Checks that a camera shake stays within its amount, ends by itself and puts the camera back. A
 * shake is requested by setting shakeDuration and then enabling the component. It jitters the
 * local position around the place held at that moment, counts the duration down in game time, then
 * restores the place and disables itself.
 */
#include <gtest/gtest.h>

#include "core/CameraShake.h"
#include "platform/engine/Transform.h"
#include "tests/support/SceneHarness.h"

namespace veredicto {
namespace {

TEST(CameraShake, EndsAfterItsTimeWithTheCameraExactlyBack) {
    SceneHarness h;
    SceneObject* cam = h.Create("Main Camera");
    cam->transform().SetLocalPosition({1.5f, 20.0f - 10.0f, -10.0f});
    auto* shake = cam->AddComponent<CameraShake>();
    shake->SetEnabled(false);  // idles disabled
    h.Start();

    shake->shakeDuration = 0.1f;  // what the hub's shake request does
    shake->SetEnabled(true);
    h.Step(3);
    const Vector3 place{1.5f, 10.0f, -10.0f};
    EXPECT_TRUE(shake->enabled());
    EXPECT_NE(cam->transform().localPosition(), place) << "the camera should be jittering";
    const Vector3 moved = cam->transform().localPosition() - place;
    // The amount limits the length of the whole offset, not each axis; the small slack covers
    // float rounding.
    EXPECT_LE(moved.Length(), shake->shakeAmount + 1e-5f);

    h.StepSeconds(0.1f);
    EXPECT_FALSE(shake->enabled());
    EXPECT_EQ(shake->shakeDuration, 0.0f);
    EXPECT_EQ(cam->transform().localPosition(), place);

    // The next shake starts from the place it returned to, even after the camera moved meanwhile.
    cam->transform().SetLocalPosition({-30.0f, 10.0f, -10.0f});
    // The duration ended at zero, so each request must set it again before enabling.
    shake->shakeDuration = 0.1f;
    shake->SetEnabled(true);
    h.StepSeconds(0.2f);
    EXPECT_EQ(cam->transform().localPosition(), Vector3(-30.0f, 10.0f, -10.0f));
}

TEST(CameraShake, FrozenGameTimeHoldsTheShake) {
    SceneHarness h;
    SceneObject* cam = h.Create("Main Camera");
    auto* shake = cam->AddComponent<CameraShake>();
    h.Start();
    shake->shakeDuration = 0.1f;
    h.scene().time().SetTimeScale(0.0f);
    // Ten times the duration goes by, but at time scale 0 none of it counts. Once the scale is
    // back, 0.2 seconds are enough to finish.
    h.StepSeconds(1.0f);
    EXPECT_TRUE(shake->enabled());
    h.scene().time().SetTimeScale(1.0f);
    h.StepSeconds(0.2f);
    EXPECT_FALSE(shake->enabled());
    EXPECT_EQ(cam->transform().localPosition(), Vector3());
}

}  // namespace
}  // namespace veredicto
