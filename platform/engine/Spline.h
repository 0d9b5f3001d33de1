#pragma once
// A smooth path through points (Catmull-Rom), walked at constant speed. As on the phone engine's
// tween library, the first and last points are control handles: the path runs from the second
// point to the one before last, and putting a handle on its neighbour makes the path start or
// end straight there. With fewer than four points the ends are doubled so the path still runs
// through all of them.
//
// Built once from positions read at the moment of building; moving the markers later does not
// change it (rebuild it instead).

#include <vector>

#include "platform/engine/Vector3.h"

namespace veredicto {

class Spline {
  public:
    explicit Spline(std::vector<Vector3> points);

    // The point at the share `t` (0..1) of the path's length.
    Vector3 Point(float t) const;
    float length() const { return length_; }
    const std::vector<Vector3>& points() const { return points_; }

  private:
    Vector3 SegmentPoint(size_t segment, float u) const;

    std::vector<Vector3> points_;
    // Arc length at each sample: kSamples per segment, plus the start.
    std::vector<float> lengths_;
    float length_ = 0.0f;
};

}  // namespace veredicto
