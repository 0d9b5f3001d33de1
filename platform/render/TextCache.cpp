/*
 * Get and GetLabel each look a text up in their own map, build it on a miss and stamp the caller's
 * frame number on it; Sweep later drops what carries an old stamp. Get finds an entry by the
 * address of the Text and then compares a stored copy of its inputs, so a new Text at a reused
 * address is noticed. Entries and labels hold raw texture pointers without destructors of their
 * own, so a texture must be destroyed before its map element is erased. Returned pointers lead
 * into the maps and hold until Sweep drops the element. The cache must be destroyed before its
 * renderer.
 */
#include "platform/render/TextCache.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

#include "platform/render/FontSet.h"
#include "platform/ui/Text.h"

namespace veredicto {

namespace {

// The caller owns the returned texture. White is used because a colour multiplied with it gives
// that same colour.
SDL_Texture* RenderWhite(SDL_Renderer* renderer, TTF_Font* font, const std::string& text, int* w, int* h) {
    if (!font || text.empty()) return nullptr;
    SDL_Surface* surface = TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{255, 255, 255, 255});
    if (!surface) return nullptr;
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, surface);
    // Read before the surface is freed; the size is filled in even when no texture could be made.
    if (w) *w = surface->w;
    if (h) *h = surface->h;
    SDL_FreeSurface(surface);
    if (texture) {
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);  // texts on tilted cards stay smooth
    }
    return texture;
}

}  // namespace

TextCache::~TextCache() {
    for (auto& [text, entry] : entries_) Release(entry);
    for (auto& [key, label] : labels_)
        if (label.texture) SDL_DestroyTexture(label.texture);
}

// Clearing the list also lets Render push from index 0 again when Get rebuilds the same entry.
void TextCache::Release(Entry& entry) {
    for (SDL_Texture* t : entry.textures)
        if (t) SDL_DestroyTexture(t);
    entry.textures.clear();
}

const TextCache::Entry* TextCache::Get(const Text& text, float unitPixels, Vector2 rectSize, uint64_t frame) {
    // Beyond the largest font the texture is stretched: the size on screen stays right.
    const int pixels =
        std::min(static_cast<int>(std::lround(text.fontSize * unitPixels)), FontSet::kMaxPixels);
    if (pixels < 1 || text.fontSize <= 0.0f) return nullptr;
    // Rounded to half units so that tiny changes do not force a new layout: 100.2 becomes 100.0
    // and 100.3 becomes 100.5.
    const float width = std::round(rectSize.x * 2.0f) * 0.5f;
    const bool shrinks = text.minFontSize > 0.0f && text.minFontSize < text.fontSize;
    const float height = shrinks ? std::round(rectSize.y * 2.0f) * 0.5f : 0.0f;
    Entry& entry = entries_[&text];
    entry.lastUsed = frame;
    // A new entry has pixels 0, while pixels is at least 1 here, so it never matches by accident.
    if (entry.pixels == pixels && entry.width == width && entry.height == height &&
        entry.minFontSize == text.minFontSize && entry.rich == text.richText &&
        entry.alignment == text.alignment && entry.text == text.text && entry.font == text.font)
        return entry.block.lines > 0 ? &entry : nullptr;

    Release(entry);
    entry.text = text.text;
    entry.font = text.font;
    entry.rich = text.richText;
    entry.alignment = text.alignment;
    entry.pixels = pixels;
    entry.width = width;
    entry.height = height;
    entry.minFontSize = text.minFontSize;
    // Taken from the rounded size, not from the argument: fontSize 10 at 1.26 gives 13 pixels and
    // a scale of 1.3.
    entry.unitPixels = static_cast<float>(pixels) / text.fontSize;

    TextLayout::Params params;
    params.font = text.font;
    params.fontSize = text.fontSize;
    params.unitPixels = entry.unitPixels;
    params.widthPixels = width * entry.unitPixels;
    params.alignment = text.alignment;
    if (shrinks)
        TextLayout::BuildToFit(text.Runs(), params, height * entry.unitPixels, text.minFontSize, fonts_, entry.block);
    else
        TextLayout::Build(text.Runs(), params, fonts_, entry.block);
    Render(entry);
    ++layouts_;
    return entry.block.lines > 0 ? &entry : nullptr;
}

void TextCache::Render(Entry& entry) {
    entry.textures.reserve(entry.block.pieces.size());
    for (TextLayout::Piece& piece : entry.block.pieces) {
        int w = 0, h = 0;
        // A failed piece pushes null, which keeps textures[i] paired with pieces[i].
        entry.textures.push_back(RenderWhite(renderer_, piece.font, piece.text, &w, &h));
        // The rendered size is the truth for drawing; the measure was for wrapping.
        if (entry.textures.back()) {
            piece.width = w;
            piece.height = h;
        }
    }
}

const TextCache::Label* TextCache::GetLabel(std::string_view text, int pixels, uint64_t frame) {
    labelKey_.assign(text);
    // Without the separator, "1" at 12 pixels and "11" at 2 would share the key "112".
    labelKey_ += '\x1f';
    labelKey_ += std::to_string(pixels);
    auto it = labels_.find(labelKey_);
    if (it == labels_.end()) {
        Label label;
        label.texture = RenderWhite(renderer_, fonts_.Get({}, pixels, false), std::string(text), &label.width,
                                    &label.height);
        // Stored even when rendering failed, so a failure is not tried again until Sweep drops it.
        it = labels_.emplace(labelKey_, label).first;
    }
    it->second.lastUsed = frame;
    return it->second.texture ? &it->second : nullptr;
}

void TextCache::Sweep(uint64_t frame) {
    for (auto it = entries_.begin(); it != entries_.end();) {
        // The subtraction is unsigned, so frame must not be behind lastUsed. An entry used at
        // frame 100 survives a sweep at 220 and goes at 221.
        if (frame - it->second.lastUsed > kKeepFrames) {
            Release(it->second);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
    for (auto it = labels_.begin(); it != labels_.end();) {
        if (frame - it->second.lastUsed > kKeepFrames) {
            if (it->second.texture) SDL_DestroyTexture(it->second.texture);
            it = labels_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace veredicto
