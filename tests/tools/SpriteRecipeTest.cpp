// The sprite maker: its reader's errors name the recipe line, a painted picture has its glyph and
// clear corners, and the game's own recipe reads cleanly with a figure on every sprite.
#include <gtest/gtest.h>

#include <SDL_ttf.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "tools/sprites/SpritePainter.h"
#include "tools/sprites/SpriteRecipe.h"

namespace veredicto::sprites {
namespace {

class SpriteMaker : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { ASSERT_EQ(TTF_Init(), 0) << TTF_GetError(); }
    static void TearDownTestSuite() { TTF_Quit(); }
    void SetUp() override {
        fonts_ = std::make_unique<GlyphFonts>(FontFiles{});
        std::string error;
        ASSERT_TRUE(fonts_->Ready(error)) << error;
    }
    void TearDown() override { fonts_.reset(); }

    std::unique_ptr<GlyphFonts> fonts_;
};

TEST_F(SpriteMaker, ReaderErrorsNameTheLine) {
    struct Case {
        const char* recipe;
        const char* error;
    };
    const Case cases[] = {
        {"# fine\nA 64 | circle\nB 64 | hexgon fill=#FFFFFF\n", "line 3: unknown shape 'hexgon'"},
        {"A 64 | card fill=#FFFFF\n", "line 1: bad colour '#FFFFF'"},
        {"A 64 | card fill=#FFFFFF>Nowhere\n", "line 1: bad colour 'Nowhere'"},
        {"colour Ink #2B2850\n\nA 64 | circle fill=Ink | icon e050 colour=Inky\n",
         "line 3: bad colour 'Inky'"},
        {"colour Ink rgb(1,2,3)\n", "line 1: bad colour 'rgb(1,2,3)'"},
        // A code point the emoji font has no picture for, and one past the icon block.
        {"A 64 | circle\nB 64 | emoji 1FAFF\n", "line 2: glyph 1FAFF is missing from the emoji font"},
        {"A 64 | icon E001F\n", "line 1: glyph E001F is missing from the icon font"},
        {"A 64 | emoji zz\n", "line 1: bad code point 'zz'"},
        {"A 64x0 | circle\n", "line 1: bad size '64x0'"},
        {"A 64 | circle wobble=2\n", "line 1: unknown option 'wobble=2'"},
        {"A 64 | text hello\n", "line 1: text needs its words in double quotes"},
        {"A 64 | circle\nA 32 | card\n", "line 2: sprite 'A' is listed twice"},
        {"../A 64 | circle\n", "line 1: bad sprite name '../A'"},
        {"folder ../outside\n", "line 1: a folder line is: folder RELATIVE/PATH"},
        {"A 64 | face grumpy\n", "line 1: unknown face 'grumpy'"},
    };
    for (const Case& c : cases) {
        SpriteRecipe recipe;
        std::string error;
        EXPECT_FALSE(recipe.Parse(c.recipe, fonts_.get(), error)) << c.recipe;
        EXPECT_EQ(error, c.error) << c.recipe;
    }
}

TEST_F(SpriteMaker, ReadsLayersColoursAndFolders) {
    SpriteRecipe recipe;
    std::string error;
    ASSERT_TRUE(recipe.Parse(
        "colour Ink #102030   # a comment\n"
        "A 40x20 | card fill=Ink+50>MenuDefaultBGColor radius=4 shadow | text \"a | b\" colour=#FF000080\n"
        "folder StreamingAssets/QuestionImages/Banderas\n"
        "Banderas_0 48 | emoji 1F1EF,1F1F5 scale=0.8\n",
        fonts_.get(), error))
        << error;
    const auto& sprites = recipe.Sprites();
    ASSERT_EQ(sprites.size(), 2u);
    EXPECT_EQ(sprites[0].width, 40);
    EXPECT_EQ(sprites[0].height, 20);
    EXPECT_EQ(sprites[0].folder, "sprites");
    ASSERT_EQ(sprites[0].layers.size(), 2u);
    const Layer& card = sprites[0].layers[0];
    EXPECT_EQ(card.top.R8(), 136);  // halfway from 0x10 to white
    EXPECT_EQ(card.top.B8(), 152);
    EXPECT_EQ(card.bottom, Color::FromBytes(109, 103, 211));
    EXPECT_LT(card.shadow, 0.0f) << "the house shadow";
    EXPECT_EQ(sprites[0].layers[1].text, "a | b");
    EXPECT_EQ(sprites[0].layers[1].colour.A8(), 0x80);
    EXPECT_TRUE(sprites[0].TextOnly()) << "a card with only words on it is still a placeholder";
    EXPECT_EQ(sprites[1].folder, "StreamingAssets/QuestionImages/Banderas");
    EXPECT_EQ(sprites[1].layers[0].codepoints, (std::u32string{0x1F1EF, 0x1F1F5}));
    EXPECT_FALSE(sprites[1].TextOnly());
}

TEST_F(SpriteMaker, PaintsTheGlyphWithClearCorners) {
    SpriteRecipe recipe;
    std::string error;
    ASSERT_TRUE(
        recipe.Parse("A 128 | card fill=#FFFFFF radius=30 | icon e5ca colour=#00BF79 scale=0.8\n"
                     "B 128 | circle fill=#2040FF | emoji 1F1EF,1F1F5 scale=0.7\n",
                     fonts_.get(), error))
        << error;
    SpritePainter painter(*fonts_);
    const Picture card = painter.Paint(recipe.Sprites()[0]);
    ASSERT_EQ(card.Width(), 128);
    // Corners outside the rounding are clear; the middle of the edge is white card.
    for (auto [x, y] : {std::pair{0, 0}, {127, 0}, {0, 127}, {127, 127}, {4, 4}})
        EXPECT_EQ(card.At(x, y) & 0xFF, 0u) << x << "," << y;
    EXPECT_EQ(card.At(64, 1), 0xFFFFFFFFu);
    // The tick crosses the centre row in the icon's green, with soft edges between.
    int green = 0, partial = 0;
    for (int x = 0; x < 128; ++x) {
        const uint32_t p = card.At(x, 80);
        const int r = p >> 24, g = (p >> 16) & 0xFF;
        if (r < 40 && g > 170) ++green;
        if (r > 40 && r < 215) ++partial;
    }
    EXPECT_GT(green, 10);
    EXPECT_GT(partial, 0) << "anti-aliased";

    // The two regional indicators draw as one flag: Japan's red disc on white, not two letters.
    const Picture flag = painter.Paint(recipe.Sprites()[1]);
    const uint32_t centre = flag.At(64, 64);
    EXPECT_GT(centre >> 24, 180u);
    EXPECT_LT((centre >> 16) & 0xFF, 80u);
    EXPECT_EQ(flag.At(0, 0) & 0xFF, 0u);
}

TEST_F(SpriteMaker, ACornerFillsTheTopLeftTriangleThatScenesTurnForTheOtherCorners) {
    SpriteRecipe recipe;
    std::string error;
    ASSERT_TRUE(recipe.Parse("C 64 | corner fill=#FF0000\n", fonts_.get(), error)) << error;
    const Picture corner = SpritePainter(*fonts_).Paint(recipe.Sprites()[0]);
    EXPECT_EQ(corner.At(4, 4) & 0xFF, 0xFFu) << "the card's own corner is covered";
    EXPECT_EQ(corner.At(59, 59) & 0xFF, 0u) << "the side towards the card's middle is clear";
    EXPECT_EQ(corner.At(59, 2) & 0xFF, 0xFFu);
    EXPECT_EQ(corner.At(2, 59) & 0xFF, 0xFFu);
}

// The game's recipe: reads against the installed fonts, and every sprite has a figure of its own.
TEST_F(SpriteMaker, TheGameRecipeReadsAndHasNoTextOnlySprites) {
    std::ifstream in(std::filesystem::path(VEREDICTO_SOURCE_DIR) / "resources/sprites.recipe");
    ASSERT_TRUE(in);
    std::stringstream text;
    text << in.rdbuf();
    SpriteRecipe recipe;
    std::string error;
    ASSERT_TRUE(recipe.Parse(text.str(), fonts_.get(), error)) << error;
    for (const Sprite& sprite : recipe.Sprites()) EXPECT_FALSE(sprite.TextOnly()) << sprite.name;
}

}  // namespace
}  // namespace veredicto::sprites
