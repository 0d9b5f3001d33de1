/*
 * Maps raw 32-bit draws to bounded integers, floats and points. Both integer ranges compute a span
 * and leave the draw to Below. Below and InsideUnitSphere reject some draws, so the number of raw
 * values used per call varies.
 */
#include "platform/engine/Random.h"

namespace veredicto {

Random::Random() {
    std::random_device device;
    Seed((static_cast<uint64_t>(device()) << 32) | device());
}

Random& Random::Shared() {
    static Random shared;
    return shared;
}

uint32_t Random::Below(uint32_t bound) {
    // Lemire's multiply-and-reject.
    uint64_t m = static_cast<uint64_t>(NextUInt()) * bound;
    uint32_t low = static_cast<uint32_t>(m);
    if (low < bound) {
        // This is 2^32 mod bound: for bound 6 it is 4, so low words 0 to 3 are redrawn.
        const uint32_t threshold = (0u - bound) % bound;
        while (low < threshold) {
            m = static_cast<uint64_t>(NextUInt()) * bound;
            low = static_cast<uint32_t>(m);
        }
    }
    return static_cast<uint32_t>(m >> 32);
}

int Random::Range(int min, int maxExclusive) {
    if (maxExclusive <= min) return min;
    const uint32_t span = static_cast<uint32_t>(static_cast<int64_t>(maxExclusive) - min);
    return static_cast<int>(static_cast<int64_t>(min) + Below(span));
}

int Random::RangeInclusive(int min, int max) {
    if (max < min) return min;
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(max) - min) + 1;
    if (span > 0xFFFFFFFFull) return static_cast<int>(NextUInt());  // the whole int range
    return static_cast<int>(static_cast<int64_t>(min) + Below(static_cast<uint32_t>(span)));
}

float Random::Value() {
    // 24 bits fit a float exactly, so the largest result is 16777215 / 16777216, still below 1.
    return static_cast<float>(NextUInt() >> 8) * (1.0f / 16777216.0f);
}

Vector3 Random::InsideUnitSphere() {
    // Points from the enclosing cube are redrawn until one falls inside; about 52% do.
    for (;;) {
        const Vector3 p{Value() * 2.0f - 1.0f, Value() * 2.0f - 1.0f, Value() * 2.0f - 1.0f};
        if (Vector3::Dot(p, p) <= 1.0f) return p;
    }
}

}  // namespace veredicto
