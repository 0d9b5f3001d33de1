#pragma once
// The named drawing layers, back to front. Canvases, sprites and particles name their layer;
// drawing and hit-testing order by layer first, then by the order within it. "Default" always
// exists; a name that was never declared sorts with it.

#include <string>
#include <string_view>
#include <vector>

namespace veredicto {

class SortingLayers {
  public:
    static constexpr std::string_view kDefault = "Default";

    // Back to front; "Default" is added in front of the rest when the list leaves it out.
    static void Set(std::vector<std::string> backToFront);
    static const std::vector<std::string>& Names() { return layers_; }
    static int IndexOf(std::string_view name);

  private:
    static inline std::vector<std::string> layers_{std::string(kDefault)};
};

}  // namespace veredicto
