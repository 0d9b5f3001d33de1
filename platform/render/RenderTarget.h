#pragma once
// What the presenter draws into: a real window with an accelerated renderer (vsync), or a
// software renderer onto a memory surface for headless runs, screenshots, tests and benchmarks.

#include <SDL.h>

#include <memory>
#include <string>

#include "platform/services/Picture.h"

namespace veredicto {

class RenderTarget {
  public:
    // Null, with the reason in error, when SDL cannot make it.
    static std::unique_ptr<RenderTarget> Window(const std::string& title, int width, int height, bool vsync,
                                                std::string* error = nullptr);
    static std::unique_ptr<RenderTarget> Offscreen(int width, int height, std::string* error = nullptr);
    ~RenderTarget();
    RenderTarget(const RenderTarget&) = delete;
    RenderTarget& operator=(const RenderTarget&) = delete;

    SDL_Renderer* renderer() const { return renderer_; }
    SDL_Window* window() const { return window_; }  // null off-screen
    // The drawable size in pixels (a high-density window has more pixels than window units).
    void OutputSize(int& width, int& height) const;
    // The last drawn frame as RGBA, rows top to bottom; empty on failure.
    Picture ReadPixels() const;
    void Present();

  private:
    RenderTarget() = default;

    SDL_Window* window_ = nullptr;
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
};

}  // namespace veredicto
