/*
 * Paints one frame of a scene through an SDL renderer: it fits the design canvas to the output,
 * collects the drawable items in paint order and turns them into quads, fans and filled rectangles
 * in a shared batch. Draw sets the state the rest reads: the letterbox and view rectangle, the
 * mask cache and, item by item, the current clip. The drawing methods then map an object's local
 * space to output pixels with MapOf, fetch a sprite, text or label texture and hand shapes to the
 * batch. With shortcuts on, items beneath the last image that hides the whole view are skipped.
 * DrawOverlay comes after Draw, so that its lines lie on top, and flushes the batch itself.
 */
#include "platform/render/Presenter.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/engine/Scene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/ParticleSystem.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/SpriteRenderer.h"
#include "platform/ui/SpriteSizes.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSpace.h"

namespace veredicto {

namespace {

constexpr SDL_Color kBars{0, 0, 0, 255};
constexpr SDL_Color kBackground{30, 34, 46, 255};
// Placeholder corners: a share of the shorter side, at most this many design pixels.
constexpr float kCornerShare = 0.14f;
constexpr float kMaxCornerDesign = 36.0f;
// Pixels per world unit of a sprite drawn at its picture's size.
constexpr float kPixelsPerUnit = 100.0f;
// Particle bursts, in design pixels and counts.
constexpr int kParticles = 18;
constexpr float kBurstRadius = 240.0f;
constexpr float kDotSize = 18.0f;

SDL_Color ToSdl(const Color& c) {
    return SDL_Color{c.R8(), c.G8(), c.B8(), c.A8()};
}

// Works channel by channel, alpha included, so white at full alpha leaves the other colour as it
// is.
Color Multiply(const Color& a, const Color& b) {
    return Color{a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

// Rects that do not overlap give one with no size. Cutting that again keeps it empty, and Draw
// skips an item whose clip is empty.
SDL_Rect Intersect(const SDL_Rect& a, const SDL_Rect& b) {
    SDL_Rect out{0, 0, 0, 0};
    if (!SDL_IntersectRect(&a, &b, &out)) return SDL_Rect{a.x, a.y, 0, 0};
    return out;
}

// A whole-pixel coordinate, held where an int holds it whatever the scene's numbers.
int ToPixel(float v) {
    // 16777216 either way, which a float holds exactly. The difference of two such values still
    // fits an int, so widths taken from them cannot overflow.
    constexpr float kFar = 1 << 24;
    return static_cast<int>(std::clamp(v, -kFar, kFar));
}

// Mixes the bits of x and keeps the low 24, which a float holds exactly, so the result is at least
// 0 and below 1. The same x gives the same number on each run.
float Hash01(uint32_t x) {
    x ^= x >> 16;
    x *= 0x7feb352du;
    x ^= x >> 15;
    x *= 0x846ca68bu;
    x ^= x >> 16;
    return static_cast<float>(x & 0xFFFFFFu) / static_cast<float>(0x1000000u);
}

}  // namespace

// ---- frame

Presenter::Presenter(SDL_Renderer* renderer, Resources* resources, Options options)
    : renderer_(renderer),
      options_(std::move(options)),
      fonts_(options_.font, options_.fontsFolder),
      sprites_(renderer, resources),
      texts_(renderer, fonts_),
      batch_(renderer) {}

Presenter::~Presenter() = default;

// The lookup captures the raw pointer, so resources must stay alive for as long as sizes may be
// asked for. A sprite without a picture gives nullopt rather than a zero size.
void Presenter::InstallSpriteSizes(Resources* resources) {
    SpriteSizes::SetLookup([resources](std::string_view sprite) -> std::optional<Vector2> {
        auto picture = SpriteTextures::FindPicture(resources, sprite);
        if (!picture) return std::nullopt;
        return Vector2{static_cast<float>(picture->Width()), static_cast<float>(picture->Height())};
    });
}

void Presenter::Draw(const Scene& scene) {
    ++frame_;
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    // Letterbox raises a zero width or height to 1, so the scale stays above zero even when the
    // output reports no size.
    letterbox_ = Letterbox(w, h);
    view_ = SDL_Rect{letterbox_.viewX(), letterbox_.viewY(), letterbox_.viewWidth(), letterbox_.viewHeight()};
    batch_.ResetStats();

    SDL_RenderSetClipRect(renderer_, nullptr);
    // The cache is keyed by object address and holds output pixels, so it is good for one frame.
    // It must be empty, and view_ set, before LastCover, which already fills it through ClipFor.
    maskRects_.clear();
    DrawList::Collect(scene, items_);
    itemsDrawn_ = 0;
    size_t first = 0;
    if (options_.shortcuts) {
        // LastCover gives items_.size() when nothing hides the whole view. Then the background is
        // painted and drawing starts at item 0; otherwise the covering image itself stands in for
        // the background.
        first = LastCover();
        FillBars();
        if (first == items_.size()) {
            batch_.FillOpaque(view_, kBackground, view_);
            first = 0;
        }
    } else {
        SDL_SetRenderDrawColor(renderer_, kBars.r, kBars.g, kBars.b, kBars.a);
        SDL_RenderClear(renderer_);
        SDL_SetRenderDrawColor(renderer_, kBackground.r, kBackground.g, kBackground.b, kBackground.a);
        SDL_RenderFillRect(renderer_, &view_);
    }

    for (size_t i = first; i < items_.size(); ++i) {
        const DrawItem& item = items_[i];
        // The drawing methods below read clip_ when they add to the batch, so it has to be set
        // before they are called.
        clip_ = ClipFor(item.component->gameObject());
        if (clip_.w <= 0 || clip_.h <= 0) continue;
        switch (item.kind) {
            case DrawItem::Kind::Graphic:
                if (auto* image = dynamic_cast<const Image*>(item.component))
                    DrawImage(*image);
                else if (auto* text = dynamic_cast<const Text*>(item.component))
                    DrawText(*text);
                break;
            case DrawItem::Kind::Sprite:
                // The unchecked cast relies on DrawList::Collect giving this kind to
                // SpriteRenderer components alone; the particle case below relies on the same.
                DrawSprite(static_cast<const SpriteRenderer&>(*item.component));
                break;
            case DrawItem::Kind::Particles:
                DrawParticles(static_cast<const ParticleSystem&>(*item.component));
                break;
        }
        // Counts items with a clip of some size, including those whose drawing method returned
        // early, for instance because they are fully transparent.
        ++itemsDrawn_;
    }
    batch_.Flush();
    SDL_RenderSetClipRect(renderer_, nullptr);
    // Hidden screens let go of their text textures after a couple of seconds.
    if (frame_ % 60 == 0) texts_.Sweep(frame_);
}

// The top and bottom bars take the full width and the side bars just the height between them, so
// no pixel is filled twice. For a 1080 x 2400 output the scale is 0.96 and the view is 1080 x 2339
// at y 31: the bars are 31 pixels above, 30 below, and none at the sides.
void Presenter::FillBars() {
    // Around the view only: the view itself is about to be covered.
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    const SDL_Rect whole{0, 0, w, h};
    const int right = view_.x + view_.w, bottom = view_.y + view_.h;
    const SDL_Rect bars[4] = {{0, 0, w, view_.y},
                              {0, bottom, w, h - bottom},
                              {0, view_.y, view_.x, view_.h},
                              {right, view_.y, w - right, view_.h}};
    for (const SDL_Rect& bar : bars) batch_.FillOpaque(bar, kBars, whole);
}

// Walks from the topmost item down, since later items paint over earlier ones. If item 25 of 40
// covers the view, Draw starts at 25 and items 0 to 24 are left out. Testing i before lowering it
// lets the unsigned index reach 0 without wrapping.
size_t Presenter::LastCover() {
    for (size_t i = items_.size(); i-- > 0;) {
        const DrawItem& item = items_[i];
        if (item.kind != DrawItem::Kind::Graphic) continue;
        const auto* image = dynamic_cast<const Image*>(item.component);
        if (image && Covers(*image)) return i;
    }
    return items_.size();
}

// A wrong true here would leave stale pixels on screen, as neither the background nor the items
// below get painted; a wrong false just costs time. Any doubt therefore answers false.
bool Presenter::Covers(const Image& image) {
    // Cheapest tests first: most items fail on one of them.
    if (image.type == Image::Type::Filled && image.ClampedFill() < 1.0f) return false;
    if (image.DrawColor().A8() != 255) return false;
    static const SpriteTextures::Sprite kPlain{};
    const SpriteTextures::Sprite& sprite = image.sprite.empty() ? kPlain : sprites_.Get(image.sprite);
    // A placeholder has round corners; a picture that failed to upload draws as a plain rect but
    // is not counted on.
    if (!image.sprite.empty() && !(sprite.texture && sprite.opaque)) return false;
    // BoundsOf gives a bounding box, which for a turned image is larger than the area it paints,
    // so just upright maps can pass.
    ScreenMap map;
    if (!MapOf(image.gameObject(), map) || !map.Upright()) return false;
    // Uses the fitted rect, so a picture that keeps its aspect and leaves gaps at the sides does
    // not count as covering.
    const Rect rect = PictureRect(image, sprite);
    if (rect.size().x <= 0.0f || rect.size().y <= 0.0f) return false;
    // BoundsOf rounds edges the same way as CutQuad does when drawing, so the test sees the pixel
    // edges that will be painted.
    const SDL_Rect bounds = BoundsOf(map, rect);
    if (bounds.x > view_.x || bounds.y > view_.y || bounds.x + bounds.w < view_.x + view_.w ||
        bounds.y + bounds.h < view_.y + view_.h)
        return false;
    // A mask that cuts any part of the view would let items below show through, so the clip must
    // still be the whole view.
    const SDL_Rect clip = ClipFor(image.gameObject());
    return SDL_RectEquals(&clip, &view_);
}

// ---- mapping and clipping

float Presenter::ScreenMap::unitX() const {
    // The length of the mapped x axis is the number of output pixels per local unit, whatever the
    // object's rotation.
    return std::hypot(ax.x, ax.y);
}

float Presenter::ScreenMap::unitY() const {
    return std::hypot(ay.x, ay.y);
}

// Fills map so that local (x, y) lands at o + ax * x + ay * y. Returns false, with map untouched,
// when a point has no screen position; callers then draw nothing.
bool Presenter::MapOf(const SceneObject& object, ScreenMap& map) const {
    // The projection is orthographic, so three points give the whole local-to-output map.
    const Transform& t = object.transform();
    const auto s0 = UiSpace::WorldToScreen(object, t.TransformPoint(Vector3(0.0f, 0.0f, 0.0f)));
    const auto s1 = UiSpace::WorldToScreen(object, t.TransformPoint(Vector3(1.0f, 0.0f, 0.0f)));
    const auto s2 = UiSpace::WorldToScreen(object, t.TransformPoint(Vector3(0.0f, 1.0f, 0.0f)));
    if (!s0 || !s1 || !s2) return false;
    const Vector2 o = letterbox_.ToOutput(*s0), x = letterbox_.ToOutput(*s1), y = letterbox_.ToOutput(*s2);
    map.o = SDL_FPoint{o.x, o.y};
    // Subtracting the origin leaves the pure axes. An unturned object with one unit per design
    // pixel, at scale 0.96, gets ax (0.96, 0) and ay (0, -0.96), as output y runs down.
    map.ax = SDL_FPoint{x.x - o.x, x.y - o.y};
    map.ay = SDL_FPoint{y.x - o.x, y.y - o.y};
    return true;
}

// Takes the extremes of all four corners, because rotation or the flipped y axis can make any of
// them the leftmost or topmost.
SDL_Rect Presenter::BoundsOf(const ScreenMap& map, const Rect& local) const {
    const SDL_FPoint p[4] = {map.At(local.min.x, local.min.y), map.At(local.max.x, local.min.y),
                             map.At(local.max.x, local.max.y), map.At(local.min.x, local.max.y)};
    float x0 = p[0].x, x1 = p[0].x, y0 = p[0].y, y1 = p[0].y;
    for (const SDL_FPoint& q : p) {
        x0 = std::min(x0, q.x), x1 = std::max(x1, q.x);
        y0 = std::min(y0, q.y), y1 = std::max(y1, q.y);
    }
    // Edges are rounded, not the width, so rects that share an edge still meet: 10.4 to 20.6
    // becomes 10 to 21, a width of 11.
    const int ix0 = static_cast<int>(std::lround(x0)), iy0 = static_cast<int>(std::lround(y0));
    return SDL_Rect{ix0, iy0, static_cast<int>(std::lround(x1)) - ix0,
                    static_cast<int>(std::lround(y1)) - iy0};
}

SDL_Rect Presenter::ClipFor(const SceneObject& object) {
    // Nothing spills over the bars; each mask above cuts to its rect's bounds on screen.
    SDL_Rect clip = view_;
    // Starts at the object itself, so a mask also cuts graphics on its own object. Disabled masks
    // are passed over.
    for (const SceneObject* o = &object; o; o = o->parent()) {
        const RectMask* mask = o->GetComponent<RectMask>();
        if (!mask || !mask->enabled()) continue;
        auto it =
            std::find_if(maskRects_.begin(), maskRects_.end(), [o](const auto& m) { return m.first == o; });
        if (it == maskRects_.end()) {
            ScreenMap map;
            SDL_Rect bounds{0, 0, 0, 0};
            // If the mask cannot be mapped, its bounds stay empty and everything under it is
            // hidden rather than drawn uncut.
            if (MapOf(*o, map)) bounds = BoundsOf(map, UiSpace::LocalRect(o->transform()));
            maskRects_.emplace_back(o, bounds);
            // emplace_back may move the vector's storage, which makes the old iterator invalid, so
            // it is taken afresh.
            it = maskRects_.end() - 1;
        }
        clip = Intersect(clip, it->second);
    }
    return clip;
}

// ---- images

bool Presenter::CutQuad(const ScreenMap& map, float x0, float y0, float x1, float y1, float u0, float v0,
                        float u1, float v1, const Rect& fill, SDL_FPoint corners[4], SDL_FPoint uv[4]) {
    // y0 is the bottom edge (v1), y1 the top (v0): local space has y up, textures y down.
    const float cx0 = std::max(x0, fill.min.x), cx1 = std::min(x1, fill.max.x);
    const float cy0 = std::max(y0, fill.min.y), cy1 = std::min(y1, fill.max.y);
    // Nothing is left after the cut, or the piece has no area. This also keeps the divisions below
    // from dividing by zero.
    if (cx0 >= cx1 || cy0 >= cy1 || x1 <= x0 || y1 <= y0) return false;
    // The texture is cut along with the shape, not squeezed into it: a piece from 0 to 100 filled
    // up to 30 ends at u 0.3, or at 0.7 when u0 and u1 are swapped for a flip.
    const float cu0 = u0 + (u1 - u0) * (cx0 - x0) / (x1 - x0);
    const float cu1 = u0 + (u1 - u0) * (cx1 - x0) / (x1 - x0);
    // v is measured down from the top edge. With y from 0 to 100 and the fill ending at 40, v runs
    // from 0.6 to 1, the lower part of the picture.
    const float cvTop = v0 + (v1 - v0) * (y1 - cy1) / (y1 - y0);
    const float cvBottom = v0 + (v1 - v0) * (y1 - cy0) / (y1 - y0);
    // Order is top left, top right, bottom right, bottom left. DrawPicture relies on 0 and 2 being
    // opposite corners.
    corners[0] = map.At(cx0, cy1), corners[1] = map.At(cx1, cy1);
    corners[2] = map.At(cx1, cy0), corners[3] = map.At(cx0, cy0);
    uv[0] = {cu0, cvTop}, uv[1] = {cu1, cvTop}, uv[2] = {cu1, cvBottom}, uv[3] = {cu0, cvBottom};
    if (map.Upright()) {
        // Whole-pixel edges: crisp, and neighbouring pieces meet without a seam.
        for (int i = 0; i < 4; ++i)
            corners[i] = SDL_FPoint{std::round(corners[i].x), std::round(corners[i].y)};
    }
    return true;
}

// Adds to the batch under the texture and clip last given to batch_.Use, so callers must call Use
// first.
void Presenter::Quad(const ScreenMap& map, float x0, float y0, float x1, float y1, float u0, float v0,
                     float u1, float v1, const Rect& fill, SDL_Color color) {
    SDL_FPoint corners[4], uv[4];
    if (CutQuad(map, x0, y0, x1, y1, u0, v0, u1, v1, fill, corners, uv)) batch_.Quad(corners, uv, color);
}

// Three shapes come out of here: a plain rectangle when there is no texture, one quad for a real
// picture, and nine pieces for the placeholder. The fill rect is in the same local units as rect
// and cuts whichever is drawn.
void Presenter::DrawPicture(const ScreenMap& map, Rect rect, const SpriteTextures::Sprite& sprite,
                            Color color, const Rect& fill, bool flipX) {
    const SDL_Color c = ToSdl(color);
    if (!sprite.texture) {
        if (options_.shortcuts && c.a == 255 && map.Upright()) {
            SDL_FPoint corners[4], uv[4];
            if (!CutQuad(map, rect.min.x, rect.min.y, rect.max.x, rect.max.y, 0, 0, 1, 1, fill, corners, uv))
                return;
            // Corners are whole pixels on an upright map, opposite ones at 0 and 2.
            const int x0 = ToPixel(std::min(corners[0].x, corners[2].x));
            // Taking the smaller and larger of each pair keeps the width and height from going
            // negative, whichever corner comes first.
            const int y0 = ToPixel(std::min(corners[0].y, corners[2].y));
            const int x1 = ToPixel(std::max(corners[0].x, corners[2].x));
            const int y1 = ToPixel(std::max(corners[0].y, corners[2].y));
            batch_.FillOpaque(SDL_Rect{x0, y0, x1 - x0, y1 - y0}, c, clip_);
            return;
        }
        if (options_.shortcuts && (c.a == 255 || map.Upright())) {
            // Plain triangles, with nothing to sample: stored without blending when opaque, and
            // filled as a rectangle by SDL when upright. A turned see-through one stays on the
            // long way, as SDL blends plain triangles with a rounding of its own.
            batch_.Use(nullptr, clip_, c.a == 255);
            Quad(map, rect.min.x, rect.min.y, rect.max.x, rect.max.y, 0.5f, 0.5f, 0.5f, 0.5f, fill, c);
            return;
        }
        // Drawn the long way, a plain rectangle samples the placeholder's solid middle, so it
        // joins the placeholders' draw call instead of starting its own.
        batch_.Use(sprites_.placeholder(), clip_);
        Quad(map, rect.min.x, rect.min.y, rect.max.x, rect.max.y, 0.5f, 0.5f, 0.5f, 0.5f, fill, c);
        return;
    }
    batch_.Use(sprite.texture, clip_);
    // Swapping the two u values mirrors the picture without moving its corners. The nine
    // placeholder pieces take their u values from us instead.
    const float u0 = flipX ? 1.0f : 0.0f, u1 = flipX ? 0.0f : 1.0f;
    if (!sprite.placeholder) {
        Quad(map, rect.min.x, rect.min.y, rect.max.x, rect.max.y, u0, 0.0f, u1, 1.0f, fill, c);
        return;
    }
    // The placeholder keeps round corners of one size whatever the rect's shape: nine pieces.
    const Vector2 size = rect.size();
    // An object scaled down to nothing has axes of length zero; the floor keeps the divisions by
    // ux and uy finite.
    const float ux = std::max(map.unitX(), 1e-6f), uy = std::max(map.unitY(), 1e-6f);
    const float shorter = std::min(size.x * ux, size.y * uy);
    // The radius is worked out in output pixels and then divided by each axis's own scale, so
    // corners stay round on a stretched object. At scale 0.96, a 400 x 200 rect with one unit per
    // design pixel has a shorter side of 192 and a radius of 26.88, which is 28 units; at 600 x
    // 400 the limit of 34.56 applies, which is 36 units.
    const float radiusPx = std::min(shorter * kCornerShare, kMaxCornerDesign * letterbox_.scale());
    const float rx = std::min(radiusPx / ux, size.x * 0.5f), ry = std::min(radiusPx / uy, size.y * 0.5f);
    const float share = static_cast<float>(SpriteTextures::kPlaceholderRadius) /
                        static_cast<float>(SpriteTextures::kPlaceholderSize);
    const float xs[4] = {rect.min.x, rect.min.x + rx, rect.max.x - rx, rect.max.x};
    const float ys[4] = {rect.max.y, rect.max.y - ry, rect.min.y + ry, rect.min.y};  // top down
    const float us[4] = {0.0f, share, 1.0f - share, 1.0f};
    // ys runs top down, so ys[j + 1] is the bottom edge that Quad wants first. Pieces that are
    // empty, or lie outside the fill, are dropped by CutQuad, so a partly filled placeholder keeps
    // the corners it still shows.
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i)
            Quad(map, xs[i], ys[j + 1], xs[i + 1], ys[j], us[i], us[j], us[i + 1], us[j + 1], fill, c);
}

// Builds a triangle fan around the centre: the start edge, each corner of the rect passed on the
// way, then the end edge. Angles are taken in a unit square and stretched with the rect. The
// amount must lie between 0 and 1; DrawImage handles both ends itself.
void Presenter::DrawRadial(const ScreenMap& map, const Rect& rect, const SpriteTextures::Sprite& sprite,
                           Color color, int origin, float amount) {
    // Origins as the phone engine numbers them: bottom, right, top, left; filled clockwise.
    constexpr float kStart[4] = {-90.0f, 0.0f, 90.0f, 180.0f};
    const float start = kStart[std::clamp(origin, 0, 3)];
    const float sweep = amount * 360.0f;
    const SDL_Color c = ToSdl(color);
    const Vector2 size = rect.size();
    // Centre, start, at most four corners and end make seven vertices. The n < 7 test in the loop
    // keeps a slot for the end edge in any case.
    SDL_Vertex fan[8];
    int n = 0;
    auto add = [&](float px, float py) {
        fan[n++] = SDL_Vertex{map.At(rect.min.x + px * size.x, rect.min.y + py * size.y), c,
                              SDL_FPoint{px, 1.0f - py}};
    };
    auto addAngle = [&](float degrees) {
        const float a = degrees * std::numbers::pi_v<float> / 180.0f;
        const float dx = std::cos(a), dy = std::sin(a);
        // Stretches the direction until its larger part is 0.5, which puts the point on the
        // square's edge. At 45 degrees both parts are about 0.707, so t is 0.707 and the point is
        // the corner (1, 1).
        const float t = 0.5f / std::max(std::fabs(dx), std::fabs(dy));
        add(0.5f + dx * t, 0.5f + dy * t);
    };
    add(0.5f, 0.5f);
    addAngle(start);
    // Finds the first corner clockwise from the start; angles fall as the fill goes on. From the
    // top (90) with amount 0.25 the corner is 45 and the end is 0, so the fan is centre, top
    // middle, top right corner, right middle. The step on the next line avoids repeating a corner
    // that is the start itself.
    float corner = std::floor((start - 45.0f) / 90.0f) * 90.0f + 45.0f;
    if (corner >= start - 1e-3f) corner -= 90.0f;
    for (; corner > start - sweep && n < 7; corner -= 90.0f) addAngle(corner);
    addAngle(start - sweep);
    batch_.Use(sprite.texture, clip_);
    batch_.Fan(fan, n);
}

// The label stays level and keeps its pixel size even if the object is turned or scaled. Its top
// left is rounded to whole pixels so that the text is not blurred by sampling between them.
void Presenter::DrawName(const ScreenMap& map, const Rect& rect, const std::string& name) {
    const int pixels = std::max(9, static_cast<int>(std::lround(24.0f * letterbox_.scale())));
    const TextCache::Label* label = texts_.GetLabel(name, pixels, frame_);
    if (!label) return;
    const SDL_FPoint centre = map.At(rect.center().x, rect.center().y);
    const float x0 = std::round(centre.x - label->width * 0.5f),
                y0 = std::round(centre.y - label->height * 0.5f);
    const float x1 = x0 + static_cast<float>(label->width), y1 = y0 + static_cast<float>(label->height);
    const SDL_FPoint corners[4] = {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
    const SDL_FPoint uv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    batch_.Use(label->texture, clip_);
    batch_.Quad(corners, uv, SDL_Color{20, 20, 20, 200});
}

Rect Presenter::PictureRect(const Image& image, const SpriteTextures::Sprite& sprite) {
    const Rect rect = UiSpace::LocalRect(image.transform());
    if (!image.preserveAspect || sprite.width <= 0 || sprite.height <= 0) return rect;
    const Vector2 size = rect.size();
    if (size.x <= 0.0f || size.y <= 0.0f) return rect;
    // Fitted whole inside the rect, centred, the picture's shape kept.
    const float aspect = static_cast<float>(sprite.width) / static_cast<float>(sprite.height);
    // A rect wider than the picture's shape is limited by height, otherwise by width: a square
    // picture in a 300 x 200 rect becomes 200 x 200.
    const Vector2 fitted =
        size.x / size.y > aspect ? Vector2{size.y * aspect, size.y} : Vector2{size.x, size.x / aspect};
    const Vector2 c = rect.center();
    return Rect{c - fitted * 0.5f, c + fitted * 0.5f};
}

void Presenter::DrawImage(const Image& image) {
    const Color color = image.DrawColor();
    if (color.a <= 0.0f) return;
    ScreenMap map;
    if (!MapOf(image.gameObject(), map)) return;
    static const SpriteTextures::Sprite kPlain{};
    const SpriteTextures::Sprite& sprite = image.sprite.empty() ? kPlain : sprites_.Get(image.sprite);
    const Rect rect = PictureRect(image, sprite);
    if (rect.size().x <= 0.0f || rect.size().y <= 0.0f) return;
    // Placeholders carry a tint of their own, which the image's colour multiplies; real pictures
    // take the image's colour alone.
    const Color tint = sprite.placeholder ? Multiply(sprite.tint, color) : color;

    // Starts as the whole rect and is narrowed from one side. For x from -100 to 100 and amount
    // 0.25, origin 1 keeps 50 to 100 and any other origin keeps -100 to -50.
    Rect fill = rect;
    if (image.type == Image::Type::Filled) {
        const float amount = image.ClampedFill();
        if (amount <= 0.0f) return;
        const Vector2 size = rect.size();
        switch (image.fillMethod) {
            case Image::FillMethod::Horizontal:
                if (image.fillOrigin == 1)
                    fill.min.x = rect.max.x - size.x * amount;
                else
                    fill.max.x = rect.min.x + size.x * amount;
                break;
            case Image::FillMethod::Vertical:
                if (image.fillOrigin == 1)
                    fill.min.y = rect.max.y - size.y * amount;
                else
                    fill.max.y = rect.min.y + size.y * amount;
                break;
            case Image::FillMethod::Radial360:
                // A full circle is just the whole rect, so it goes on to DrawPicture, where a
                // placeholder gets its round corners.
                if (amount < 1.0f) {
                    DrawRadial(map, rect, sprite, tint, image.fillOrigin, amount);
                    return;
                }
                break;
        }
    }
    DrawPicture(map, rect, sprite, tint, fill, false);
    if (sprite.placeholder && options_.debugNames) DrawName(map, rect, image.sprite);
}

// ---- texts

void Presenter::DrawText(const Text& text) {
    const Color color = text.DrawColor();
    if (color.a <= 0.0f || text.text.empty()) return;
    ScreenMap map;
    if (!MapOf(text.gameObject(), map)) return;
    const Rect rect = UiSpace::LocalRect(text.transform());
    // Passing the output pixels per local unit lets the text be made at the size it has on screen.
    const TextCache::Entry* entry = texts_.Get(text, map.unitY(), rect.size(), frame_);
    if (!entry) return;

    // The entry's layout is in pixels; dividing by k brings its positions back to the local units
    // that Quad expects.
    const float k = entry->unitPixels;
    const float height = rect.size().y * k;
    float top = 0.0f;
    // Picks the block's distance from the top of the rect. A block taller than the rect gets a
    // negative value when centred, so it sticks out equally above and below: 140 in 100 gives -20.
    // Alignments not listed start at the top.
    switch (text.alignment) {
        case Text::Alignment::Left:
        case Text::Alignment::Center:
        case Text::Alignment::Right:
            top = (height - entry->block.height) * 0.5f;
            break;
        case Text::Alignment::BottomLeft:
        case Text::Alignment::Bottom:
        case Text::Alignment::BottomRight:
            top = height - entry->block.height;
            break;
        default:
            break;
    }
    top = std::floor(top);
    // Practically endless, so CutQuad cuts nothing off: text may run past its rect and is limited
    // by clip_ alone.
    const Rect all{Vector2{-1e30f, -1e30f}, Vector2{1e30f, 1e30f}};
    for (size_t i = 0; i < entry->block.pieces.size(); ++i) {
        SDL_Texture* texture = entry->textures[i];
        if (!texture) continue;
        const TextLayout::Piece& piece = entry->block.pieces[i];
        // A piece with its own colour replaces the text's colour but still multiplies in its
        // alpha, so coloured words fade with the rest.
        const Color c = piece.color ? piece.color->WithAlpha(piece.color->a * color.a) : color;
        const float x0 = rect.min.x + piece.x / k;
        const float x1 = rect.min.x + (piece.x + static_cast<float>(piece.width)) / k;
        const float yTop = rect.max.y - (top + piece.top) / k;
        const float yBottom = rect.max.y - (top + piece.top + static_cast<float>(piece.height)) / k;
        batch_.Use(texture, clip_);
        Quad(map, x0, yBottom, x1, yTop, 0.0f, 0.0f, 1.0f, 1.0f, all, ToSdl(c));
    }
}

// ---- sprites and particles

void Presenter::DrawSprite(const SpriteRenderer& renderer) {
    // A renderer with no sprite shows nothing, as on the phone.
    if (renderer.color.a <= 0.0f || renderer.sprite.empty()) return;
    ScreenMap map;
    if (!MapOf(renderer.gameObject(), map)) return;
    const SpriteTextures::Sprite& sprite = sprites_.Get(renderer.sprite);
    Vector2 size = renderer.size;
    // Without a usable size the picture's pixels decide: 250 x 100 gives 2.5 x 1 units. A sprite
    // of unknown size gets one unit square.
    if (size.x <= 0.0f || size.y <= 0.0f) {
        size = sprite.width > 0 ? Vector2{static_cast<float>(sprite.width) / kPixelsPerUnit,
                                          static_cast<float>(sprite.height) / kPixelsPerUnit}
                                : Vector2::One();
    }
    const Rect rect{size * -0.5f, size * 0.5f};
    const Color tint = sprite.placeholder ? Multiply(sprite.tint, renderer.color) : renderer.color;
    DrawPicture(map, rect, sprite, tint, rect, renderer.flipX);
    if (sprite.placeholder && options_.debugNames) DrawName(map, rect, renderer.sprite);
}

// Keeps no state for single dots: each position, size and alpha is worked out afresh from the
// elapsed time and a hash of the name, so a frame can be drawn again with the same result.
void Presenter::DrawParticles(const ParticleSystem& particles) {
    ScreenMap map;
    if (!MapOf(particles.gameObject(), map)) return;
    Color base = particles.startColor;
    base.a *= CanvasGroup::EffectiveAlpha(particles.gameObject());
    if (base.a <= 0.0f) return;
    const float s = letterbox_.scale();
    // The lower limit also keeps a zero duration from dividing by zero.
    const float period = std::max(particles.duration, 0.25f);
    // Seeded by the object's name, not its address, so a headless screenshot is the same every run.
    uint32_t seed = 2166136261u;
    for (char ch : particles.gameObject().name()) seed = (seed ^ static_cast<uint8_t>(ch)) * 16777619u;
    batch_.Use(sprites_.placeholder(), clip_);
    const SDL_FPoint uv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    for (int i = 0; i < kParticles; ++i) {
        // Each dot hashes k, k + 1 and k + 2 for its angle, reach and size; the wide step between
        // dots keeps those inputs apart. Unsigned overflow simply wraps.
        const uint32_t k = seed * 31u + static_cast<uint32_t>(i) * 7919u;
        // A looping effect staggers its dots over the period, so it never pulses as one.
        float t = particles.elapsed() / period;
        // In a loop at t 0.9, dot 9 of 18 is half a period ahead: 1.4 wraps to 0.4. A single burst
        // stops at 1, where the alpha factor is 0 and the dots are invisible.
        t = particles.loop ? std::fmod(t + static_cast<float>(i) / kParticles, 1.0f) : std::min(t, 1.0f);
        // The reach slows down as t grows: halfway through its time a dot has covered 0.75 of its
        // way.
        const float angle = Hash01(k) * 2.0f * std::numbers::pi_v<float>;
        const float reach =
            kBurstRadius * s * (0.45f + 0.55f * Hash01(k + 1)) * (1.0f - (1.0f - t) * (1.0f - t));
        const float half = kDotSize * s * (0.6f + 0.8f * Hash01(k + 2)) * 0.5f;
        // Just the object's origin is used, so its rotation and scale do not change the burst. The
        // sine is subtracted because output y runs down.
        const float cx = map.o.x + std::cos(angle) * reach, cy = map.o.y - std::sin(angle) * reach;
        Color c = base;
        c.a *= 1.0f - t;
        const SDL_FPoint corners[4] = {
            {cx - half, cy - half}, {cx + half, cy - half}, {cx + half, cy + half}, {cx - half, cy + half}};
        batch_.Quad(corners, uv, ToSdl(c));
    }
}

// ---- overlay

void Presenter::DrawOverlay(const std::vector<std::string>& lines) {
    if (lines.empty()) return;
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    // Text height follows the output, not the design canvas: 2400 pixels high gives 42, and small
    // windows never go below 12.
    const int pixels = std::max(12, h / 56);
    const SDL_Rect whole{0, 0, w, h};
    const float pad = static_cast<float>(pixels) * 0.5f;
    float width = 0.0f, height = 0.0f;
    // A member vector reused between calls, so its storage is kept. Labels that could not be made
    // are stored as null and skipped when drawing.
    std::vector<const TextCache::Label*>& labels = overlayLabels_;
    labels.clear();
    for (const std::string& line : lines) {
        const TextCache::Label* label = texts_.GetLabel(line, pixels, frame_);
        labels.push_back(label);
        if (!label) continue;
        width = std::max(width, static_cast<float>(label->width));
        height += static_cast<float>(label->height);
    }
    const SDL_FPoint uv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    // The box starts one pad in from the corner and leaves one pad around the text: with pad 21
    // and width 300 it spans 21 to 363 and the text 42 to 342.
    const float bx0 = pad, by0 = pad, bx1 = pad * 3 + width, by1 = pad * 3 + height;
    const SDL_FPoint box[4] = {{bx0, by0}, {bx1, by0}, {bx1, by1}, {bx0, by1}};
    // Clipped to the whole output rather than the view, so the overlay may lie over the bars.
    batch_.Use(nullptr, whole);
    batch_.Quad(box, uv, SDL_Color{0, 0, 0, 170});
    float y = pad * 2;
    for (const TextCache::Label* label : labels) {
        if (!label) continue;
        const float x0 = pad * 2, x1 = x0 + static_cast<float>(label->width);
        const float y1 = y + static_cast<float>(label->height);
        const SDL_FPoint corners[4] = {{x0, y}, {x1, y}, {x1, y1}, {x0, y1}};
        batch_.Use(label->texture, whole);
        batch_.Quad(corners, uv, SDL_Color{255, 255, 255, 255});
        y = y1;
    }
    // Draw has already flushed its own batch, so without this the overlay's quads would still be
    // waiting.
    batch_.Flush();
    SDL_RenderSetClipRect(renderer_, nullptr);
}

}  // namespace veredicto
