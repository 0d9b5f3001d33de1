/*
 * Turns sprite names into textures and remembers the result per name. Get asks the live render
 * textures first and sends those to GetStream, which copies pixels when the frame count differs.
 * Other names live in slots: Fill decides whether a slot's picture is out of date and Show
 * replaces its texture, falling back to the shared placeholder. A slot is looked at again only
 * when the revision of RuntimeSprites has moved, so a steady frame costs little more than a hash
 * lookup.
 */
#include "platform/render/SpriteTextures.h"

#include <algorithm>
#include <cmath>

#include "platform/render/RenderTexture.h"
#include "platform/render/RuntimeSprites.h"
#include "platform/services/Log.h"
#include "platform/services/Resources.h"

namespace veredicto {

namespace {

// White, with anti-aliased quarter circles in the corners; alpha carries the shape.
Picture RoundedRectangle(int size, int radius) {
    // Each pixel centre is measured against the nearest point of the square inset by the radius,
    // so straight edges and corners share one formula. With size 64 and radius 20, pixel (0, 32)
    // lies 19.5 from that square and gets full alpha, pixel (0, 0) lies about 27.6 away and gets
    // none, and pixel (6, 5) lies about 19.81 away, giving a coverage of 0.69 and an alpha of 176.
    Picture picture(size, size);
    const float r = static_cast<float>(radius);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const float px = static_cast<float>(x) + 0.5f, py = static_cast<float>(y) + 0.5f;
            const float cx = std::clamp(px, r, static_cast<float>(size) - r);
            const float cy = std::clamp(py, r, static_cast<float>(size) - r);
            const float d = std::hypot(px - cx, py - cy);
            const float coverage = std::clamp(r - d + 0.5f, 0.0f, 1.0f);
            picture.Set(x, y, 0xFFFFFF00u | static_cast<uint32_t>(std::lround(coverage * 255.0f)));
        }
    }
    return picture;
}

// Stops at the first alpha byte below 255. A picture without pixels does not count as opaque, as
// it could hide nothing.
bool Opaque(const Picture& picture) {
    const std::vector<uint8_t>& rgba = picture.Pixels();
    for (size_t i = 3; i < rgba.size(); i += 4)
        if (rgba[i] != 255) return false;
    return !rgba.empty();
}

}  // namespace

SpriteTextures::SpriteTextures(SDL_Renderer* renderer, Resources* resources)
    : renderer_(renderer), resources_(resources) {
    placeholder_ = Upload(RoundedRectangle(kPlaceholderSize, kPlaceholderRadius));
}

SpriteTextures::~SpriteTextures() {
    // Placeholder slots share one texture, destroyed once at the end. This object must go before
    // its renderer, because SDL destroys a renderer's textures along with it.
    for (auto& [name, slot] : slots_)
        if (slot.sprite.texture && !slot.sprite.placeholder) SDL_DestroyTexture(slot.sprite.texture);
    for (auto& [name, stream] : streams_)
        if (stream.sprite.texture) SDL_DestroyTexture(stream.sprite.texture);
    if (placeholder_) SDL_DestroyTexture(placeholder_);
}

SDL_Texture* SpriteTextures::Upload(const Picture& picture) {
    SDL_Texture* texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                             picture.Width(), picture.Height());
    if (!texture) {
        Log::Error(std::string("cannot make a texture: ") + SDL_GetError());
        return nullptr;
    }
    SDL_UpdateTexture(texture, nullptr, picture.Pixels().data(), picture.Width() * 4);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    // Scaled and tilted pictures (the carousel's cards) are smoothed, not picked pixel by pixel.
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    return texture;
}

Color SpriteTextures::PlaceholderColor(std::string_view name) {
    // FNV-1a: stable across runs and machines, unlike std::hash.
    uint32_t h = 2166136261u;
    for (char c : name) {
        h ^= static_cast<uint8_t>(c);
        h *= 16777619u;
    }
    // Separate bits of the hash pick hue, saturation (0.40 to 0.59) and value (0.72 to 0.87),
    // which keeps the colours muted but bright.
    const float hue = static_cast<float>(h % 360u);
    const float s = 0.40f + static_cast<float>((h >> 10) % 20u) / 100.0f;
    const float v = 0.72f + static_cast<float>((h >> 16) % 16u) / 100.0f;
    const float c = v * s;
    const float hp = hue / 60.0f;
    // Usual HSV to RGB conversion: c is the strongest channel's share, x the second's, and m lifts
    // all three. Hue 90, s 0.5 and v 0.8 give c 0.4, hp 1.5, x 0.2 and m 0.4, so case 1 yields
    // (0.6, 0.8, 0.4).
    const float x = c * (1.0f - std::fabs(std::fmod(hp, 2.0f) - 1.0f));
    float r = 0, g = 0, b = 0;
    switch (static_cast<int>(hp)) {
        case 0:
            r = c, g = x;
            break;
        case 1:
            r = x, g = c;
            break;
        case 2:
            g = c, b = x;
            break;
        case 3:
            g = x, b = c;
            break;
        case 4:
            r = x, b = c;
            break;
        default:
            r = c, b = x;
            break;
    }
    const float m = v - c;
    return Color{r + m, g + m, b + m, 1.0f};
}

std::shared_ptr<const Picture> SpriteTextures::FindPicture(Resources* resources, std::string_view name) {
    if (name.empty()) return nullptr;
    if (auto picture = RuntimeSprites::Find(name)) return picture;
    if (!resources) return nullptr;
    std::string path = "sprites/";
    path += name;
    if (!Resources::IsSafePath(path)) return nullptr;
    auto picture = resources->LoadPicture(path);
    return picture && !picture->Empty() ? picture : nullptr;
}

void SpriteTextures::Show(Slot& slot, const Picture* picture, std::string_view name) {
    // The old texture is freed unless it is the placeholder, which other slots still use.
    if (slot.sprite.texture && !slot.sprite.placeholder) SDL_DestroyTexture(slot.sprite.texture);
    slot.sprite = Sprite{};
    if (picture) {
        slot.sprite.texture = Upload(*picture);
        slot.sprite.width = picture->Width();
        slot.sprite.height = picture->Height();
        if (slot.sprite.texture) {
            slot.sprite.opaque = Opaque(*picture);
            return;
        }
    }
    slot.sprite.texture = placeholder_;
    slot.sprite.placeholder = true;
    slot.sprite.tint = PlaceholderColor(name);
}

void SpriteTextures::Fill(Slot& slot, std::string_view name) {
    // The revision alone cannot mark a new slot, since it is still 0 after a fill made before any
    // runtime picture was set; the missing texture settles it.
    const bool first = slot.revision == 0 && !slot.sprite.texture;
    slot.revision = RuntimeSprites::Revision();
    if (auto runtime = RuntimeSprites::Find(name)) {
        // Pictures are compared by pointer, so new pixels need a new Picture object to show. The
        // slot holds the old picture, which keeps its address from being reused by a new one and
        // taken for the same.
        if (runtime != slot.runtime || first) Show(slot, runtime.get(), name);
        slot.runtime = std::move(runtime);
        return;
    }
    // Only a change of runtime pictures brings us here again: a packed sprite or a placeholder
    // that never had a runtime picture over it stays as it is.
    if (!first && !slot.runtime) return;
    slot.runtime = nullptr;
    auto packed = FindPicture(resources_, name);
    Show(slot, packed.get(), name);
}

const SpriteTextures::Sprite& SpriteTextures::GetStream(const RenderTexture& source) {
    auto it = streams_.find(source.Name());
    if (it == streams_.end()) it = streams_.emplace(source.Name(), Stream{}).first;
    Stream& stream = it->second;
    // A render texture counts from 1 and a new stream from 0, so the first call goes on to make
    // the texture.
    if (stream.frame == source.Frame()) return stream.sprite;
    stream.frame = source.Frame();
    const Picture& picture = source.picture();
    // A released texture draws as a see-through 1 by 1 picture.
    const int width = picture.Empty() ? 1 : picture.Width();
    const int height = picture.Empty() ? 1 : picture.Height();
    if (!stream.sprite.texture || stream.sprite.width != width || stream.sprite.height != height) {
        if (stream.sprite.texture) SDL_DestroyTexture(stream.sprite.texture);
        stream.sprite = Sprite{};
        stream.sprite.texture =
            SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STREAMING, width, height);
        if (!stream.sprite.texture) {
            Log::Error(std::string("cannot make a streaming texture: ") + SDL_GetError());
            stream.sprite.texture = placeholder_;
            stream.sprite.placeholder = true;
            return stream.sprite;
        }
        stream.sprite.width = width;
        stream.sprite.height = height;
        SDL_SetTextureBlendMode(stream.sprite.texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(stream.sprite.texture, SDL_ScaleModeLinear);
    }
    static const uint8_t kClear[4] = {0, 0, 0, 0};
    const uint8_t* pixels = picture.Empty() ? kClear : picture.Pixels().data();
    void* target = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(stream.sprite.texture, nullptr, &target, &pitch) == 0) {
        // Copied row by row because the pitch may exceed width * 4: at width 3 and pitch 16, each
        // row takes 12 bytes and the next starts at byte 16. Locked pixels are write-only, so the
        // whole picture is written.
        for (int y = 0; y < height; ++y)
            std::copy_n(pixels + static_cast<size_t>(y) * width * 4, static_cast<size_t>(width) * 4,
                        static_cast<uint8_t*>(target) + static_cast<size_t>(y) * pitch);
        SDL_UnlockTexture(stream.sprite.texture);
    }
    // Video frames carry no see-through pixels, so what they cover need not be drawn.
    stream.sprite.opaque = !picture.Empty();
    return stream.sprite;
}

const SpriteTextures::Sprite& SpriteTextures::Get(std::string_view name) {
    if (RenderTexture::Any())
        if (const RenderTexture* source = RenderTexture::Find(name)) return GetStream(*source);
    // The map needs a std::string key; reusing this member's capacity avoids an allocation per
    // lookup. The returned reference survives later insertions, but a later Get of the same name
    // may change what it holds.
    key_.assign(name);
    auto it = slots_.find(key_);
    if (it == slots_.end()) {
        it = slots_.emplace(key_, Slot{}).first;
        Fill(it->second, name);
    } else if (it->second.revision != RuntimeSprites::Revision()) {
        Fill(it->second, name);
    }
    return it->second.sprite;
}

}  // namespace veredicto
