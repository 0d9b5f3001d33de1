#include <gtest/gtest.h>

#include "tests/support/SceneHarness.h"

namespace veredicto {
namespace {

void ExpectNear(Vector3 actual, Vector3 expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-4f) << what;
    EXPECT_NEAR(actual.z, expected.z, 1e-4f) << what;
}

TEST(Transform, WorldPositionThroughTranslatedRotatedScaledParents) {
    SceneHarness h;
    SceneObject* parent = h.Create("P");
    SceneObject* child = h.Create("P/C");
    parent->transform().SetLocalPosition({10, 0, 0});
    parent->transform().SetLocalEulerAngles({0, 0, 90});
    parent->transform().SetLocalScale({2, 2, 1});
    child->transform().SetLocalPosition({1, 0, 0});
    // Scaled to 2 along x, then turned a quarter counter-clockwise: +2 in y.
    ExpectNear(child->transform().position(), {10, 2, 0}, "read");
    child->transform().SetPosition({4, 5, 6});
    ExpectNear(child->transform().position(), {4, 5, 6}, "write round trip");
    ExpectNear(child->transform().localPosition(), {2.5f, 3, 6}, "local after write");
    ExpectNear(child->transform().lossyScale(), {2, 2, 1}, "lossy scale");
}

TEST(Transform, RectAnchoredPositionAndSizeFollowTheParentRect) {
    SceneHarness h;
    SceneObject* canvas = h.Create("Canvas");
    canvas->transform().SetSizeDelta({1000, 2000});  // centred anchors on a plain parent: its size
    SceneObject* bar = h.Create("Canvas/Bar");
    Transform& t = bar->transform();
    t.SetAnchors({0, 1}, {1, 1});  // stretched along the top edge
    t.SetPivot({0.5f, 1});
    t.SetSizeDelta({-100, 150});
    t.SetAnchoredPosition({0, -20});
    EXPECT_EQ(t.rectSize(), Vector2(900, 150));
    ExpectNear(t.localPosition(), {0, 980, 0}, "top edge minus 20");

    // A parent that grows keeps the bar on its top edge.
    canvas->transform().SetSizeDelta({1000, 3000});
    ExpectNear(t.localPosition(), {0, 1480, 0}, "after the parent grew");
    EXPECT_EQ(t.anchoredPosition(), Vector2(0, -20));

    // Writing the local position writes the anchored position back.
    t.SetLocalPosition({5, 1400, 2});
    EXPECT_EQ(t.anchoredPosition(), Vector2(5, -100));
    EXPECT_EQ(t.localPosition().z, 2.0f);
}

TEST(Transform, BottomLeftAnchorWithCornerPivot) {
    SceneHarness h;
    SceneObject* panel = h.Create("Panel");
    panel->transform().SetSizeDelta({400, 300});
    panel->transform().SetPivot({0, 0});  // the panel's origin is its bottom-left corner
    SceneObject* icon = h.Create("Panel/Icon");
    icon->transform().SetAnchors({1, 1}, {1, 1});
    icon->transform().SetAnchoredPosition({-10, -10});
    ExpectNear(icon->transform().localPosition(), {390, 290, 0},
               "top-right corner of a corner-pivoted parent");
}

}  // namespace
}  // namespace veredicto
