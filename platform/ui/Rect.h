#pragma once
// An axis-aligned rectangle by its corners.

#include "platform/engine/Vector2.h"

namespace veredicto {

struct Rect {
    Vector2 min;
    Vector2 max;

    Vector2 size() const { return max - min; }
    Vector2 center() const { return (min + max) * 0.5f; }
    bool Contains(Vector2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
};

}  // namespace veredicto
