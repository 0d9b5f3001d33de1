#pragma once
// Lays a text's rich-text runs out in output pixels: words wrapped to the rect's width (a word
// wider than the line overflows rather than being cut), explicit line breaks, each line aligned,
// pieces of one style on one line merged so each becomes one texture, sizes, bold, line heights
// and raised runs from the tags. Positions are from the block's top left, y down.

#include <SDL_ttf.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/Color.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextRun.h"

namespace veredicto {

class FontSet;

class TextLayout {
  public:
    struct Params {
        std::string_view font;     // the Text's font name; empty: the default
        float fontSize = 36.0f;    // in the element's units
        float unitPixels = 1.0f;   // output pixels per element unit, vertically
        float widthPixels = 0.0f;  // the rect's width; 0 or less: no wrapping
        Text::Alignment alignment = Text::Alignment::Center;
    };

    struct Piece {
        std::string text;
        TTF_Font* font = nullptr;
        std::optional<Color> color;  // none: the element's colour
        float x = 0.0f;
        float top = 0.0f;
        int width = 0;
        int height = 0;
    };

    struct Block {
        std::vector<Piece> pieces;
        float width = 0.0f;
        float height = 0.0f;
        int lines = 0;
    };

    // Replaces `block` (reusing its storage).
    static void Build(const std::vector<TextRun>& runs, const Params& params, FontSet& fonts, Block& block);
    // Lays the runs out at the largest size from `params.fontSize` down to `minFontSize` (whole
    // pixels) whose block fits the width and `heightPixels`; at `minFontSize` when none does.
    // Returns the size used.
    static float BuildToFit(const std::vector<TextRun>& runs, const Params& params, float heightPixels,
                            float minFontSize, FontSet& fonts, Block& block);
};

}  // namespace veredicto
