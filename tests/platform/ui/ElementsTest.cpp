/*
 * Builds small scenes in a SceneHarness and checks the UI components on them: canvas, camera,
 * text, image, particles, scrolling, layout, input field and draw order. A test creates objects by
 * path, sets component fields directly, then lets the harness start or step the scene and reads
 * back the resulting sizes, positions or events. SceneInput supplies taps, drags and typing where
 * a test needs them. Screen size, sprite lookup and sorting layers are set through static calls,
 * so the tests that change them put them back at the end.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/DrawList.h"
#include "platform/ui/HorizontalLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/ParticleSystem.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/SortingLayers.h"
#include "platform/ui/SpriteRenderer.h"
#include "platform/ui/SpriteSizes.h"
#include "platform/ui/Text.h"
#include "platform/ui/VerticalLayoutGroup.h"
#include "tests/support/SceneHarness.h"
#include "tests/support/SceneInput.h"

using namespace veredicto;

namespace {

// Creates an object by path and sets position and size relative to its anchors. The size delta
// equals the real size only while the anchors are a single point.
SceneObject* RectAt(SceneHarness& h, std::string_view path, Vector2 pos, Vector2 size) {
    SceneObject* o = h.Create(path);
    o->transform().SetAnchoredPosition(pos);
    o->transform().SetSizeDelta(size);
    return o;
}

}  // namespace

TEST(CanvasElement, ScreenCanvasFollowsTheScreenAndWorldCanvasKeepsItsSize) {
    SceneHarness h;
    SceneInput input(h);
    auto* screen = h.Create("UI")->AddComponent<Canvas>();
    auto* world = h.Create("World")->AddComponent<Canvas>();
    world->renderMode = Canvas::RenderMode::World;
    world->transform().SetSizeDelta({300, 300});
    h.Start();
    // The expected size is the design size of 1125 by 2436, in force until the test changes the
    // screen.
    EXPECT_EQ(screen->transform().rectSize(), (Vector2{1125, 2436}));
    // A wider screen widens the reference canvas; its height stays 2436.
    Screen::SetSize(1080, 1920);
    h.Step();
    // The width follows the screen's proportions: 2436 times 1080 / 1920 is 1370.25.
    EXPECT_NEAR(screen->transform().rectSize().x, 2436.0f * 1080 / 1920, 0.01f);
    EXPECT_EQ(screen->transform().rectSize().y, 2436.0f);
    EXPECT_EQ(world->transform().rectSize(), (Vector2{300, 300}));
    // The screen size outlives this harness, so later tests would otherwise start at 1080 by 1920.
    Screen::ResetToDesignSize();
}

TEST(CameraElement, ScreenAndWorldPointsMapBothWays) {
    SceneHarness h;
    SceneInput input(h);
    auto* cam = h.Create("Cam")->AddComponent<Camera>();
    // The orthographic size is half the visible height, so the view reaches 10 units above and
    // below the camera.
    cam->orthographicSize = 10;
    cam->transform().SetPosition({5, -2, -10});
    struct Case {
        Vector2 screen;
        Vector3 world;
    };
    // Half the width follows from the screen's aspect, about 4.62 units. With the camera at y = -2
    // the view spans -12 to 8.
    const float halfW = 10.0f * 1125 / 2436;
    const Case cases[] = {
        {{562.5f, 1218}, {5, -2, 0}},
        {{0, 0}, {5 - halfW, -12, 0}},
        {{1125, 2436}, {5 + halfW, 8, 0}},
    };
    for (const auto& c : cases) {
        const Vector3 w = cam->ScreenToWorldPoint(c.screen);
        EXPECT_NEAR(w.x, c.world.x, 1e-3f);
        EXPECT_NEAR(w.y, c.world.y, 1e-3f);
        const Vector2 s = cam->WorldToScreenPoint(c.world);
        EXPECT_NEAR(s.x, c.screen.x, 1e-2f);
        EXPECT_NEAR(s.y, c.screen.y, 1e-2f);
    }
    // The override replaces the screen's aspect: the half width becomes 10 times 2, which puts the
    // right edge at x = 25.
    cam->aspectOverride = 2.0f;
    EXPECT_NEAR(cam->ScreenToWorldPoint({1125, 1218}).x, 5 + 20, 1e-3f);
    EXPECT_EQ(Camera::Main(h.scene()), cam);
    // Without the flag the camera is no longer found as the main one, though it still exists.
    cam->isMain = false;
    EXPECT_EQ(Camera::Main(h.scene()), nullptr);
}

TEST(TextElement, PlainModeShowsMarkupAndRunsFollowChanges) {
    SceneHarness h;
    auto* text = h.Create("T")->AddComponent<Text>();
    text->text = "<b>Hola</b> mundo";
    // The bold word and the plain rest form two runs; the tags themselves are not part of the
    // visible text.
    ASSERT_EQ(text->Runs().size(), 2u);
    EXPECT_EQ(text->VisibleText(), "Hola mundo");
    // The field is assigned directly, with no call to refresh, yet the next query must already
    // treat the tags as ordinary characters.
    text->richText = false;
    ASSERT_EQ(text->Runs().size(), 1u);
    EXPECT_EQ(text->VisibleText(), "<b>Hola</b> mundo");
    text->richText = true;
    // A tag that is never closed still applies to the text after it.
    text->text = "<size=40>x";
    ASSERT_EQ(text->Runs().size(), 1u);
    EXPECT_EQ(text->Runs()[0].size, 40.0f);
    text->text.clear();
    EXPECT_TRUE(text->Runs().empty());
}

TEST(ImageElement, NativeSizeComesFromTheSpriteWhenKnown) {
    SceneHarness h;
    // Stands in for real sprite data: one known name with a size, and no value for any other.
    SpriteSizes::SetLookup([](std::string_view name) -> std::optional<Vector2> {
        if (name == "MedalFlash") return Vector2{320, 240};
        return std::nullopt;
    });
    h.Create("UI")->AddComponent<Canvas>();
    auto* fixed = RectAt(h, "UI/Icon", {0, 0}, {10, 10})->AddComponent<Image>();
    fixed->sprite = "MedalFlash";
    fixed->SetNativeSize();
    EXPECT_EQ(fixed->transform().rectSize(), (Vector2{320, 240}));
    // Stretched anchors: the rect still ends up at the sprite's size.
    auto* stretched = RectAt(h, "UI/Panel", {0, 0}, {0, 0})->AddComponent<Image>();
    // With stretched anchors the size delta is added to the parent's size, so copying the sprite's
    // size into it would give too large a rect.
    stretched->transform().SetAnchors({0, 0}, {1, 1});
    stretched->sprite = "MedalFlash";
    stretched->SetNativeSize();
    EXPECT_EQ(stretched->transform().rectSize(), (Vector2{320, 240}));
    // An unknown picture keeps the laid-out size.
    fixed->sprite = "Missing";
    fixed->transform().SetSizeDelta({50, 60});
    fixed->SetNativeSize();
    EXPECT_EQ(fixed->transform().rectSize(), (Vector2{50, 60}));
    // Removes the lookup so that later tests do not see this test's sprite.
    SpriteSizes::SetLookup(nullptr);
}

TEST(ParticleElement, OneShotStopsOnGameTimeAndLoopRunsUntilStopped) {
    SceneHarness h;
    auto* burst = h.Create("Burst")->AddComponent<ParticleSystem>();
    burst->duration = 0.5f;
    auto* loop = h.Create("Loop")->AddComponent<ParticleSystem>();
    loop->loop = true;
    loop->playOnAwake = true;
    h.Start();
    EXPECT_TRUE(loop->isPlaying());
    EXPECT_FALSE(burst->isPlaying());
    burst->Play();
    // 0.4 seconds is still inside the 0.5 second burst; the next 0.15 brings it to 0.55, past the
    // end.
    h.StepSeconds(0.4f);
    EXPECT_TRUE(burst->isPlaying());
    h.StepSeconds(0.15f);
    EXPECT_FALSE(burst->isPlaying());
    // Frozen game time holds a burst.
    burst->Play();
    h.scene().time().SetTimeScale(0.0f);
    // At time scale zero these two seconds add no game time, so the burst has not used up its
    // duration.
    h.StepSeconds(2.0f);
    EXPECT_TRUE(burst->isPlaying());
    h.scene().time().SetTimeScale(1.0f);
    EXPECT_TRUE(loop->isPlaying());
    loop->Stop();
    EXPECT_FALSE(loop->isPlaying());
    // Switching the object off stops it; on again, a play-on-awake effect restarts.
    loop->gameObject().SetActive(false);
    loop->gameObject().SetActive(true);
    EXPECT_TRUE(loop->isPlaying());
}

// Sets up a list whose content is 600 units taller than its view, which is the whole scroll range.
// The harness is declared before the input because the input is built on it.
class ScrollRectElement : public ::testing::Test {
  protected:
    // A 400-high viewport over a 1000-high content, both 300 wide, content pivoted at its top.
    void SetUp() override {
        h.Create("UI")->AddComponent<Canvas>();
        auto* view = RectAt(h, "UI/View", {0, 0}, {300, 400});
        // The image is what receives touches for the view; drags depend on it.
        view->AddComponent<Image>();
        scroll = view->AddComponent<ScrollRect>();
        auto* content = RectAt(h, "UI/View/Content", {0, 0}, {300, 1000});
        // Anchored and pivoted at the top, the content has y = 0 when the list shows its start and
        // y = 600 when it shows its end.
        content->transform().SetAnchors({0.5f, 1}, {0.5f, 1});
        content->transform().SetPivot({0.5f, 1});
        scroll->content = content;
        scroll->onValueChanged.Subscribe([this](Vector2 p) { changes.push_back(p.y); });
        h.Start();
    }
    SceneHarness h;
    SceneInput input{h};
    ScrollRect* scroll = nullptr;
    std::vector<float> changes;
};

TEST_F(ScrollRectElement, NormalizedPositionPlacesTheContent) {
    // Content top at the view's top: the top of the list shows.
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1.0f);
    struct Case {
        float norm;
        float anchoredY;  // how far the content has moved up
    };
    // The offset is (1 - position) times 600, so 0.5 gives 300. Positions outside 0 to 1 are
    // clamped, so -1 acts as 0 and 2 as 1.
    const Case cases[] = {{0.0f, 600.0f}, {0.5f, 300.0f}, {1.0f, 0.0f}, {-1.0f, 600.0f}, {2.0f, 0.0f}};
    for (const auto& c : cases) {
        scroll->SetVerticalNormalizedPosition(c.norm);
        EXPECT_NEAR(scroll->content->transform().anchoredPosition().y, c.anchoredY, 1e-3f) << c.norm;
        EXPECT_NEAR(scroll->verticalNormalizedPosition(), std::clamp(c.norm, 0.0f, 1.0f), 1e-5f) << c.norm;
    }
    // Each move raised the event once; setting the same place again raises nothing.
    EXPECT_EQ(changes.size(), 5u);
    scroll->SetVerticalNormalizedPosition(1.0f);
    EXPECT_EQ(changes.size(), 5u);
}

TEST_F(ScrollRectElement, DragScrollsWithinTheContent) {
    // Dragging up 200 pixels (canvas scale 1 at the design size) shows content further down.
    input.Drag("UI/View", {0, 200}, 4);
    EXPECT_NEAR(scroll->content->transform().anchoredPosition().y, 200.0f, 1e-3f);
    // Position counts from the bottom, so moving 200 of 600 units down the list leaves two thirds.
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1.0f - 200.0f / 600.0f, 1e-4f);
    EXPECT_FALSE(changes.empty());
    // Past the end it stops at the bottom; pulling down past the top stops at the top.
    input.Drag("UI/View", {0, 900}, 3);
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0.0f, 1e-5f);
    input.Drag("UI/View", {0, -1500}, 3);
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1.0f, 1e-5f);
    // A view that takes no touches (its image off) does not scroll.
    h.Find("UI/View")->GetComponent<Image>()->raycastTarget = false;
    input.Drag("UI/View", {0, 200}, 2);
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1.0f, 1e-5f);
}

TEST(VerticalLayoutElement, StacksChildrenWithMinimumSizesAndFitsItsHeight) {
    SceneHarness h;
    h.Create("UI")->AddComponent<Canvas>();
    auto* list = RectAt(h, "UI/List", {0, 0}, {600, 10});
    auto* layout = list->AddComponent<VerticalLayoutGroup>();
    layout->paddingTop = 10;
    layout->paddingBottom = 20;
    layout->spacing = 5;
    layout->fitHeight = true;
    layout->childAlignment = VerticalLayoutGroup::Alignment::Left;
    RectAt(h, "UI/List/A", {0, 0}, {100, 50});
    auto* pad = RectAt(h, "UI/List/Pad", {0, 0}, {100, 0})->AddComponent<LayoutElement>();
    // The object has no height of its own, so the minimum of 7 decides how much room it takes.
    pad->minHeight = 7;
    // An inactive child takes neither height nor spacing, so its 500 units must not appear in the
    // total.
    RectAt(h, "UI/List/Hidden", {0, 0}, {100, 500})->SetActive(false);
    RectAt(h, "UI/List/B", {0, 0}, {200, 80});
    layout->LayoutNow();
    // Padding, three children and two gaps add up to 177, replacing the initial height of 10.
    EXPECT_FLOAT_EQ(list->transform().rectSize().y, 10 + 50 + 5 + 7 + 5 + 80 + 20);
    // Tops at 10, 65 and 77 below the list's top edge, left-aligned.
    const float top = list->transform().rectSize().y * 0.5f;
    // Local positions are measured between centres. The list's top edge is at 88.5, and 10 of
    // padding plus half of A's 50 puts its centre at 53.5.
    EXPECT_FLOAT_EQ(h.Find("UI/List/A")->transform().localPosition().y, top - 10 - 25);
    EXPECT_FLOAT_EQ(h.Find("UI/List/B")->transform().localPosition().y, top - 77 - 40);
    // The list's left edge is at -300 and B is 200 wide, so its centre lies 100 to the right of
    // that edge.
    EXPECT_FLOAT_EQ(h.Find("UI/List/B")->transform().localPosition().x, -300 + 100);
    EXPECT_FLOAT_EQ(h.Find("UI/List/Pad")->transform().rectSize().y, 7);
    // Raising a minimum relayouts on the next frame.
    pad->minHeight = 42;
    h.Step();
    // The minimum rose by 35, and so does the list, from 177 to 212.
    EXPECT_FLOAT_EQ(list->transform().rectSize().y, 10 + 50 + 5 + 42 + 5 + 80 + 20);
}

TEST(HorizontalLayoutElement, LinesChildrenUpWithSpacersAndFitsItsWidthInsideAVerticalList) {
    SceneHarness h;
    h.Create("UI")->AddComponent<Canvas>();
    auto* list = RectAt(h, "UI/List", {0, 0}, {1000, 10});
    auto* column = list->AddComponent<VerticalLayoutGroup>();
    column->fitHeight = true;
    column->childAlignment = VerticalLayoutGroup::Alignment::Center;
    auto* line = RectAt(h, "UI/List/Line", {0, 0}, {10, 120});
    auto* layout = line->AddComponent<HorizontalLayoutGroup>();
    layout->paddingLeft = 10;
    layout->paddingRight = 20;
    layout->spacing = 5;
    layout->fitWidth = true;
    layout->childAlignment = HorizontalLayoutGroup::Alignment::Bottom;
    auto* spacer = RectAt(h, "UI/List/Line/Spacer", {0, 0}, {0, 0})->AddComponent<LayoutElement>();
    // The spacer's own width is zero, so its minimum of 60 sets its place in the line.
    spacer->minWidth = 60;
    RectAt(h, "UI/List/Line/Hidden", {0, 0}, {500, 50})->SetActive(false);
    RectAt(h, "UI/List/Line/A", {0, 0}, {200, 80});
    auto* wide = RectAt(h, "UI/List/Line/B", {0, 0}, {100, 120})->AddComponent<LayoutElement>();
    // The preferred width of 150 wins over the 100 the rect was created with.
    wide->preferredWidth = 150;
    // The list lays its fitting line out first, so the line is centred at its new width.
    column->LayoutNow();
    // Padding, three visible children and two gaps make 350; the hidden child counts for nothing.
    const float width = 10 + 60 + 5 + 200 + 5 + 150 + 20;
    EXPECT_FLOAT_EQ(line->transform().rectSize().x, width);
    // Zero means centred in the list. Centring before the line took its new width would leave it
    // in the wrong place.
    EXPECT_FLOAT_EQ(line->transform().localPosition().x, 0.0f);
    // Lefts at 10, 75 and 280 from the line's left edge; A sits on the bottom edge.
    const float left = -width * 0.5f;
    EXPECT_FLOAT_EQ(h.Find("UI/List/Line/Spacer")->transform().rectSize().x, 60);
    // With the left edge at -175, A starts 75 further on and is 200 wide, so its centre falls at
    // 0.
    EXPECT_FLOAT_EQ(h.Find("UI/List/Line/A")->transform().localPosition().x, left + 75 + 100);
    // The line is 120 high, so its bottom edge is at -60; half of A's height of 80 lifts the
    // centre to -20.
    EXPECT_FLOAT_EQ(h.Find("UI/List/Line/A")->transform().localPosition().y, -60 + 40);
    EXPECT_FLOAT_EQ(h.Find("UI/List/Line/B")->transform().localPosition().x, left + 280 + 75);
    // A spacer that grows, or a child that goes, relayouts on the next frame.
    spacer->minWidth = 272;
    h.Find("UI/List/Line/A")->SetActive(false);
    h.Step();
    // With A gone only one gap remains, so the width is 457.
    EXPECT_FLOAT_EQ(line->transform().rectSize().x, 10 + 272 + 5 + 150 + 20);
}

TEST(InputFieldElement, TapSelectsTypingChangesAndTapElsewhereEnds) {
    SceneHarness h;
    SceneInput input(h);
    h.Create("UI")->AddComponent<Canvas>();
    auto* fieldObj = RectAt(h, "UI/Alias", {0, 0}, {500, 100});
    fieldObj->AddComponent<Image>();
    auto* label = RectAt(h, "UI/Alias/Text", {0, 0}, {500, 100})->AddComponent<Text>();
    auto* hint = RectAt(h, "UI/Alias/Placeholder", {0, 0}, {500, 100});
    RectAt(h, "UI/Back", {0, 600}, {500, 100})->AddComponent<Image>();
    auto* field = fieldObj->AddComponent<InputField>();
    field->textComponent = label;
    field->placeholder = hint;
    // The limit is small enough for "<b>" to leave room for just one more character.
    field->characterLimit = 4;
    std::vector<std::string> events;
    field->onSelect.Subscribe([&](const std::string& t) { events.push_back("select:" + t); });
    field->onValueChanged.Subscribe([&](const std::string& t) { events.push_back("changed:" + t); });
    field->onEndEdit.Subscribe([&](const std::string& t) { events.push_back("end:" + t); });
    h.Start();
    EXPECT_TRUE(hint->activeSelf());

    // Dropped without an event, as the expected list shows by starting with the selection.
    input.Type("ignored while not selected");
    input.Tap("UI/Alias");
    input.Type("<b>");
    input.Type("ñü");  // the limit counts characters, not bytes: only "ñ" fits
    EXPECT_EQ(field->text, "<b>ñ");
    EXPECT_EQ(label->VisibleText(), "<b>ñ");  // shown as typed, not as markup
    EXPECT_FALSE(hint->activeSelf());
    // Removes the whole character, although "ñ" takes two bytes in UTF-8.
    input.events().Backspace();
    EXPECT_EQ(field->text, "<b>");
    // Tapping another object ends the edit and reports the final text; the "x" typed afterwards
    // goes nowhere.
    input.Tap("UI/Back");
    input.Type("x");
    EXPECT_EQ(field->text, "<b>");
    // Each event carries the text at that moment: empty on selection, then the value after each
    // change. Typing "ñü" raises one change, not two.
    const std::vector<std::string> expected = {"select:", "changed:<b>", "changed:<b>ñ", "changed:<b>",
                                               "end:<b>"};
    EXPECT_EQ(events, expected);

    field->contentType = InputField::ContentType::Password;
    // An emoji is two units of the limit of 4, so "c" is cut; a password shows a dot per character.
    field->SetTextWithoutNotify("😀abc");
    EXPECT_EQ(field->text, "😀ab");
    // Three dots stand for the emoji, "a" and "b": the mask counts characters, while the limit
    // counts UTF-16 units.
    EXPECT_EQ(label->text, "\u2022\u2022\u2022");
    // Setting the text this way raised no event, although the value changed and was cut.
    EXPECT_EQ(events.size(), expected.size());
}

TEST(InputFieldElement, Utf16LengthCountsAsThePhoneDoes) {
    struct Case {
        const char* text;
        size_t units;
    };
    // "Más" has four bytes but three units. "ñ😀a" is 1 + 2 + 1 = 4, since the emoji needs a
    // surrogate pair.
    const Case cases[] = {{"", 0}, {"abc", 3}, {"Más", 3}, {"😀", 2}, {"ñ😀a", 4}};
    for (const auto& c : cases) EXPECT_EQ(InputField::Utf16Length(c.text), c.units) << c.text;
}

TEST(DrawListOrder, BackToFrontAsTouchesAreTestedFrontToBack) {
    // Layers are listed from back to front, so whatever is in "GameBG" is drawn before everything
    // in "Default".
    SortingLayers::Set({"GameBG", "Default"});
    SceneHarness h;
    auto* ui = h.Create("UI")->AddComponent<Canvas>();
    ui->sortingOrder = 10;
    h.Create("UI/Back")->AddComponent<Image>();
    h.Create("UI/Front")->AddComponent<Image>();
    h.Create("UI/Hidden")->AddComponent<Image>();
    h.Find("UI/Hidden")->SetActive(false);
    h.Create("Loose")->AddComponent<Image>();  // under no canvas: not drawn
    auto* bg = h.Create("Bg")->AddComponent<SpriteRenderer>();
    // A high order inside the rear layer: 100 exceeds the canvas's 10, yet the layer is compared
    // first and the background stays behind.
    bg->sortingOrder = 100;
    bg->sortingLayerName = "GameBG";
    auto* sparks = h.Create("Sparks")->AddComponent<ParticleSystem>();
    // One above the canvas's order of 10, so the sparks come after the canvas's images.
    sparks->sortingOrder = 11;
    // Never played, so it must not appear among the drawn items.
    auto* idle = h.Create("Idle")->AddComponent<ParticleSystem>();
    (void)idle;
    sparks->Play();
    std::vector<DrawItem> items;
    DrawList::Collect(h.scene(), items);
    std::vector<std::string> names;
    for (const auto& item : items) names.push_back(item.component->gameObject().name());
    // Within the canvas the images keep their creation order, so "Front" is drawn over "Back". The
    // hidden image is left out.
    EXPECT_EQ(names, (std::vector<std::string>{"Bg", "Back", "Front", "Sparks"}));
    // The layer list is shared by all scenes, so it is emptied again for later tests.
    SortingLayers::Set({});
}
