#pragma once
// The native pixel size of a sprite by name, for "set native size". The resources layer installs
// the lookup once the pictures are known; headless tests install their own.

#include <functional>
#include <optional>
#include <string_view>

#include "platform/engine/Vector2.h"

namespace veredicto {

class SpriteSizes {
  public:
    using Lookup = std::function<std::optional<Vector2>(std::string_view sprite)>;

    static void SetLookup(Lookup lookup) { lookup_ = std::move(lookup); }
    static std::optional<Vector2> NativeSize(std::string_view sprite) {
        return lookup_ ? lookup_(sprite) : std::nullopt;
    }

  private:
    static inline Lookup lookup_;
};

}  // namespace veredicto
