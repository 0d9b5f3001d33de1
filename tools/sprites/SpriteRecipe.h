#pragma once
// The sprite recipe file: every picture the game ships, one line each, read into a list of
// sprites made of layers (shapes, glyphs, text, the mascot's face). The format:
//
//   # a comment, to the end of the line
//   colour Ink #2B2850            a named colour (the palette of GlobalVars is known already)
//   folder sprites                where the next sprites go, under the output folder
//   NAME SIZE | LAYER | LAYER...  one sprite; SIZE is N (square) or WxH, in pixels
//
// A layer is a kind and options: `card` (rounded), `circle`, `hexagon`, `ribbon`, `bar`,
// `outline`, `corner` (the top-left triangle of a card; scenes turn it for the other corners),
// `emoji CODEPOINTS` (hex, ',' between the code points of one emoji), `icon CODEPOINT`
// (Material Icons), `text "WORDS"`, `face
// EXPRESSION` (the mascot's eyes and mouth). Options are key=value: box=x,y,w,h (fractions of the
// sprite), fill=COLOUR or TOP>BOTTOM (a vertical gradient), radius=PX, border=PX:COLOUR,
// width=PX (outline), shadow or shadow=PX, gloss, colour=COLOUR (glyphs, text, face), scale=F
// (how much of the box a glyph or text takes), font=display|body, alpha=F, rotate=DEG (glyphs).
// A colour is #RRGGBB[AA] or a name, optionally lightened or darkened by a percentage: Name+20,
// Name-15.
//
// Errors name the line: "line 12: unknown shape 'hexgon'".

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/Color.h"

namespace veredicto::sprites {

enum class LayerKind { Card, Circle, Hexagon, Ribbon, Bar, Outline, Corner, Emoji, Icon, Text, Face };

enum class FaceExpression { Smile, Cierto, NoCierto, Correct, Incorrect, Calm };

struct Layer {
    LayerKind kind = LayerKind::Card;
    // The layer's box in fractions of the sprite.
    float x = 0.0f, y = 0.0f, w = 1.0f, h = 1.0f;
    Color top = Color::White();     // fill (top of the gradient)
    Color bottom = Color::White();  // bottom of the gradient; the same as top for a flat fill
    float radius = -1.0f;           // card corners in pixels; negative: the house radius
    float borderWidth = 0.0f;
    Color border = Color::Clear();
    float width = 0.0f;             // outline stroke in pixels; 0: the house stroke
    float shadow = 0.0f;            // drop shadow offset in pixels; 0: none, negative: the house one
    bool gloss = false;             // a soft light on the upper half
    Color colour = Color::White();  // glyph tint (icons, text, face features)
    bool tinted = false;            // colour was given (emoji keep their own colours otherwise)
    float scale = 0.7f;             // share of the box a glyph or text fills
    bool displayFont = true;        // text: the display face, else the body face
    float alpha = 1.0f;
    float rotate = 0.0f;        // glyphs, degrees clockwise
    std::u32string codepoints;  // emoji and icon
    std::string text;
    FaceExpression face = FaceExpression::Smile;
};

struct Sprite {
    std::string name;
    std::string folder;  // under the output folder, e.g. "sprites"
    int width = 0;
    int height = 0;
    int line = 0;  // in the recipe file
    std::vector<Layer> layers;

    // A sprite whose only figure is text: drawn, but still a placeholder in look.
    bool TextOnly() const;
};

// Which font a glyph layer draws from; the reader asks it whether a code point is there.
class GlyphSource {
  public:
    virtual ~GlyphSource() = default;
    virtual bool HasEmoji(char32_t codepoint) = 0;
    virtual bool HasIcon(char32_t codepoint) = 0;
};

class SpriteRecipe {
  public:
    // Reads the whole file; false with the first error (naming its line) in error. Glyphs are
    // checked against `glyphs` when given.
    bool Parse(std::string_view text, GlyphSource* glyphs, std::string& error);

    const std::vector<Sprite>& Sprites() const { return sprites_; }
    // The palette: GlobalVars' colours by name, then the file's own.
    const std::map<std::string, Color, std::less<>>& Palette() const { return palette_; }

    // A colour as the recipe writes it; false for anything else.
    bool ParseColour(std::string_view text, Color& out) const;

  private:
    bool ParseSprite(std::string_view line, int number, GlyphSource* glyphs, std::string& error);
    bool ParseLayer(std::string_view text, Layer& layer, GlyphSource* glyphs, std::string& error) const;

    std::map<std::string, Color, std::less<>> palette_;
    std::vector<Sprite> sprites_;
    std::string folder_ = "sprites";
};

// The code points of text in UTF-8 (malformed bytes are skipped).
std::u32string DecodeUtf8(std::string_view text);
std::string EncodeUtf8(std::u32string_view text);

}  // namespace veredicto::sprites
