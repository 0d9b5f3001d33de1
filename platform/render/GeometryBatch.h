#pragma once
// Collects textured, coloured triangles and hands them to SDL in as few calls as the draw order
// allows: consecutive quads with the same texture and clip rectangle share one call. The buffers
// are kept between frames, so a steady frame allocates nothing. Opaque rectangles skip the
// triangles: SDL fills them with blending off, which on the software renderer is a plain store
// per pixel instead of a sampled and blended one; opaque plain triangles likewise.

#include <SDL.h>

#include <vector>

namespace veredicto {

class GeometryBatch {
  public:
    explicit GeometryBatch(SDL_Renderer* renderer) : renderer_(renderer) {}

    // Switches texture (null: plain colour) and clip; flushes what came before when either differs.
    // Plain triangles marked opaque are stored with blending off (their alpha is ignored).
    void Use(SDL_Texture* texture, const SDL_Rect& clip, bool opaque = false);
    // Corners in order around the quad: top left, top right, bottom right, bottom left in texture
    // terms; uv as (u0, v0) of the first corner to (u1, v1) of the third.
    void Quad(const SDL_FPoint corners[4], const SDL_FPoint uv[4], SDL_Color color);
    // A fan of triangles around vertex 0 of `points`.
    void Fan(const SDL_Vertex* points, int count);
    // An opaque rectangle in output pixels, in draw order after what came before; the colour's
    // alpha is ignored.
    void FillOpaque(const SDL_Rect& rect, SDL_Color color, const SDL_Rect& clip);
    void Flush();

    int drawCalls() const { return drawCalls_; }
    void ResetStats() { drawCalls_ = 0; }

  private:
    SDL_Renderer* renderer_;
    SDL_Texture* texture_ = nullptr;
    SDL_Rect clip_{0, 0, 0, 0};
    bool opaque_ = false;
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
    int drawCalls_ = 0;
};

}  // namespace veredicto
