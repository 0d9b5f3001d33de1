/*
 * Gives a component its enabled state, copying, timers, coroutine-like routines and destruction.
 * Most calls are forwarded to the owning scene, which gets the component as the owner of its
 * timers and routines. The component must therefore belong to a scene before these are used.
 */
#include "platform/engine/Component.h"

#include <cstdio>
#include <cstdlib>
#include <typeinfo>

#include "platform/engine/Scene.h"

namespace veredicto {

// Reached when no override replaces it, so the flag marks a component without per-frame work.
void Component::Update() {
    noUpdate_ = true;
}

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    Scene& s = scene();
    // In these states only the flag changes. The `live_` checks below keep the scene from enabling
    // or disabling the component twice.
    if (!s.started_ || destroyPending_ || !object_->activeInHierarchy_ || !awoken_) return;
    if (enabled && !live_)
        s.EnableComponent(*this);
    else if (!enabled && live_)
        s.DisableComponent(*this);
}

// Does not look at `awoken_` or `live_`, so it can be true before the component has been enabled
// by the scene.
bool Component::isActiveAndEnabled() const {
    return enabled_ && !destroyPending_ && object_->activeInHierarchy_;
}

std::unique_ptr<Component> Component::Clone() const {
    // Without a copier there is no way to build the derived type, so the program stops here.
    if (!cloner_) {
        std::fprintf(stderr, "Component %s cannot be copied: override Clone to instantiate it\n",
                     typeid(*this).name());
        std::abort();
    }
    return cloner_(*this);
}

void Component::Invoke(std::string_view name, float delay, std::function<void()> fn) {
    const double now = time().timeAsDouble();
    // A negative delay counts as zero: at time 10, a delay of 2.5 is due at 12.5 and one of -1 at
    // 10.
    scene().timers().Add(this, name, now + (delay > 0.0f ? delay : 0.0f), 0.0f, false, std::move(fn));
}

void Component::InvokeRepeating(std::string_view name, float delay, float period, std::function<void()> fn) {
    const double now = time().timeAsDouble();
    scene().timers().Add(this, name, now + (delay > 0.0f ? delay : 0.0f), period, true, std::move(fn));
}

void Component::CancelInvoke(std::string_view name) {
    scene().timers().Cancel(this, name);
}

void Component::CancelInvoke() {
    scene().timers().CancelAll(this);
}

bool Component::IsInvoking(std::string_view name) const {
    return scene().timers().IsPending(this, name);
}

bool Component::IsInvoking() const {
    return scene().timers().IsPending(this);
}

RoutineHandle Component::StartRoutine(Routine routine) {
    return scene().routines().Start(this, std::move(routine));
}

void Component::StopRoutine(RoutineHandle handle) {
    scene().routines().Stop(handle);
}

void Component::StopAllRoutines() {
    scene().routines().StopAll(this);
}

bool Component::IsRoutineRunning(RoutineHandle handle) const {
    return scene().routines().IsRunning(handle);
}

void Component::RemoveSelf() {
    scene().Destroy(this);
}

SceneObject* Component::Instantiate(const SceneObject& original, SceneObject* parent) const {
    return scene().Instantiate(original, parent);
}

void Component::Destroy(SceneObject* object) const {
    scene().Destroy(object);
}

void Component::Destroy(Component* component) const {
    scene().Destroy(component);
}

}  // namespace veredicto
