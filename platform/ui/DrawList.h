#pragma once
// Everything the presenter draws this frame, back to front, in the same order touches are tested
// front to back: sorting layer, then sorting order (an element's canvas, or the sprite's or
// particle effect's own), then hierarchy order. Only live elements on active objects are listed;
// a one-shot particle effect is listed while it plays.

#include <cstddef>
#include <vector>

namespace veredicto {

class Component;
class Graphic;
class ParticleSystem;
class Scene;
class SpriteRenderer;

struct DrawItem {
    enum class Kind { Graphic, Sprite, Particles };
    Kind kind = Kind::Graphic;
    Component* component = nullptr;  // a Graphic, SpriteRenderer or ParticleSystem by `kind`
    int sortingLayer = 0;
    int sortingOrder = 0;
    size_t hierarchyIndex = 0;
};

class DrawList {
  public:
    // Replaces `items` (reusing its storage).
    static void Collect(const Scene& scene, std::vector<DrawItem>& items);
};

}  // namespace veredicto
