#pragma once
// The originals and copies of one instantiation, so copied components can retarget references
// that pointed inside the template. References outside the template stay as they are.

#include <type_traits>
#include <utility>
#include <vector>

namespace veredicto {

class Component;
class SceneObject;

class CloneMap {
  public:
    void Add(const SceneObject* original, SceneObject* copy) { objects_.emplace_back(original, copy); }
    void Add(const Component* original, Component* copy) { components_.emplace_back(original, copy); }

    SceneObject* Map(SceneObject* original) const {
        for (auto& [from, to] : objects_)
            if (from == original) return to;
        return original;
    }

    template <class T>
    T* Map(T* original) const {
        if constexpr (std::is_base_of_v<SceneObject, T>) {
            return static_cast<T*>(Map(static_cast<SceneObject*>(original)));
        } else {
            for (auto& [from, to] : components_)
                if (from == original) return static_cast<T*>(to);
            return original;
        }
    }

    // For a reference field: `map.Remap(label_);`
    template <class T>
    void Remap(T*& field) const {
        field = Map(field);
    }

  private:
    std::vector<std::pair<const SceneObject*, SceneObject*>> objects_;
    std::vector<std::pair<const Component*, Component*>> components_;
};

}  // namespace veredicto
