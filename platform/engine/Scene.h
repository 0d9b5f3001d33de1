#pragma once
// The one scene: owns the root objects, runs the lifecycle, the frame loop, time and timers.
//
// Sections: construction and the current scene; objects; start-up; the frame; application
// events; instance claims; internals.
//
// Start-up (Start): every component on an active object runs Awake in the declared creation
// order (SetCreationOrder, then the order of addition), then every Start step, before the first
// frame. A frame (Step): sample the clock; drain the main-thread queue; pending Start steps;
// updates; timers; routines; tweens; end-of-frame routines; deferred destroys.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/FrameClock.h"
#include "platform/engine/RoutineRunner.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/TimerScheduler.h"
#include "platform/engine/TweenManager.h"

namespace veredicto {

class CloneMap;

class Scene {
  public:
    // The scene reads `clock` once per frame; the default is the machine's steady clock.
    Scene();
    explicit Scene(const FrameClock& clock);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    // The scene game components reach without a reference, as on a phone engine: the newest live
    // scene, or the one made current last.
    static Scene& Current();
    static Scene* CurrentOrNull();
    void MakeCurrent();

    Time& time() { return time_; }
    const Time& time() const { return time_; }
    TimerScheduler& timers() { return timers_; }
    RoutineRunner& routines() { return routines_; }
    TweenManager& tweens() { return tweens_; }

    // Objects.
    SceneObject* CreateObject(std::string name, SceneObject* parent = nullptr);
    size_t rootCount() const { return roots_.size(); }
    SceneObject* root(size_t index) const { return roots_[index].get(); }
    // "Root/Child/Grandchild" from the roots; nullptr when any step is missing.
    SceneObject* Find(std::string_view path) const;
    // A deep copy of `original` (placement, active flags, components) under `parent`.
    SceneObject* Instantiate(const SceneObject& original, SceneObject* parent = nullptr);
    // Both take effect at the end of the frame; until then the object stays readable and marked.
    void Destroy(SceneObject* object);
    void Destroy(Component* component);

    // Start-up.
    template <class T>
    void SetCreationOrder(int order) {
        creationOrders_[std::type_index(typeid(T))] = order;
    }
    void Start();
    bool started() const { return started_; }

    // One frame.
    void Step();

    // Application events, to every awoken component on an active object.
    void ApplicationPause(bool paused);
    void ApplicationFocus(bool focused);
    void ApplicationQuit();

    // Instance claims: `release` runs when `owner` is destroyed or the scene ends, so a static
    // Instance never outlives its component. See ClaimInstance.h.
    void RegisterInstanceClaim(Component* owner, std::function<void()> release);

  private:
    friend class SceneObject;
    friend class Component;

    void Attach(Component& component);
    void OnComponentAdded(Component& component);
    void RefreshActive(SceneObject& object, bool wasActive);
    void RefreshFlags(SceneObject& object);
    void RunActivation(SceneObject& object);
    void RunDeactivation(SceneObject& object);
    // After the child at `index` ran its callbacks: whether the children were moved meanwhile.
    static bool MovedUnder(const SceneObject& object, size_t index, const SceneObject* child);
    // Set as a loop index, the next step makes it 0.
    static constexpr size_t kRestart = static_cast<size_t>(-1);
    void EnableComponent(Component& component);
    void DisableComponent(Component& component);
    void RunPendingStarts();
    void RunUpdates();
    void FlushDestroys();
    void MarkDestroyed(SceneObject& object);
    // Adds an object already marked destroyed to the end-of-frame list, unless it is there.
    void QueueDestroyed(SceneObject& object);
    void DestroyCallbacks(SceneObject& object);
    void DestroyCallbacks(Component& component);
    void ReleaseClaims(bool all);
    void DropDestroyed();
    // The routine and tween passes of the frame.
    void StepSystems();
    void EndOfFrameSystems();
    void DropDestroyedInSystems();
    void OnObjectDeactivated(SceneObject& object);
    std::unique_ptr<SceneObject> Detach(SceneObject& object);
    SceneObject* CloneTree(const SceneObject& original, SceneObject* parent, CloneMap& map,
                           std::vector<Component*>& copies);
    template <class Fn>
    void BroadcastToAwoken(SceneObject& object, const Fn& fn);

    static std::vector<Scene*>& LiveScenes();  // oldest first; the last is current

    const FrameClock& clock_;
    Time time_;
    TimerScheduler timers_;
    RoutineRunner routines_{*this};
    TweenManager tweens_;
    std::vector<std::unique_ptr<SceneObject>> roots_;
    std::unordered_map<std::type_index, int> creationOrders_;
    uint64_t nextSequence_ = 0;
    bool started_ = false;
    bool tearingDown_ = false;
    std::vector<Component*> pendingStarts_;
    std::vector<Component*> startsRunning_;
    std::vector<Component*> updaters_;
    bool updatersDirty_ = false;
    std::vector<SceneObject*> destroyObjects_;
    std::vector<Component*> destroyComponents_;
    std::vector<SceneObject*> flushObjects_;
    std::vector<Component*> flushComponents_;
    struct Claim {
        Component* owner;
        std::function<void()> release;
    };
    std::vector<Claim> claims_;
};

inline Transform& Component::transform() const {
    return object_->transform();
}
inline Scene& Component::scene() const {
    return object_->scene();
}
inline const Time& Component::time() const {
    return object_->scene().time();
}

}  // namespace veredicto
