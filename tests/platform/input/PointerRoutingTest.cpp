/*
 * Sends simulated touches into a UI scene and checks which objects receive pointer events and in
 * what order. Recording components append "name:event" entries to a shared log, and the tests
 * compare that log with the expected sequence, as a whole or by substring. The fixture first
 * builds a full-screen background and a centred panel; a test adds what else it needs, starts the
 * harness and then sends taps, drags or single down, move and up calls. Reading the log through
 * the fixture also empties it, so a check covers just what happened since the previous read.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/input/Input.h"
#include "platform/input/PointerHandlers.h"
#include "platform/ui/Button.h"
#include "platform/ui/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/SortingLayers.h"
#include "platform/ui/Text.h"
#include "tests/support/SceneHarness.h"
#include "tests/support/SceneInput.h"

using namespace veredicto;

namespace {

// Writes every pointer event it gets as "name:event", with the delta for drags.
class Recorder : public Component,
                 public IPointerDownHandler,
                 public IPointerUpHandler,
                 public IPointerClickHandler,
                 public IPointerEnterHandler,
                 public IPointerExitHandler,
                 public IBeginDragHandler,
                 public IDragHandler,
                 public IEndDragHandler {
  public:
    // The log is borrowed, not owned: several recorders share one vector, which is what makes the
    // order between objects visible.
    explicit Recorder(std::vector<std::string>* log) : log_(log) {}
    void OnPointerDown(const PointerEventData&) override { Log("down"); }
    void OnPointerUp(const PointerEventData&) override { Log("up"); }
    void OnPointerClick(const PointerEventData&) override { Log("click"); }
    void OnPointerEnter(const PointerEventData&) override { Log("enter"); }
    void OnPointerExit(const PointerEventData&) override { Log("exit"); }
    void OnBeginDrag(const PointerEventData&) override { Log("begin"); }
    void OnDrag(const PointerEventData& d) override {
        // The casts drop any fraction, so the tests move by whole pixels and can compare exact
        // text such as "drag 24,0".
        Log("drag " + std::to_string(static_cast<int>(d.delta.x)) + "," +
            std::to_string(static_cast<int>(d.delta.y)));
    }
    void OnEndDrag(const PointerEventData&) override { Log("end"); }

  private:
    void Log(const std::string& what) { log_->push_back(gameObject().name() + ":" + what); }
    std::vector<std::string>* log_;
};

// A pressable tap target that takes no drag.
class ClickOnly : public Component,
                  public IPointerDownHandler,
                  public IPointerClickHandler,
                  public IPointerUpHandler {
  public:
    explicit ClickOnly(std::vector<std::string>* log) : log_(log) {}
    void OnPointerDown(const PointerEventData&) override { log_->push_back(gameObject().name() + ":down"); }
    void OnPointerClick(const PointerEventData&) override { log_->push_back(gameObject().name() + ":click"); }
    void OnPointerUp(const PointerEventData&) override { log_->push_back(gameObject().name() + ":up"); }

  private:
    std::vector<std::string>* log_;
};

class PointerRouting : public ::testing::Test {
  protected:
    // A screen canvas with a full-screen background and a 400 x 200 panel in the middle.
    void SetUp() override {
        // The layer list is set through a static call and one test below registers a second layer,
        // so it is put back before each test.
        SortingLayers::Set({"Default"});
        auto* ui = h.Create("UI");
        ui->AddComponent<Canvas>();
        // The background is created before the panel, which makes the panel the later sibling and
        // so the one in front where they overlap.
        Rect("UI/Back", {0, 0}, {1125, 2436});
        Rect("UI/Panel", {0, 0}, {400, 200});
        back = h.Find("UI/Back")->AddComponent<Recorder>(&log);
        panel = h.Find("UI/Panel")->AddComponent<Recorder>(&log);
    }

    // Creates an object at the path with an anchored position and a size. The image is what a
    // touch can hit; pass false when the caller adds another graphic, as the label test does with
    // a Text.
    SceneObject* Rect(std::string_view path, Vector2 pos, Vector2 size, bool image = true) {
        SceneObject* o = h.Create(path);
        o->transform().SetAnchoredPosition(pos);
        o->transform().SetSizeDelta(size);
        if (image) o->AddComponent<Image>();
        return o;
    }

    // Joins the entries with single spaces and clears the log. An empty result means that nothing
    // was received since the last call. Call it once per check and keep the string if two checks
    // need it.
    std::string Log() {
        std::string out;
        for (auto& l : log) out += (out.empty() ? "" : " ") + l;
        log.clear();
        return out;
    }

    SceneHarness h;
    // Built from the harness, so it must stay declared after it.
    SceneInput input{h};
    std::vector<std::string> log;
    Recorder* back = nullptr;
    Recorder* panel = nullptr;
};

}  // namespace

TEST_F(PointerRouting, TapGoesToTheTopmostTargetOnly) {
    h.Start();
    input.Tap("UI/Panel");
    EXPECT_EQ(Log(), "Panel:enter Panel:down Panel:up Panel:click Panel:exit");
    // Beside the panel only the background is hit.
    input.TapAt(input.PointOf("UI/Panel") + Vector2{300, 0});
    // 300 to the right of the centre is past the panel's half width of 200 but within the
    // background's 562.5.
    EXPECT_EQ(Log(), "Back:enter Back:down Back:up Back:click Back:exit");
}

TEST_F(PointerRouting, EventsBubbleToTheNearestHandlerAbove) {
    // A label over the button takes the hit (raycast target on) but has no handlers.
    auto* label = Rect("UI/Panel/Label", {0, 0}, {400, 200}, false);
    label->AddComponent<Text>()->raycastTarget = true;
    h.Start();
    input.Tap("UI/Panel/Label");
    // The entries carry the panel's name although the label was hit: the search for a handler
    // climbs from the hit object to its parent.
    EXPECT_EQ(Log(), "Panel:enter Panel:down Panel:up Panel:click Panel:exit");
}

TEST_F(PointerRouting, TopmostIsBySortingLayerThenOrderThenHierarchy) {
    SortingLayers::Set({"Default", "GameBG"});
    // Two more canvases, both before the first in the hierarchy's later part.
    struct Case {
        const char* what;
        int overlayOrder;
        const char* overlayLayer;
        bool coverInUI;  // a later sibling inside the first canvas
        const char* expected;
    };
    // The first canvas keeps its default order, which the cases take as 0: 5 beats it, -1 loses to
    // it, and 0 ties, so the later canvas in the hierarchy wins. In the last case the overlay is
    // put behind, leaving the two siblings inside the first canvas to decide.
    const Case cases[] = {
        {"higher order wins over earlier hierarchy", 5, "Default", false, "Cover"},
        {"lower order loses to the base canvas", -1, "Default", false, "Panel"},
        {"equal order: later in the hierarchy wins", 0, "Default", false, "Cover"},
        {"a layer in front beats any order", -100, "GameBG", false, "Cover"},
        {"a later sibling covers an earlier one", -1, "Default", true, "Late"},
    };
    auto* overlay = h.Create("Overlay");
    auto* canvas = overlay->AddComponent<Canvas>();
    // Centred like the panel, so both lie under the same touch point and sorting alone picks the
    // winner.
    Rect("Overlay/Cover", {0, 0}, {100, 100})->AddComponent<Recorder>(&log);
    auto* late = Rect("UI/Late", {0, 0}, {100, 100});
    late->AddComponent<Recorder>(&log);
    h.Start();
    for (const auto& c : cases) {
        // Each pass sets the order, the layer and the sibling's active state again, so no case
        // depends on the one before. The changes come after the start, so sorting has to follow
        // them at run time.
        canvas->sortingOrder = c.overlayOrder;
        canvas->sortingLayerName = c.overlayLayer;
        late->SetActive(c.coverInUI);
        input.events().PointerDown(0, input.PointOf("UI/Panel"));
        input.events().PointerUp(0, input.PointOf("UI/Panel"));
        // Only the click is looked for, and reading the log empties it for the next case even when
        // the check fails.
        EXPECT_NE(Log().find(std::string(c.expected) + ":click"), std::string::npos) << c.what;
    }
}

TEST_F(PointerRouting, TargetsThatLetTouchesThrough) {
    struct Case {
        const char* what;
        // A plain function pointer is enough because the setups capture nothing; they get the
        // panel as their argument.
        void (*setup)(SceneObject& panel);
    };
    const Case cases[] = {
        {"raycast target off", [](SceneObject& p) { p.GetComponent<Image>()->raycastTarget = false; }},
        {"image disabled", [](SceneObject& p) { p.GetComponent<Image>()->SetEnabled(false); }},
        {"object inactive", [](SceneObject& p) { p.SetActive(false); }},
        {"group above lets touches through",
         [](SceneObject& p) { p.parent()->AddComponent<CanvasGroup>()->blocksRaycasts = false; }},
        {"group on the object, at alpha 0 still blocks? no: blocksRaycasts off",
         [](SceneObject& p) { p.AddComponent<CanvasGroup>()->blocksRaycasts = false; }},
    };
    for (const auto& c : cases) {
        // Each case gets its own scene, since a setup such as adding a group would otherwise stay
        // in force for the later cases. The fixture's scene plays no part here.
        SceneHarness local;
        SceneInput in(local);
        std::vector<std::string> events;
        auto make = [&](std::string_view path, Vector2 size) {
            SceneObject* o = local.Create(path);
            o->transform().SetSizeDelta(size);
            o->AddComponent<Image>();
            o->AddComponent<Recorder>(&events);
            return o;
        };
        local.Create("UI")->AddComponent<Canvas>();
        make("UI/Back", {1125, 2436});
        // A level between the canvas and the panel: the case that puts a group on the panel's
        // parent then affects the panel but not the background, which must still catch the touch.
        SceneObject* groupParent = local.Create("UI/Group");
        groupParent->transform().SetSizeDelta({1125, 2436});
        SceneObject* p = make("UI/Group/Panel", {400, 200});
        local.Start();
        c.setup(*p);
        in.Tap("UI/Group/Panel");
        // Calling front() on an empty vector is undefined, so the test has to stop here if nothing
        // was hit.
        ASSERT_FALSE(events.empty()) << c.what;
        // The first five characters of "Back:enter" are "Back:", while an entry from the panel
        // would give "Panel" and fail.
        EXPECT_EQ(events.front().substr(0, 5), "Back:") << c.what;
    }
}

TEST_F(PointerRouting, CanvasGroupsGateButtonsDownTheTree) {
    auto* group = h.Find("UI")->AddComponent<CanvasGroup>();
    // This group sits on the same object as the button, and the other one on the canvas above, so
    // the cases cover a group at either level.
    auto* inner = h.Find("UI/Panel")->AddComponent<CanvasGroup>();
    auto* button = h.Find("UI/Panel")->AddComponent<Button>();
    int clicks = 0;
    button->onClick.Subscribe([&] { ++clicks; });
    h.Start();
    struct Case {
        float outerAlpha;
        bool outerInteractable, innerInteractable, buttonInteractable;
        int clicks;
    };
    // A click is expected only when the outer group, the inner group and the button are all
    // interactable; one false among the three is enough to stop it.
    const Case cases[] = {
        {1.0f, true, true, true, 1},
        // A faded-out group still takes touches: alpha only changes what is drawn.
        {0.0f, true, true, true, 1},
        {1.0f, false, true, true, 0},
        {1.0f, true, false, true, 0},
        {1.0f, true, true, false, 0},
    };
    for (const auto& c : cases) {
        group->alpha = c.outerAlpha;
        group->interactable = c.outerInteractable;
        inner->interactable = c.innerInteractable;
        button->interactable = c.buttonInteractable;
        clicks = 0;
        input.Tap("UI/Panel");
        EXPECT_EQ(clicks, c.clicks) << "alpha " << c.outerAlpha << " outer " << c.outerInteractable
                                    << " inner " << c.innerInteractable << " button " << c.buttonInteractable;
    }
    // A group that is switched off has no say.
    group->interactable = false;
    // With the group still enabled, interactable false would block the tap as in the third case
    // above. The click therefore shows that a disabled group is skipped.
    group->SetEnabled(false);
    inner->interactable = true;
    button->interactable = true;
    clicks = 0;
    input.Tap("UI/Panel");
    EXPECT_EQ(clicks, 1);
}

TEST_F(PointerRouting, CanvasGroupAlphaMultipliesDownTheTree) {
    h.Find("UI")->AddComponent<CanvasGroup>()->alpha = 0.5f;
    h.Find("UI/Panel")->AddComponent<CanvasGroup>()->alpha = 0.5f;
    auto* image = h.Find("UI/Panel")->GetComponent<Image>();
    image->color = Color{1, 1, 1, 0.8f};
    // The image's own alpha is multiplied by both groups above it: 0.8 * 0.5 * 0.5 = 0.2.
    EXPECT_FLOAT_EQ(image->DrawColor().a, 0.2f);
    // The background has only the canvas's group above it, so its opaque image is drawn at 0.5.
    EXPECT_FLOAT_EQ(h.Find("UI/Back")->GetComponent<Image>()->DrawColor().a, 0.5f);
}

TEST_F(PointerRouting, MaskHidesTouchesOutsideItsRect) {
    // A 400 x 200 mask; its child is 1000 wide, so a touch beside the mask misses it.
    h.Find("UI/Panel")->AddComponent<RectMask>();
    // The child reaches 500 to each side of the centre and the mask 200, which leaves a strip from
    // 200 to 500 where the child is hit only if the mask is ignored.
    Rect("UI/Panel/Wide", {0, 0}, {1000, 200})->AddComponent<Recorder>(&log);
    h.Start();
    input.TapAt(input.PointOf("UI/Panel") + Vector2{100, 0});
    EXPECT_NE(Log().find("Wide:click"), std::string::npos);
    // 400 lies in that strip, so the touch has to fall through to the background.
    input.TapAt(input.PointOf("UI/Panel") + Vector2{400, 0});
    const std::string outside = Log();
    EXPECT_EQ(outside.find("Wide:"), std::string::npos) << outside;
    EXPECT_NE(outside.find("Back:click"), std::string::npos) << outside;
}

TEST_F(PointerRouting, DragSequence) {
    h.Start();
    const Vector2 at = input.PointOf("UI/Panel");
    auto& events = input.events();
    // Pointer 3 is the first and only one down, so ids need not start at 0 or be consecutive.
    events.PointerDown(3, at);
    EXPECT_EQ(Log(), "Panel:enter Panel:down");
    // Under the threshold a move is no drag yet.
    events.PointerMove(3, at + Vector2{6, 0});
    EXPECT_EQ(Log(), "");
    events.PointerMove(3, at + Vector2{30, 0});
    // The delta counts from the previous move, not from the press: 30 - 6 = 24. The small move
    // above was not reported but still moved the reference point.
    EXPECT_EQ(Log(), "Panel:begin Panel:drag 24,0");
    events.PointerMove(3, at + Vector2{30, -40});
    EXPECT_EQ(Log(), "Panel:drag 0,-40");
    // Past the panel's edge the drag stays with it; the finger has left it.
    events.PointerMove(3, at + Vector2{300, -40});
    // x goes from 30 to 300, hence 270, and 300 is past the panel's half width of 200. Exit and
    // enter follow the finger and come before the drag entry, while the drag stays with the object
    // that began it.
    EXPECT_EQ(Log(), "Panel:exit Back:enter Panel:drag 270,0");
    // Released after a drag: up and end drag, but no click.
    events.PointerUp(3, at + Vector2{300, -40});
    // The release goes to the panel that was pressed and dragged, but the exit goes to the
    // background, the object under the finger at that moment.
    EXPECT_EQ(Log(), "Panel:up Panel:end Back:exit");
    EXPECT_FALSE(events.IsPointerDown(3));
}

TEST_F(PointerRouting, ReleaseOffThePressedTargetDoesNotClick) {
    h.Start();
    auto& events = input.events();
    // A press that slides off but never drags (the background takes no drag here) clicks nothing.
    back->SetEnabled(false);
    const Vector2 at = input.PointOf("UI/Panel");
    events.PointerDown(0, at);
    // The release itself jumps 300 sideways with no move before it, so no drag can be the reason
    // for the missing click.
    events.PointerUp(0, at + Vector2{300, 0});
    const std::string log1 = Log();
    EXPECT_EQ(log1.find("click"), std::string::npos) << log1;
    // The pressed object still gets its up, even though the finger is no longer over it.
    EXPECT_NE(log1.find("Panel:up"), std::string::npos) << log1;
}

TEST_F(PointerRouting, DragHandledAboveLetsThePressedButtonGo) {
    // A tap target inside a draggable list: the list takes the drag and the target its release.
    panel->SetEnabled(false);
    auto* list = h.Find("UI/Panel");
    // The fixture's own recorder on this object is switched off above, so the entries come from
    // this one alone.
    list->AddComponent<Recorder>(&log);
    // The row handles the press but no drag, so the press and the drag end up with different
    // objects.
    Rect("UI/Panel/Row", {0, 0}, {400, 100})->AddComponent<ClickOnly>(&log);
    h.Start();
    input.Drag("UI/Panel/Row", {0, 120}, 4);
    const std::string seq = Log();
    SCOPED_TRACE(seq);
    // The row's up arrives between the begin and the first drag: its press is ended when the list
    // takes over, not when the finger lifts.
    EXPECT_NE(seq.find("Panel:begin Row:up Panel:drag"), std::string::npos) << seq;
    EXPECT_EQ(seq.find("Row:click"), std::string::npos) << seq;
    EXPECT_NE(seq.find("Panel:end"), std::string::npos) << seq;
    // The same row tapped without moving clicks.
    input.Tap("UI/Panel/Row");
    EXPECT_NE(Log().find("Row:up Row:click"), std::string::npos);
}

TEST_F(PointerRouting, PointersAreTrackedApart) {
    // Centred 600 above the panel and 200 high, so the two do not overlap.
    Rect("UI/Other", {0, 600}, {400, 200})->AddComponent<Recorder>(&log);
    h.Start();
    auto& events = input.events();
    events.PointerDown(0, input.PointOf("UI/Panel"));
    events.PointerDown(1, input.PointOf("UI/Other"));
    // Throws away the enter and down entries of both presses, leaving only the releases to
    // compare.
    Log();
    // The second finger lifts first while the other is still down; neither release may end or
    // click the other's press.
    events.PointerUp(1, input.PointOf("UI/Other"));
    EXPECT_EQ(Log(), "Other:up Other:click Other:exit");
    events.PointerUp(0, input.PointOf("UI/Panel"));
    EXPECT_EQ(Log(), "Panel:up Panel:click Panel:exit");
}

TEST_F(PointerRouting, TargetDestroyedDuringAPressIsDropped) {
    h.Start();
    auto& events = input.events();
    const Vector2 at = input.PointOf("UI/Panel");
    events.PointerDown(0, at);
    // A move of 40 is enough to begin a drag, so the panel is both the pressed and the dragged
    // target when it is destroyed.
    events.PointerMove(0, at + Vector2{40, 0});
    h.scene().Destroy(h.Find("UI/Panel"));
    h.Step();  // the object is gone at the end of this frame
    // Drops what was logged up to the destruction. From here on the fixture's panel pointer
    // dangles and must not be used.
    Log();
    events.PointerMove(0, at + Vector2{60, 0});
    // The move and the release come while the pointer's old target no longer exists, and must
    // neither reach it nor crash.
    events.PointerUp(0, at + Vector2{60, 0});
    const std::string after = Log();
    EXPECT_EQ(after.find("Panel:"), std::string::npos) << after;
}

TEST_F(PointerRouting, WorldCanvasIsHitThroughTheCamera) {
    // A world canvas scaled into the scene, seen by a camera of size 20 at (10, 0).
    auto* cam = h.Create("Main Camera");
    cam->AddComponent<Camera>();
    cam->transform().SetPosition({10, 0, -10});
    auto* world = h.Create("World");
    auto* canvas = world->AddComponent<Canvas>();
    canvas->renderMode = Canvas::RenderMode::World;
    // Puts the card in front of the fixture's full-screen background, which would otherwise
    // compete for the same touches.
    canvas->sortingOrder = 50;
    world->transform().SetSizeDelta({1125, 2436});
    // At 0.01 units per canvas pixel the 200 pixel card is 2 units wide.
    world->transform().SetLocalScale({0.01f, 0.01f, 1});
    world->transform().SetPosition({12, 3, 0});
    Rect("World/Card", {0, 0}, {200, 200})->AddComponent<Recorder>(&log);
    h.Start();
    // World (12, 3) is 2 units right of and 3 above the camera; 40 units span 2436 pixels.
    const float perUnit = 2436.0f / 40.0f;
    // With about 60.9 pixels per unit this is (562.5 + 121.8, 1218 + 182.7) = (684.3, 1400.7); the
    // camera's position maps to the centre of the screen.
    const Vector2 expected{1125.0f / 2 + 2 * perUnit, 2436.0f / 2 + 3 * perUnit};
    const Vector2 point = input.PointOf("World/Card");
    EXPECT_NEAR(point.x, expected.x, 0.01f);
    EXPECT_NEAR(point.y, expected.y, 0.01f);
    input.TapAt(expected + Vector2{0.9f * perUnit, 0});  // inside the 2-unit card
    EXPECT_NE(Log().find("Card:click"), std::string::npos);
    // The card ends 1 unit from its centre, so 1.1 units, about 67 pixels, is just outside it.
    input.TapAt(expected + Vector2{1.1f * perUnit, 0});
    EXPECT_EQ(Log().find("Card:"), std::string::npos);
}

TEST_F(PointerRouting, BackKeyIsPolledAsHeld) {
    h.Start();
    EXPECT_FALSE(Input::GetKey(KeyCode::Escape));
    input.HoldBack();
    // No key event comes during these three frames; the key has to stay down until it is released.
    h.Step(3);
    EXPECT_TRUE(Input::GetKey(KeyCode::Escape));
    input.ReleaseBack();
    EXPECT_FALSE(Input::GetKey(KeyCode::Escape));
}
