#pragma once
// How well a text reads on a picture: the WCAG contrast of its colour against the mean of the
// opaque pixels in the band of the picture it sits over.

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/services/Picture.h"

namespace veredicto::test {

// WCAG relative luminance of an sRGB colour (0..1 channels).
inline double Luminance(double r, double g, double b) {
    auto lin = [](double c) { return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); };
    return 0.2126 * lin(r) + 0.7152 * lin(g) + 0.0722 * lin(b);
}

inline double Contrast(double a, double b) {
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

// The mean luminance of the opaque pixels in a band of the picture (fractions from the top),
// leaving out a tenth at each side, where the corners round off.
inline double BandLuminance(const Picture& picture, float top, float bottom) {
    double sum = 0.0;
    int count = 0;
    const int y0 = static_cast<int>(picture.Height() * top), y1 = static_cast<int>(picture.Height() * bottom);
    for (int y = y0; y < y1; ++y)
        for (int x = picture.Width() / 10; x < picture.Width() * 9 / 10; ++x) {
            const uint32_t p = picture.At(x, y);
            if ((p & 0xFFu) < 200u) continue;
            sum += Luminance((p >> 24) / 255.0, (p >> 16 & 0xFFu) / 255.0, (p >> 8 & 0xFFu) / 255.0);
            ++count;
        }
    return count > 0 ? sum / count : 1.0;
}

}  // namespace veredicto::test
