#pragma once
// An RGBA colour with float channels in 0..1, as the elements and tweens use it. The game gives
// most colours as 8-bit channels, hence FromBytes.

#include <cstdint>
#include <optional>
#include <string_view>

namespace veredicto {

struct Color {
    float r = 1.0f;
    float g = 1.0f;
    float b = 1.0f;
    float a = 1.0f;

    static constexpr Color FromBytes(uint8_t r, uint8_t g, uint8_t b, uint8_t a = 255) {
        return Color{r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
    }
    static constexpr Color White() { return Color{1, 1, 1, 1}; }
    static constexpr Color Black() { return Color{0, 0, 0, 1}; }
    static constexpr Color Clear() { return Color{0, 0, 0, 0}; }

    // "#RRGGBB" or "#RRGGBBAA" (the leading '#' is required); nothing for anything else.
    static std::optional<Color> FromHex(std::string_view hex);

    // Channels rounded to bytes, for drawing and for comparing colours given as bytes.
    uint8_t R8() const { return ToByte(r); }
    uint8_t G8() const { return ToByte(g); }
    uint8_t B8() const { return ToByte(b); }
    uint8_t A8() const { return ToByte(a); }

    Color WithAlpha(float alpha) const { return Color{r, g, b, alpha}; }
    static Color Lerp(const Color& from, const Color& to, float t);

    friend bool operator==(const Color&, const Color&) = default;

  private:
    static uint8_t ToByte(float v);
};

}  // namespace veredicto
