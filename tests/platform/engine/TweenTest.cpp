/*
 * Steps a scene through frames of chosen length and checks what tweens, easing curves and splines
 * have produced at that point. A Tween call takes a target and gives back a builder, on which
 * ease, delay, loops and callbacks are set and whose id later serves to query or cancel the tween.
 * Values on the way are mostly compared with a tolerance, while end values are mostly compared
 * with ==, since a finished tween has to land on its target without rounding error. Tweened
 * variables are bound by pointer or captured by reference, so they have to outlive the frames that
 * are stepped.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Easing.h"
#include "platform/engine/Tween.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/SpriteRenderer.h"
#include "platform/ui/Text.h"
#include "tests/support/SceneHarness.h"

namespace veredicto {
namespace {

// The samples can be worked out by hand. At 0.25, InQuad gives 0.25 squared = 0.0625, OutQuad
// mirrors it as 1 - 0.75 squared = 0.4375, and InOutQuad squeezes the in curve into the first
// half: 0.5 x 0.5 squared = 0.125. The Back curves leave the range 0 to 1 on purpose, so Evaluate
// must not clamp its result.
TEST(Easing, SamplesMatchTheStandardCurves) {
    struct Case {
        Ease ease;
        const char* name;
        // Expected results at a quarter, half and three quarters of the way.
        float q1, half, q3;
    };
    const Case cases[] = {
        {Ease::Linear, "linear", 0.25f, 0.5f, 0.75f},
        {Ease::InQuad, "inQuad", 0.0625f, 0.25f, 0.5625f},
        {Ease::OutQuad, "outQuad", 0.4375f, 0.75f, 0.9375f},
        {Ease::InOutQuad, "inOutQuad", 0.125f, 0.5f, 0.875f},
        {Ease::InCubic, "inCubic", 0.015625f, 0.125f, 0.421875f},
        {Ease::OutCubic, "outCubic", 0.578125f, 0.875f, 0.984375f},
        {Ease::InOutCubic, "inOutCubic", 0.0625f, 0.5f, 0.9375f},
        {Ease::InQuart, "inQuart", 0.00390625f, 0.0625f, 0.31640625f},
        {Ease::OutQuart, "outQuart", 0.68359375f, 0.9375f, 0.99609375f},
        {Ease::InOutQuart, "inOutQuart", 0.03125f, 0.5f, 0.96875f},
        {Ease::InQuint, "inQuint", 0.0009765625f, 0.03125f, 0.2373046875f},
        {Ease::OutQuint, "outQuint", 0.7626953125f, 0.96875f, 0.9990234375f},
        {Ease::InOutQuint, "inOutQuint", 0.015625f, 0.5f, 0.984375f},
        {Ease::InCirc, "inCirc", 0.0317541634f, 0.1339745962f, 0.3385621722f},
        {Ease::OutCirc, "outCirc", 0.6614378278f, 0.8660254038f, 0.9682458366f},
        {Ease::InOutCirc, "inOutCirc", 0.0669872981f, 0.5f, 0.9330127019f},
        {Ease::InBack, "inBack", -0.0641365625f, -0.0876975f, 0.1825903125f},
        {Ease::OutBack, "outBack", 0.8174096875f, 1.0876975f, 1.0641365625f},
        {Ease::InOutBack, "inOutBack", -0.0996818437f, 0.5f, 1.0996818437f},
        {Ease::InSine, "inSine", 0.0761204675f, 0.2928932188f, 0.6173165676f},
        {Ease::OutSine, "outSine", 0.3826834324f, 0.7071067812f, 0.9238795325f},
        {Ease::InOutSine, "inOutSine", 0.1464466094f, 0.5f, 0.8535533906f},
    };
    for (const Case& c : cases) {
        // Both ends are compared exactly, also for curves built on sines, roots or an overshoot,
        // where a plain formula could miss 0 or 1 by a rounding error.
        EXPECT_EQ(Easing::Evaluate(c.ease, 0.0f), 0.0f) << c.name;
        EXPECT_NEAR(Easing::Evaluate(c.ease, 0.25f), c.q1, 1e-6f) << c.name;
        EXPECT_NEAR(Easing::Evaluate(c.ease, 0.5f), c.half, 1e-6f) << c.name;
        EXPECT_NEAR(Easing::Evaluate(c.ease, 0.75f), c.q3, 1e-6f) << c.name;
        EXPECT_EQ(Easing::Evaluate(c.ease, 1.0f), 1.0f) << c.name;
    }
}

// A colour type that belongs to the tests, used to show that Custom and Value accept a type from
// outside the engine. It has no comparison operator, so the checks go channel by channel.
struct Rgba {
    float r = 1, g = 1, b = 1, a = 1;
};

// Gives each test a Card under a 1000 x 2000 Canvas. Creating the path "Canvas/Card" also makes
// the parent, which is why Find can be used on it straight away. The local position 1, 2, 3 has
// three different values, so a tween that touches the wrong axis shows up. The value member
// outlives the steps of a test and can therefore be bound by pointer.
class Tweens : public ::testing::Test {
  protected:
    void SetUp() override {
        obj = h.Create("Canvas/Card");
        h.Find("Canvas")->transform().SetSizeDelta({1000, 2000});
        obj->transform().SetLocalPosition({1, 2, 3});
        h.Start();
    }

    SceneHarness h;
    SceneObject* obj = nullptr;
    float value = 0.0f;
};

// Runs each kind of tween with three eases, each pair in a scene of its own so that nothing
// carries over. The duration of 0.37 s is 22.2 frames of 1/60 s, so the end falls inside the 23rd
// frame and the tween has to stop at its end value instead of running past it.
TEST_F(Tweens, EveryKindEndsExactlyOnItsEndValueAndCallsBackOnce) {
    struct Case {
        const char* kind;
        // Returns the builder unfinished, so that the loop below can add the ease and the callback
        // in the same way for every kind. The float and the colour are the loop's own variables,
        // which stay alive while the tween runs.
        std::function<TweenBuilder(SceneObject&, float&, Rgba&)> start;
        std::function<bool(SceneObject&, float, const Rgba&)> atEnd;
    };
    // The first and last points are doubled, which makes the path run from 0, 0 to 9.3, 0.7. The
    // lambda that uses it holds a shared pointer, and the same path serves all three eases.
    auto spline = std::make_shared<const Spline>(
        std::vector<Vector3>{{0, 0, 0}, {0, 0, 0}, {4, 7, 0}, {9.3f, 0.7f, 0}, {9.3f, 0.7f, 0}});
    const Case cases[] = {
        {"move",
         [](SceneObject& o, float&, Rgba&) {
             return Tween::Move(o, {0.7f, -3.3f, 0.1f}, 0.37f);
         },
         [](SceneObject& o, float, const Rgba&) {
             return o.transform().position() == Vector3(0.7f, -3.3f, 0.1f);
         }},
        {"moveX", [](SceneObject& o, float&, Rgba&) { return Tween::MoveX(o, 0.7f, 0.37f); },
         [](SceneObject& o, float, const Rgba&) { return o.transform().position().x == 0.7f; }},
        {"moveLocal",
         [](SceneObject& o, float&, Rgba&) {
             return Tween::MoveLocal(o, {0.7f, -3.3f, 0.1f}, 0.37f);
         },
         [](SceneObject& o, float, const Rgba&) {
             return o.transform().localPosition() == Vector3(0.7f, -3.3f, 0.1f);
         }},
        {"moveLocalY keeps x and z",
         [](SceneObject& o, float&, Rgba&) { return Tween::MoveLocalY(o, -3.3f, 0.37f); },
         [](SceneObject& o, float, const Rgba&) {
             // Only y may change; x = 1 and z = 3 come from the local position set before the
             // start.
             return o.transform().localPosition() == Vector3(1, -3.3f, 3);
         }},
        {"moveAnchored",
         [](SceneObject& o, float&, Rgba&) {
             return Tween::MoveAnchored(o, {-75.3f, 12.1f}, 0.37f);
         },
         [](SceneObject& o, float, const Rgba&) {
             return o.transform().anchoredPosition() == Vector2(-75.3f, 12.1f);
         }},
        {"moveAnchoredX",
         [](SceneObject& o, float&, Rgba&) { return Tween::MoveAnchoredX(o, -180.1f, 0.37f); },
         [](SceneObject& o, float, const Rgba&) {
             // The y of 2 is the one set through the local position: with centred anchors under
             // this canvas, anchored and local position agree.
             return o.transform().anchoredPosition() == Vector2(-180.1f, 2);
         }},
        {"scale", [](SceneObject& o, float&, Rgba&) { return Tween::Scale(o, 1.3f, 0.37f); },
         [](SceneObject& o, float, const Rgba&) {
             return o.transform().localScale() == Vector3(1.3f, 1.3f, 1.3f);
         }},
        {"scaleY", [](SceneObject& o, float&, Rgba&) { return Tween::ScaleY(o, 0.85f, 0.37f); },
         [](SceneObject& o, float, const Rgba&) {
             return o.transform().localScale() == Vector3(1, 0.85f, 1);
         }},
        {"rotate",
         [](SceneObject& o, float&, Rgba&) {
             return Tween::Rotate(o, {0, 180, -7.5f}, 0.37f);
         },
         [](SceneObject& o, float, const Rgba&) {
             // Angles are expected back as they were given, -7.5 and not 352.5.
             return o.transform().localEulerAngles() == Vector3(0, 180, -7.5f);
         }},
        {"rotateZ", [](SceneObject& o, float&, Rgba&) { return Tween::RotateZ(o, -7.5f, 0.37f); },
         [](SceneObject& o, float, const Rgba&) { return o.transform().localEulerAngles().z == -7.5f; }},
        {"rotateAroundZ",
         [](SceneObject& o, float&, Rgba&) {
             // A start of 10 shows that the amount is added to the current angle. The end is 10 +
             // 360 = 370 and is not wrapped back to 10.
             o.transform().SetLocalEulerAngles({0, 0, 10});
             return Tween::RotateAroundZ(o, 360, 0.37f);
         },
         [](SceneObject& o, float, const Rgba&) { return o.transform().localEulerAngles().z == 370.0f; }},
        {"size",
         [](SceneObject& o, float&, Rgba&) {
             return Tween::Size(o, {310.5f, 77.7f}, 0.37f);
         },
         [](SceneObject& o, float, const Rgba&) {
             return o.transform().sizeDelta() == Vector2(310.5f, 77.7f);
         }},
        {"spline", [spline](SceneObject& o, float&, Rgba&) { return Tween::MoveSpline(o, spline, 0.37f); },
         [](SceneObject& o, float, const Rgba&) {
             return o.transform().position() == Vector3(9.3f, 0.7f, 0);
         }},
        {"bound float", [](SceneObject& o, float& v, Rgba&) { return Tween::Float(&o, &v, 0.7f, 0.37f); },
         [](SceneObject&, float v, const Rgba&) { return v == 0.7f; }},
        {"float accessor",
         [](SceneObject& o, float& v, Rgba&) {
             // Capturing v by reference binds to the caller's variable and not to the parameter,
             // so both accessors stay valid after this lambda has returned.
             return Tween::Float(
                 &o, [&v] { return v; }, [&v](float x) { v = x; }, 0.7f, 0.37f);
         },
         [](SceneObject&, float v, const Rgba&) { return v == 0.7f; }},
        {"colour accessor",
         [](SceneObject& o, float&, Rgba& c) {
             return Tween::Custom<Rgba>(
                 &o, [&c] { return c; }, [&c](const Rgba& x) { c = x; }, Rgba{0.1f, 0.2f, 0.3f, 0.7f}, 0.37f);
         },
         [](SceneObject&, float, const Rgba& c) {
             return c.r == 0.1f && c.g == 0.2f && c.b == 0.3f && c.a == 0.7f;
         }},
        {"value",
         [](SceneObject& o, float& v, Rgba&) {
             // Value gets its start from the caller, here 0.1, and hands each result to the
             // function; it has no getter to read from.
             return Tween::Value(&o, 0.1f, 0.7f, 0.37f, [&v](float x) { v = x; });
         },
         [](SceneObject&, float v, const Rgba&) { return v == 0.7f; }},
        {"value of a colour",
         [](SceneObject& o, float&, Rgba& c) {
             return Tween::Value<Rgba>(&o, Rgba{1, 1, 1, 0}, Rgba{0.1f, 0.2f, 0.3f, 0.7f}, 0.37f,
                                       [&c](const Rgba& x) { c = x; });
         },
         [](SceneObject&, float, const Rgba& c) {
             return c.r == 0.1f && c.g == 0.2f && c.b == 0.3f && c.a == 0.7f;
         }},
    };
    // OutBack is above its end value shortly before the end, so a tween that stopped on its last
    // curve sample would be caught.
    const Ease eases[] = {Ease::Linear, Ease::OutBack, Ease::InOutCirc};
    for (const Case& c : cases)
        for (Ease ease : eases) {
            SceneHarness local;
            SceneObject* canvas = local.Create("Canvas");
            canvas->transform().SetSizeDelta({1000, 2000});
            SceneObject* o = local.Create("Canvas/Card");
            o->transform().SetLocalPosition({1, 2, 3});
            local.Start();
            // Differs from both the start of 0.1 used by Value and the end of 0.7, so the tweens
            // on this float have a real distance to cover.
            float v = 0.3f;
            Rgba colour;
            int completed = 0;
            const int id = c.start(*o, v, colour).SetEase(ease).SetOnComplete([&] { ++completed; }).id();
            EXPECT_TRUE(Tween::IsTweening(id)) << c.kind;
            local.Step(22);  // 0.3667 s: not yet
            EXPECT_EQ(completed, 0) << c.kind;
            local.Step(1);  // 0.3833 s: past the end
            EXPECT_TRUE(c.atEnd(*o, v, colour)) << c.kind << " ease " << static_cast<int>(ease);
            EXPECT_EQ(completed, 1) << c.kind;
            EXPECT_FALSE(Tween::IsTweening(id)) << c.kind;
            // Further frames after the end show that the finished tween is gone and does not call
            // back again.
            local.Step(5);
            EXPECT_EQ(completed, 1) << c.kind << ": called back once";
        }
}

TEST_F(Tweens, LongFrameAndZeroDurationEndExactlyWithOneCallback) {
    int done = 0;
    Tween::MoveLocalX(*obj, 0.7f, 0.3f).SetEase(Ease::OutQuad).SetOnComplete([&] { ++done; });
    // With a duration of 0 there is no elapsed share to compute, so the end value has to be set
    // without dividing by the duration.
    Tween::Float(obj, &value, 0.9f, 0.0f).SetOnComplete([&] { ++done; });
    h.Step(1, 1.0f);
    EXPECT_EQ(obj->transform().localPosition().x, 0.7f);
    EXPECT_EQ(value, 0.9f);
    EXPECT_EQ(done, 2);
    h.Step(3);
    EXPECT_EQ(done, 2);
}

TEST_F(Tweens, DelayIsUsedFirstAndTheStartValueIsReadWhenTheTweenStarts) {
    Tween::MoveLocalX(*obj, 10.0f, 1.0f).SetDelay(0.25f);
    h.Step(2, 0.1f);
    EXPECT_EQ(obj->transform().localPosition().x, 1.0f) << "still in its delay";
    obj->transform().SetLocalPosition({5, 2, 3});  // moved by someone else meanwhile
    h.Step(1, 0.1f);                               // 0.05 s of this frame is past the delay
    // The start value is read as the delay ends: 5 + 0.05 x (10 - 5) = 5.25. Had it been read when
    // the tween was made, x would be 1 + 0.05 x 9 = 1.45.
    EXPECT_NEAR(obj->transform().localPosition().x, 5.0f + 0.05f * 5.0f, 1e-5f);
    h.Step(10, 0.1f);
    EXPECT_EQ(obj->transform().localPosition().x, 10.0f);
}

TEST_F(Tweens, RestartLoopsCarryTheOvershootIntoTheNextPass) {
    int done = 0;
    // Three passes of 1 s from 0 to 10. The time left over at the end of a pass counts in the next
    // one: 1.2 s gives 0.2 x 10 = 2, and 2.7 s gives 7. After the last pass the value stays at 10
    // instead of jumping back to 0, and the callback comes once for the whole run, not once per
    // pass.
    Tween::Float(obj, &value, 10.0f, 1.0f).SetFrom(0.0f).SetLoops(3).SetOnComplete([&] { ++done; });
    h.Step(4, 0.3f);  // 1.2 s: 0.2 s into the second pass
    EXPECT_NEAR(value, 2.0f, 1e-4f);
    h.Step(5, 0.3f);  // 2.7 s
    EXPECT_NEAR(value, 7.0f, 1e-4f);
    EXPECT_EQ(done, 0);
    h.Step(1, 0.3f);  // 3.0 s: over
    EXPECT_EQ(value, 10.0f);
    EXPECT_EQ(done, 1);
}

TEST_F(Tweens, PingPongRunsThereAndBackAndEndsWhereItStarted) {
    int done = 0;
    std::vector<float> seen;
    // The count is in round trips and the duration is for one way, so two round trips take 4 s,
    // which is the eight half-second frames below.
    Tween::Float(obj, &value, 10.0f, 1.0f).SetFrom(0.0f).SetPingPong(2).SetOnComplete([&] { ++done; });
    for (int i = 0; i < 8; ++i) {
        h.Step(1, 0.5f);
        seen.push_back(value);
    }
    const std::vector<float> expected = {5, 10, 5, 0, 5, 10, 5, 0};
    ASSERT_EQ(seen.size(), expected.size());
    for (size_t i = 0; i < seen.size(); ++i)
        EXPECT_NEAR(seen[i], expected[i], 1e-4f) << "after " << (i + 1) * 0.5f << " s";
    EXPECT_EQ(value, 0.0f);
    EXPECT_EQ(done, 1);
}

TEST_F(Tweens, EndlessSpinAndPingPongNeverEnd) {
    obj->transform().SetLocalEulerAngles({0, 0, 0});
    // A loop count of 0 means without end, and so does SetPingPong without an argument.
    const int spin = Tween::RotateAroundZ(*obj, 360.0f, 2.0f).SetLoops(0).id();
    const int pulse = Tween::Scale(*obj, 0.5f, 0.4f).SetPingPong().SetEase(Ease::InOutQuad).id();
    // A frame of 0.5 s is longer than one 0.4 s pass of the pulse, so a single frame has to carry
    // over a whole pass. The spin makes 30.5 / 2 = 15.25 passes, and as each one restarts from the
    // first angle, the result is a quarter of 360 = 90 and not a growing sum.
    h.Step(61, 0.5f);  // 30.5 s: 15 turns and a quarter
    EXPECT_NEAR(obj->transform().localEulerAngles().z, 90.0f, 1e-3f);
    EXPECT_TRUE(Tween::IsTweening(spin));
    EXPECT_TRUE(Tween::IsTweening(pulse));
    const float s = obj->transform().localScale().x;
    EXPECT_GE(s, 0.5f);
    EXPECT_LE(s, 1.0f);
}

TEST_F(Tweens, RealTimeTweensRunAtTimeScaleZeroAndGameTweensWait) {
    float game = 0.0f, real = 0.0f;
    h.scene().time().SetTimeScale(0.0f);
    Tween::Float(obj, &game, 1.0f, 0.35f);
    // The delay must run on real time as well. Delay and duration make 0.45 s, which fits in the
    // 0.5 s stepped; on game time the delay would never pass at scale 0.
    Tween::Float(obj, &real, 1.0f, 0.35f).SetDelay(0.1f).SetIgnoreTimeScale();
    h.StepSeconds(0.5f);
    EXPECT_EQ(game, 0.0f);
    EXPECT_EQ(real, 1.0f);
}

TEST_F(Tweens, CancelFromItsOwnCallbackOrAnotherOnes) {
    float a = 0, c = 0;
    int aDone = 0, cDone = 0, bDone = 0;
    int aId = 0, cId = 0;
    // The update callback reads aId by reference, and the variable is filled only when the whole
    // chain has returned. This works because no callback runs before the first step.
    aId = Tween::Float(obj, &a, 1.0f, 1.0f)
              .SetOnUpdate([&](float v) {
                  if (v >= 0.5f) Tween::Cancel(aId);
              })
              .SetOnComplete([&] { ++aDone; })
              .id();
    // b ends in the same frame as c, before it in line, and cancels it.
    Tween::Value(obj, 0, 1, 0.2f, nullptr).SetOnComplete([&] {
        ++bDone;
        Tween::Cancel(cId);
        Tween::Cancel(cId);  // twice is harmless
    });
    cId = Tween::Float(obj, &c, 1.0f, 0.2f).SetOnComplete([&] { ++cDone; }).id();
    h.Step(1, 0.25f);
    EXPECT_EQ(bDone, 1);
    EXPECT_EQ(cDone, 0) << "cancelled by another's callback before its own end";
    EXPECT_FALSE(Tween::IsTweening(cId));
    h.Step(1, 0.3f);  // a reaches 0.55 and cancels itself
    // The value is written before the update callback runs, so a keeps the 0.55 on which it
    // cancelled itself. Its complete callback must stay silent, because a cancel is not an end.
    const float stoppedAt = a;
    EXPECT_NEAR(stoppedAt, 0.55f, 1e-5f);
    EXPECT_FALSE(Tween::IsTweening(aId));
    h.Step(5, 0.3f);
    EXPECT_EQ(a, stoppedAt);
    EXPECT_EQ(aDone, 0);
}

TEST_F(Tweens, TweenMadeInACallbackStartsOnTheNextFrame) {
    float second = 0.0f;
    Tween::Float(obj, &value, 1.0f, 0.1f).SetOnComplete([&] {
        Tween::Float(obj, &second, 1.0f, 0.2f).SetFrom(0.0f);
    });
    // The frame that ends the first tween gives no time to the second. The next frame of 0.1 s is
    // therefore its first and takes it to 0.1 / 0.2 = 0.5.
    h.Step(1, 0.1f);
    EXPECT_EQ(value, 1.0f);
    EXPECT_EQ(second, 0.0f);
    h.Step(1, 0.1f);
    EXPECT_NEAR(second, 0.5f, 1e-5f);
}

TEST_F(Tweens, TweenMadeInACallbackIsFoundAfterOneMadeBetweenFrames) {
    int inner = 0;
    Tween::Value(obj, 0, 1, 0.1f, nullptr).SetOnComplete([&] {
        inner = Tween::DelayedCall(obj, 1.0f, [] {}).id();
    });
    h.Step(1, 0.1f);
    // Shows that the callback ran and stored an id; 0 is the value for no tween. The lookups below
    // would mean nothing without it.
    ASSERT_NE(inner, 0);
    // Made between frames, after the one made during the last pass.
    const int outer = Tween::DelayedCall(obj, 1.0f, [] {}).id();
    h.Step(1, 0.1f);
    EXPECT_TRUE(Tween::IsTweening(inner));
    // Cancelling must find exactly the tween with this id, whichever of the two was made first,
    // and leave the other running.
    Tween::Cancel(inner);
    EXPECT_FALSE(Tween::IsTweening(inner));
    EXPECT_TRUE(Tween::IsTweening(outer));
}

TEST_F(Tweens, DestroyedTargetEndsQuietly) {
    SceneObject* doomed = h.Create("Doomed");
    int called = 0;
    const int moving = Tween::MoveLocalX(*doomed, 5.0f, 1.0f).SetOnUpdate([&](float) { ++called; }).id();
    const int waiting = Tween::DelayedCall(doomed, 0.5f, [&] { ++called; }).id();
    h.Step(1, 0.1f);
    // The moving tween has already reported its first frame, so the count starts again here. From
    // now on no call is allowed, not even in the first frame after Destroy.
    called = 0;
    h.scene().Destroy(doomed);
    // The 1 s stepped here would cover what is left of both, 0.9 s of the move and 0.4 s of the
    // delayed call, so a tween that survived its target would show up in the count.
    h.Step(10, 0.1f);
    EXPECT_EQ(called, 0);
    EXPECT_FALSE(Tween::IsTweening(moving));
    EXPECT_FALSE(Tween::IsTweening(waiting));
    EXPECT_EQ(h.scene().tweens().RunningCount(), 0u);
}

TEST_F(Tweens, TweenOnInactiveObjectWaitsAndGoesOnWhenActivated) {
    int done = 0;
    Tween::Float(obj, &value, 1.0f, 1.0f).SetOnComplete([&] { ++done; });
    h.Step(2, 0.25f);
    EXPECT_NEAR(value, 0.5f, 1e-5f);
    // The parent is switched off, not the card itself, so a tween must look at whether its object
    // is active in the whole hierarchy. The 2.5 s that pass meanwhile do not count: 0.5 s before
    // and 0.5 s after make up the full second.
    h.Find("Canvas")->SetActive(false);
    h.Step(10, 0.25f);
    EXPECT_NEAR(value, 0.5f, 1e-5f);
    h.Find("Canvas")->SetActive(true);
    h.Step(2, 0.25f);
    EXPECT_EQ(value, 1.0f);
    EXPECT_EQ(done, 1);
}

// IsTweening takes either an id or an object; for an object it tells whether anything still runs
// on it. A delayed call counts as one of its object's tweens and goes with them.
TEST_F(Tweens, CancelAllTakesOnlyThatObjectsTweens) {
    SceneObject* other = h.Create("Other");
    const int mine1 = Tween::MoveLocalX(*obj, 3, 1).id();
    const int mine2 = Tween::DelayedCall(obj, 1, [] {}).id();
    const int theirs = Tween::MoveLocalX(*other, 3, 1).id();
    EXPECT_TRUE(Tween::IsTweening(*obj));
    Tween::CancelAll(*obj);
    EXPECT_FALSE(Tween::IsTweening(mine1));
    EXPECT_FALSE(Tween::IsTweening(mine2));
    EXPECT_FALSE(Tween::IsTweening(*obj));
    EXPECT_TRUE(Tween::IsTweening(theirs));
    h.Step();
    EXPECT_TRUE(Tween::IsTweening(theirs));
}

// The parameter is a share of the path's length, and the outer points only shape the curve. On the
// line the path runs from x = 0 to x = 2, so t = 0.25 gives 0.5.
TEST(Spline, PositionsAtKnownParameters) {
    // Evenly spaced points on a line: the walk is uniform from the second point to the fourth.
    const Spline line({{-1, 0, 0}, {0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}});
    const std::pair<float, float> along[] = {
        {0.0f, 0.0f}, {0.25f, 0.5f}, {0.5f, 1.0f}, {0.75f, 1.5f}, {1.0f, 2.0f}};
    for (auto [t, x] : along) {
        EXPECT_NEAR(line.Point(t).x, x, 1e-3f) << "t = " << t;
        EXPECT_NEAR(line.Point(t).y, 0.0f, 1e-6f) << "t = " << t;
    }
    // A symmetric arch passes its apex at half its length.
    const Spline arch({{-1, -1, 0}, {0, 0, 0}, {1, 1, 0}, {2, 0, 0}, {3, -1, 0}});
    EXPECT_NEAR(arch.Point(0.5f).x, 1.0f, 1e-3f);
    EXPECT_NEAR(arch.Point(0.5f).y, 1.0f, 1e-3f);
    // The arch is symmetric about x = 1, so points equally far from both ends have x values that
    // add up to 2 and the same height.
    EXPECT_NEAR(arch.Point(0.25f).x, 2.0f - arch.Point(0.75f).x, 1e-3f);
    EXPECT_NEAR(arch.Point(0.25f).y, arch.Point(0.75f).y, 1e-3f);
    // The coin flight's form: handles doubled on the ends, so the path runs start to end.
    const Spline flight({{2, 3, 0}, {2, 3, 0}, {5, 9, 0}, {8, 1, 0}, {8, 1, 0}});
    EXPECT_EQ(flight.Point(0.0f), Vector3(2, 3, 0));
    EXPECT_EQ(flight.Point(1.0f), Vector3(8, 1, 0));
    // Searches 101 samples because the middle point need not lie at t = 0.5: the straight
    // distances to it are about 6.7 from the start and 8.5 from the end.
    float nearest = 1e9f;
    for (int i = 0; i <= 100; ++i)
        nearest = std::min(nearest, Vector3::Distance(flight.Point(i / 100.0f), {5, 9, 0}));
    EXPECT_LT(nearest, 0.1f) << "passes through its middle point";
}

TEST_F(Tweens, SplineIsBuiltFromThePositionsAtBuildingTime) {
    SceneObject* a = h.Create("A");
    SceneObject* b = h.Create("B");
    SceneObject* c = h.Create("C");
    a->transform().SetPosition({0, 0, 0});
    b->transform().SetPosition({1, 1, 0});
    c->transform().SetPosition({2, 0, 0});
    // The spline receives plain position values, not the objects. At half time the tween is
    // therefore at the apex 1, 1 of the path as built, wherever the marker has gone since.
    auto path = std::make_shared<const Spline>(
        std::vector<Vector3>{a->transform().position(), a->transform().position(), b->transform().position(),
                             c->transform().position(), c->transform().position()});
    b->transform().SetPosition({50, 50, 0});  // moving a marker later does not bend the built path
    Tween::MoveSpline(*obj, path, 1.0f);
    h.Step(1, 0.5f);
    EXPECT_NEAR(obj->transform().position().x, 1.0f, 1e-3f);
    EXPECT_NEAR(obj->transform().position().y, 1.0f, 1e-3f);
}

// Covers the tweens that act on a component instead of a scene object. OutBack on the tint
// overshoots on the way, yet the colour must finish equal to the given one.
TEST_F(Tweens, InterfaceElementKindsEndExactlyAndStopWithTheirElement) {
    auto* group = obj->AddComponent<CanvasGroup>();
    auto* image = obj->AddComponent<Image>();
    auto* text = h.Create("Canvas/Card/Label")->AddComponent<Text>();
    auto* sprite = h.Create("World/Coin")->AddComponent<SpriteRenderer>();
    int done = 0;
    auto count = [&] { ++done; };
    Tween::Alpha(*group, 0.0f, 0.37f).SetEase(Ease::InQuad).SetOnComplete(count);
    Tween::Fill(*image, 0.25f, 0.37f).SetOnComplete(count);
    Tween::Tint(*text, Color::FromBytes(255, 200, 0, 128), 0.37f).SetEase(Ease::OutBack).SetOnComplete(count);
    Tween::Alpha(*sprite, 0.3f, 0.37f).SetOnComplete(count);
    h.Step(22);
    EXPECT_EQ(done, 0);
    h.Step(1);
    EXPECT_EQ(done, 4);
    EXPECT_EQ(group->alpha, 0.0f);
    EXPECT_EQ(image->fillAmount, 0.25f);
    EXPECT_EQ(text->color, Color::FromBytes(255, 200, 0, 128));
    EXPECT_EQ(sprite->color.a, 0.3f);

    // Removing the element alone (its object stays) ends its tweens without a call.
    const int fading = Tween::Alpha(*image, 0.0f, 1.0f).SetOnComplete(count).id();
    const int tinting = Tween::Tint(*image, Color::Black(), 1.0f).SetOnComplete(count).id();
    h.Step(1);
    image->RemoveSelf();
    // 70 frames are about 1.17 s, longer than either tween, so both would have called back by now
    // if they had outlived the image.
    h.Step(70);
    EXPECT_FALSE(Tween::IsTweening(fading));
    EXPECT_FALSE(Tween::IsTweening(tinting));
    EXPECT_EQ(done, 4);
}

}  // namespace
}  // namespace veredicto
