#pragma once
// How a value type maps onto the up to four floats a tween interpolates: float, Vector2, Vector3,
// and any colour-like type with r, g, b and a members (the interface elements' Color).

#include "platform/engine/Vector2.h"
#include "platform/engine/Vector3.h"

namespace veredicto {

template <class T>
struct TweenValue;

template <>
struct TweenValue<float> {
    static void Write(float v, float* out) { out[0] = v; }
    static float Read(const float* in) { return in[0]; }
};

template <>
struct TweenValue<Vector2> {
    static void Write(Vector2 v, float* out) {
        out[0] = v.x;
        out[1] = v.y;
    }
    static Vector2 Read(const float* in) { return {in[0], in[1]}; }
};

template <>
struct TweenValue<Vector3> {
    static void Write(Vector3 v, float* out) {
        out[0] = v.x;
        out[1] = v.y;
        out[2] = v.z;
    }
    static Vector3 Read(const float* in) { return {in[0], in[1], in[2]}; }
};

template <class T>
requires requires(T c) {
    c.r;
    c.g;
    c.b;
    c.a;
}
struct TweenValue<T> {
    static void Write(const T& c, float* out) {
        out[0] = c.r;
        out[1] = c.g;
        out[2] = c.b;
        out[3] = c.a;
    }
    static T Read(const float* in) {
        T c{};
        c.r = in[0];
        c.g = in[1];
        c.b = in[2];
        c.a = in[3];
        return c;
    }
};

}  // namespace veredicto
