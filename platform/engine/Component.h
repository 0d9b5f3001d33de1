#pragma once
// A behaviour attached to a scene object. The scene calls the lifecycle steps as the phone engine
// does: Awake once when the object is first active (in the scene's declared creation order at
// start-up), OnEnable/OnDisable as the component goes live or stops, Start once before its first
// Update, Update every frame while live, the application events, and OnDestroy at the end of the
// frame the component or its object was destroyed in.
//
// Overrides must not call Component::Update: the base version tells the scene that the component
// has no per-frame work, and the scene stops calling it.

#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>

#include "platform/engine/Routine.h"

namespace veredicto {

class CloneMap;
class Scene;
class SceneObject;
class Time;
class Transform;

class Component {
  public:
    Component() = default;
    // Copies what a template carries (the enabled switch), not the scene bookkeeping.
    Component(const Component& other) : enabled_(other.enabled_) {}
    Component& operator=(const Component&) = delete;
    virtual ~Component() = default;

    SceneObject& gameObject() const { return *object_; }
    Transform& transform() const;
    Scene& scene() const;
    const Time& time() const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // Enabled, on an object active in the hierarchy, and not being destroyed.
    bool isActiveAndEnabled() const;
    bool isDestroyed() const { return destroyPending_; }

    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T, class... Args>
    T* AddComponent(Args&&... args);

    // Lifecycle steps.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update();
    virtual void OnDisable() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationFocus(bool /*focused*/) {}
    virtual void OnApplicationQuit() {}
    virtual void OnDestroy() {}

    // Instantiating a template copies each component (by its copy constructor unless overridden),
    // then lets every copy point its references inside the template at the copies.
    virtual std::unique_ptr<Component> Clone() const;
    virtual void RemapReferences(const CloneMap& /*map*/) {}

    // Named timers on game time. The name identifies the timer because a callback cannot
    // identify itself; the same name may be pending more than once, as on the phone engine.
    // They keep running while the object is inactive and end with the component.
    void Invoke(std::string_view name, float delay, std::function<void()> fn);
    // First call after `delay` (0: in the next timer pass of this frame), then every `period`.
    void InvokeRepeating(std::string_view name, float delay, float period, std::function<void()> fn);
    void CancelInvoke(std::string_view name);
    void CancelInvoke();
    bool IsInvoking(std::string_view name) const;
    bool IsInvoking() const;

    // Stepwise routines (Routine.h, RoutineWaits.h). A routine runs at once up to its first wait;
    // it is stopped when the object goes inactive or the component is destroyed, not when the
    // component is merely disabled. An inactive object starts nothing (an empty handle).
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle handle);
    void StopAllRoutines();
    bool IsRoutineRunning(RoutineHandle handle) const;

    // Removes this component at the end of the frame.
    void RemoveSelf();

    // The phone engine's object statics, through the component's scene.
    SceneObject* Instantiate(const SceneObject& original, SceneObject* parent) const;
    void Destroy(SceneObject* object) const;
    void Destroy(Component* component) const;

  private:
    friend class Scene;
    friend class SceneObject;
    using Cloner = std::unique_ptr<Component> (*)(const Component&);

    SceneObject* object_ = nullptr;
    Cloner cloner_ = nullptr;
    uint64_t sequence_ = 0;  // order of addition, the tie-break of the creation order
    int creationOrder_ = 0;
    bool enabled_ = true;
    bool awoken_ = false;
    bool live_ = false;  // OnEnable delivered and not yet undone
    bool started_ = false;
    bool startQueued_ = false;
    bool inUpdaters_ = false;
    bool noUpdate_ = false;  // the base Update ran: nothing to do per frame
    bool destroyPending_ = false;
};

}  // namespace veredicto

#include "platform/engine/SceneObject.h"
