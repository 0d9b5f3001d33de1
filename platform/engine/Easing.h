/*
 * Turns a tween's linear progress into eased progress with one stateless switch over the curve.
 * Out curves are their In curves turned about the centre, 1 - f(1 - t), and InOut curves squeeze
 * the two shapes into the halves of the range, so both halves must meet at 0.5.
 */
#pragma once
// Evaluates an easing curve at t in [0, 1]. The ends are exact (0 at 0, 1 at 1) so a finished
// tween lands on its end value; back curves overshoot in between.

#include <cmath>
#include <numbers>

#include "platform/engine/Ease.h"

namespace veredicto {

class Easing {
  public:
    static float Evaluate(Ease ease, float t) {
        // These returns also protect the circle curves: t = 1.2 would give InCirc the root of 1 -
        // 1.44, which is NaN.
        if (t <= 0.0f) return 0.0f;
        if (t >= 1.0f) return 1.0f;
        constexpr float kBack = 1.70158f;
        // The larger factor makes up for InOutBack halving its output: the dip stays near -0.1,
        // about the same as InBack's.
        constexpr float kBackInOut = kBack * 1.525f;
        constexpr float kPi = std::numbers::pi_v<float>;
        switch (ease) {
            case Ease::Linear:
                return t;
            case Ease::InQuad:
                return t * t;
            case Ease::OutQuad:
                return 1.0f - (1.0f - t) * (1.0f - t);
            case Ease::InOutQuad:
                // The halves mirror each other: t = 0.25 gives 0.125, and t = 0.75 gives 1 - 0.25
                // / 2 = 0.875.
                return t < 0.5f ? 2.0f * t * t : 1.0f - Pow(2.0f - 2.0f * t, 2) / 2.0f;
            case Ease::InCubic:
                return t * t * t;
            case Ease::OutCubic:
                return 1.0f - Pow(1.0f - t, 3);
            case Ease::InOutCubic:
                return t < 0.5f ? 4.0f * t * t * t : 1.0f - Pow(2.0f - 2.0f * t, 3) / 2.0f;
            case Ease::InQuart:
                return Pow(t, 4);
            case Ease::OutQuart:
                return 1.0f - Pow(1.0f - t, 4);
            case Ease::InOutQuart:
                return t < 0.5f ? 8.0f * Pow(t, 4) : 1.0f - Pow(2.0f - 2.0f * t, 4) / 2.0f;
            case Ease::InQuint:
                return Pow(t, 5);
            case Ease::OutQuint:
                return 1.0f - Pow(1.0f - t, 5);
            case Ease::InOutQuint:
                return t < 0.5f ? 16.0f * Pow(t, 5) : 1.0f - Pow(2.0f - 2.0f * t, 5) / 2.0f;
            case Ease::InCirc:
                return 1.0f - std::sqrt(1.0f - t * t);
            case Ease::OutCirc:
                return std::sqrt(1.0f - (t - 1.0f) * (t - 1.0f));
            case Ease::InOutCirc:
                return t < 0.5f ? (1.0f - std::sqrt(1.0f - 4.0f * t * t)) / 2.0f
                                : (std::sqrt(1.0f - Pow(2.0f - 2.0f * t, 2)) + 1.0f) / 2.0f;
            case Ease::InBack:
                return (kBack + 1.0f) * t * t * t - kBack * t * t;
            case Ease::OutBack: {
                // u runs from -1 to 0, so the square term lifts the curve past 1: t = 0.5 gives
                // about 1.088.
                const float u = t - 1.0f;
                return 1.0f + (kBack + 1.0f) * u * u * u + kBack * u * u;
            }
            case Ease::InOutBack: {
                if (t < 0.5f) {
                    const float u = 2.0f * t;
                    return u * u * ((kBackInOut + 1.0f) * u - kBackInOut) / 2.0f;
                }
                // u runs from -1 to 0 here; at u = -1 the bracket is -1 + 2, so this half starts
                // at 0.5.
                const float u = 2.0f * t - 2.0f;
                return (u * u * ((kBackInOut + 1.0f) * u + kBackInOut) + 2.0f) / 2.0f;
            }
            case Ease::InSine:
                return 1.0f - std::cos(t * kPi / 2.0f);
            case Ease::OutSine:
                return std::sin(t * kPi / 2.0f);
            case Ease::InOutSine:
                return -(std::cos(kPi * t) - 1.0f) / 2.0f;
        }
        // Reached only by a value outside the enumerators, which then eases linearly.
        return t;
    }

  private:
    // Multiplies n - 1 times, so n must be at least 1; the curves pass 2 to 5.
    static float Pow(float v, int n) {
        float r = v;
        for (int i = 1; i < n; ++i) r *= v;
        return r;
    }
};

}  // namespace veredicto
