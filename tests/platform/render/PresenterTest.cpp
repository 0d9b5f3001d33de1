// What the presenter draws, read back from the off-screen surface at a few pixels: the app's own
// test scene (resources/scene/test), runtime pictures, placeholders and the letterbox.

#include <gtest/gtest.h>

#include <SDL_ttf.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "platform/render/Presenter.h"
#include "platform/render/RenderTarget.h"
#include "platform/render/RuntimeSprites.h"
#include "platform/render/SdlSession.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/SceneBuilder.h"
#include "platform/services/MemoryResources.h"
#include "platform/ui/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/Screen.h"
#include "platform/ui/SortingLayers.h"
#include "platform/ui/SpriteRenderer.h"
#include "platform/ui/SpriteSizes.h"
#include "platform/ui/Text.h"
#include "tests/support/SceneHarness.h"

namespace veredicto {
namespace {

// Channels are plain ints rather than bytes so that Near can subtract them and get a negative
// difference instead of a wrapped one. Alpha is left out because every check here is on the final,
// composed colour.
struct Rgb {
    int r, g, b;
};

// Pixels are packed with red in the top byte and alpha in the lowest, so 0x3050A0FF reads as (48,
// 80, 160). Fractional coordinates are cut to whole pixels, which is why the probe points below
// stay clear of the edges they test.
Rgb At(const Picture& picture, Vector2 output) {
    const uint32_t p = picture.At(static_cast<int32_t>(output.x), static_cast<int32_t>(output.y));
    return Rgb{static_cast<int>(p >> 24), static_cast<int>((p >> 16) & 0xFF),
               static_cast<int>((p >> 8) & 0xFF)};
}

::testing::AssertionResult Near(Rgb seen, Rgb want, int tolerance = 3) {
    // Each channel is compared on its own. The default slack of 3 absorbs rounding in blending and
    // scaling but still tells the background from the black bars, whose channels differ by 30 or
    // more.
    if (std::abs(seen.r - want.r) <= tolerance && std::abs(seen.g - want.g) <= tolerance &&
        std::abs(seen.b - want.b) <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "saw (" << seen.r << ", " << seen.g << ", " << seen.b << "), wanted (" << want.r << ", "
           << want.g << ", " << want.b << ")";
}

// What shows inside the canvas area where no item draws. Tests use it as proof of absence, and
// translucent items blend over it.
constexpr Rgb kBackground{30, 34, 46};

// Draw stores the letterbox of its presenter in `box`, and CanvasPoint maps through that, so probe
// points are only right for the output size last drawn. A test that runs its own presenter leaves
// `box` as constructed and should keep to the design size when it uses CanvasPoint.
class PresenterTest : public ::testing::Test {
  protected:
    // The screen size is static state, so it is put back before each test. The ASSERT keeps the
    // test body from running without SDL.
    void SetUp() override {
        Screen::ResetToDesignSize();
        ASSERT_TRUE(sdl.ok()) << sdl.error();
    }
    // Runtime pictures are registered by name for the whole process. Without this, a "Logo" or
    // "White" set by one test would still be found by the next, even after an assertion cut the
    // first one short.
    void TearDown() override { RuntimeSprites::Clear(); }

    // Draws `h`'s scene into an output of the given size and reads it back.
    Picture Draw(SceneHarness& h, int width = Screen::kDesignWidth, int height = Screen::kDesignHeight,
                 Resources* resources = nullptr) {
        std::string error;
        auto target = RenderTarget::Offscreen(width, height, &error);
        EXPECT_TRUE(target) << error;
        // ASSERT cannot be used in a function that returns a value, so a failed target is reported
        // with EXPECT and an empty picture goes back to the caller.
        if (!target) return Picture();
        // The presenter works on the target's renderer, so it is declared after the target and
        // destroyed before it.
        Presenter presenter(target->renderer(), resources, Presenter::Options{});
        presenter.Draw(h.scene());
        // Taken after drawing and before the presenter goes away; CanvasPoint depends on it.
        box = presenter.letterbox();
        return target->ReadPixels();
    }
    // A point of a screen canvas (centre origin, y up) in output pixels.
    Vector2 CanvasPoint(float x, float y) const { return box.ToOutput({562.5f + x, 1218.0f + y}); }

    // Returns void because it uses ASSERT. A failure there leaves this helper only, and the
    // calling test carries on.
    void BuildTestScene(SceneHarness& h) {
        ComponentRegistry registry;
        registry.RegisterBuiltins();
        SceneBuilder builder(h.scene(), registry);
        // The path hangs off a build-time source directory, so the test does not depend on the
        // working directory. A result of zero would mean that nothing was built and the pixel
        // checks would be meaningless.
        ASSERT_GT(
            builder.BuildDirectory(std::filesystem::path(VEREDICTO_SOURCE_DIR) / "resources/scene/test"), 0u);
        h.Start();
        h.Step();
    }

    // A member, so it exists before SetUp and outlives the targets, presenters and fonts that the
    // test bodies create as locals.
    SdlSession sdl{false};
    Letterbox box;
};

// One frame covers sorting, group alpha, filling and masking. The group's expected colour is plain
// blending: half of 255 plus half of the background's 30, 34 and 46 gives 142.5, 144.5 and 150.5,
// within the tolerance of (142, 144, 150).
TEST_F(PresenterTest, TestSceneSortsMasksAndFades) {
    SceneHarness h;
    BuildTestScene(h);
    const Picture shot = Draw(h);
    ASSERT_FALSE(shot.Empty());

    // The blue card's canvas comes first in the hierarchy but sorts higher: it covers the red one.
    EXPECT_TRUE(Near(At(shot, CanvasPoint(0, 250)), {0x2F, 0x6F, 0xE0})) << "overlap";
    EXPECT_TRUE(Near(At(shot, CanvasPoint(-250, 450)), {0xE0, 0x30, 0x30})) << "red card alone";
    // A white square under a group of alpha 0.5, over the background.
    EXPECT_TRUE(Near(At(shot, CanvasPoint(0, -540)), {142, 144, 150})) << "half-transparent group";
    // The timer bar is filled to its middle from the left.
    EXPECT_TRUE(Near(At(shot, CanvasPoint(-200, -760)), {0x3C, 0xC8, 0x64})) << "filled half";
    // The two bar probes lie 200 units either side of the centre, where a half fill ends, so both
    // are well away from the boundary.
    EXPECT_TRUE(Near(At(shot, CanvasPoint(200, -760)), kBackground)) << "empty half";

    // The label is far wider than its mask (500 x 140 at y -250): letters inside, none outside.
    int inside = 0, outside = 0;
    // The rows stay within the mask's height, from -320 to -180, so only its left and right sides
    // are tested. Every second unit is sampled, which is dense enough to meet letter strokes.
    for (float y = -300; y <= -200; y += 2) {
        for (float x = -690; x <= 690; x += 2) {
            const Rgb p = At(shot, CanvasPoint(x, y));
            // All three channels must be high, so the coloured cards and the dark background do
            // not count as letters.
            const bool bright = p.r > 180 && p.g > 180 && p.b > 180;
            // The mask ends at 250 either side. The strips from 245 to 255 count as neither inside
            // nor outside, so a blended edge pixel cannot decide the result.
            if (x > -245 && x < 245)
                inside += bright;
            else if (x < -255 || x > 255)
                outside += bright;
        }
    }
    EXPECT_GT(inside, 50) << "the masked text is not drawn";
    EXPECT_EQ(outside, 0) << "the text spills out of its mask";
}

// No resources are passed to Draw and no runtime picture is registered, so the name cannot
// resolve. The button reaches 300 units sideways and 150 up: (-298, 0) is just inside its left
// edge, while (-298, 148) is just inside the corner of the rectangle, where rounding must leave
// the background visible.
TEST_F(PresenterTest, MissingSpriteIsARoundedPlaceholderInItsNameColour) {
    SceneHarness h;
    h.Create("Canvas")->AddComponent<Canvas>();
    SceneObject* button = h.Create("Canvas/Btn");
    button->transform().SetSizeDelta({600, 300});
    button->AddComponent<Image>()->sprite = "NoSuchSprite";
    h.Start();
    const Picture shot = Draw(h);
    // The expected colour comes from the same function the placeholder uses, so this checks that
    // it is applied and depends on the name, not which colour it is.
    const Color c = SpriteTextures::PlaceholderColor("NoSuchSprite");
    EXPECT_TRUE(Near(At(shot, CanvasPoint(0, 0)), {c.R8(), c.G8(), c.B8()}));
    EXPECT_TRUE(Near(At(shot, CanvasPoint(-298, 0)), {c.R8(), c.G8(), c.B8()})) << "edge middle is square";
    EXPECT_TRUE(Near(At(shot, CanvasPoint(-298, 148)), kBackground)) << "corners are rounded off";
    EXPECT_EQ(SpriteTextures::PlaceholderColor("NoSuchSprite"), c) << "the colour is stable";
    EXPECT_NE(SpriteTextures::PlaceholderColor("OtherSprite"), c);
}

// Builds a 4 x 4 picture of one colour, given as red, green, blue, alpha from the top byte down.
// The size matters to one caller, which expects a native size of {4, 4}.
std::shared_ptr<const Picture> Solid(uint32_t rgba) {
    Picture p(4, 4);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) p.Set(x, y, rgba);
    return std::make_shared<const Picture>(std::move(p));
}

// One presenter is kept through three draws on purpose. A new one per draw would start without
// textures and could not show that a replaced or removed picture is noticed.
TEST_F(PresenterTest, RuntimePicturesDrawAsSpritesAndFollowReplacement) {
    SceneHarness h;
    h.Create("Canvas")->AddComponent<Canvas>();
    SceneObject* card = h.Create("Canvas/Card");
    card->transform().SetSizeDelta({400, 400});
    card->AddComponent<Image>()->sprite = "News_3";
    h.Start();

    std::string error;
    auto target = RenderTarget::Offscreen(Screen::kDesignWidth, Screen::kDesignHeight, &error);
    ASSERT_TRUE(target) << error;
    Presenter presenter(target->renderer(), nullptr, Presenter::Options{});
    // Installs a process-wide lookup through which SpriteSizes finds a picture's native size. It
    // is taken out again at the end of the test so that later tests do not inherit it.
    Presenter::InstallSpriteSizes(nullptr);

    RuntimeSprites::Set("News_3", Solid(0xFF00FFFFu));
    presenter.Draw(h.scene());
    EXPECT_TRUE(Near(At(target->ReadPixels(), CanvasPoint(0, 0)), {255, 0, 255}));
    // If the name is unknown, value_or gives a default vector, which fails the comparison instead
    // of reading an empty optional.
    EXPECT_EQ(SpriteSizes::NativeSize("News_3").value_or(Vector2{}), (Vector2{4, 4}));

    RuntimeSprites::Set("News_3", Solid(0x00FF00FFu));  // a new download under the same name
    presenter.Draw(h.scene());
    EXPECT_TRUE(Near(At(target->ReadPixels(), CanvasPoint(0, 0)), {0, 255, 0}));

    // With the runtime picture gone and no resources behind it, the name falls back to its
    // placeholder, not to the last texture drawn.
    RuntimeSprites::Remove("News_3");
    presenter.Draw(h.scene());
    const Color c = SpriteTextures::PlaceholderColor("News_3");
    EXPECT_TRUE(Near(At(target->ReadPixels(), CanvasPoint(0, 0)), {c.R8(), c.G8(), c.B8()}));
    SpriteSizes::SetLookup(nullptr);
}

// The image says "Logo" while the resource is stored as "sprites/Logo", so the folder is added
// during lookup. Once a runtime picture has the same name it wins, although the packed one is
// still there.
TEST_F(PresenterTest, PackedSpritesComeFromTheSpritesFolderBehindRuntimeOnes) {
    MemoryResources resources;
    resources.AddPicture("sprites/Logo", *Solid(0xFF0000FFu));
    SceneHarness h;
    h.Create("Canvas")->AddComponent<Canvas>();
    SceneObject* logo = h.Create("Canvas/Logo");
    logo->transform().SetSizeDelta({300, 300});
    logo->AddComponent<Image>()->sprite = "Logo";
    h.Start();
    EXPECT_TRUE(Near(At(Draw(h, Screen::kDesignWidth, Screen::kDesignHeight, &resources), CanvasPoint(0, 0)),
                     {255, 0, 0}));
    RuntimeSprites::Set("Logo", Solid(0x0000FFFFu));
    EXPECT_TRUE(Near(At(Draw(h, Screen::kDesignWidth, Screen::kDesignHeight, &resources), CanvasPoint(0, 0)),
                     {0, 0, 255}));
}

// A two-pixel picture stretched wide blends its halves in the middle instead of jumping from one
// to the other; and "Display" texts get the rounded display face.
TEST_F(PresenterTest, ScaledPicturesAreSmoothedAndDisplayTextsUseTheRoundedFace) {
    MemoryResources resources;
    // Stretched to 800 units, each of the two pixels covers 400, so the centre of the strip is
    // exactly where they meet.
    Picture halves(2, 1);
    halves.Set(0, 0, 0xFF0000FFu);
    halves.Set(1, 0, 0x0000FFFFu);
    resources.AddPicture("sprites/Halves", halves);
    SceneHarness h;
    h.Create("Canvas")->AddComponent<Canvas>();
    SceneObject* strip = h.Create("Canvas/Strip");
    strip->transform().SetSizeDelta({800, 200});
    strip->AddComponent<Image>()->sprite = "Halves";
    h.Start();
    const Picture out = Draw(h, Screen::kDesignWidth, Screen::kDesignHeight, &resources);
    const Rgb middle = At(out, CanvasPoint(0, 0));
    // Picking the nearest pixel would give pure red or pure blue here and leave the other channel
    // at zero. Both being above 60 shows that they were blended.
    EXPECT_GT(middle.r, 60);
    EXPECT_GT(middle.b, 60);
    // This probe is 10 units from the left edge, inside the outer half of the red pixel, where
    // smoothing has no blue to mix in. The wider tolerance allows for filtering differences.
    EXPECT_TRUE(Near(At(out, CanvasPoint(-390, 0)), {255, 0, 0}, 12));

    FontSet fonts(FontSet::kDefaultFont, {});
    // The names read back below come from the font file itself, so they show which face was really
    // opened, not just which one was asked for.
    TTF_Font* display = fonts.Get(FontSet::kDisplayFace, 40, true);
    ASSERT_NE(display, nullptr);
    EXPECT_STREQ(TTF_FontFaceFamilyName(display), "Quicksand");
    EXPECT_STREQ(TTF_FontFaceStyleName(display), "Bold");
    EXPECT_STREQ(TTF_FontFaceFamilyName(fonts.Get("", 40, false)), "DejaVu Sans");
}

TEST_F(PresenterTest, WorldObjectsGoThroughTheCameraByLayerThenOrder) {
    // Position in the list decides drawing order, so "Front" is drawn after "Default". The list is
    // global and is emptied again right after the draw.
    SortingLayers::Set({"Default", "Front"});
    SceneHarness h;
    SceneObject* camera = h.Create("Main Camera");
    camera->transform().SetLocalPosition({0, 0, -10});
    camera->AddComponent<Camera>();
    // Each sprite is a white picture tinted by its colour and 4 units wide, centred on x. The
    // picture is looked up by name when drawing, so it may be registered after this helper is
    // defined.
    auto sprite = [&](const char* name, float x, Color color, const char* layer, int order) {
        SceneObject* o = h.Create(name);
        o->transform().SetLocalPosition({x, 0, 0});
        auto* s = o->AddComponent<SpriteRenderer>();
        s->sprite = "White";
        s->size = {4, 4};
        s->color = color;
        s->sortingLayerName = layer;
        s->sortingOrder = order;
    };
    RuntimeSprites::Set("White", Solid(0xFFFFFFFFu));
    // Red covers x from -2 to 2 and green from -1 to 3, so they overlap around 0.5. Green is
    // created later and has the higher order, which leaves the layer as the only reason for red to
    // be on top.
    sprite("Red", 0.0f, Color::FromBytes(255, 0, 0), "Front", 0);
    sprite("Green", 1.0f, Color::FromBytes(0, 255, 0), "Default", 100);
    // A world canvas: 400 units at a scale of 0.01 are 4 world units, 8 units below the centre.
    SceneObject* board = h.Create("Board");
    board->transform().SetLocalPosition({0, -8, 0});
    board->transform().SetLocalScale({0.01f, 0.01f, 1});
    board->AddComponent<Canvas>()->renderMode = Canvas::RenderMode::World;
    board->transform().SetSizeDelta({400, 400});
    SceneObject* tile = h.Create("Board/Tile");
    tile->transform().SetSizeDelta({400, 400});
    tile->AddComponent<Image>()->color = Color::FromBytes(0, 0, 255);
    h.Start();
    const Picture shot = Draw(h);
    SortingLayers::Set({});

    // Converts world units to canvas units: the design height of 2436 over 40 is 60.9. Hence 2.5
    // units is inside green alone, and 3.2 is past its right edge at 3.
    const float unit = Screen::kDesignHeight / 40.0f;  // size 20: 40 world units from bottom to top
    EXPECT_TRUE(Near(At(shot, CanvasPoint(0.5f * unit, 0)), {255, 0, 0}))
        << "a later layer beats a higher order";
    EXPECT_TRUE(Near(At(shot, CanvasPoint(2.5f * unit, 0)), {0, 255, 0}));
    EXPECT_TRUE(Near(At(shot, CanvasPoint(3.2f * unit, 0)), kBackground)) << "the sprite is 4 units wide";
    EXPECT_TRUE(Near(At(shot, CanvasPoint(1.8f * unit, -8.0f * unit)), {0, 0, 255})) << "world canvas";
    EXPECT_TRUE(Near(At(shot, CanvasPoint(2.2f * unit, -8.0f * unit)), kBackground));
}

// The presenter is kept across frames because its text cache lives in it. The layout counter then
// tells a reused text from one that was rendered again.
TEST_F(PresenterTest, TextsAreRenderedAgainOnlyWhenWhatTheyShowChanges) {
    SceneHarness h;
    BuildTestScene(h);
    std::string error;
    auto target = RenderTarget::Offscreen(416, 900, &error);
    ASSERT_TRUE(target) << error;
    Presenter presenter(target->renderer(), nullptr, Presenter::Options{});
    presenter.Draw(h.scene());
    const uint64_t first = presenter.texts().layouts();
    EXPECT_GT(first, 0u);

    presenter.Draw(h.scene());
    EXPECT_EQ(presenter.texts().layouts(), first) << "a steady frame renders no text";
    Text* label = h.Find("BackCanvas/PlayBtn/Label")->GetComponent<Text>();
    label->color = Color::FromBytes(200, 0, 0, 128);  // a tint or fade reuses the textures
    presenter.Draw(h.scene());
    EXPECT_EQ(presenter.texts().layouts(), first);
    label->text = "Jugar otra vez";
    presenter.Draw(h.scene());
    // Exactly one more: the changed label is laid out again while the scene's other texts keep
    // their textures.
    EXPECT_EQ(presenter.texts().layouts(), first + 1);
}

// The canvas is 1125 x 2436, so in a 900 x 900 output the height sets the scale at about 0.369.
// The canvas becomes roughly 416 pixels wide, with bars of about 242 at each side, and x = 10 and
// x = 890 fall well inside them.
TEST_F(PresenterTest, WideOutputLetterboxesTheScaledCanvas) {
    SceneHarness h;
    BuildTestScene(h);
    const Picture shot = Draw(h, 900, 900);
    ASSERT_EQ(shot.Width(), 900);
    EXPECT_TRUE(Near(At(shot, {10, 450}), {0, 0, 0})) << "left bar";
    EXPECT_TRUE(Near(At(shot, {890, 450}), {0, 0, 0})) << "right bar";
    EXPECT_TRUE(Near(At(shot, CanvasPoint(0, 250)), {0x2F, 0x6F, 0xE0})) << "the cards, scaled and centred";
    EXPECT_TRUE(Near(At(shot, CanvasPoint(-250, 450)), {0xE0, 0x30, 0x30}));
}

// ---- the fast paths: covered items skipped, opaque rectangles filled

// How many pixels of two same-sized pictures differ at all.
int Differing(const Picture& a, const Picture& b) {
    // A size mismatch gives -1 rather than a count, so it cannot be mistaken for identical
    // pictures. Callers that only check an upper limit would let it pass.
    if (a.Width() != b.Width() || a.Height() != b.Height()) return -1;
    int differing = 0;
    for (int32_t y = 0; y < a.Height(); ++y)
        for (int32_t x = 0; x < a.Width(); ++x) differing += a.At(x, y) != b.At(x, y);
    return differing;
}

// The picture shows that the result is right; the item count shows whether something was skipped
// to get there. Neither proves a shortcut by itself.
struct Drawn {
    Picture picture;
    size_t items = 0;
};

// Makes a new target and presenter per call, so the fast and the reference drawing share no
// textures or cached texts and differ only in the `shortcuts` option.
Drawn DrawWith(SceneHarness& h, int width, int height, bool shortcuts) {
    std::string error;
    auto target = RenderTarget::Offscreen(width, height, &error);
    EXPECT_TRUE(target) << error;
    if (!target) return {};
    Presenter::Options options;
    options.shortcuts = shortcuts;
    Presenter presenter(target->renderer(), nullptr, options);
    presenter.Draw(h.scene());
    return Drawn{target->ReadPixels(), presenter.itemsDrawn()};
}

// Without a sprite the image is a flat rectangle of its colour, the simplest candidate for a
// direct fill.
SceneObject* Plain(SceneHarness& h, const std::string& path, Vector2 position, Vector2 size, Color color) {
    SceneObject* o = h.Create(path);
    o->transform().SetAnchoredPosition(position);
    o->transform().SetSizeDelta(size);
    o->AddComponent<Image>()->color = color;
    return o;
}

// One of everything the fast paths treat apart, over a full-screen wall that hides a card.
void BuildBusyScene(SceneHarness& h) {
    h.Create("Canvas")->AddComponent<Canvas>();
    Plain(h, "Canvas/Hidden", {0, 0}, {600, 600}, Color::FromBytes(250, 0, 0));
    // A size of zero with anchors at opposite corners stretches the wall over its whole parent,
    // since the size is added to the span between the anchors. Created after the hidden card, it
    // is drawn over it.
    SceneObject* wall = Plain(h, "Canvas/Wall", {0, 0}, {0, 0}, Color::FromBytes(90, 80, 200));
    wall->transform().SetAnchors({0, 0}, {1, 1});
    // The fractional size puts edges between pixels, where a filled rectangle and a textured one
    // could round differently.
    Plain(h, "Canvas/Upright", {-300, 900}, {333.3f, 120.7f}, Color::FromBytes(240, 160, 40));
    Plain(h, "Canvas/Turned", {250, 700}, {400, 250}, Color::FromBytes(40, 200, 220))
        ->transform()
        .SetLocalEulerAngles({0, 0, 12});
    // A negative scale flips the corner order, so left and right must not be assumed to be in
    // ascending order.
    Plain(h, "Canvas/Mirrored", {-250, 500}, {300, 200}, Color::FromBytes(200, 40, 220))
        ->transform()
        .SetLocalScale({-1, 1, 1});
    // An alpha of 100 out of 255 makes the colour depend on what lies beneath, so this one has to
    // be blended, not just written.
    Plain(h, "Canvas/SeeThrough", {-200, 650}, {300, 300}, Color::FromBytes(255, 255, 255, 100));
    Plain(h, "Canvas/TurnedSeeThrough", {150, 450}, {300, 300}, Color::FromBytes(255, 255, 255, 100))
        ->transform()
        .SetLocalEulerAngles({0, 0, -20});
    // Reaches x = 700 and y = 1300 while the canvas ends at 562.5 and 1218, so it has to be
    // clipped at the top and right and must stay off any bars.
    Plain(h, "Canvas/Overhang", {500, 1100}, {400, 400}, Color::FromBytes(20, 120, 60));
    // Two partly filled bars, one per direction and from different origins. At 0.37 the first
    // shows 296 of its 800 units in width, the second 22.2 of its 60 in height.
    for (int origin = 0; origin < 2; ++origin) {
        SceneObject* bar = Plain(h, "Canvas/Bar" + std::to_string(origin), {0, -300.0f - origin * 90.0f},
                                 {800, 60}, Color::FromBytes(60, 200, 100));
        auto* image = bar->GetComponent<Image>();
        image->type = Image::Type::Filled;
        image->fillMethod = origin ? Image::FillMethod::Vertical : Image::FillMethod::Horizontal;
        image->fillOrigin = origin;
        image->fillAmount = 0.37f;
    }
    SceneObject* mask = Plain(h, "Canvas/Mask", {0, -600}, {300, 100}, Color::FromBytes(16, 18, 24));
    // The child is 900 wide in a mask of 300, so a direct fill has to respect the clip too.
    mask->AddComponent<RectMask>();
    Plain(h, "Canvas/Mask/Wide", {0, 0}, {900, 80}, Color::FromBytes(250, 250, 250));
    SceneObject* faded = h.Create("Canvas/Faded");
    // The square's own colour is opaque; only the group makes it translucent. A check of the image
    // colour alone would wrongly treat it as opaque.
    faded->AddComponent<CanvasGroup>()->alpha = 0.6f;
    Plain(h, "Canvas/Faded/Square", {300, -800}, {200, 200}, Color::FromBytes(255, 255, 0));
    SceneObject* button = h.Create("Canvas/Btn");
    button->transform().SetAnchoredPosition({-250, -850});
    button->transform().SetSizeDelta({300, 140});
    button->AddComponent<Image>()->sprite = "NoSuchSprite";
    SceneObject* label = h.Create("Canvas/Label");
    label->transform().SetAnchoredPosition({0, 200});
    label->transform().SetSizeDelta({900, 150});
    auto* text = label->AddComponent<Text>();
    text->text = "<b>Verdadero</b> o falso";
    text->fontSize = 72;
    h.Start();
}

TEST_F(PresenterTest, FastPathsDrawTheSamePicture) {
    SceneHarness busy;
    BuildBusyScene(busy);
    SceneHarness test;
    BuildTestScene(test);
    // The outputs cover full size, a scaled canvas and bars on either axis. At 500 x 1500 the
    // width sets the scale at 0.444, so the canvas is about 1083 high with bars of about 209 above
    // and below.
    const struct {
        SceneHarness* scene;
        int width, height;
    } cases[] = {
        {&busy, Screen::kDesignWidth, Screen::kDesignHeight},
        {&busy, 416, 900},
        {&busy, 900, 900},   // bars at the sides
        {&busy, 500, 1500},  // bars above and below
        {&test, Screen::kDesignWidth, Screen::kDesignHeight},
        {&test, 416, 900},
        {&test, 900, 900},
    };
    for (const auto& c : cases) {
        const Drawn fast = DrawWith(*c.scene, c.width, c.height, true);
        const Drawn reference = DrawWith(*c.scene, c.width, c.height, false);
        ASSERT_FALSE(fast.picture.Empty());
        const int differing = Differing(fast.picture, reference.picture);
        // Rules out the -1 of a size mismatch, which would otherwise slip under the limit of 4
        // below.
        EXPECT_GE(differing, 0);
        EXPECT_LE(differing, 4) << c.width << " x " << c.height << ": " << differing;
    }
}

TEST_F(PresenterTest, OnlyAnOpaqueUprightFullViewImageHidesWhatIsUnderIt) {
    Picture seeThrough = *Solid(0x3050A0FFu);
    // One pixel of sixteen with alpha 254 instead of 255 is enough to let something through, so
    // the whole picture must lose its status as a cover.
    seeThrough.Set(2, 1, 0x3050A0FEu);
    RuntimeSprites::Set("Opaque", Solid(0x3050A0FFu));
    RuntimeSprites::Set("SeeThrough", std::make_shared<const Picture>(seeThrough));
    // Each entry alters the same covering image in one respect before the scene starts, and says
    // whether it may still hide what is beneath.
    const struct {
        const char* name;
        std::function<void(SceneHarness&, SceneObject&, Image&)> make;
        bool covers;
    } cases[] = {
        {"plain", [](SceneHarness&, SceneObject&, Image&) {}, true},
        {"larger than the view",
         [](SceneHarness&, SceneObject& o, Image&) {
             // With stretched anchors this adds 300 units to the view's size, 150 beyond each
             // side, so the view is still completely covered.
             o.transform().SetSizeDelta({300, 300});
         },
         true},
        {"opaque picture", [](SceneHarness&, SceneObject&, Image& i) { i.sprite = "Opaque"; }, true},
        {"translucent", [](SceneHarness&, SceneObject&, Image& i) { i.color = i.color.WithAlpha(0.99f); },
         false},
        {"under a fading group",
         [](SceneHarness& h, SceneObject&, Image&) {
             h.Find("Canvas/Frame")->AddComponent<CanvasGroup>()->alpha = 0.9f;
         },
         false},
        {"turned",
         [](SceneHarness&, SceneObject& o, Image&) {
             o.transform().SetLocalEulerAngles({0, 0, 10});
         },
         false},
        {"some pixels short",
         [](SceneHarness&, SceneObject& o, Image&) {
             // Takes 4 units off the top and the bottom, about 1.5 pixels each at an output height
             // of 900. Even so thin a gap shows what lies beneath.
             o.transform().SetSizeDelta({0, -8});
         },
         false},
        {"picture with a see-through pixel",
         [](SceneHarness&, SceneObject&, Image& i) { i.sprite = "SeeThrough"; }, false},
        {"placeholder", [](SceneHarness&, SceneObject&, Image& i) { i.sprite = "NoSuchSprite"; }, false},
        {"picture fitted to its shape",
         [](SceneHarness&, SceneObject&, Image& i) {
             i.sprite = "Opaque";
             // A square picture kept in shape in a tall view is limited by its width, leaving
             // uncovered areas above and below.
             i.preserveAspect = true;
         },
         false},
        {"not filled to the end",
         [](SceneHarness&, SceneObject&, Image& i) {
             i.type = Image::Type::Filled;
             i.fillAmount = 0.99f;
         },
         false},
        {"cut by a mask",
         [](SceneHarness& h, SceneObject& o, Image&) {
             SceneObject* frame = h.Find("Canvas/Frame");
             frame->AddComponent<RectMask>();
             // The mask is 50 units short of the view at each side, while the image is 1025 + 300
             // = 1325 units wide against a view of 1125. Judging by the image's rectangle alone
             // would call it a full cover.
             frame->transform().SetSizeDelta({-100, 0});
             o.transform().SetSizeDelta({300, 300});  // past the view, yet cut inside it
         },
         false},
    };
    // The scene is rebuilt per case so that changes do not add up. The frame has no image of its
    // own, which leaves three items: one under the cover, the cover and one over it.
    for (const auto& c : cases) {
        SceneHarness h;
        h.Create("Canvas")->AddComponent<Canvas>();
        SceneObject* frame = h.Create("Canvas/Frame");
        frame->transform().SetAnchors({0, 0}, {1, 1});
        frame->transform().SetSizeDelta({0, 0});
        Plain(h, "Canvas/Frame/Under", {0, 0}, {600, 600}, Color::FromBytes(250, 0, 0));
        SceneObject* cover = Plain(h, "Canvas/Frame/Cover", {0, 0}, {0, 0}, Color::FromBytes(90, 80, 200));
        cover->transform().SetAnchors({0, 0}, {1, 1});
        Plain(h, "Canvas/Frame/Over", {0, 0}, {100, 100}, Color::FromBytes(250, 250, 250));
        c.make(h, *cover, *cover->GetComponent<Image>());
        h.Start();
        for (const auto& [width, height] : {std::pair{416, 900}, std::pair{900, 900}}) {
            const Drawn fast = DrawWith(h, width, height, true);
            const Drawn reference = DrawWith(h, width, height, false);
            // A true cover removes only the item beneath it: 3 - 1 = 2. The small square above it
            // must still be drawn.
            EXPECT_EQ(fast.items, c.covers ? 2u : 3u) << c.name;
            EXPECT_EQ(reference.items, 3u) << c.name;
            // Needed for covering and non-covering cases alike: skipping an item is only allowed
            // if the picture stays the same, up to a few pixels.
            EXPECT_LE(Differing(fast.picture, reference.picture), 4)
                << c.name << " at " << width << " x " << height;
        }
    }
}

}  // namespace
}  // namespace veredicto
