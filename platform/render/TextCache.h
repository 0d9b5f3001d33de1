#pragma once
// Laid-out and rendered texts, kept while they are drawn. A text is laid out at a whole pixel size
// (its font size times the pixels per unit, rounded) and re-rendered only when its string, mode,
// font, alignment, width or that pixel size changes (for a text that shrinks to fit, its height too); a colour or alpha change only tints the same
// textures. Pieces are rendered white and tinted when drawn. Entries not drawn for a while are
// dropped, so hidden screens do not hold textures.

#include <SDL.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/render/TextLayout.h"
#include "platform/engine/Vector2.h"

namespace veredicto {

class FontSet;
class Text;

class TextCache {
  public:
    static constexpr uint64_t kKeepFrames = 120;

    struct Entry {
        // The key.
        std::string text;
        std::string font;
        bool rich = true;
        Text::Alignment alignment = Text::Alignment::Center;
        int pixels = 0;
        float width = 0.0f;  // the rect's width in element units
        float height = 0.0f;  // the rect's height, a key only for texts that shrink to fit
        float minFontSize = 0.0f;
        // What is drawn: the block in layout pixels, `unitPixels` of them per element unit.
        float unitPixels = 1.0f;
        TextLayout::Block block;
        std::vector<SDL_Texture*> textures;  // one per piece; null for a piece that failed
        uint64_t lastUsed = 0;
    };

    struct Label {
        SDL_Texture* texture = nullptr;
        int width = 0;
        int height = 0;
        uint64_t lastUsed = 0;
    };

    TextCache(SDL_Renderer* renderer, FontSet& fonts) : renderer_(renderer), fonts_(fonts) {}
    ~TextCache();
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    // Null when the text is too small to see or no font opens. `unitPixels` is the output pixels
    // per element unit where the text is drawn now.
    const Entry* Get(const Text& text, float unitPixels, Vector2 rectSize, uint64_t frame);
    // One line of plain white text at a pixel size, for the overlay and sprite names.
    const Label* GetLabel(std::string_view text, int pixels, uint64_t frame);

    void Sweep(uint64_t frame);
    size_t size() const { return entries_.size() + labels_.size(); }
    // Texts laid out (and rendered) since the cache was made: a steady frame adds none.
    uint64_t layouts() const { return layouts_; }

  private:
    void Render(Entry& entry);
    static void Release(Entry& entry);

    SDL_Renderer* renderer_;
    FontSet& fonts_;
    std::unordered_map<const Text*, Entry> entries_;
    std::unordered_map<std::string, Label> labels_;
    std::string labelKey_;
    uint64_t layouts_ = 0;
};

}  // namespace veredicto
