/*
 * Makes an SDL renderer over a window or a memory surface and owns it together with what it draws
 * on. A finished target has either the surface or the window set, never both, and OutputSize tells
 * the two kinds apart by the surface. A factory that fails half way returns null and leaves the
 * cleanup to the destructor, which accepts a partly filled object.
 */
#include "platform/render/RenderTarget.h"

namespace veredicto {

namespace {

void SetError(std::string* error, const char* what) {
    if (error) *error = std::string(what) + ": " + SDL_GetError();
}

}  // namespace

std::unique_ptr<RenderTarget> RenderTarget::Window(const std::string& title, int width, int height,
                                                   bool vsync, std::string* error) {
    std::unique_ptr<RenderTarget> target(new RenderTarget());
    // Scaled pictures and texts are smoothed rather than picked pixel by pixel.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    target->window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                                       height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!target->window_) {
        // The reason is read before the return destroys the target, since SDL calls made during
        // that cleanup could replace SDL's last error.
        SetError(error, "cannot open the window");
        return nullptr;
    }
    Uint32 flags = SDL_RENDERER_ACCELERATED | (vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
    target->renderer_ = SDL_CreateRenderer(target->window_, -1, flags);
    if (!target->renderer_) {
        // A display without acceleration (a virtual one) still gets a picture.
        target->renderer_ = SDL_CreateRenderer(target->window_, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!target->renderer_) {
        SetError(error, "cannot make a renderer for the window");
        return nullptr;
    }
    SDL_SetRenderDrawBlendMode(target->renderer_, SDL_BLENDMODE_BLEND);
    return target;
}

std::unique_ptr<RenderTarget> RenderTarget::Offscreen(int width, int height, std::string* error) {
    std::unique_ptr<RenderTarget> target(new RenderTarget());
    target->surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!target->surface_) {
        SetError(error, "cannot make the off-screen surface");
        return nullptr;
    }
    target->renderer_ = SDL_CreateSoftwareRenderer(target->surface_);
    if (!target->renderer_) {
        SetError(error, "cannot make the software renderer");
        return nullptr;
    }
    SDL_SetRenderDrawBlendMode(target->renderer_, SDL_BLENDMODE_BLEND);
    return target;
}

RenderTarget::~RenderTarget() {
    // The renderer goes first because it draws into the surface or window released after it.
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
    if (window_) SDL_DestroyWindow(window_);
}

void RenderTarget::OutputSize(int& width, int& height) const {
    if (surface_) {
        width = surface_->w;
        height = surface_->h;
        return;
    }
    // The fallback is in window units, which equal pixels only at normal density.
    if (SDL_GetRendererOutputSize(renderer_, &width, &height) != 0)
        SDL_GetWindowSize(window_, &width, &height);
}

Picture RenderTarget::ReadPixels() const {
    int w = 0, h = 0;
    OutputSize(w, h);
    Picture picture(w, h);
    if (picture.Empty()) return picture;
    // Rows are packed at w * 4 bytes, and RGBA32 means bytes in R, G, B, A order on any machine.
    // For a window, read before Present, because SDL leaves the back buffer undefined afterwards.
    if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, picture.Pixels().data(), w * 4) != 0)
        return Picture();
    return picture;
}

void RenderTarget::Present() {
    SDL_RenderPresent(renderer_);
}

}  // namespace veredicto
