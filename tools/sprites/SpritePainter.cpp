/*
 * Paints sprites from their layers, and lays finished pictures out on a labelled sheet. Paint
 * takes the layers in order, turns their fractions into pixel boxes and composites each over one
 * float canvas, which becomes 8-bit pixels only at the end. Shapes and faces are distance
 * functions that Fill turns into soft-edged coverage; emoji, icons and words are rendered by
 * SDL_ttf, trimmed to their ink and scaled into place. Fonts come from a cache that owns them, so
 * SDL_ttf must be initialised before the first font is opened and shut down after the cache is
 * gone.
 */
#include "tools/sprites/SpritePainter.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>

namespace veredicto::sprites {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;
// House style: corners take this share of the shorter side, the shadow falls this share of the
// height, outlines are this share thick.
constexpr float kHouseRadius = 0.14f;
constexpr float kHouseShadow = 0.035f;
constexpr float kHouseStroke = 0.045f;
// Opacity of the shadow under shapes, before the layer's own alpha; glyph shadows use their own
// value in PaintGlyph.
constexpr float kShadowAlpha = 0.28f;

struct Vec {
    float x, y;
};
Vec operator-(Vec a, Vec b) {
    return {a.x - b.x, a.y - b.y};
}
Vec operator+(Vec a, Vec b) {
    return {a.x + b.x, a.y + b.y};
}
Vec operator*(Vec a, float k) {
    return {a.x * k, a.y * k};
}
float Dot(Vec a, Vec b) {
    return a.x * b.x + a.y * b.y;
}
float Length(Vec a) {
    return std::sqrt(Dot(a, a));
}

// Premultiplied float RGBA, composited "over".
class Canvas {
  public:
    Canvas(int w, int h) : w_(w), h_(h), px_(static_cast<size_t>(w) * h * 4, 0.0f) {}
    int w() const { return w_; }
    int h() const { return h_; }

    // Takes a straight colour and premultiplies it here. Pixels outside the canvas are ignored, so
    // callers need not clip. White at alpha 0.5 over opaque black gives 0.5 + 0 * 0.5 = 0.5 in
    // each colour and 0.5 + 1 * 0.5 = 1 in alpha.
    void Over(int x, int y, Color c, float coverage) {
        if (x < 0 || y < 0 || x >= w_ || y >= h_ || coverage <= 0.0f) return;
        const float a = std::clamp(c.a * coverage, 0.0f, 1.0f);
        float* p = &px_[(static_cast<size_t>(y) * w_ + x) * 4];
        p[0] = c.r * a + p[0] * (1.0f - a);
        p[1] = c.g * a + p[1] * (1.0f - a);
        p[2] = c.b * a + p[2] * (1.0f - a);
        p[3] = a + p[3] * (1.0f - a);
    }
    // Premultiplied source.
    void OverPremultiplied(int x, int y, const float s[4]) {
        if (x < 0 || y < 0 || x >= w_ || y >= h_ || s[3] <= 0.0f) return;
        float* p = &px_[(static_cast<size_t>(y) * w_ + x) * 4];
        for (int k = 0; k < 4; ++k) p[k] = s[k] + p[k] * (1.0f - s[3]);
    }
    const float* At(int x, int y) const { return &px_[(static_cast<size_t>(y) * w_ + x) * 4]; }

    // Divides the alpha back out, since the picture holds straight colours. A pixel with no alpha
    // becomes transparent black instead of dividing by zero, and the added 0.5 rounds to the
    // nearest byte.
    Picture ToPicture() const {
        Picture out(w_, h_);
        auto& bytes = out.Pixels();
        for (size_t i = 0; i < static_cast<size_t>(w_) * h_; ++i) {
            const float a = px_[i * 4 + 3];
            for (int k = 0; k < 3; ++k) {
                const float v = a > 0.0f ? px_[i * 4 + k] / a : 0.0f;
                bytes[i * 4 + k] = static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
            }
            bytes[i * 4 + 3] = static_cast<uint8_t>(std::clamp(a, 0.0f, 1.0f) * 255.0f + 0.5f);
        }
        return out;
    }

  private:
    int w_, h_;
    std::vector<float> px_;
};

// A picture as premultiplied floats, for scaling.
struct Image {
    int w = 0, h = 0;
    std::vector<float> px;
    // Has no bounds check: Halve clamps its indexes and Bilinear skips those outside before they
    // get here.
    const float* At(int x, int y) const { return &px[(static_cast<size_t>(y) * w + x) * 4]; }
};

// Copies the surface into premultiplied floats and leaves freeing it to the caller. With a tint
// only the surface's alpha is kept and the tint supplies the colour. A failed conversion gives an
// image of size 0 by 0, which PaintGlyph tests for.
Image FromSurface(SDL_Surface* surface, const Color* tint) {
    Image img;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    if (!rgba) return img;
    img.w = rgba->w, img.h = rgba->h;
    img.px.resize(static_cast<size_t>(img.w) * img.h * 4);
    for (int y = 0; y < img.h; ++y) {
        // Rows are stepped by pitch because a surface may pad them beyond width * 4 bytes.
        const auto* row = static_cast<const uint8_t*>(rgba->pixels) + static_cast<size_t>(y) * rgba->pitch;
        for (int x = 0; x < img.w; ++x) {
            const uint8_t* s = row + x * 4;
            float* d = &img.px[(static_cast<size_t>(y) * img.w + x) * 4];
            const float a = s[3] / 255.0f;
            if (tint) {
                d[0] = tint->r * a, d[1] = tint->g * a, d[2] = tint->b * a;
            } else {
                d[0] = s[0] / 255.0f * a, d[1] = s[1] / 255.0f * a, d[2] = s[2] / 255.0f * a;
            }
            d[3] = a;
        }
    }
    SDL_FreeSurface(rgba);
    return img;
}

// The part of the image with any ink in it.
Image Trim(const Image& img) {
    // The bounds start inside out, so x1 is still -1 after the scan when no pixel had ink.
    int x0 = img.w, y0 = img.h, x1 = -1, y1 = -1;
    for (int y = 0; y < img.h; ++y)
        for (int x = 0; x < img.w; ++x)
            if (img.At(x, y)[3] > 0.01f)
                x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
    // A blank image comes back whole, as there is no inked part to cut out.
    if (x1 < 0) return img;
    Image out;
    // Both bounds are inclusive: ink in columns 3 to 10 is 8 wide.
    out.w = x1 - x0 + 1, out.h = y1 - y0 + 1;
    out.px.resize(static_cast<size_t>(out.w) * out.h * 4);
    for (int y = 0; y < out.h; ++y)
        std::copy_n(img.At(x0, y0 + y), out.w * 4, &out.px[static_cast<size_t>(y) * out.w * 4]);
    return out;
}

// Averages blocks of 2 by 2 pixels. Premultiplied values keep the colour of transparent pixels
// from bleeding into the mean. An odd last column is left out: 5 wide becomes 2, read from columns
// 0 to 3.
Image Halve(const Image& img) {
    Image out;
    out.w = std::max(1, img.w / 2), out.h = std::max(1, img.h / 2);
    out.px.assign(static_cast<size_t>(out.w) * out.h * 4, 0.0f);
    for (int y = 0; y < out.h; ++y)
        for (int x = 0; x < out.w; ++x) {
            float* d = &out.px[(static_cast<size_t>(y) * out.w + x) * 4];
            for (int dy = 0; dy < 2; ++dy)
                for (int dx = 0; dx < 2; ++dx) {
                    // The clamp serves a side of 1, which stays 1 long and has its single row or
                    // column read twice.
                    const float* s = img.At(std::min(img.w - 1, x * 2 + dx), std::min(img.h - 1, y * 2 + dy));
                    for (int k = 0; k < 4; ++k) d[k] += s[k] * 0.25f;
                }
        }
    return out;
}

// Mixes the four pixels around a point, weighted by closeness. At u = 2.0, the border between
// pixels 1 and 2, fx is 1.5 and each gives half. Neighbours outside add nothing, so the picture's
// border fades out softly.
void Bilinear(const Image& img, float u, float v, float out[4]) {
    // u, v in source pixels, centres at .5; outside the picture is transparent.
    const float fx = u - 0.5f, fy = v - 0.5f;
    // Floor is needed because a plain cast rounds towards zero: -0.3 must give column -1, not 0.
    const int x0 = static_cast<int>(std::floor(fx)), y0 = static_cast<int>(std::floor(fy));
    const float tx = fx - x0, ty = fy - y0;
    for (int k = 0; k < 4; ++k) out[k] = 0.0f;
    for (int j = 0; j < 2; ++j)
        for (int i = 0; i < 2; ++i) {
            const int x = x0 + i, y = y0 + j;
            if (x < 0 || y < 0 || x >= img.w || y >= img.h) continue;
            const float wgt = (i ? tx : 1.0f - tx) * (j ? ty : 1.0f - ty);
            const float* s = img.At(x, y);
            for (int k = 0; k < 4; ++k) out[k] += s[k] * wgt;
        }
}

// Draws the image k times its size centred on c, rotated clockwise; `flat` paints its alpha in
// one colour (for shadows).
void Place(Canvas& canvas, Image img, Vec c, float k, float rotate, float alpha,
           const Color* flat = nullptr) {
    // Also keeps the divisions by width and scale below from meeting a zero.
    if (img.w <= 0 || img.h <= 0 || k <= 0.0f) return;
    // Halving first keeps a big downscale from skipping pixels.
    const float shown = img.w * k;
    while (shown < img.w / 2.0f && img.w > 2 && img.h > 2) img = Halve(img);
    // The scale is worked out again from the halved width. At k = 0.1 an image 400 wide is to be
    // shown 40 wide; it is halved to 200, 100 and 50, and the remaining scale is 0.8.
    const float kx = shown / img.w;
    const float dw = img.w * kx, dh = img.h * kx;
    const float a = rotate * kPi / 180.0f, ca = std::cos(a), sa = std::sin(a);
    // Half the diagonal covers the picture at any angle, and two more pixels leave room for the
    // soft edge.
    const float reach = std::sqrt(dw * dw + dh * dh) / 2 + 2;
    const int x0 = static_cast<int>(std::floor(c.x - reach)), x1 = static_cast<int>(std::ceil(c.x + reach));
    const int y0 = static_cast<int>(std::floor(c.y - reach)), y1 = static_cast<int>(std::ceil(c.y + reach));
    for (int y = std::max(0, y0); y < std::min(canvas.h(), y1); ++y)
        for (int x = std::max(0, x0); x < std::min(canvas.w(), x1); ++x) {
            // Back into the picture: unrotate about the centre, then unscale.
            const float px = x + 0.5f - c.x, py = y + 0.5f - c.y;
            // This is the inverse rotation, with y pointing down. At 90 degrees the canvas offset
            // (0, 1), below the centre, reads the picture at (1, 0), so its right side ends up at
            // the bottom: a clockwise turn.
            const float rx = px * ca + py * sa, ry = -px * sa + py * ca;
            float s[4];
            Bilinear(img, rx / kx + img.w / 2.0f, ry / kx + img.h / 2.0f, s);
            if (flat) {
                // The image gives only its alpha here; the colour is premultiplied again with the
                // combined coverage.
                const float cov = s[3] * flat->a;
                s[0] = flat->r * cov, s[1] = flat->g * cov, s[2] = flat->b * cov, s[3] = cov;
            }
            // All four values are scaled, alpha too, so the sample stays premultiplied.
            for (float& v : s) v *= alpha;
            canvas.OverPremultiplied(x, y, s);
        }
}

// ---- shapes as signed distances (negative inside), in pixels

float RoundBox(Vec p, Vec centre, Vec half, float r) {
    // A radius beyond half a side would turn the box inside out, so it is capped there. With half
    // sides of 10 and r = 4, a point 12 right of the centre has q = (6, -6) and a distance of 6 +
    // 0 - 4 = 2; the centre itself gives -10.
    r = std::min({r, half.x, half.y});
    const Vec q{std::fabs(p.x - centre.x) - half.x + r, std::fabs(p.y - centre.y) - half.y + r};
    const Vec m{std::max(q.x, 0.0f), std::max(q.y, 0.0f)};
    return Length(m) + std::min(std::max(q.x, q.y), 0.0f) - r;
}

// Keeps the smallest squared distance to any edge and takes the root once at the end. The sign
// starts as outside and flips at each edge crossed, so an odd number of crossings means inside.
// The list must not be empty, and neighbouring points must differ or the division by the edge
// length is 0 / 0.
float Polygon(Vec p, const std::vector<Vec>& v) {
    float d = Dot(p - v[0], p - v[0]);
    float s = 1.0f;
    for (size_t i = 0, j = v.size() - 1; i < v.size(); j = i, ++i) {
        const Vec e = v[j] - v[i], w = p - v[i];
        const float t = std::clamp(Dot(w, e) / Dot(e, e), 0.0f, 1.0f);
        const Vec b = w - e * t;
        d = std::min(d, Dot(b, b));
        // An edge counts when the row of p lies between its ends and p is on the matching side of
        // it. One end is included and the other is not, so a corner shared by two edges is not
        // counted twice on the way through.
        const bool c1 = p.y >= v[i].y, c2 = p.y<v[j].y, c3 = e.x * w.y> e.y * w.x;
        if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
    }
    return s * std::sqrt(d);
}

// The nearest point on the line from a to b is clamped to its ends, which gives the stroke round
// caps. The two ends must differ, since their squared distance is the divisor.
float Segment(Vec p, Vec a, Vec b, float thickness) {
    const Vec pa = p - a, ba = b - a;
    const float t = std::clamp(Dot(pa, ba) / Dot(ba, ba), 0.0f, 1.0f);
    return Length(pa - ba * t) - thickness / 2;
}

// An arc of a circle from angle a0 to a1 (radians, y down, clockwise positive), stroked.
float Arc(Vec p, Vec c, float r, float a0, float a1, float thickness) {
    const Vec d = p - c;
    float ang = std::atan2(d.y, d.x);
    // atan2 answers between -pi and pi, so the angle is raised by whole turns until it reaches a0.
    // For an arc from 1.1 pi to 1.9 pi, straight up is -0.5 pi, becomes 1.5 pi and is inside.
    auto inside = [&](float a) {
        while (a < a0) a += 2 * kPi;
        return a <= a1;
    };
    if (inside(ang)) return std::fabs(Length(d) - r) - thickness / 2;
    const Vec e0{c.x + std::cos(a0) * r, c.y + std::sin(a0) * r},
        e1{c.x + std::cos(a1) * r, c.y + std::sin(a1) * r};
    // Beyond the arc's sweep the distance is taken to the nearer end point, which rounds the
    // stroke's ends.
    return std::min(Length(p - e0), Length(p - e1)) - thickness / 2;
}

// Exact for a circle and an approximation otherwise, though zero always falls on the outline. With
// radii 20 and 10, a point 5 px past the right end gives 0.25 * 10 = 2.5. Neither radius may be
// zero.
float Ellipse(Vec p, Vec c, float rx, float ry) {
    const Vec q{(p.x - c.x) / rx, (p.y - c.y) / ry};
    return (Length(q) - 1.0f) * std::min(rx, ry);
}

// Spreads the edge over one pixel: a centre on the outline is half covered, one 0.5 px inside is
// full and one 0.5 px outside is empty.
float Coverage(float d) {
    return std::clamp(0.5f - d, 0.0f, 1.0f);
}

// Fills the region d(p) < 0 over the given pixel bounds with colour(p).
template <class Distance, class Colour>
void Fill(Canvas& canvas, int x0, int y0, int x1, int y1, const Distance& d, const Colour& colour) {
    // The far bounds are exclusive, and all four are clipped to the canvas, so callers may pass a
    // box that sticks out.
    for (int y = std::max(0, y0); y < std::min(canvas.h(), y1); ++y)
        for (int x = std::max(0, x0); x < std::min(canvas.w(), x1); ++x) {
            // Distances are taken at the pixel's centre, which Coverage relies on.
            const Vec p{x + 0.5f, y + 0.5f};
            const float cov = Coverage(d(p));
            if (cov > 0.0f) canvas.Over(x, y, colour(p), cov);
        }
}

template <class Distance>
void FillAll(Canvas& canvas, const Distance& d, Color colour) {
    Fill(canvas, 0, 0, canvas.w(), canvas.h(), d, [&](Vec) { return colour; });
}

struct Box {
    float x, y, w, h;
    Vec centre() const { return {x + w / 2, y + h / 2}; }
    Vec half() const { return {w / 2, h / 2}; }
};

// Returns the layer's outline as a distance function in canvas pixels. The lambdas capture copies,
// so the result does not depend on the layer or box staying alive.
std::function<float(Vec)> ShapeDistance(const Layer& layer, const Box& b) {
    const float shorter = std::min(b.w, b.h);
    switch (layer.kind) {
        case LayerKind::Card: {
            // A negative radius asks for the house style: a card of 128 by 64 gets 64 * 0.14,
            // about 9 px. Zero is kept and gives square corners.
            const float r = layer.radius >= 0.0f ? layer.radius : shorter * kHouseRadius;
            return [b, r](Vec p) { return RoundBox(p, b.centre(), b.half(), r); };
        }
        case LayerKind::Bar:
            return [b, shorter](Vec p) { return RoundBox(p, b.centre(), b.half(), shorter / 2); };
        case LayerKind::Circle:
            return [b](Vec p) { return Ellipse(p, b.centre(), b.w / 2, b.h / 2); };
        // The ring lies wholly inside the box's edge. With w = 6 the box distances 0 and -6 both
        // give 0, the ring's two borders, and -3 gives -3, its middle.
        case LayerKind::Outline: {
            const float r = layer.radius >= 0.0f ? layer.radius : shorter * kHouseRadius;
            const float w = layer.width > 0.0f ? layer.width : std::max(2.0f, shorter * kHouseStroke);
            return
                [b, r, w](Vec p) { return std::fabs(RoundBox(p, b.centre(), b.half(), r) + w / 2) - w / 2; };
        }
        case LayerKind::Hexagon: {
            std::vector<Vec> v;
            // The points sit on the ellipse that fits the box, so the top and bottom ones touch
            // it, while the upright sides stop at cos 30, about 0.87 of half the width.
            for (int i = 0; i < 6; ++i) {
                const float a = kPi / 3 * i - kPi / 2;  // a point on top
                v.push_back({b.x + b.w / 2 + std::cos(a) * b.w / 2, b.y + b.h / 2 + std::sin(a) * b.h / 2});
            }
            // Slightly rounded points read softer at small sizes.
            const float r = layer.radius >= 0.0f ? layer.radius : shorter * 0.04f;
            const Vec c = b.centre();
            // Pulls the points in before the distance below is moved out by r, which rounds them
            // without making the shape taller. In a box of 100 by 100 with r = 4 the top point
            // goes from 50 to 46 above the centre, and the rounding brings it back to 50.
            for (Vec& q : v) q = c + (q - c) * (1.0f - 2 * r / shorter);
            return [v, r](Vec p) { return Polygon(p, v) - r; };
        }
        case LayerKind::Ribbon: {
            // Both ends are cut inwards to a V this deep, 19 px for a ribbon 50 high.
            const float notch = b.h * 0.38f;
            const std::vector<Vec> v = {{b.x, b.y},
                                        {b.x + b.w, b.y},
                                        {b.x + b.w - notch, b.y + b.h / 2},
                                        {b.x + b.w, b.y + b.h},
                                        {b.x, b.y + b.h},
                                        {b.x + notch, b.y + b.h / 2}};
            return [v](Vec p) { return Polygon(p, v); };
        }
        case LayerKind::Corner: {
            // The half of the box above the diagonal from its top right to its bottom left.
            const std::vector<Vec> v = {{b.x, b.y}, {b.x + b.w, b.y}, {b.x, b.y + b.h}};
            return [v](Vec p) { return Polygon(p, v); };
        }
        // A distance of 1 everywhere has no coverage, so a kind without a shape paints nothing.
        default:
            return [](Vec) { return 1.0f; };
    }
}

// Paints the shadow, then the body with its gradient and border, then the gloss, each over the one
// before. The shadow must already be in pixels, as Paint leaves it.
void PaintShape(Canvas& canvas, const Layer& layer, Box b) {
    auto d = ShapeDistance(layer, b);
    // Room for the shadow, which reaches its drop plus its blur, 2.2 times the shadow value once
    // that blur is above its minimum; the last 2 px cover the soft edge and small blurs.
    const float grow = std::fabs(layer.shadow) * 3.0f + 2.0f;
    const int x0 = static_cast<int>(std::floor(b.x - grow)),
              x1 = static_cast<int>(std::ceil(b.x + b.w + grow));
    const int y0 = static_cast<int>(std::floor(b.y - grow)),
              y1 = static_cast<int>(std::ceil(b.y + b.h + grow));
    if (layer.shadow != 0.0f) {
        const float s = layer.shadow;
        const float blur = std::max(1.5f, s * 1.2f);
        const Color shade{0.08f, 0.06f, 0.2f, kShadowAlpha * layer.alpha};
        Fill(
            canvas, x0, y0, x1, y1,
            [&](Vec p) {
                // Sampling the shape s higher moves the shadow s down. Dividing the distance
                // widens the soft edge from one pixel to 2 * blur: s = 5 gives a blur of 6, fading
                // from 6 px inside the outline to 6 px outside.
                return d(Vec{p.x, p.y - s}) / (2.0f * blur);
            },
            [&](Vec) { return shade; });
    }
    // At least 1, so a box with no height does not divide by zero in the gradient.
    const float top = b.y, height = std::max(1.0f, b.h);
    Fill(canvas, x0, y0, x1, y1, d, [&](Vec p) {
        const float t = std::clamp((p.y - top) / height, 0.0f, 1.0f);
        Color c = Color::Lerp(layer.top, layer.bottom, t);
        if (layer.borderWidth > 0.0f) {
            // Becomes 1 once the point is deeper than the border. With a border of 4, a depth of 2
            // gives 0 and shows the border, 4 gives an even mix, and 5 gives 1 and shows the fill.
            const float inner = Coverage(d(p) + layer.borderWidth);
            c = Color::Lerp(layer.border, c, inner);
        }
        c.a *= layer.alpha;
        return c;
    });
    if (layer.gloss) {
        // A soft light over the upper part, inside the shape.
        const float end = b.y + b.h * 0.5f;
        // The added distance keeps the light off the rim by 3% of the shorter side and no less
        // than 2 px. Its opacity falls from 0.22 at the top to nothing at half the height, where
        // the filled area also ends.
        Fill(
            canvas, x0, y0, x1, static_cast<int>(std::ceil(end)),
            [&](Vec p) { return d(p) + std::max(2.0f, std::min(b.w, b.h) * 0.03f); },
            [&](Vec p) {
                const float t = std::clamp((p.y - b.y) / (end - b.y), 0.0f, 1.0f);
                return Color{1, 1, 1, 0.22f * (1.0f - t) * layer.alpha};
            });
    }
}

// Draws only the features, so a head has to come from a layer beneath. All measures are shares of
// the box's shorter side S around its centre, which keeps the face in proportion in a box that is
// not square.
void PaintFace(Canvas& canvas, const Layer& layer, const Box& b) {
    const float S = std::min(b.w, b.h);
    // Hides the namespace's FillAll within this function and visits only the face's box, with a
    // small margin, instead of the whole canvas.
    auto FillAll = [&](const auto& d, Color colour) {
        Fill(canvas, static_cast<int>(b.x) - 1, static_cast<int>(b.y) - 1, static_cast<int>(b.x + b.w) + 2,
             static_cast<int>(b.y + b.h) + 2, d, [&](Vec) { return colour; });
    };
    const Vec c = b.centre();
    const Color ink = layer.colour;
    const Color white{1, 1, 1, layer.alpha};
    const float stroke = S * 0.05f;
    const Vec eyeL{c.x - S * 0.19f, c.y - S * 0.07f}, eyeR{c.x + S * 0.19f, c.y - S * 0.07f};
    const float erx = S * 0.115f, ery = S * 0.135f, pupil = S * 0.062f;
    // The order matters: the white, the pupil over it, then the glint on the pupil. look shifts
    // the pupil by 4% of S per unit, so {0.35, -0.6} at S = 100 moves it 1.4 px right and 2.4 px
    // up.
    auto openEyes = [&](Vec look) {
        for (Vec e : {eyeL, eyeR}) {
            FillAll([&](Vec p) { return Ellipse(p, e, erx, ery); }, white);
            const Vec pc = e + look * (S * 0.04f);
            FillAll([&](Vec p) { return Length(p - pc) - pupil; }, ink);
            const Vec hl = pc + Vec{-pupil * 0.35f, -pupil * 0.4f};
            FillAll([&](Vec p) { return Length(p - hl) - pupil * 0.3f; }, white);
        }
    };
    // Angles grow clockwise from the right because y points down: a sweep between 0 and pi hangs
    // like a bowl, and one between pi and 2 pi stands like an arch.
    auto arcs = [&](Vec centre, float r, float a0, float a1, float t) {
        FillAll([&](Vec p) { return Arc(p, centre, r, a0, a1, t); }, ink);
    };
    const Vec mouth{c.x, c.y + S * 0.17f};
    // An open smile: a half disc of `r` hanging from `lift` above the mouth, with a tongue.
    auto openSmile = [&](float lift, float r, float tongueDrop, float tongueW, float tongueH) {
        // The larger of two distances keeps what both regions share, here the disc and everything
        // below the line at mouth.y - lift.
        FillAll([&](Vec p) { return std::max(Length(p - Vec{mouth.x, mouth.y - lift}) - r, mouth.y - lift - p.y); },
                ink);
        FillAll([&](Vec p) { return Ellipse(p, {mouth.x, mouth.y + tongueDrop}, tongueW, tongueH); },
                Color::FromBytes(255, 122, 140));
    };
    switch (layer.face) {
        case FaceExpression::Smile:
            openEyes({0.0f, 0.2f});
            arcs({mouth.x, mouth.y - S * 0.08f}, S * 0.16f, kPi * 0.2f, kPi * 0.8f, stroke);
            break;
        case FaceExpression::Cierto:
            // Delighted: looking up, mouth open in a D.
            openEyes({0.35f, -0.6f});
            openSmile(S * 0.04f, S * 0.15f, S * 0.06f, S * 0.07f, S * 0.035f);
            break;
        case FaceExpression::NoCierto:
            // Doubtful: a glance aside, one brow up, the mouth a slanted line.
            openEyes({-0.7f, 0.0f});
            FillAll(
                [&](Vec p) {
                    return Segment(p, {eyeR.x - S * 0.1f, eyeR.y - S * 0.2f},
                                   {eyeR.x + S * 0.11f, eyeR.y - S * 0.25f}, stroke * 0.9f);
                },
                ink);
            // The left end sits 0.02 S below the mouth's centre and the right end 0.03 S above it.
            FillAll(
                [&](Vec p) {
                    return Segment(p, {mouth.x - S * 0.12f, mouth.y + S * 0.02f},
                                   {mouth.x + S * 0.12f, mouth.y - S * 0.03f}, stroke);
                },
                ink);
            break;
        case FaceExpression::Correct:
            // Thrilled: eyes shut in happy arches, a wide open smile.
            arcs(eyeL, S * 0.09f, kPi * 1.1f, kPi * 1.9f, stroke);
            arcs(eyeR, S * 0.09f, kPi * 1.1f, kPi * 1.9f, stroke);
            openSmile(S * 0.06f, S * 0.19f, S * 0.07f, S * 0.09f, S * 0.045f);
            break;
        case FaceExpression::Incorrect:
            // Let down: brows sloping, a frown.
            openEyes({0.0f, 0.5f});
            // The end nearer the nose is higher, 0.23 S above the eye's centre against 0.17 S at
            // the outer end; the next brow mirrors this.
            FillAll(
                [&](Vec p) {
                    return Segment(p, {eyeL.x - S * 0.1f, eyeL.y - S * 0.17f},
                                   {eyeL.x + S * 0.08f, eyeL.y - S * 0.23f}, stroke * 0.9f);
                },
                ink);
            FillAll(
                [&](Vec p) {
                    return Segment(p, {eyeR.x + S * 0.1f, eyeR.y - S * 0.17f},
                                   {eyeR.x - S * 0.08f, eyeR.y - S * 0.23f}, stroke * 0.9f);
                },
                ink);
            // The circle's centre is below the mouth and only its top is stroked, so the corners
            // turn down.
            arcs({mouth.x, mouth.y + S * 0.12f}, S * 0.13f, kPi * 1.22f, kPi * 1.78f, stroke);
            break;
        // The closed lids use the lower part of the circle, the opposite of the arches in Correct.
        case FaceExpression::Calm:
            // Content, eyes closed.
            arcs({eyeL.x, eyeL.y - S * 0.03f}, S * 0.08f, kPi * 0.15f, kPi * 0.85f, stroke);
            arcs({eyeR.x, eyeR.y - S * 0.03f}, S * 0.08f, kPi * 0.15f, kPi * 0.85f, stroke);
            arcs({mouth.x, mouth.y - S * 0.06f}, S * 0.12f, kPi * 0.25f, kPi * 0.75f, stroke);
            break;
    }
}

// Renders the layer's characters at a size its font suits, cuts away the empty margin and lets
// Place scale the rest into the box.
void PaintGlyph(Canvas& canvas, GlyphFonts& fonts, const Layer& layer, const Box& b) {
    SDL_Surface* surface = nullptr;
    // Rendered in white so that the shape is carried by the alpha; the real colour is put on by
    // the tint.
    const SDL_Color white{255, 255, 255, 255};
    if (layer.kind == LayerKind::Emoji) {
        // Emoji are opened at one fixed size and scaled later. The code points go in as one
        // string, so a pair such as two regional indicators can be drawn as a single flag.
        if (TTF_Font* font = fonts.Emoji())
            surface = TTF_RenderUTF8_Blended(font, EncodeUtf8(layer.codepoints).c_str(), white);
    } else if (layer.kind == LayerKind::Icon) {
        // Icons are outlines: render near the size they are shown at.
        const int px = std::clamp(static_cast<int>(std::min(b.w, b.h) * layer.scale * 1.1f), 8, 1000);
        if (TTF_Font* font = fonts.Icons(px))
            surface = TTF_RenderUTF8_Blended(font, EncodeUtf8(layer.codepoints).c_str(), white);
    } else {
        // Sized from the height alone, as the width of the words is not known until they are
        // rendered: a box 40 high at scale 0.5 asks for 25 px.
        const int px = std::clamp(static_cast<int>(b.h * layer.scale * 1.25f), 8, 1000);
        if (TTF_Font* font = fonts.Text(layer.displayFont, px))
            surface = TTF_RenderUTF8_Blended(font, layer.text.c_str(), white);
    }
    // A font that did not open or words that did not render leave the layer out, and painting goes
    // on with the next.
    if (!surface) return;
    const bool tint = layer.kind != LayerKind::Emoji || layer.tinted;
    Color colour = layer.colour;
    // Trimming makes the ink itself the thing that is centred and fitted, not the line height and
    // side gaps the font adds around it.
    Image img = Trim(FromSurface(surface, tint ? &colour : nullptr));
    SDL_FreeSurface(surface);
    if (img.w <= 0 || img.h <= 0) return;
    // Glyphs fit the share of their box; text also keeps inside the box's width.
    float k = std::min(b.w * layer.scale / img.w, b.h * layer.scale / img.h);
    // The scale limits only the height of words, while the width may use 92% of the box. Ink of
    // 200 by 20 in a box of 100 by 40 at scale 0.5 gets the smaller of 0.46 and 1, so it shrinks
    // to 92 wide.
    if (layer.kind == LayerKind::Text) k = std::min(b.w * 0.92f / img.w, b.h * layer.scale / img.h);
    const Vec c = b.centre();
    // Goes down first so that the glyph covers it. The offset is straight down on the canvas even
    // when the glyph is rotated.
    if (layer.shadow != 0.0f) {
        const Color shade{0.08f, 0.06f, 0.2f, 0.32f};
        Place(canvas, img, c + Vec{0, layer.shadow}, k, layer.rotate, layer.alpha, &shade);
    }
    Place(canvas, img, c, k, layer.rotate, layer.alpha);
}

}  // namespace

// ---- fonts

GlyphFonts::GlyphFonts(FontFiles files) : files_(std::move(files)) {}

// Runs before TTF_Quit in correct use, since SDL_ttf must still be up to close a font. Failed
// opens are kept as null entries and skipped.
GlyphFonts::~GlyphFonts() {
    for (auto& [key, font] : open_)
        if (font) TTF_CloseFont(font);
}

// Keeps one font for each file and size. A failure is stored as well, so a missing file is tried
// once and then keeps answering null. The cache owns the fonts; callers only borrow them.
TTF_Font* GlyphFonts::Open(const std::string& file, int pixels) {
    auto key = std::make_pair(file, pixels);
    if (auto it = open_.find(key); it != open_.end()) return it->second;
    TTF_Font* font = TTF_OpenFont(file.c_str(), pixels);
    open_.emplace(key, font);
    return font;
}

// Opens each of the four files once and stops at the first that fails, with its name and the
// SDL_ttf message in error. The fonts stay in the cache for later use.
bool GlyphFonts::Ready(std::string& error) {
    const std::pair<const std::string*, int> all[] = {
        {&files_.emoji, kEmojiStrike}, {&files_.icons, 48}, {&files_.display, 48}, {&files_.body, 48}};
    for (auto [file, size] : all) {
        if (!Open(*file, size)) {
            error = "cannot open font " + *file + ": " + TTF_GetError();
            return false;
        }
    }
    return true;
}

TTF_Font* GlyphFonts::Emoji() {
    return Open(files_.emoji, kEmojiStrike);
}

TTF_Font* GlyphFonts::Icons(int pixels) {
    return Open(files_.icons, pixels);
}

TTF_Font* GlyphFonts::Text(bool display, int pixels) {
    return Open(display ? files_.display : files_.body, pixels);
}

// Asks about one code point on its own, so it does not tell whether a sequence joins into one
// picture. False as well when the font did not open.
bool GlyphFonts::HasEmoji(char32_t codepoint) {
    TTF_Font* font = Emoji();
    return font && TTF_GlyphIsProvided32(font, static_cast<Uint32>(codepoint));
}

bool GlyphFonts::HasIcon(char32_t codepoint) {
    // Whether a glyph exists does not depend on the size; 48 reuses the font that Ready opened.
    TTF_Font* font = Icons(48);
    return font && TTF_GlyphIsProvided32(font, static_cast<Uint32>(codepoint));
}

// ---- painting

Picture SpritePainter::Paint(const Sprite& sprite) {
    Canvas canvas(sprite.width, sprite.height);
    const float W = static_cast<float>(sprite.width), H = static_cast<float>(sprite.height);
    // Each layer is copied because its shadow is settled below for this sprite's size, and the
    // recipe must stay as it was.
    for (Layer layer : sprite.layers) {
        Box b{layer.x * W, layer.y * H, layer.w * W, layer.h * H};
        // Depends on the order of LayerKind: the kinds up to Corner go to PaintShape, so a new
        // shape has to be placed before it.
        const bool shape = layer.kind <= LayerKind::Corner;
        // A negative shadow asks for the house style: a box 128 high gets 4.48 px, while one 40
        // high would get 1.4 and is raised to 2.
        if (layer.shadow < 0.0f) layer.shadow = std::max(2.0f, b.h * kHouseShadow);
        // The exact comparisons pick out layers that fill the sprite. A shadow of 10 then leaves 6
        // px at each side, 3 above and 16 below, most of it where the shadow falls.
        if (shape && layer.shadow > 0.0f && layer.x == 0.0f && layer.y == 0.0f && layer.w == 1.0f &&
            layer.h == 1.0f) {
            // A whole-sprite shape leaves room for its own shadow.
            b = Box{b.x + layer.shadow * 0.6f, b.y + layer.shadow * 0.3f, b.w - layer.shadow * 1.2f,
                    b.h - layer.shadow * 1.9f};
        }
        if (shape)
            PaintShape(canvas, layer, b);
        else if (layer.kind == LayerKind::Face)
            PaintFace(canvas, layer, b);
        else
            PaintGlyph(canvas, fonts_, layer, b);
    }
    return canvas.ToPicture();
}

// Lays the pictures out in rows of twelve, in the order given, each on its own tile with its name
// underneath. The pointers must not be null.
Picture SpritePainter::ContactSheet(const std::vector<std::pair<std::string, const Picture*>>& pictures) {
    constexpr int kCell = 150, kThumb = 124, kLabel = 22, kColumns = 12;
    // Rounds up, so 13 pictures take 2 rows.
    const int rows = static_cast<int>((pictures.size() + kColumns - 1) / kColumns);
    // An empty list still gives a sheet one row high.
    Canvas canvas(kColumns * kCell, std::max(1, rows) * (kCell + kLabel));
    // A distance of -1 everywhere counts as fully inside, so this paints the whole background.
    FillAll(
        canvas, [](Vec) { return -1.0f; }, Color::FromBytes(38, 36, 66));
    TTF_Font* font = fonts_.Text(false, 11);
    for (size_t i = 0; i < pictures.size(); ++i) {
        const int col = static_cast<int>(i % kColumns), row = static_cast<int>(i / kColumns);
        const float x = static_cast<float>(col * kCell), y = static_cast<float>(row * (kCell + kLabel));
        // A lighter tile with a faint check, so white and transparent parts both show.
        const Box tile{x + 4, y + 4, kCell - 8.0f, kCell - 8.0f};
        Fill(
            canvas, static_cast<int>(tile.x), static_cast<int>(tile.y), static_cast<int>(tile.x + tile.w) + 1,
            static_cast<int>(tile.y + tile.h) + 1,
            [&](Vec p) { return RoundBox(p, tile.centre(), tile.half(), 10); },
            [&](Vec p) {
                // Squares of 12 px alternate as the column and row numbers add up to odd or even.
                const bool dark = (static_cast<int>(p.x / 12) + static_cast<int>(p.y / 12)) % 2;
                return dark ? Color::FromBytes(70, 68, 108) : Color::FromBytes(84, 82, 124);
            });
        const Picture& pic = *pictures[i].second;
        Image img;
        img.w = pic.Width(), img.h = pic.Height();
        img.px.resize(static_cast<size_t>(img.w) * img.h * 4);
        for (size_t k = 0; k < static_cast<size_t>(img.w) * img.h; ++k) {
            // Picture bytes hold straight colours, and Place works on premultiplied ones.
            const float a = pic.Pixels()[k * 4 + 3] / 255.0f;
            for (int c = 0; c < 3; ++c) img.px[k * 4 + c] = pic.Pixels()[k * 4 + c] / 255.0f * a;
            img.px[k * 4 + 3] = a;
        }
        // Shrinks to fit but does not enlarge: 248 by 124 is halved, while 64 by 64 keeps its
        // size.
        const float fit =
            std::min(1.0f, std::min(static_cast<float>(kThumb) / img.w, static_cast<float>(kThumb) / img.h));
        Place(canvas, img, tile.centre(), fit, 0.0f, 1.0f);
        // Without the font the sheet is still made, only with no names.
        if (!font) continue;
        // Long names lose their middle, so the family and the variant both show.
        const std::string& full = pictures[i].first;
        std::string name = full;
        int tw = 0, th = 0;
        for (size_t cut = 1;
             cut + 6 < full.size() && TTF_SizeUTF8(font, name.c_str(), &tw, &th) == 0 && tw > kCell - 6;
             ++cut) {
            // Splits what is left after the cut between the two ends, with an odd byte going to
            // the tail: 20 bytes with 1 cut keep the first 9 and the last 10. The cut grows by one
            // until the name fits or only 7 bytes are left.
            const size_t keep = (full.size() - cut) / 2;
            name = full.substr(0, keep) + "…" + full.substr(full.size() - (full.size() - cut - keep));
        }
        if (SDL_Surface* s = TTF_RenderUTF8_Blended(font, name.c_str(), SDL_Color{255, 255, 255, 255})) {
            Color white = Color::White();
            Image label = FromSurface(s, &white);
            SDL_FreeSurface(s);
            // Copied pixel for pixel, without scaling, so the small letters stay sharp. The label
            // is centred on the cell and starts 2 px above its lower edge, running on into the
            // strip below.
            for (int ly = 0; ly < label.h; ++ly)
                for (int lx = 0; lx < label.w; ++lx)
                    canvas.OverPremultiplied(static_cast<int>(x) + (kCell - label.w) / 2 + lx,
                                             static_cast<int>(y) + kCell - 2 + ly, label.At(lx, ly));
        }
    }
    return canvas.ToPicture();
}

}  // namespace veredicto::sprites
