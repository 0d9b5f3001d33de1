/*
 * Implements the tree operations of a scene object: activation, reparenting, sibling order, path
 * lookup and attaching components. Ownership sits in the parent's child list or the scene's root
 * list, so moving an object means moving its unique_ptr between lists. Lifecycle work is handed to
 * the scene, after the object's own state is in place.
 */
#include "platform/engine/SceneObject.h"

#include <algorithm>

#include "platform/engine/Scene.h"

namespace veredicto {

SceneObject::SceneObject(Scene& scene, std::string name) : scene_(&scene), name_(std::move(name)) {}

SceneObject::~SceneObject() = default;

void SceneObject::SetActive(bool active) {
    // Under an inactive parent the flag changes but the effective state does not, so the scene
    // runs no callbacks.
    if (activeSelf_ == active) return;
    const bool was = activeInHierarchy_;
    activeSelf_ = active;
    scene_->RefreshActive(*this, was);
}

void SceneObject::SetParent(SceneObject* parent, bool worldPositionStays) {
    if (parent == parent_) return;
    if (parent && (parent == this || parent->IsChildOf(this))) return;  // would make a cycle
    // World placement and active state must be read before the move, since both depend on the old
    // parent.
    const Vector3 world = transform_.position();
    const Vector3 lossy = transform_.lossyScale();
    const bool was = activeInHierarchy_;
    std::unique_ptr<SceneObject> self = scene_->Detach(*this);
    parent_ = parent;
    (parent ? parent->children_ : scene_->roots_).push_back(std::move(self));
    // A dying parent frees its children with it; they must leave the frame's lists first.
    if (parent && parent->destroyPending_ && !destroyPending_) scene_->MarkDestroyed(*this);
    // Taken out of a dying parent, it would no longer be freed with it: it goes on its own.
    if (destroyPending_ && !(parent && parent->destroyPending_)) scene_->QueueDestroyed(*this);
    if (worldPositionStays) {
        transform_.SetPosition(world);
        if (parent) {
            const Vector3 ps = parent->transform_.lossyScale();
            // World scale 2 under a parent of scale 4 becomes local 0.5. If any axis of the parent
            // is zero, the local scale is left alone rather than divided by zero.
            if (ps.x != 0.0f && ps.y != 0.0f && ps.z != 0.0f)
                transform_.SetLocalScale({lossy.x / ps.x, lossy.y / ps.y, lossy.z / ps.z});
        } else {
            transform_.SetLocalScale(lossy);
        }
    }
    // Last, so callbacks see the new parent and the final placement.
    scene_->RefreshActive(*this, was);
}

size_t SceneObject::siblingIndex() const {
    const auto& list = parent_ ? parent_->children_ : scene_->roots_;
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == this) return i;
    return 0;
}

void SceneObject::SetSiblingIndex(size_t index) {
    auto& list = parent_ ? parent_->children_ : scene_->roots_;
    const size_t from = siblingIndex();
    // Too large an index means the last place. Moving A in A, B, C, D to 2 gives B, C, A, D;
    // moving D to 1 gives A, D, B, C. The others keep their relative order.
    if (index >= list.size()) index = list.size() - 1;
    if (from < index)
        std::rotate(list.begin() + from, list.begin() + from + 1, list.begin() + index + 1);
    else if (from > index)
        std::rotate(list.begin() + index, list.begin() + from, list.begin() + from + 1);
}

void SceneObject::SetAsLastSibling() {
    const auto& list = parent_ ? parent_->children_ : scene_->roots_;
    SetSiblingIndex(list.size() - 1);
}

// An object is not its own child, hence the separate test in SetParent.
bool SceneObject::IsChildOf(const SceneObject* ancestor) const {
    for (const SceneObject* p = parent_; p; p = p->parent_)
        if (p == ancestor) return true;
    return false;
}

SceneObject* SceneObject::Find(std::string_view path) const {
    const SceneObject* at = this;
    while (!path.empty()) {
        const size_t slash = path.find('/');
        const std::string_view step = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        // Doubled or outer slashes are ignored, and an empty path gives this object. Each step
        // takes the first child of that name without backtracking, unlike the roots in
        // Scene::Find.
        if (step.empty()) continue;
        const SceneObject* next = nullptr;
        for (auto& c : at->children_)
            if (c->name_ == step) {
                next = c.get();
                break;
            }
        if (!next) return nullptr;
        at = next;
    }
    return const_cast<SceneObject*>(at);
}

void SceneObject::AttachComponent(std::unique_ptr<Component> component, Component::Cloner cloner) {
    Component& c = *component;
    // The owner must be set and the component listed before the scene is told, because Awake may
    // run inside that call.
    c.object_ = this;
    c.cloner_ = cloner;
    components_.push_back(std::move(component));
    scene_->OnComponentAdded(c);
}

}  // namespace veredicto
