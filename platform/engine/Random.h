#pragma once
// A seedable random source. Each use site that the game fixes to one generator owns its own
// instance; Shared() is the engine's shared generator. The mapping from raw bits to ranges is
// our own, so a seed gives the same sequence on every standard library.

#include <cstdint>
#include <random>
#include <utility>
#include <vector>

#include "platform/engine/Vector3.h"

namespace veredicto {

class Random {
  public:
    Random();  // seeded from the system's entropy
    explicit Random(uint64_t seed) { Seed(seed); }

    static Random& Shared();

    void Seed(uint64_t seed) { engine_.seed(static_cast<std::mt19937::result_type>(seed ^ (seed >> 32))); }

    // [min, max): returns min when max <= min, as the phone engine does.
    int Range(int min, int maxExclusive);
    // [min, max]: returns min when max < min.
    int RangeInclusive(int min, int max);
    // [min, max] for floats.
    float Range(float min, float max) { return min + (max - min) * Value(); }
    // [0, 1).
    float Value();
    // A point inside the sphere of radius 1 (uniform over the volume).
    Vector3 InsideUnitSphere();

    uint32_t NextUInt() { return static_cast<uint32_t>(engine_()); }

    // Fisher-Yates: every order equally likely.
    template <class T>
    void Shuffle(std::vector<T>& items) {
        for (size_t i = items.size(); i > 1; --i) {
            const size_t j = Below(static_cast<uint32_t>(i));
            using std::swap;
            swap(items[i - 1], items[j]);
        }
    }

  private:
    // Uniform in [0, bound), bound > 0, without modulo bias.
    uint32_t Below(uint32_t bound);

    std::mt19937 engine_;
};

}  // namespace veredicto
