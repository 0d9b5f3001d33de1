#include "platform/render/GeometryBatch.h"

namespace veredicto {

void GeometryBatch::Use(SDL_Texture* texture, const SDL_Rect& clip) {
    if (texture == texture_ && clip.x == clip_.x && clip.y == clip_.y && clip.w == clip_.w &&
        clip.h == clip_.h)
        return;
    Flush();
    texture_ = texture;
    clip_ = clip;
}

void GeometryBatch::Quad(const SDL_FPoint corners[4], const SDL_FPoint uv[4], SDL_Color color) {
    const int base = static_cast<int>(vertices_.size());
    for (int i = 0; i < 4; ++i) vertices_.push_back(SDL_Vertex{corners[i], color, uv[i]});
    const int order[6] = {0, 1, 2, 0, 2, 3};
    for (int i : order) indices_.push_back(base + i);
}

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

void GeometryBatch::Flush() {
    if (!indices_.empty()) {
        SDL_RenderSetClipRect(renderer_, &clip_);
        SDL_RenderGeometry(renderer_, texture_, vertices_.data(), static_cast<int>(vertices_.size()),
                           indices_.data(), static_cast<int>(indices_.size()));
        ++drawCalls_;
    }
    vertices_.clear();
    indices_.clear();
}

}  // namespace veredicto
