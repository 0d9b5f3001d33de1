#pragma once

#include <memory>

#include "platform/engine/Component.h"
#include "platform/engine/Spline.h"

namespace veredicto {

// Five marker objects that make a spline path; the coin flight moves the end markers and rebuilds
// the path before each flight.
class PathSplineHandler : public Component {
  public:
    SceneObject* Cube01 = nullptr;
    SceneObject* Cube02 = nullptr;
    SceneObject* Cube03 = nullptr;
    SceneObject* Cube04 = nullptr;
    SceneObject* Cube05 = nullptr;
    std::shared_ptr<const veredicto::Spline> Spline;

    // Through the markers' world positions at this moment, in order.
    void CreatePath();
};

}  // namespace veredicto
