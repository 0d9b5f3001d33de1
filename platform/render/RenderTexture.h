#pragma once
// A picture redrawn while it shows (a playing video) under a sprite name: an Image whose sprite
// names a live render texture draws it, ahead of runtime and packed pictures. The presenter keeps
// one streaming texture per render texture and copies the pixels only when the frame count moved.
// Main thread only.

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

#include "platform/services/Picture.h"

namespace veredicto {

class RenderTexture {
  public:
    // Registers under `name` for its lifetime; the first one of a name wins.
    explicit RenderTexture(std::string name);
    ~RenderTexture();
    RenderTexture(const RenderTexture&) = delete;
    RenderTexture& operator=(const RenderTexture&) = delete;

    const std::string& Name() const { return name_; }
    // The picture to write a frame into, sized as asked (its pixels kept when the size stays);
    // Commit shows it.
    Picture& Begin(int32_t width, int32_t height);
    void Commit() { ++frame_; }
    // Takes a whole frame over.
    void Show(Picture picture) {
        picture_ = std::move(picture);
        ++frame_;
    }
    // No pixels: draws nothing until the next frame.
    void Release();

    const Picture& picture() const { return picture_; }
    uint64_t Frame() const { return frame_; }

    static RenderTexture* Find(std::string_view name);
    static bool Any() { return !live_.empty(); }

  private:
    std::string name_;
    Picture picture_;
    uint64_t frame_ = 1;
    static inline std::map<std::string, RenderTexture*, std::less<>> live_;
};

}  // namespace veredicto
