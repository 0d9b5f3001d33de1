#pragma once

#include <cstdint>
#include <string>

namespace veredicto {

// One file of an entity: its name and the address a plain GET downloads it from.
struct FileMetadata {
    std::string fileName;
    std::string downloadUrl;
    int64_t size = 0;
};

}  // namespace veredicto
