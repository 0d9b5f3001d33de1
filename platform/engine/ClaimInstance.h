#pragma once
// Single-instance components claim their static Instance in their creation step; the first one
// wins. The claim is released when the component is destroyed or its scene ends, so a new scene
// (each test builds one) starts with empty slots.
//
//   void Awake() override { if (!ClaimInstance(Instance, this)) return; ... }

#include <type_traits>

#include "platform/engine/Scene.h"

namespace veredicto {

template <class T>
bool ClaimInstance(T*& slot, T* self) {
    static_assert(std::is_base_of_v<Component, T>, "only components claim an instance");
    if (slot == self) return true;
    if (slot != nullptr) return false;
    slot = self;
    T** where = &slot;
    self->scene().RegisterInstanceClaim(self, [where, self] {
        if (*where == self) *where = nullptr;
    });
    return true;
}

}  // namespace veredicto
