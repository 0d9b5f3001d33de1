#pragma once
// Draws the scene model through SDL: everything in the draw list (platform/ui/DrawList.h), back to
// front, in the design canvas letterboxed into the output. Canvas elements go through their rect
// transforms and root canvas, world sprites and world canvases through the main camera; any
// rotation or scale of the objects is kept. Images by sprite, colour and fill; canvas groups fade
// everything below them; rect masks clip to their rect's bounds on screen; texts through SDL_ttf;
// playing particle effects as a burst of dots.
//
// The software renderer pays for every pixel it touches, so a frame touches each as few times as
// it can: whatever an opaque, upright image covering the whole view hides is not drawn at all
// (the background under it included), opaque upright plain rectangles are filled with blending
// off, and other plain rectangles (but turned see-through ones) are plain triangles, with no
// texture to sample. The picture is the same as drawing everything through blended triangles,
// which `Options::shortcuts = false` still does, for comparison.
//
// Sections (Presenter.cpp): frame; mapping and clipping; images; texts; sprites and particles;
// overlay.

#include <SDL.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/render/FontSet.h"
#include "platform/render/GeometryBatch.h"
#include "platform/render/Letterbox.h"
#include "platform/render/SpriteTextures.h"
#include "platform/render/TextCache.h"
#include "platform/ui/DrawList.h"
#include "platform/ui/Rect.h"

namespace veredicto {

class Image;
class ParticleSystem;
class Resources;
class Scene;
class SceneObject;
class SpriteRenderer;
class Text;

class Presenter {
  public:
    struct Options {
        std::filesystem::path font = FontSet::kDefaultFont;
        std::filesystem::path fontsFolder;  // where a Text's named font is looked for
        bool debugNames = false;            // write each placeholder's sprite name on it
        bool shortcuts = true;              // false: draw everything, blended, covered or not
    };

    // `resources` (may be null: placeholders only) gives the packed sprites.
    Presenter(SDL_Renderer* renderer, Resources* resources, Options options);
    ~Presenter();
    Presenter(const Presenter&) = delete;
    Presenter& operator=(const Presenter&) = delete;

    // Clears the output and draws the scene; the caller presents (or reads the pixels).
    void Draw(const Scene& scene);
    // Lines of white text on a dark box in the top left corner, over everything.
    void DrawOverlay(const std::vector<std::string>& lines);

    const Letterbox& letterbox() const { return letterbox_; }
    void SetDebugNames(bool on) { options_.debugNames = on; }
    bool debugNames() const { return options_.debugNames; }

    // Of the last frame.
    size_t itemsDrawn() const { return itemsDrawn_; }
    int drawCalls() const { return batch_.drawCalls(); }
    const TextCache& texts() const { return texts_; }

    // Installs the sprite-size lookup (Image::SetNativeSize) over the same pictures the presenter
    // draws (runtime pictures first, then resources/sprites).
    static void InstallSpriteSizes(Resources* resources);

  private:
    // Local rect coordinates of one object to output pixels.
    struct ScreenMap {
        SDL_FPoint o, ax, ay;
        SDL_FPoint At(float x, float y) const {
            return {o.x + ax.x * x + ay.x * y, o.y + ax.y * x + ay.y * y};
        }
        float unitX() const;
        float unitY() const;
        // Neither rotated nor skewed on screen.
        bool Upright() const { return ax.y > -1e-4f && ax.y < 1e-4f && ay.x > -1e-4f && ay.x < 1e-4f; }
    };

    bool MapOf(const SceneObject& object, ScreenMap& map) const;
    // The index of the last item that hides everything before it and the background: an
    // opaque, upright image that covers the whole view and no mask cuts. items_.size() if none.
    size_t LastCover();
    bool Covers(const Image& image);
    // The rect an image's picture takes: its own, or the picture's shape fitted inside it.
    static Rect PictureRect(const Image& image, const SpriteTextures::Sprite& sprite);
    void FillBars();
    SDL_Rect ClipFor(const SceneObject& object);
    SDL_Rect BoundsOf(const ScreenMap& map, const Rect& local) const;

    void DrawImage(const Image& image);
    void DrawText(const Text& text);
    void DrawSprite(const SpriteRenderer& sprite);
    void DrawParticles(const ParticleSystem& particles);
    void DrawPicture(const ScreenMap& map, Rect rect, const SpriteTextures::Sprite& sprite, Color color,
                     const Rect& fill, bool flipX);
    void DrawRadial(const ScreenMap& map, const Rect& rect, const SpriteTextures::Sprite& sprite, Color color,
                    int origin, float amount);
    void DrawName(const ScreenMap& map, const Rect& rect, const std::string& name);
    // One local quad cut to `fill`, uv (u0, v0) at the top left.
    void Quad(const ScreenMap& map, float x0, float y0, float x1, float y1, float u0, float v0, float u1,
              float v1, const Rect& fill, SDL_Color color);
    // The corners and uv of that quad on screen; false when the cut leaves nothing.
    static bool CutQuad(const ScreenMap& map, float x0, float y0, float x1, float y1, float u0, float v0,
                        float u1, float v1, const Rect& fill, SDL_FPoint corners[4], SDL_FPoint uv[4]);

    SDL_Renderer* renderer_;
    Options options_;
    FontSet fonts_;
    SpriteTextures sprites_;
    TextCache texts_;
    GeometryBatch batch_;
    Letterbox letterbox_;
    SDL_Rect view_{0, 0, 0, 0};
    SDL_Rect clip_{0, 0, 0, 0};
    std::vector<DrawItem> items_;
    // This frame's masks and their bounds: few, so a list searched in order (and no allocation
    // in a steady frame).
    std::vector<std::pair<const SceneObject*, SDL_Rect>> maskRects_;
    std::vector<const TextCache::Label*> overlayLabels_;
    uint64_t frame_ = 0;
    size_t itemsDrawn_ = 0;
};

}  // namespace veredicto
