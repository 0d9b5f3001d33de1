/*
 * Converts between PNG bytes and RGBA pictures with libpng's simplified interface, with the file
 * functions as layers over the in-memory ones. Decoding checks the signature, the chunk lengths,
 * the header and the size limits, in that order, before it allocates pixels. Writing goes to a
 * temporary file that is then renamed over the target. Failures come back as an empty result or
 * false, with the reason in the error string if the caller passed one.
 */
#include "platform/services/Png.h"

#include <png.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <fstream>

namespace veredicto {
namespace {

void SetError(std::string* error, std::string text) {
    if (error) *error = std::move(text);
}

// libpng reserves a chunk's declared length before it reads the chunk, so a picture of a hundred
// bytes could reserve gigabytes. A chunk that claims more than the bytes hold is refused first.
bool ChunksFitIn(std::span<const uint8_t> bytes) {
    constexpr size_t kSignature = 8, kFraming = 12;  // length, type, CRC
    // The caller has checked that the signature's 8 bytes are there, so size - at cannot wrap. A
    // first chunk of 13 data bytes moves at from 8 to 8 + 12 + 13 = 33.
    size_t at = kSignature;
    while (bytes.size() - at >= kFraming) {
        const uint32_t length = uint32_t{bytes[at]} << 24 | uint32_t{bytes[at + 1]} << 16 |
                                uint32_t{bytes[at + 2]} << 8 | bytes[at + 3];
        // Subtracting from the size, rather than adding to the length, keeps a huge length from
        // overflowing. It also keeps at within the bytes after each step.
        if (length > bytes.size() - at - kFraming) return false;
        // Bytes after the end chunk are not looked at.
        if (std::equal(bytes.begin() + static_cast<std::ptrdiff_t>(at + 4),
                       bytes.begin() + static_cast<std::ptrdiff_t>(at + 8), "IEND"))
            return true;
        at += kFraming + length;
    }
    return true;  // a cut-off end is libpng's to report
}

}  // namespace

std::optional<Picture> Png::Decode(std::span<const uint8_t> bytes, Limits limits, std::string* error) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    // The size comes first because png_sig_cmp reads 8 bytes.
    if (bytes.size() < 8 || png_sig_cmp(bytes.data(), 0, 8) != 0) {
        SetError(error, "not a PNG picture");
        return std::nullopt;
    }
    if (!ChunksFitIn(bytes)) {
        SetError(error, "unreadable PNG: a chunk runs past the end of the picture");
        return std::nullopt;
    }
    if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) {
        // The message lives inside image, so it is copied before image is freed.
        SetError(error, std::string("unreadable PNG: ") + image.message);
        png_image_free(&image);
        return std::nullopt;
    }
    // Checked before anything is allocated for the pixels.
    if (image.width == 0 || image.height == 0 || image.width > static_cast<png_uint_32>(limits.maxWidth) ||
        image.height > static_cast<png_uint_32>(limits.maxHeight)) {
        SetError(error, "PNG of " + std::to_string(image.width) + " x " + std::to_string(image.height) +
                            " is over the limit of " + std::to_string(limits.maxWidth) + " x " +
                            std::to_string(limits.maxHeight));
        png_image_free(&image);
        return std::nullopt;
    }
    // Makes libpng convert other colour types to the four bytes a pixel that Picture holds. It has
    // to be set before PNG_IMAGE_SIZE, which depends on it: 2 x 3 pixels give 24 bytes.
    image.format = PNG_FORMAT_RGBA;
    const int32_t width = static_cast<int32_t>(image.width);
    const int32_t height = static_cast<int32_t>(image.height);
    std::vector<uint8_t> pixels(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr)) {
        SetError(error, std::string("unreadable PNG: ") + image.message);
        png_image_free(&image);
        return std::nullopt;
    }
    return Picture(width, height, std::move(pixels));
}

std::optional<Picture> Png::ReadFile(const std::filesystem::path& file, Limits limits, std::string* error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        SetError(error, "cannot open " + file.string());
        return std::nullopt;
    }
    // Reading a huge file only to refuse it would be wasteful: a PNG this large is over any cap.
    std::error_code ec;
    const auto size = std::filesystem::file_size(file, ec);
    // Widened before multiplying so that the product does not overflow int. Limits of 100 x 100
    // give a cap of 80000 + 65536 = 145536 bytes.
    const uintmax_t cap =
        static_cast<uintmax_t>(limits.maxWidth) * static_cast<uintmax_t>(limits.maxHeight) * 8 + 65536;
    if (ec || size > cap) {
        SetError(error, "cannot read " + file.string() + (ec ? ": " + ec.message() : ": file too large"));
        return std::nullopt;
    }
    std::vector<uint8_t> bytes(static_cast<size_t>(size));
    if (!in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()))) {
        SetError(error, "cannot read " + file.string());
        return std::nullopt;
    }
    // Decode reports into a string of its own so that the file name can be put in front.
    std::string why;
    auto picture = Decode(bytes, limits, &why);
    if (!picture) SetError(error, file.string() + ": " + why);
    return picture;
}

std::vector<uint8_t> Png::Encode(const Picture& picture, std::string* error) {
    if (picture.Empty()) {
        SetError(error, "cannot encode an empty picture");
        return {};
    }
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(picture.Width());
    image.height = static_cast<png_uint_32>(picture.Height());
    image.format = PNG_FORMAT_RGBA;
    png_alloc_size_t size = 0;
    // With no buffer given, this call only works out the size needed; the second one writes. A row
    // stride of 0 means rows without gaps.
    if (!png_image_write_to_memory(&image, nullptr, &size, 0, picture.Pixels().data(), 0, nullptr)) {
        SetError(error, std::string("cannot encode PNG: ") + image.message);
        return {};
    }
    std::vector<uint8_t> bytes(size);
    if (!png_image_write_to_memory(&image, bytes.data(), &size, 0, picture.Pixels().data(), 0, nullptr)) {
        SetError(error, std::string("cannot encode PNG: ") + image.message);
        return {};
    }
    // The second call sets size to the bytes really written, so any excess is cut off.
    bytes.resize(size);
    return bytes;
}

bool Png::WriteFile(const Picture& picture, const std::filesystem::path& file, std::string* error) {
    const auto bytes = Encode(picture, error);
    // A successful encoding is never empty, so this means failure, and Encode has already set the
    // error.
    if (bytes.empty()) return false;
    return WriteEncoded(bytes, file, error);
}

bool Png::WriteEncoded(std::span<const uint8_t> bytes, const std::filesystem::path& file,
                       std::string* error) {
    // The process id keeps two processes that write the same target from sharing a temporary file.
    // Staying in the target's folder lets the rename replace the target in one step.
    const std::filesystem::path temp = file.string() + ".tmp" + std::to_string(getpid());
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        // Brings a failed write to light before the test below; at closing time it would go
        // unnoticed.
        out.flush();
        if (!out) {
            SetError(error, "cannot write " + temp.string());
            // A separate code that is ignored: the write failure is what the caller hears about,
            // not a failed clean-up.
            std::error_code ec;
            std::filesystem::remove(temp, ec);
            return false;
        }
    }
    std::error_code ec;
    std::filesystem::rename(temp, file, ec);
    if (ec) {
        SetError(error, "cannot write " + file.string() + ": " + ec.message());
        // ec may be overwritten here because its message is already in the error text.
        std::filesystem::remove(temp, ec);
        return false;
    }
    return true;
}

}  // namespace veredicto
