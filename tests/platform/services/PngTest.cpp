/*
 * Encodes small generated pictures to PNG, decodes them again and compares pixels, first in memory
 * and then through a file. Refusals are tested by damaging a valid encoding, so that each case
 * fails for one chosen reason. Decoding takes size limits and reports failure as an empty result
 * plus an error text, which the tests search for the expected words.
 */
#include "platform/services/Png.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <fstream>

#include "tests/platform/services/TempFolder.h"

namespace veredicto {
namespace {

// Packs four values that vary with position, so swapped channels or axes would show. Pixel (6, 4)
// gets the bytes 240, 120, 70 and 135, from the highest down.
Picture Gradient(int32_t width, int32_t height) {
    Picture picture(width, height);
    for (int32_t y = 0; y < height; ++y)
        for (int32_t x = 0; x < width; ++x)
            picture.Set(x, y,
                        uint32_t(x * 40) << 24 | uint32_t(y * 30) << 16 | uint32_t((x + y) * 7) << 8 |
                            uint32_t(255 - x * 20));
    return picture;
}

// Rewrites the size in the IHDR chunk (and its CRC) of an encoded PNG.
std::vector<uint8_t> WithClaimedSize(std::vector<uint8_t> png, uint32_t width, uint32_t height) {
    // PNG stores its numbers with the highest byte first, hence the shifts 24, 16, 8 and 0.
    auto put = [&](size_t at, uint32_t value) {
        for (int i = 0; i < 4; ++i) png[at + i] = static_cast<uint8_t>(value >> (24 - 8 * i));
    };
    // The 8-byte signature, the chunk length and the chunk type take 16 bytes, so width starts at
    // 16 and height at 20.
    put(16, width);
    put(20, height);
    // The checksum covers the 4 type bytes and 13 data bytes. It must match, or the picture could
    // be refused for its checksum before its size is judged.
    put(29, static_cast<uint32_t>(crc32(0, png.data() + 12, 17)));
    return png;
}

// Puts a text chunk after IHDR that claims `length` bytes: the rest of the file and far more.
std::vector<uint8_t> WithOverlongChunk(std::vector<uint8_t> png, uint32_t length) {
    const uint8_t header[] = {static_cast<uint8_t>(length >> 24), static_cast<uint8_t>(length >> 16),
                              static_cast<uint8_t>(length >> 8), static_cast<uint8_t>(length), 't', 'E', 'X', 't'};
    // The signature's 8 bytes and the 25 of the IHDR chunk end at offset 33, where the next chunk
    // may begin.
    png.insert(png.begin() + 33, std::begin(header), std::end(header));
    return png;
}

TEST(Png, EncodedPictureDecodesToTheSamePixels) {
    const Picture picture = Gradient(7, 5);
    std::string error;
    const auto bytes = Png::Encode(picture, &error);
    ASSERT_FALSE(bytes.empty()) << error;
    const auto back = Png::Decode(bytes, Png::kOutsideLimits, &error);
    ASSERT_TRUE(back) << error;
    EXPECT_EQ(back->Width(), 7);
    EXPECT_EQ(back->Height(), 5);
    EXPECT_EQ(back->At(6, 4), picture.At(6, 4));
    EXPECT_EQ(*back, picture);
}

TEST(Png, BadOrOversizedInputIsRefusedWithAReason) {
    const auto good = Png::Encode(Gradient(12, 3));
    std::vector<uint8_t> truncated(good.begin(), good.begin() + static_cast<long>(good.size() / 2));
    std::vector<uint8_t> corrupt = good;
    // Offset 40 lies beyond the IHDR chunk, so the size still reads correctly and the failure
    // comes later.
    corrupt[40] ^= 0xff;
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        Png::Limits limits;
        const char* reason;
    } cases[] = {
        {"empty", {}, Png::kOutsideLimits, "not a PNG"},
        {"text", {'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd'}, Png::kOutsideLimits, "not a PNG"},
        {"truncated", truncated, Png::kOutsideLimits, "unreadable"},
        {"corrupt data", corrupt, Png::kOutsideLimits, "unreadable"},
        {"wider than the cap", good, {11, 100}, "over the limit"},
        // A few hundred bytes that would unpack to 40 GB.
        {"claims a huge size", WithClaimedSize(good, 100000, 100000), Png::kOutsideLimits, "over the limit"},
        // A chunk claiming 1.6 GB, which libpng would reserve before finding the end.
        {"overlong chunk", WithOverlongChunk(good, 0x62000000), Png::kOutsideLimits, "runs past the end"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(Png::Decode(c.bytes, c.limits, &error)) << c.name;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.name << ": " << error;
    }
    EXPECT_TRUE(Png::Encode(Picture()).empty());
    // A 2 by 2 picture needs 16 bytes at four per pixel; with 15 it becomes empty.
    EXPECT_TRUE(Picture(2, 2, std::vector<uint8_t>(15)).Empty());
}

TEST(Png, WriteFileReplacesThePictureWhole) {
    TempFolder folder;
    const auto file = folder / "CollectionMural_00.png";
    std::ofstream(file) << "old contents";
    std::string error;
    ASSERT_TRUE(Png::WriteFile(Gradient(3, 3), file, &error)) << error;
    const auto back = Png::ReadFile(file, Png::kOutsideLimits, &error);
    ASSERT_TRUE(back) << error;
    EXPECT_EQ(*back, Gradient(3, 3));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()), {}), 1);  // no temp left
    // Missing parent folders are not created; the write fails.
    EXPECT_FALSE(Png::WriteFile(Gradient(3, 3), folder / "missing/dir/x.png", &error));
    EXPECT_FALSE(Png::ReadFile(folder / "nothing.png", Png::kOutsideLimits, &error));
    EXPECT_NE(error.find("nothing.png"), std::string::npos);
}

}  // namespace
}  // namespace veredicto
