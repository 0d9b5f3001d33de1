/*
 * Use sets the state that the following Quad and Fan calls are drawn with, and these only append
 * vertices and indices. Nothing reaches SDL until the state changes, an opaque rectangle comes or
 * Flush is called, so the caller has to flush after the last shape of a frame.
 */
#include "platform/render/GeometryBatch.h"

namespace veredicto {

void GeometryBatch::Use(SDL_Texture* texture, const SDL_Rect& clip, bool opaque) {
    // Textured triangles ignore the flag; dropping it here keeps it from splitting a batch that
    // shares one texture and clip.
    opaque = opaque && !texture;
    if (texture == texture_ && opaque == opaque_ && SDL_RectEquals(&clip, &clip_)) return;
    Flush();
    texture_ = texture;
    clip_ = clip;
    opaque_ = opaque;
}

void GeometryBatch::Quad(const SDL_FPoint corners[4], const SDL_FPoint uv[4], SDL_Color color) {
    const int base = static_cast<int>(vertices_.size());
    for (int i = 0; i < 4; ++i) vertices_.push_back(SDL_Vertex{corners[i], color, uv[i]});
    const int order[6] = {0, 1, 2, 0, 2, 3};
    for (int i : order) indices_.push_back(base + i);
}

// Five points give the triangles 0-1-2, 0-2-3 and 0-3-4. Fewer than three make none and add no
// vertices.
void GeometryBatch::Fan(const SDL_Vertex* points, int count) {
    if (count < 3) return;
    const int base = static_cast<int>(vertices_.size());
    vertices_.insert(vertices_.end(), points, points + count);
    for (int i = 1; i + 1 < count; ++i) {
        indices_.push_back(base);
        indices_.push_back(base + i);
        indices_.push_back(base + i + 1);
    }
}

void GeometryBatch::FillOpaque(const SDL_Rect& rect, SDL_Color color, const SDL_Rect& clip) {
    if (rect.w <= 0 || rect.h <= 0) return;
    // Queued triangles come earlier in the draw order, so they must be drawn before the fill
    // covers them. The clip set next does not disturb the batch, because Flush sets its own again.
    Flush();
    SDL_RenderSetClipRect(renderer_, &clip);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, color.r, color.g, color.b, 255);
    SDL_RenderFillRect(renderer_, &rect);
    ++drawCalls_;
}

void GeometryBatch::Flush() {
    if (!indices_.empty()) {
        SDL_RenderSetClipRect(renderer_, &clip_);
        // Plain triangles blend by the renderer's draw mode.
        if (!texture_)
            SDL_SetRenderDrawBlendMode(renderer_, opaque_ ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        SDL_RenderGeometry(renderer_, texture_, vertices_.data(), static_cast<int>(vertices_.size()),
                           indices_.data(), static_cast<int>(indices_.size()));
        ++drawCalls_;
    }
    vertices_.clear();
    indices_.clear();
}

}  // namespace veredicto
