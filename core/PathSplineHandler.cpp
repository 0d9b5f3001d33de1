/*
 * Rebuilds the spline from the five markers' current positions, or leaves it alone when a marker
 * is missing.
 */
#include "core/PathSplineHandler.h"

#include <vector>

#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"
#include "platform/services/Log.h"

namespace veredicto {

void PathSplineHandler::CreatePath() {
    std::vector<Vector3> points;
    points.reserve(5);
    for (SceneObject* cube : {Cube01, Cube02, Cube03, Cube04, Cube05}) {
        if (cube == nullptr) {
            Log::Error("PathSplineHandler: a path marker is not set");
            return;
        }
        points.push_back(cube->transform().position());
    }
    // Reached only with all five points, so a failed call keeps the previous path; holders of the
    // old pointer keep their curve.
    Spline = std::make_shared<const veredicto::Spline>(std::move(points));
}

}  // namespace veredicto
