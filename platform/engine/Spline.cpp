/*
 * Evaluates a Catmull-Rom curve by distance travelled, so equal steps of t cover roughly equal
 * lengths. The constructor samples every segment into a table of running lengths, and Point
 * searches that table to turn a distance back into a segment and its local parameter.
 */
#include "platform/engine/Spline.h"

#include <algorithm>
#include <utility>

namespace veredicto {
namespace {
constexpr int kSamples = 32;  // per segment, for the length table
}

Spline::Spline(std::vector<Vector3> points) : points_(std::move(points)) {
    if (points_.empty()) points_.push_back(Vector3::Zero());
    // The curve runs from the second point to the second last; the outer two only shape the ends.
    // Short inputs get their ends doubled: a, b, c becomes a, a, b, c, c, two segments through all
    // three.
    if (points_.size() < 4) {
        points_.insert(points_.begin(), points_.front());
        points_.push_back(points_.back());
    }
    while (points_.size() < 4) points_.push_back(points_.back());
    const size_t segments = points_.size() - 3;
    lengths_.reserve(segments * kSamples + 1);
    lengths_.push_back(0.0f);
    Vector3 last = SegmentPoint(0, 0.0f);
    float total = 0.0f;
    for (size_t s = 0; s < segments; ++s)
        for (int i = 1; i <= kSamples; ++i) {
            const Vector3 p = SegmentPoint(s, static_cast<float>(i) / kSamples);
            total += Vector3::Distance(p, last);
            lengths_.push_back(total);
            last = p;
        }
    length_ = total;
}

// Gives p1 at u = 0 and p2 at u = 1, so neighbouring segments meet.
Vector3 Spline::SegmentPoint(size_t segment, float u) const {
    const Vector3& p0 = points_[segment];
    const Vector3& p1 = points_[segment + 1];
    const Vector3& p2 = points_[segment + 2];
    const Vector3& p3 = points_[segment + 3];
    const float u2 = u * u;
    const float u3 = u2 * u;
    return (p1 * 2.0f + (p2 - p0) * u + (p0 * 2.0f - p1 * 5.0f + p2 * 4.0f - p3) * u2 +
            (p1 * 3.0f - p0 - p2 * 3.0f + p3) * u3) *
           0.5f;
}

Vector3 Spline::Point(float t) const {
    const size_t segments = points_.size() - 3;
    if (t <= 0.0f) return points_[1];
    if (t >= 1.0f) return points_[points_.size() - 2];
    if (length_ <= 0.0f) return points_[1];
    const float target = t * length_;
    const auto it = std::lower_bound(lengths_.begin(), lengths_.end(), target);
    // At least 1, so that lo exists. If target 5 falls between entries 40 (4.9) and 41 (5.1),
    // within is 0.5 and sample 40.5 / 32 = 1.265625: segment 1, u = 0.265625.
    const size_t hi = std::clamp<size_t>(static_cast<size_t>(it - lengths_.begin()), 1, lengths_.size() - 1);
    const size_t lo = hi - 1;
    const float span = lengths_[hi] - lengths_[lo];
    const float within = span > 0.0f ? (target - lengths_[lo]) / span : 0.0f;
    const float sample = (static_cast<float>(lo) + within) / kSamples;  // in segments
    size_t segment = static_cast<size_t>(sample);
    if (segment >= segments) segment = segments - 1;
    return SegmentPoint(segment, sample - static_cast<float>(segment));
}

}  // namespace veredicto
