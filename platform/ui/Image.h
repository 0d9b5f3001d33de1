#pragma once
// A picture by sprite name, tinted by its colour. A filled image shows only `fillAmount` (0..1)
// of itself, cut horizontally, vertically or around its centre, for timer bars and meters.

#include <string>

#include "platform/ui/Graphic.h"

namespace veredicto {

class Image : public Graphic {
  public:
    enum class Type { Simple, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial360 };

    std::string sprite;  // empty: a plain rectangle in the colour
    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    int fillOrigin =
        0;  // horizontal: 0 left, 1 right; vertical: 0 bottom, 1 top; radial: 0..3 from the bottom, clockwise
    float fillAmount = 1.0f;
    bool preserveAspect = false;

    // Fill amount as drawn, whatever was written.
    float ClampedFill() const;

    // Sizes the rect to the sprite's pixels. A sprite of unknown size leaves the rect as it is,
    // which is how a missing picture shows as a placeholder of the laid-out size.
    void SetNativeSize();
};

}  // namespace veredicto
