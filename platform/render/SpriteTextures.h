#pragma once
// The texture behind each sprite name: a live render texture (RenderTexture, streamed), else a
// picture registered at run time (RuntimeSprites), else
// resources/sprites/NAME.png, else the placeholder: one white rounded rectangle shared by every
// missing sprite, tinted with a colour derived from the name so screens stay readable. Lookups,
// misses included, are remembered, so a missing file is looked for once.

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/engine/Vector2.h"
#include "platform/services/Picture.h"
#include "platform/ui/Color.h"

namespace veredicto {

class Resources;

class SpriteTextures {
  public:
    // The placeholder's texture and the share of it its corners take on each side.
    static constexpr int kPlaceholderSize = 64;
    static constexpr int kPlaceholderRadius = 20;

    struct Sprite {
        SDL_Texture* texture = nullptr;  // null only when a picture failed to upload
        int width = 0;                   // the picture's pixels; 0 for the placeholder
        int height = 0;
        bool placeholder = false;
        bool opaque = false;          // a picture without a single see-through pixel
        Color tint = Color::White();  // the placeholder's colour; white for pictures
    };

    SpriteTextures(SDL_Renderer* renderer, Resources* resources);
    ~SpriteTextures();
    SpriteTextures(const SpriteTextures&) = delete;
    SpriteTextures& operator=(const SpriteTextures&) = delete;

    const Sprite& Get(std::string_view name);
    SDL_Texture* placeholder() const { return placeholder_; }

    // The colour a missing sprite shows in: the same for a name on every run.
    static Color PlaceholderColor(std::string_view name);
    // The picture for a name, without drawing: a runtime one, else the packed file.
    static std::shared_ptr<const Picture> FindPicture(Resources* resources, std::string_view name);

  private:
    struct Slot {
        Sprite sprite;
        // The runtime picture the texture was made from; a packed one is not held, so the
        // resources can let its pixels go once they are on the texture.
        std::shared_ptr<const Picture> runtime;
        uint64_t revision = 0;
    };

    // A live render texture: one streaming texture, refreshed when its frame count moved.
    struct Stream {
        Sprite sprite;
        uint64_t frame = 0;
    };
    const Sprite& GetStream(const class RenderTexture& source);

    SDL_Texture* Upload(const Picture& picture);
    void Fill(Slot& slot, std::string_view name);
    void Show(Slot& slot, const Picture* picture, std::string_view name);

    SDL_Renderer* renderer_;
    Resources* resources_;
    SDL_Texture* placeholder_ = nullptr;
    std::unordered_map<std::string, Slot> slots_;
    std::unordered_map<std::string, Stream> streams_;
    std::string key_;
};

}  // namespace veredicto
