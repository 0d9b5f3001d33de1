#pragma once
// The app's packed resources, loaded by path without extension ("LangData",
// "PreguntasData/ES/PreguntasDataCultura", "sprites/CollectionMural_00"), and its streaming
// assets (question pictures). Loaded resources are cached and shared; ReleaseUnused drops the
// ones nobody holds any more. Main thread only.
//
// A path is relative, separated by '/', without "." or ".." parts: whatever text it was built
// from, it cannot reach outside the resources folder.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/services/Picture.h"

namespace veredicto {

class Resources {
  public:
    using Bytes = std::vector<uint8_t>;

    virtual ~Resources() = default;

    // Null when missing or unreadable; error (when given) then says which and why.
    virtual std::shared_ptr<const std::string> LoadText(std::string_view path,
                                                        std::string* error = nullptr) = 0;
    virtual std::shared_ptr<const Picture> LoadPicture(std::string_view path,
                                                       std::string* error = nullptr) = 0;
    // The packed picture's file (PNG) as it is stored, read now and not cached, for copying it
    // elsewhere without decoding it.
    virtual std::shared_ptr<const Bytes> ReadPictureFile(std::string_view path,
                                                         std::string* error = nullptr) = 0;
    // The encoded clip (WAV or Ogg) for the audio player to decode.
    virtual std::shared_ptr<const Bytes> LoadSound(std::string_view path, std::string* error = nullptr) = 0;

    // A streaming asset is read at the moment it is asked for and not cached
    // ("QuestionImages/Ciencia/Ciencia_12.png", extension included).
    virtual std::shared_ptr<const Bytes> ReadStreamingAsset(std::string_view relativePath,
                                                            std::string* error = nullptr) = 0;

    // Drops cached resources no caller holds; returns how many were dropped.
    virtual size_t ReleaseUnused() = 0;
    virtual size_t CachedCount() const = 0;

    // True when the path has only plain relative parts.
    static bool IsSafePath(std::string_view path);
};

}  // namespace veredicto
