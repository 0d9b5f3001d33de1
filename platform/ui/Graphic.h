#pragma once
// What images and texts share: a colour (its alpha multiplied by the canvas groups above) and
// whether the element takes touches. Tweens write `color` directly.

#include "platform/engine/Component.h"
#include "platform/ui/Color.h"

namespace veredicto {

class Graphic : public Component {
  public:
    Color color = Color::White();
    bool raycastTarget = true;

    // The colour as drawn: the canvas groups' alpha folded in.
    Color DrawColor() const;
};

}  // namespace veredicto
