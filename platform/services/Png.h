#pragma once
// PNG encoding and decoding with libpng. Pictures from outside (downloads, files a player could
// replace) are decoded under a size cap so a small file cannot claim gigabytes once unpacked.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/services/Picture.h"

namespace veredicto {

class Png {
  public:
    struct Limits {
        int32_t maxWidth;
        int32_t maxHeight;
    };
    // Our own packed art; generous, still bounded.
    static constexpr Limits kPackedLimits{16384, 16384};
    // Downloaded or stored pictures: well above any card or share picture.
    static constexpr Limits kOutsideLimits{4096, 4096};

    static std::optional<Picture> Decode(std::span<const uint8_t> bytes, Limits limits,
                                         std::string* error = nullptr);
    static std::optional<Picture> ReadFile(const std::filesystem::path& file, Limits limits,
                                           std::string* error = nullptr);

    // Empty on failure (an empty picture cannot be encoded).
    static std::vector<uint8_t> Encode(const Picture& picture, std::string* error = nullptr);
    // Writes through a temporary file and a rename, so a crash never leaves half a picture
    // under the name.
    static bool WriteFile(const Picture& picture, const std::filesystem::path& file,
                          std::string* error = nullptr);
    // The same for a picture already encoded (a packed file copied as it is).
    static bool WriteEncoded(std::span<const uint8_t> bytes, const std::filesystem::path& file,
                             std::string* error = nullptr);
};

}  // namespace veredicto
