/*
 * Checks Color's conversions: hex text to colour, with malformed text giving no value, and bytes
 * to stored channels and back.
 */
#include "platform/ui/Color.h"

#include <gtest/gtest.h>

using veredicto::Color;

TEST(Color, FromHexReadsSixAndEightDigits) {
    EXPECT_EQ(Color::FromHex("#E99B3C"), Color::FromBytes(233, 155, 60, 255));
    // The last pair is alpha: hexadecimal 80 is 128.
    EXPECT_EQ(Color::FromHex("#e99b3c80"), Color::FromBytes(233, 155, 60, 128));
    for (const char* bad : {"E99B3C", "#E99B3", "#E99B3C8", "#GG0000", "", "#", "#E99B3C800"})
        EXPECT_EQ(Color::FromHex(bad), std::nullopt) << bad;
}

TEST(Color, BytesRoundTrip) {
    const Color c = Color::FromBytes(90, 101, 227, 7);
    EXPECT_EQ(c.R8(), 90);
    EXPECT_EQ(c.G8(), 101);
    EXPECT_EQ(c.B8(), 227);
    EXPECT_EQ(c.A8(), 7);
    // Channels outside 0 to 1 are clamped when read as bytes: 2.0 gives 255 and -1.0 gives 0.
    const Color outOfRange{2.0f, -1.0f, 0.5f, 1.0f};
    EXPECT_EQ(outOfRange.R8(), 255);
    EXPECT_EQ(outOfRange.G8(), 0);
}
