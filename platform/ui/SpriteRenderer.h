#pragma once
// A picture in the world (outside any canvas), by sprite name, drawn in its sorting layer and
// order. `size` is its size in world units; zero takes the sprite's pixels at 100 per unit.

#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Vector2.h"
#include "platform/ui/Color.h"

namespace veredicto {

class SpriteRenderer : public Component {
  public:
    std::string sprite;
    Color color = Color::White();
    std::string sortingLayerName = "Default";
    int sortingOrder = 0;
    Vector2 size;
    bool flipX = false;
};

}  // namespace veredicto
