#pragma once
// Views find their parts by path below (or from) their own object when they are created, or when
// the game loop sets up a view whose object is still hidden. A part the scene leaves out stays
// null, and the view skips it.

#include <string>
#include <string_view>

#include "platform/scene/SceneBinding.h"

namespace veredicto {

template <class T>
void FindPart(const Component& owner, T*& field, std::string_view path) {
    if (field != nullptr) return;
    SceneObject* object = SceneBinding::Resolve(owner.gameObject(), path);
    field = object != nullptr ? SceneBinding::Element<T>(*object) : nullptr;
}

}  // namespace veredicto

namespace veredicto {

// The art a part shows when the scene leaves its picture empty: the catalogue's picture for the
// part, set once so a scene file may still choose another.
template <class Part>
void DefaultArt(Part* part, const std::string& sprite) {
    if (part != nullptr && part->sprite.empty()) part->sprite = sprite;
}

}  // namespace veredicto
