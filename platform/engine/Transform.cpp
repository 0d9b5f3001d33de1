/*
 * Computes where an object sits in its parent and in the world. Nothing is cached: each query
 * rebuilds the local maps from the current fields and walks the parent chain, so a moved or
 * resized parent shows up in the next read. Rect objects go through AnchorReference and rectSize,
 * which let the anchors and the parent's size decide their local x and y.
 */
#include "platform/engine/Transform.h"

#include <cmath>
#include <numbers>

#include "platform/engine/SceneObject.h"

namespace veredicto {
namespace {

// Local-to-parent affine map: p' = t + m * p, with the scale folded into m.
struct Affine {
    float m[3][3];
    Vector3 t;

    Vector3 Apply(Vector3 p) const {
        return {m[0][0] * p.x + m[0][1] * p.y + m[0][2] * p.z + t.x,
                m[1][0] * p.x + m[1][1] * p.y + m[1][2] * p.z + t.y,
                m[2][0] * p.x + m[2][1] * p.y + m[2][2] * p.z + t.z};
    }

    // Inverse of the linear part applied to (p - t); a degenerate (zero) scale maps to zero.
    Vector3 ApplyInverse(Vector3 p) const {
        // The inverse is the adjugate over the determinant. A rotation has determinant 1, so det
        // is the product of the three scales, and one zero axis is enough to send the whole result
        // to zero.
        const Vector3 d = p - t;
        const float a = m[0][0], b = m[0][1], c = m[0][2];
        const float e = m[1][0], f = m[1][1], g = m[1][2];
        const float h = m[2][0], i = m[2][1], j = m[2][2];
        const float c00 = f * j - g * i, c01 = c * i - b * j, c02 = b * g - c * f;
        const float c10 = g * h - e * j, c11 = a * j - c * h, c12 = c * e - a * g;
        const float c20 = e * i - f * h, c21 = b * h - a * i, c22 = a * f - b * e;
        const float det = a * c00 + b * c10 + c * c20;
        if (std::fabs(det) < 1e-20f) return Vector3::Zero();
        const float inv = 1.0f / det;
        return {(c00 * d.x + c01 * d.y + c02 * d.z) * inv, (c10 * d.x + c11 * d.y + c12 * d.z) * inv,
                (c20 * d.x + c21 * d.y + c22 * d.z) * inv};
    }
};

Affine LocalToParent(Vector3 pos, Vector3 euler, Vector3 scale) {
    constexpr float kDeg = std::numbers::pi_v<float> / 180.0f;
    const float cx = std::cos(euler.x * kDeg), sx = std::sin(euler.x * kDeg);
    const float cy = std::cos(euler.y * kDeg), sy = std::sin(euler.y * kDeg);
    const float cz = std::cos(euler.z * kDeg), sz = std::sin(euler.z * kDeg);
    // R = Ry * Rx * Rz: Z first, then X, then Y.
    const float r[3][3] = {
        {cy * cz + sy * sx * sz, -cy * sz + sy * sx * cz, sy * cx},
        {cx * sz, cx * cz, -sx},
        {-sy * cz + cy * sx * sz, sy * sz + cy * sx * cz, cy * cx},
    };
    Affine a{};
    const float s[3] = {scale.x, scale.y, scale.z};
    // Each column takes its own axis scale, so scaling happens before rotation: scale (2, 1, 1)
    // turned 90 degrees about Z takes (1, 0, 0) to (0, 2, 0), before pos is added.
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col) a.m[row][col] = r[row][col] * s[col];
    a.t = pos;
    return a;
}

}  // namespace

Transform* Transform::parent() const {
    SceneObject* p = owner_->parent();
    return p ? &p->transform() : nullptr;
}

// The anchor point in the parent's space, whose origin is the parent's pivot. A 200x100 parent
// with a centred pivot has its minimum corner at (-100, -50), so anchors at (1, 1) give (100, 50).
// When the two anchors are apart, this object's own pivot picks the point between them.
Vector2 Transform::AnchorReference() const {
    const Transform* p = parent();
    if (!p || !p->isRect_) return Vector2::Zero();
    const Vector2 size = p->rectSize();
    const Vector2 parentMin = -Vector2::Scale(p->pivot_, size);
    const Vector2 anchor = anchorMin_ + Vector2::Scale(anchorMax_ - anchorMin_, pivot_);
    return parentMin + Vector2::Scale(size, anchor);
}

Vector3 Transform::localPosition() const {
    if (!isRect_) return position_;
    const Vector2 xy = AnchorReference() + anchored_;
    return {xy.x, xy.y, position_.z};
}

void Transform::SetLocalPosition(Vector3 p) {
    position_ = p;
    // The reverse of localPosition, so x and y read back as set for as long as the anchor
    // reference does not move.
    if (isRect_) anchored_ = p.xy() - AnchorReference();
}

Vector3 Transform::TransformPoint(Vector3 local) const {
    Vector3 p = local;
    for (const Transform* t = this; t; t = t->parent())
        p = LocalToParent(t->localPosition(), t->euler_, t->scale_).Apply(p);
    return p;
}

// Recurses up to the root first, then undoes one placement per level on the way back down.
Vector3 Transform::InverseTransformPoint(Vector3 world) const {
    const Transform* p = parent();
    const Vector3 inParent = p ? p->InverseTransformPoint(world) : world;
    return LocalToParent(localPosition(), euler_, scale_).ApplyInverse(inParent);
}

void Transform::SetPosition(Vector3 world) {
    const Transform* p = parent();
    SetLocalPosition(p ? p->InverseTransformPoint(world) : world);
}

Vector3 Transform::lossyScale() const {
    Vector3 s = scale_;
    for (const Transform* t = parent(); t; t = t->parent()) s = Vector3::Scale(s, t->scale_);
    return s;
}

void Transform::MakeRect() {
    if (isRect_) return;
    // Keep the current local position: with centred anchors and a plain parent the reference is 0.
    const Vector3 local = position_;
    isRect_ = true;
    anchored_ = local.xy() - AnchorReference();
}

// MakeRect runs first, so a plain object is converted with its old anchors and keeps its place;
// the new anchor can then move it, because anchored_ is left as it was.
void Transform::SetAnchorMin(Vector2 a) {
    MakeRect();
    anchorMin_ = a;
}

void Transform::SetAnchorMax(Vector2 a) {
    MakeRect();
    anchorMax_ = a;
}

void Transform::SetAnchors(Vector2 min, Vector2 max) {
    MakeRect();
    anchorMin_ = min;
    anchorMax_ = max;
}

void Transform::SetPivot(Vector2 p) {
    MakeRect();
    pivot_ = p;
}

Vector2 Transform::anchoredPosition() const {
    return isRect_ ? anchored_ : position_.xy();
}

void Transform::SetAnchoredPosition(Vector2 p) {
    MakeRect();
    anchored_ = p;
}

void Transform::SetSizeDelta(Vector2 s) {
    MakeRect();
    sizeDelta_ = s;
}

// A 200x100 rect parent, anchors (0, 0) to (1, 1) and a delta of (-20, -20) give 180x80. With
// equal anchors, or without a rect parent, the size is just the delta.
Vector2 Transform::rectSize() const {
    if (!isRect_) return Vector2::Zero();
    const Transform* p = parent();
    const Vector2 parentSize = (p && p->isRect_) ? p->rectSize() : Vector2::Zero();
    return Vector2::Scale(parentSize, anchorMax_ - anchorMin_) + sizeDelta_;
}

// anchored_ is copied as it is, so under a parent of another size the copy can land at a different
// local position.
void Transform::CopyFrom(const Transform& other) {
    position_ = other.position_;
    euler_ = other.euler_;
    scale_ = other.scale_;
    isRect_ = other.isRect_;
    anchorMin_ = other.anchorMin_;
    anchorMax_ = other.anchorMax_;
    pivot_ = other.pivot_;
    anchored_ = other.anchored_;
    sizeDelta_ = other.sizeDelta_;
}

}  // namespace veredicto
