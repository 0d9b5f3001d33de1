/*
 * Runs the lifetime of a tree of objects and their components: creation, copying, activation,
 * frame stepping and destruction. Before Start, added components are only recorded; Start wakes
 * them in sorted order, and from then on adding or activating runs callbacks at once. Enabling a
 * component feeds pendingStarts_ and updaters_, which Step works through. Destroying sets marks
 * and queues pointers, so the raw pointers in these lists stay valid until FlushDestroys cleans
 * the lists and frees the memory. Callbacks can re-enter these methods, which is why flags are set
 * before a call and conditions are tested again after it.
 */
#include "platform/engine/Scene.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "platform/engine/CloneMap.h"
#include "platform/engine/MainThreadQueue.h"
#include "platform/engine/SteadyFrameClock.h"

namespace veredicto {

namespace {
// Scenes keep only a reference to their clock, so the default one needs static lifetime.
const SteadyFrameClock& MachineClock() {
    static const SteadyFrameClock clock;
    return clock;
}
}  // namespace

// ---- construction and the current scene ----

Scene::Scene() : Scene(MachineClock()) {}

Scene::Scene(const FrameClock& clock) : clock_(clock) {
    time_.Reset(clock_.Now());
    LiveScenes().push_back(this);
}

Scene::~Scene() {
    // From here on, adding components or changing active flags runs no Awake, OnEnable or
    // OnDisable. The whole tree is marked before the first callback, so callbacks already see
    // every object as destroyed.
    tearingDown_ = true;
    for (auto& root : roots_) MarkDestroyed(*root);
    if (started_)
        for (size_t i = 0; i < roots_.size(); ++i) DestroyCallbacks(*roots_[i]);
    // The cleanup reads destroyPending_ through raw pointers, so it must come before roots_ is
    // cleared. The scene leaves the live list last, and callbacks that look it up there can still
    // find it.
    DropDestroyed();
    ReleaseClaims(true);
    roots_.clear();
    std::erase(LiveScenes(), this);
}

std::vector<Scene*>& Scene::LiveScenes() {
    static std::vector<Scene*> live;
    return live;
}

Scene* Scene::CurrentOrNull() {
    auto& live = LiveScenes();
    return live.empty() ? nullptr : live.back();
}

void Scene::MakeCurrent() {
    auto& live = LiveScenes();
    // Removed first so that the scene is listed once; the destructor and CurrentOrNull then need
    // no special case.
    std::erase(live, this);
    live.push_back(this);
}

Scene& Scene::Current() {
    Scene* scene = CurrentOrNull();
    if (!scene) {
        std::fprintf(stderr, "no current scene\n");
        std::abort();
    }
    return *scene;
}

// ---- objects ----

SceneObject* Scene::CreateObject(std::string name, SceneObject* parent) {
    auto owned = std::make_unique<SceneObject>(*this, std::move(name));
    SceneObject* raw = owned.get();
    raw->parent_ = parent;
    // A new object has activeSelf_ true, so its effective state is simply that of its parent.
    raw->activeInHierarchy_ = !parent || parent->activeInHierarchy_;
    // Freed with its parent at the end of the frame, so it must not join the frame's lists.
    raw->destroyPending_ = parent && parent->destroyPending_;
    (parent ? parent->children_ : roots_).push_back(std::move(owned));
    return raw;
}

// Roots may share a name: when the rest of the path fails under one, the next is tried. With two
// roots "A" of which only the second has a child "B", "A/B" is still found. An empty path matches
// only a root whose name is empty.
SceneObject* Scene::Find(std::string_view path) const {
    while (!path.empty() && path.front() == '/') path.remove_prefix(1);
    const size_t slash = path.find('/');
    const std::string_view first = path.substr(0, slash);
    for (auto& root : roots_) {
        if (root->name_ != first) continue;
        if (slash == std::string_view::npos) return root.get();
        if (SceneObject* found = root->Find(path.substr(slash + 1))) return found;
    }
    return nullptr;
}

// Copies parent before children and runs no lifecycle callbacks; Instantiate does that once the
// whole tree exists. Each original and its copy go into the map, for objects as well as
// components, and anything already marked destroyed is left out.
SceneObject* Scene::CloneTree(const SceneObject& original, SceneObject* parent, CloneMap& map,
                              std::vector<Component*>& copies) {
    SceneObject* copy = CreateObject(original.name_, parent);
    map.Add(&original, copy);
    copy->activeSelf_ = original.activeSelf_;
    copy->transform_.CopyFrom(original.transform_);
    for (auto& c : original.components_) {
        if (c->destroyPending_) continue;
        std::unique_ptr<Component> clone = c->Clone();
        Component& raw = *clone;
        raw.object_ = copy;
        // Without the cloner the copy could not serve as a template itself.
        raw.cloner_ = c->cloner_;
        copy->components_.push_back(std::move(clone));
        Attach(raw);
        map.Add(c.get(), &raw);
        copies.push_back(&raw);
    }
    for (auto& child : original.children_)
        if (!child->destroyPending_) CloneTree(*child, copy, map, copies);
    return copy;
}

SceneObject* Scene::Instantiate(const SceneObject& original, SceneObject* parent) {
    CloneMap map;
    std::vector<Component*> copies;
    // Built as a root and moved under the parent afterwards, so a parent inside the template
    // itself does not grow the tree being copied.
    SceneObject* copy = CloneTree(original, nullptr, map, copies);
    if (parent) {
        std::unique_ptr<SceneObject> owned = Detach(*copy);
        copy->parent_ = parent;
        parent->children_.push_back(std::move(owned));
        if (parent->destroyPending_) MarkDestroyed(*copy);
    }
    // The order matters: CloneTree copied activeSelf_ but not the effective flags, so these are
    // computed first; then references are remapped, and only then may Awake run and use them.
    // Before Start nothing is activated, and Start picks the copy up.
    RefreshFlags(*copy);
    for (Component* c : copies) c->RemapReferences(map);
    if (started_ && copy->activeInHierarchy_) RunActivation(*copy);
    return copy;
}

void Scene::Destroy(SceneObject* object) {
    if (!object || object->destroyPending_) return;
    // Marks the whole subtree but queues only its top, since freeing the top frees the rest.
    MarkDestroyed(*object);
    destroyObjects_.push_back(object);
}

void Scene::Destroy(Component* component) {
    if (!component || component->destroyPending_) return;
    component->destroyPending_ = true;
    destroyComponents_.push_back(component);
}

// Both lists are searched because a callback inside FlushDestroys can reparent an object of the
// batch being freed.
void Scene::QueueDestroyed(SceneObject& object) {
    // Once only: the flush frees each queued object, and a second entry would be a freed one.
    for (const auto* list : {&destroyObjects_, &flushObjects_})
        if (std::find(list->begin(), list->end(), &object) != list->end()) return;
    destroyObjects_.push_back(&object);
}

void Scene::MarkDestroyed(SceneObject& object) {
    object.destroyPending_ = true;
    for (auto& c : object.components_) c->destroyPending_ = true;
    for (auto& child : object.children_) MarkDestroyed(*child);
}

// Hands ownership to the caller: dropping the result frees the subtree, keeping it allows a move.
// parent_ is left as it was, so a caller that reattaches the object must set it.
std::unique_ptr<SceneObject> Scene::Detach(SceneObject& object) {
    auto& list = object.parent_ ? object.parent_->children_ : roots_;
    for (auto it = list.begin(); it != list.end(); ++it)
        if (it->get() == &object) {
            std::unique_ptr<SceneObject> owned = std::move(*it);
            list.erase(it);
            return owned;
        }
    return nullptr;
}

// ---- lifecycle ----

void Scene::Attach(Component& component) {
    component.sequence_ = nextSequence_++;
    // Looked up by the dynamic type, so an order declared for a base class does not reach derived
    // ones. The value is fixed here: a later SetCreationOrder does not change components already
    // attached. Undeclared types get 0, so negative orders come before them.
    auto order = creationOrders_.find(std::type_index(typeid(component)));
    component.creationOrder_ = order == creationOrders_.end() ? 0 : order->second;
}

void Scene::OnComponentAdded(Component& c) {
    Attach(c);
    SceneObject& object = *c.object_;
    // Goes with its object: timers or tweens it is given must be dropped before the memory is.
    if (object.destroyPending_) c.destroyPending_ = true;
    if (!started_ || tearingDown_ || object.destroyPending_ || !object.activeInHierarchy_) return;
    c.awoken_ = true;
    c.Awake();
    // Awake may have disabled, destroyed or already enabled this component, or deactivated its
    // object, so everything is tested again.
    if (c.enabled_ && !c.live_ && !c.destroyPending_ && object.activeInHierarchy_) EnableComponent(c);
}

// Parent first, because each child reads the flag its parent has just received.
void Scene::RefreshFlags(SceneObject& object) {
    object.activeInHierarchy_ = object.activeSelf_ && (!object.parent_ || object.parent_->activeInHierarchy_);
    for (auto& child : object.children_) RefreshFlags(*child);
}

// `wasActive` must be read before the change. The flags of the whole subtree are settled before
// any callback runs, and callbacks run only when the effective state really flipped.
void Scene::RefreshActive(SceneObject& object, bool wasActive) {
    RefreshFlags(object);
    if (!started_ || tearingDown_ || object.destroyPending_ || wasActive == object.activeInHierarchy_) return;
    if (object.activeInHierarchy_)
        RunActivation(object);
    else
        RunDeactivation(object);
}

void Scene::RunActivation(SceneObject& object) {
    // Index loops: a callback may add components or children while we walk.
    for (size_t i = 0; i < object.components_.size(); ++i) {
        if (!object.activeInHierarchy_ || object.destroyPending_) return;
        Component& c = *object.components_[i];
        if (c.destroyPending_) continue;
        if (!c.awoken_) {
            // Set before the call, so that an Awake which toggles its own object does not run a
            // second time.
            c.awoken_ = true;
            c.Awake();
        }
        if (c.enabled_ && !c.live_ && !c.destroyPending_ && object.activeInHierarchy_) EnableComponent(c);
    }
    for (size_t i = 0; i < object.children_.size(); ++i) {
        if (!object.activeInHierarchy_) return;
        SceneObject* child = object.children_[i].get();
        if (child->activeInHierarchy_) RunActivation(*child);
        if (MovedUnder(object, i, child)) i = kRestart;
    }
}

// Mirror of RunActivation. It visits children without testing their flags: those that were
// inactive already have no live components, so no OnDisable runs for them.
void Scene::RunDeactivation(SceneObject& object) {
    for (size_t i = 0; i < object.components_.size(); ++i) {
        if (object.activeInHierarchy_) return;  // reactivated by a callback
        Component& c = *object.components_[i];
        if (c.live_) DisableComponent(c);
    }
    if (object.activeInHierarchy_) return;  // the last callback turned it back on
    OnObjectDeactivated(object);
    for (size_t i = 0; i < object.children_.size(); ++i) {
        SceneObject* child = object.children_[i].get();
        RunDeactivation(*child);
        if (MovedUnder(object, i, child)) i = kRestart;
    }
}

// With children A, B, C and A moved to the end during its turn at index 0, the list is B, C, A;
// going on to index 1 would miss B. Index 0 no longer holds A, so this returns true.
bool Scene::MovedUnder(const SceneObject& object, size_t index, const SceneObject* child) {
    // A callback moved the children (a row brought to the front, say), so the walk would skip
    // one: it starts again, and the children already done have nothing left to run.
    return index >= object.children_.size() || object.children_[index].get() != child;
}

// Joining updaters_ happens once, and disabling does not undo it, so a component keeps its update
// position when it is turned off and on. live_ is tested again after OnEnable, which may have
// disabled the component.
void Scene::EnableComponent(Component& c) {
    c.live_ = true;
    if (!c.inUpdaters_ && !c.noUpdate_) {
        c.inUpdaters_ = true;
        updaters_.push_back(&c);
    }
    c.OnEnable();
    if (!c.started_ && !c.startQueued_ && c.live_) {
        c.startQueued_ = true;
        pendingStarts_.push_back(&c);
    }
}

// Entries in updaters_ and pendingStarts_ stay; both passes skip components that are not live.
void Scene::DisableComponent(Component& c) {
    c.live_ = false;
    c.OnDisable();
}

void Scene::Start() {
    if (started_) return;
    // Set before any callback, so components added by an Awake are woken at once instead of being
    // missed by the list gathered below.
    started_ = true;
    time_.Reset(clock_.Now());
    std::vector<Component*> all;
    auto gather = [&all](auto&& self, SceneObject& object) -> void {
        if (!object.activeInHierarchy_) return;
        for (auto& c : object.components_)
            if (!c->destroyPending_) all.push_back(c.get());
        for (auto& child : object.children_) self(self, *child);
    };
    for (auto& root : roots_) gather(gather, *root);
    // Creation order first, then age: components with (order, sequence) of (0, 1), (-10, 5) and
    // (0, 3) wake as 5, 1, 3.
    std::stable_sort(all.begin(), all.end(), [](const Component* a, const Component* b) {
        if (a->creationOrder_ != b->creationOrder_) return a->creationOrder_ < b->creationOrder_;
        return a->sequence_ < b->sequence_;
    });
    for (Component* c : all) {
        // An earlier Awake may have destroyed, woken or deactivated this one since the list was
        // gathered. Awake and OnEnable run back to back for each component, so a later component's
        // Awake comes after an earlier one's OnEnable.
        if (c->destroyPending_ || c->awoken_ || !c->object_->activeInHierarchy_) continue;
        c->awoken_ = true;
        c->Awake();
        if (c->enabled_ && !c->live_ && !c->destroyPending_ && c->object_->activeInHierarchy_)
            EnableComponent(*c);
    }
    RunPendingStarts();
}

void Scene::RunPendingStarts() {
    while (!pendingStarts_.empty()) {
        // Start may enable further components, which then queue in pendingStarts_ and not in the
        // vector being walked; the outer loop takes them in the next round.
        startsRunning_.swap(pendingStarts_);
        for (Component* c : startsRunning_) {
            // Cleared even when the component is skipped, so that one disabled before its Start
            // can queue again when it is re-enabled.
            c->startQueued_ = false;
            if (c->started_ || c->destroyPending_ || !c->live_) continue;
            c->started_ = true;
            c->Start();
        }
        startsRunning_.clear();
    }
}

void Scene::RunUpdates() {
    // Fixed up front: components enabled during this pass wait for the next frame, where their
    // Start runs before their first Update. Indexing is needed because such additions may
    // reallocate the vector.
    const size_t count = updaters_.size();
    for (size_t i = 0; i < count; ++i) {
        Component* c = updaters_[i];
        if (c->noUpdate_) {
            updatersDirty_ = true;
            continue;
        }
        if (!c->live_ || !c->started_ || c->destroyPending_) continue;
        c->Update();
        if (c->noUpdate_) updatersDirty_ = true;
    }
    if (updatersDirty_) {
        std::erase_if(updaters_, [](Component* c) {
            if (!c->noUpdate_) return false;
            // Lets EnableComponent add it again should noUpdate_ be cleared later.
            c->inUpdaters_ = false;
            return true;
        });
        updatersDirty_ = false;
    }
}

// ---- the frame ----

void Scene::Step() {
    if (!started_) Start();
    time_.BeginFrame(clock_.Now());
    MainThreadQueue::Main().Drain();
    // After the drain, so components enabled by queued work are started before this frame's
    // updates.
    RunPendingStarts();
    RunUpdates();
    timers_.Step(time_.timeAsDouble());
    StepSystems();
    EndOfFrameSystems();
    FlushDestroys();
}

void Scene::DestroyCallbacks(SceneObject& object) {
    for (size_t i = 0; i < object.components_.size(); ++i) DestroyCallbacks(*object.components_[i]);
    for (size_t i = 0; i < object.children_.size(); ++i) DestroyCallbacks(*object.children_[i]);
}

// OnDisable comes before OnDestroy, and a component that never ran Awake gets no OnDestroy.
void Scene::DestroyCallbacks(Component& c) {
    if (c.live_) DisableComponent(c);
    if (c.awoken_) {
        c.awoken_ = false;  // OnDestroy once
        c.OnDestroy();
    }
}

void Scene::DropDestroyed() {
    timers_.DropDestroyedOwners();
    DropDestroyedInSystems();
    std::erase_if(pendingStarts_, [](Component* c) { return c->destroyPending_; });
    std::erase_if(updaters_, [](Component* c) { return c->destroyPending_; });
    ReleaseClaims(false);
}

void Scene::FlushDestroys() {
    // Callbacks may destroy more objects, which land in the swapped-out lists and are handled by
    // another round in the same frame.
    while (!destroyObjects_.empty() || !destroyComponents_.empty()) {
        flushObjects_.swap(destroyObjects_);
        flushComponents_.swap(destroyComponents_);
        // A child whose ancestor also goes is freed with it; a component with its object.
        std::erase_if(flushObjects_,
                      [](SceneObject* o) { return o->parent_ && o->parent_->destroyPending_; });
        std::erase_if(flushComponents_, [](Component* c) { return c->object_->destroyPending_; });
        // Before Start no component has been woken, so there is nothing to call back.
        if (started_) {
            for (SceneObject* o : flushObjects_) DestroyCallbacks(*o);
            for (Component* c : flushComponents_) DestroyCallbacks(*c);
        }
        // Everything that points at them lets go while their memory is still valid.
        DropDestroyed();
        for (Component* c : flushComponents_) {
            auto& list = c->object_->components_;
            std::erase_if(list, [c](const std::unique_ptr<Component>& p) { return p.get() == c; });
        }
        for (SceneObject* o : flushObjects_) Detach(*o);  // frees the subtree
        flushObjects_.clear();
        flushComponents_.clear();
    }
}

void Scene::StepSystems() {
    routines_.Step();
    tweens_.Step(time_.deltaTime(), time_.unscaledDeltaTime());
}

void Scene::EndOfFrameSystems() {
    routines_.EndOfFrame();
}

void Scene::DropDestroyedInSystems() {
    routines_.DropDestroyed();
    tweens_.DropDestroyed();
}

void Scene::OnObjectDeactivated(SceneObject& object) {
    routines_.StopOwnedBy(object);
}

// ---- application events ----

template <class Fn>
void Scene::BroadcastToAwoken(SceneObject& object, const Fn& fn) {
    // An inactive object cuts off its whole subtree.
    if (!object.activeInHierarchy_) return;
    for (size_t i = 0; i < object.components_.size(); ++i) {
        Component& c = *object.components_[i];
        if (c.awoken_ && !c.destroyPending_) fn(c);
    }
    for (size_t i = 0; i < object.children_.size(); ++i) BroadcastToAwoken(*object.children_[i], fn);
}

void Scene::ApplicationPause(bool paused) {
    for (size_t i = 0; i < roots_.size(); ++i)
        BroadcastToAwoken(*roots_[i], [paused](Component& c) { c.OnApplicationPause(paused); });
}

void Scene::ApplicationFocus(bool focused) {
    for (size_t i = 0; i < roots_.size(); ++i)
        BroadcastToAwoken(*roots_[i], [focused](Component& c) { c.OnApplicationFocus(focused); });
}

void Scene::ApplicationQuit() {
    for (size_t i = 0; i < roots_.size(); ++i)
        BroadcastToAwoken(*roots_[i], [](Component& c) { c.OnApplicationQuit(); });
}

// ---- instance claims ----

void Scene::RegisterInstanceClaim(Component* owner, std::function<void()> release) {
    claims_.push_back(Claim{owner, std::move(release)});
}

void Scene::ReleaseClaims(bool all) {
    // `release` runs while claims_ is being compacted, so it must not register another claim. With
    // `all` set, the owner is not read.
    std::erase_if(claims_, [all](Claim& claim) {
        if (!all && !claim.owner->destroyPending_) return false;
        claim.release();
        return true;
    });
}

}  // namespace veredicto
