#pragma once
// Paints recipe sprites into pictures: shapes by their signed distance (so every edge is
// anti-aliased), vertical gradients, soft drop shadows, colour emoji and icon glyphs and text
// through SDL_ttf, scaled with area averaging. Also lays out the contact sheet.

#include <SDL_ttf.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/services/Picture.h"
#include "tools/sprites/SpriteRecipe.h"

namespace veredicto::sprites {

struct FontFiles {
    std::string emoji = "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf";
    std::string icons = "/usr/share/fonts/truetype/material-design-icons-iconfont/MaterialIcons-Regular.ttf";
    std::string display = "/usr/share/fonts/truetype/quicksand/Quicksand-Bold.ttf";
    std::string body = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
};

// The fonts, opened on first use (one object per file and size, as SDL_ttf wants). TTF_Init must
// have run; Ready() says whether every file opened.
class GlyphFonts final : public GlyphSource {
  public:
    // The colour emoji font has one bitmap strike, opened at this size.
    static constexpr int kEmojiStrike = 109;

    explicit GlyphFonts(FontFiles files);
    ~GlyphFonts() override;
    GlyphFonts(const GlyphFonts&) = delete;
    GlyphFonts& operator=(const GlyphFonts&) = delete;

    bool Ready(std::string& error);
    bool HasEmoji(char32_t codepoint) override;
    bool HasIcon(char32_t codepoint) override;

    TTF_Font* Emoji();
    TTF_Font* Icons(int pixels);
    TTF_Font* Text(bool display, int pixels);

  private:
    TTF_Font* Open(const std::string& file, int pixels);

    FontFiles files_;
    std::map<std::pair<std::string, int>, TTF_Font*> open_;
};

class SpritePainter {
  public:
    explicit SpritePainter(GlyphFonts& fonts) : fonts_(fonts) {}

    Picture Paint(const Sprite& sprite);

    // Every picture on one sheet, in rows, each over its name.
    Picture ContactSheet(const std::vector<std::pair<std::string, const Picture*>>& pictures);

  private:
    GlyphFonts& fonts_;
};

}  // namespace veredicto::sprites
