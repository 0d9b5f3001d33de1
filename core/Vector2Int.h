#pragma once

#include <cstdint>
#include <ostream>

namespace veredicto {

// A pair of integers: mode records (right answers, answers given) and character ranges.
// Stored as an object with "x" then "y".
struct Vector2Int {
    int32_t x = 0;
    int32_t y = 0;

    constexpr Vector2Int() = default;
    constexpr Vector2Int(int32_t x_, int32_t y_) : x(x_), y(y_) {}

    friend constexpr bool operator==(const Vector2Int&, const Vector2Int&) = default;

    template <class Self, class Field>
    static void JsonFields(Self& self, Field& field) {
        field("x", self.x);
        field("y", self.y);
    }
};

inline std::ostream& operator<<(std::ostream& os, const Vector2Int& v) {
    return os << '(' << v.x << ", " << v.y << ')';
}

}  // namespace veredicto
