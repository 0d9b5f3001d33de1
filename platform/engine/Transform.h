#pragma once
// The placement of one scene object: local position, Euler rotation (degrees, applied Z, X, Y as
// on the phone engine) and scale, with world position read and write; and, for interface
// elements, the rect transform: anchors, pivot, anchored position and size delta.
//
// A rect object keeps its anchored position as the truth, so a parent that changes size moves
// its children the way the anchors say; its local x and y are derived from it.

#include "platform/engine/Vector2.h"
#include "platform/engine/Vector3.h"

namespace veredicto {

class SceneObject;

class Transform {
  public:
    explicit Transform(SceneObject* owner) : owner_(owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    SceneObject& gameObject() const { return *owner_; }
    Transform* parent() const;

    Vector3 localPosition() const;
    void SetLocalPosition(Vector3 p);
    Vector3 localEulerAngles() const { return euler_; }
    void SetLocalEulerAngles(Vector3 degrees) { euler_ = degrees; }
    Vector3 localScale() const { return scale_; }
    void SetLocalScale(Vector3 s) { scale_ = s; }

    // World space, through every parent's placement.
    Vector3 position() const { return TransformPoint(Vector3::Zero()); }
    void SetPosition(Vector3 world);
    Vector3 lossyScale() const;
    Vector3 TransformPoint(Vector3 local) const;
    Vector3 InverseTransformPoint(Vector3 world) const;

    // Rect transform. Setting any of these makes the object a rect object.
    bool isRect() const { return isRect_; }
    void MakeRect();
    Vector2 anchorMin() const { return anchorMin_; }
    void SetAnchorMin(Vector2 a);
    Vector2 anchorMax() const { return anchorMax_; }
    void SetAnchorMax(Vector2 a);
    void SetAnchors(Vector2 min, Vector2 max);
    Vector2 pivot() const { return pivot_; }
    void SetPivot(Vector2 p);
    Vector2 anchoredPosition() const;
    void SetAnchoredPosition(Vector2 p);
    Vector2 sizeDelta() const { return sizeDelta_; }
    void SetSizeDelta(Vector2 s);
    // The rect's width and height in the parent's units: the anchors' share of the parent's
    // size plus the size delta.
    Vector2 rectSize() const;

    // Copies the placement (not the owner) when a template is instantiated.
    void CopyFrom(const Transform& other);

  private:
    Vector2 AnchorReference() const;

    SceneObject* owner_;
    Vector3 position_{};  // for a rect object only z is used; x and y come from anchored_
    Vector3 euler_{};
    Vector3 scale_{1.0f, 1.0f, 1.0f};
    bool isRect_ = false;
    Vector2 anchorMin_{0.5f, 0.5f};
    Vector2 anchorMax_{0.5f, 0.5f};
    Vector2 pivot_{0.5f, 0.5f};
    Vector2 anchored_{};
    Vector2 sizeDelta_{100.0f, 100.0f};
};

}  // namespace veredicto
