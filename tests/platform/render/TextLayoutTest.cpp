// Laying texts out: wrapping at the rect's width, line breaks, alignment and tag styles.

#include <gtest/gtest.h>

#include <string>

#include "platform/render/FontSet.h"
#include "platform/render/SdlSession.h"
#include "platform/render/TextLayout.h"
#include "platform/ui/RichText.h"

namespace veredicto {
namespace {

// Lay turns markup into a block of positioned pieces at a base size of 40, and Lines joins those
// pieces back into readable lines. The tests compare measured sizes with each other, not with
// fixed numbers, so they do not hang on exact font metrics.
class TextLayoutTest : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(sdl.ok()) << sdl.error(); }

    // A width of zero means no wrapping, which is also how the tests measure the natural size of a
    // text.
    TextLayout::Block Lay(const std::string& markup, float width,
                          Text::Alignment alignment = Text::Alignment::TopLeft) {
        TextLayout::Params params;
        params.fontSize = 40.0f;
        params.widthPixels = width;
        params.alignment = alignment;
        TextLayout::Block block;
        TextLayout::Build(RichText::Parse(markup), params, fonts, block);
        return block;
    }
    // The text of each line, pieces joined, from the pieces' tops.
    static std::vector<std::string> Lines(const TextLayout::Block& block) {
        std::vector<std::string> lines;
        // Starts far above any real top, so the first piece opens a line.
        float top = -1e9f;
        for (const TextLayout::Piece& p : block.pieces) {
            // Pieces within 5 pixels of the line's first top count as the same line, which
            // tolerates small offsets between styles. This works for pieces of about one size; a
            // much larger one on the same baseline has a higher top and would confuse the
            // grouping.
            if (p.top > top + 5.0f || lines.empty()) {
                lines.emplace_back();
                top = p.top;
            }
            lines.back() += p.text;
        }
        return lines;
    }

    SdlSession sdl{false};
    // Declared after the SDL session, so it is created once SDL is up and destroyed before SDL
    // shuts down.
    FontSet fonts{FontSet::kDefaultFont, {}};
};

TEST_F(TextLayoutTest, WrapsAtWordsWithinTheWidth) {
    struct Case {
        const char* markup;
        const char* fits;  // the width is just enough for this text on one line; null: no width
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"uno dos tres", nullptr, {"uno dos tres"}},                    // no width: one line
        {"uno dos tres", "uno dos tres", {"uno dos tres"}},             // exactly room for all
        {"uno dos tres", "uno dos", {"uno dos", "tres"}},               // the space at the break is dropped
        {"uno\ndos", "uno dos tres", {"uno", "dos"}},                   // explicit break
        {"Supercalifragilistico", "Super", {"Supercalifragilistico"}},  // a long word overflows whole
        {"<b>Hola</b>, mundo", "<b>Hola</b>, mu", {"Hola,", "mundo"}},  // a word keeps its comma
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.markup);
        // The limit is measured from a sample text, plus one pixel so that rounding does not push
        // an exact fit onto a second line.
        const float width = c.fits ? Lay(c.fits, 0.0f).width + 1.0f : 0.0f;
        const TextLayout::Block block = Lay(c.markup, width);
        EXPECT_EQ(Lines(block), c.lines);
        EXPECT_EQ(block.lines, static_cast<int>(c.lines.size()));
        // Single-line results are left out because a word longer than the width is kept whole and
        // sticks out by design.
        if (width > 0 && c.lines.size() > 1) {
            for (const TextLayout::Piece& p : block.pieces) EXPECT_LE(p.x + p.width, width + 0.5f) << p.text;
        }
    }
}

// A label that shrinks: the largest whole pixel size that fits its rect, never below its floor.
TEST_F(TextLayoutTest, AShrinkingTextTakesTheLargestSizeThatFits) {
    const Text::Alignment a = Text::Alignment::Center;
    // The text at size 40 without wrapping is the yardstick from which the rects below are
    // derived.
    const TextLayout::Block oneLine = Lay("Conocimiento General", 0.0f, a);
    struct Case {
        const char* what;
        float width, height, floor;
        bool shrinks;
    };
    // At 0.7 of the width, size 40 needs two lines. A rect barely one line high then forces a
    // smaller size, while 2.5 line heights hold both lines at 40. The last rect is too small even
    // for the floor, so the text stays at 30 and overflows.
    const Case cases[] = {
        {"room enough", oneLine.width + 1.0f, oneLine.height + 1.0f, 10.0f, false},
        {"too narrow for one line, too low for two", oneLine.width * 0.7f, oneLine.height + 1.0f, 10.0f, true},
        {"two lines fit", oneLine.width * 0.7f, oneLine.height * 2.5f, 10.0f, false},
        {"nothing fits: the floor", 20.0f, 5.0f, 30.0f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TextLayout::Params params;
        params.fontSize = 40.0f;
        params.widthPixels = c.width;
        params.alignment = a;
        TextLayout::Block block;
        // The size in `params` is the upper limit. The return value is the size chosen, and
        // `block` holds the layout made with it.
        const float size = TextLayout::BuildToFit(RichText::Parse("Conocimiento General"), params, c.height,
                                                  c.floor, fonts, block);
        if (!c.shrinks) {
            EXPECT_EQ(size, 40.0f);
            continue;
        }
        EXPECT_LT(size, 40.0f);
        EXPECT_GE(size, c.floor);
        // Above the floor the result must fit. At the floor it may overflow, so nothing is said
        // about its dimensions there.
        if (size > c.floor) {
            EXPECT_LE(block.width, c.width + 0.5f);
            EXPECT_LE(block.height, c.height + 0.5f);
            // One pixel more would not have fitted.
            params.fontSize = size + 1.0f;
            // Fitting alone would also be met by a size that is far too small. Laying the text out
            // one pixel larger and seeing it overflow in either direction proves that the chosen
            // size is the largest.
            TextLayout::Block bigger;
            TextLayout::Build(RichText::Parse("Conocimiento General"), params, fonts, bigger);
            EXPECT_TRUE(bigger.width > c.width + 0.5f || bigger.height > c.height + 0.5f);
        } else {
            EXPECT_EQ(size, c.floor);
        }
    }
}

// Only the horizontal half of each alignment matters here, so the vertical variants are mixed
// freely. The lines differ in length, which shows that each is placed by its own width and not by
// the block's.
TEST_F(TextLayoutTest, AlignsEachLineInTheWidth) {
    const float width = 600.0f;
    const TextLayout::Block left = Lay("corto\nuna línea más larga", width, Text::Alignment::Left);
    const TextLayout::Block centre = Lay("corto\nuna línea más larga", width, Text::Alignment::Center);
    const TextLayout::Block right = Lay("corto\nuna línea más larga", width, Text::Alignment::BottomRight);
    ASSERT_EQ(left.pieces.size(), 2u);
    ASSERT_EQ(right.pieces.size(), 2u);
    for (size_t i = 0; i < 2; ++i) {
        EXPECT_FLOAT_EQ(left.pieces[i].x, 0.0f);
        EXPECT_NEAR(right.pieces[i].x + right.pieces[i].width, width, 1.0f);
        // Equal margins mean twice x plus the width gives the full width: a piece 200 wide starts
        // at 200, and 400 + 200 = 600. Doubling x also doubles its rounding, hence the wider
        // tolerance.
        EXPECT_NEAR(centre.pieces[i].x * 2 + centre.pieces[i].width, width, 1.5f);
    }
}

TEST_F(TextLayoutTest, TagsChangeSizeWeightColourAndLineHeight) {
    const TextLayout::Block block = Lay("a <size=80>b</size> <b>c</b> <color=#FF0000>d</color>", 0.0f);
    // One piece per letter, in order; the indexes below rely on this count.
    ASSERT_EQ(block.pieces.size(), 4u);
    // Size 80 is twice the base of 40. Asking for more than one and a half times the height leaves
    // room for rounding in the font's metrics.
    EXPECT_GT(block.pieces[1].height, block.pieces[0].height * 3 / 2) << "size tag";
    EXPECT_NE(block.pieces[2].font, block.pieces[0].font) << "bold uses its own font object";
    // Untagged text carries no colour of its own, which keeps it distinct from text explicitly
    // tagged with one.
    EXPECT_FALSE(block.pieces[0].color.has_value());
    ASSERT_TRUE(block.pieces[3].color.has_value());
    EXPECT_EQ(*block.pieces[3].color, Color::FromBytes(255, 0, 0));
    // Pieces sit on one baseline: the bigger one reaches higher.
    EXPECT_LT(block.pieces[1].top, block.pieces[0].top);

    const TextLayout::Block plain = Lay("uno\ndos", 0.0f);
    const TextLayout::Block tall = Lay("<line-height=200%>uno\ndos</line-height>", 0.0f);
    ASSERT_EQ(plain.pieces.size(), 2u);
    ASSERT_EQ(tall.pieces.size(), 2u);
    // Compares the distance between the two lines, not their absolute tops, since a taller line
    // may also shift where the first one starts.
    EXPECT_NEAR(tall.pieces[1].top - tall.pieces[0].top, 2 * (plain.pieces[1].top - plain.pieces[0].top),
                1.0f);
}

}  // namespace
}  // namespace veredicto
