/*
 * Parses hex text into a colour, blends two colours and rounds channels to bytes, with 255
 * standing for a full channel in both directions.
 */
#include "platform/ui/Color.h"

#include <algorithm>
#include <cmath>

namespace veredicto {

namespace {

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    // FromHex rejects the whole text on this value.
    return -1;
}

}  // namespace

std::optional<Color> Color::FromHex(std::string_view hex) {
    if (hex.size() != 7 && hex.size() != 9) return std::nullopt;
    if (hex[0] != '#') return std::nullopt;
    // Alpha starts at 255, so the form without alpha digits comes out opaque.
    uint8_t bytes[4] = {0, 0, 0, 255};
    const size_t count = (hex.size() - 1) / 2;
    for (size_t i = 0; i < count; ++i) {
        const int hi = HexDigit(hex[1 + 2 * i]);
        const int lo = HexDigit(hex[2 + 2 * i]);
        if (hi < 0 || lo < 0) return std::nullopt;
        // The digits "80" give 8 * 16 + 0 = 128.
        bytes[i] = static_cast<uint8_t>(hi * 16 + lo);
    }
    return FromBytes(bytes[0], bytes[1], bytes[2], bytes[3]);
}

Color Color::Lerp(const Color& from, const Color& to, float t) {
    // A t outside 0..1 gives one of the two end colours.
    t = std::clamp(t, 0.0f, 1.0f);
    return Color{from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t, from.b + (to.b - from.b) * t,
                 from.a + (to.a - from.a) * t};
}

uint8_t Color::ToByte(float v) {
    // 0.5 becomes 127.5 and rounds to 128; clamping first keeps the result within a byte.
    return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

}  // namespace veredicto
