#pragma once
// Collects textured, coloured triangles and hands them to SDL in as few calls as the draw order
// allows: consecutive quads with the same texture and clip rectangle share one call. The buffers
// are kept between frames, so a steady frame allocates nothing.

#include <SDL.h>

#include <vector>

namespace veredicto {

class GeometryBatch {
  public:
    explicit GeometryBatch(SDL_Renderer* renderer) : renderer_(renderer) {}

    // Switches texture (null: plain colour) and clip; flushes what came before when either differs.
    void Use(SDL_Texture* texture, const SDL_Rect& clip);
    // Corners in order around the quad: top left, top right, bottom right, bottom left in texture
    // terms; uv as (u0, v0) of the first corner to (u1, v1) of the third.
    void Quad(const SDL_FPoint corners[4], const SDL_FPoint uv[4], SDL_Color color);
    // A fan of triangles around vertex 0 of `points`.
    void Fan(const SDL_Vertex* points, int count);
    void Flush();

    int drawCalls() const { return drawCalls_; }
    void ResetStats() { drawCalls_ = 0; }

  private:
    SDL_Renderer* renderer_;
    SDL_Texture* texture_ = nullptr;
    SDL_Rect clip_{0, 0, 0, 0};
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
    int drawCalls_ = 0;
};

}  // namespace veredicto
