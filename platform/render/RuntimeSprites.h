#pragma once
// Pictures the game makes at run time (downloaded news cards, question pictures from the
// streaming assets, a captured screen) shown under a sprite name: an Image or SpriteRenderer whose
// sprite names an entry here draws that picture, ahead of any packed sprite of the same name.
// Main thread only; no drawing library is involved, so logic and tests can fill it headless.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/services/Picture.h"

namespace veredicto {

class RuntimeSprites {
  public:
    // An empty picture or null removes the entry.
    static void Set(std::string name, std::shared_ptr<const Picture> picture);
    static void Remove(std::string_view name);
    static std::shared_ptr<const Picture> Find(std::string_view name);
    static void Clear();
    // Grows on every change, so the presenter rechecks its textures only when something changed.
    static uint64_t Revision() { return revision_; }

  private:
    static inline std::map<std::string, std::shared_ptr<const Picture>, std::less<>> pictures_;
    static inline uint64_t revision_ = 0;
};

}  // namespace veredicto
