#pragma once
// A decoded picture the presenter can draw: RGBA, 8 bits per channel, rows top to bottom,
// not premultiplied.

#include <cstdint>
#include <vector>

namespace veredicto {

class Picture {
  public:
    Picture() = default;
    // Transparent black of the given size (negative sizes count as zero).
    Picture(int32_t width, int32_t height)
        : width_(width > 0 && height > 0 ? width : 0),
          height_(width > 0 && height > 0 ? height : 0),
          pixels_(static_cast<size_t>(width_) * static_cast<size_t>(height_) * 4, 0) {}
    // Takes pixels of exactly width * height * 4 bytes; anything else gives an empty picture.
    Picture(int32_t width, int32_t height, std::vector<uint8_t> rgba) {
        if (width > 0 && height > 0 &&
            rgba.size() == static_cast<size_t>(width) * static_cast<size_t>(height) * 4) {
            width_ = width;
            height_ = height;
            pixels_ = std::move(rgba);
        }
    }

    int32_t Width() const { return width_; }
    int32_t Height() const { return height_; }
    bool Empty() const { return pixels_.empty(); }
    const std::vector<uint8_t>& Pixels() const { return pixels_; }
    std::vector<uint8_t>& Pixels() { return pixels_; }

    // Pixel (x, y) as 0xRRGGBBAA; callers keep x and y inside the picture.
    uint32_t At(int32_t x, int32_t y) const {
        const uint8_t* p =
            &pixels_[(static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)) * 4];
        return uint32_t{p[0]} << 24 | uint32_t{p[1]} << 16 | uint32_t{p[2]} << 8 | p[3];
    }
    void Set(int32_t x, int32_t y, uint32_t rgba) {
        uint8_t* p =
            &pixels_[(static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)) * 4];
        p[0] = static_cast<uint8_t>(rgba >> 24);
        p[1] = static_cast<uint8_t>(rgba >> 16);
        p[2] = static_cast<uint8_t>(rgba >> 8);
        p[3] = static_cast<uint8_t>(rgba);
    }

    bool operator==(const Picture&) const = default;

  private:
    int32_t width_ = 0;
    int32_t height_ = 0;
    std::vector<uint8_t> pixels_;
};

}  // namespace veredicto
