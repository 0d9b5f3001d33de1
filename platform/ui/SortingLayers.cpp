/*
 * Holds one list of layer names shared by the whole program, where a name's index is its depth.
 */
#include "platform/ui/SortingLayers.h"

#include <algorithm>

namespace veredicto {

void SortingLayers::Set(std::vector<std::string> backToFront) {
    if (std::find(backToFront.begin(), backToFront.end(), kDefault) == backToFront.end())
        backToFront.insert(backToFront.begin(), std::string(kDefault));
    layers_ = std::move(backToFront);
}

int SortingLayers::IndexOf(std::string_view name) {
    for (size_t i = 0; i < layers_.size(); ++i)
        if (layers_[i] == name) return static_cast<int>(i);
    // This second lookup ends because Set keeps kDefault in the list.
    return IndexOf(kDefault);
}

}  // namespace veredicto
