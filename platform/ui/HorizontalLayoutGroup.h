#pragma once
// Lines the active children up left to right, each at the width it asks for (its rect width,
// raised to its layout element's minimum, or the preferred width when set), with padding and
// spacing; spacers are children with only a minimum width. With fitWidth the group's own width
// follows its children, so a parent group can centre the line. A child that is itself a fitting
// group is laid out first.

#include "platform/engine/Component.h"

namespace veredicto {

class HorizontalLayoutGroup : public Component {
  public:
    enum class Alignment { Top, Middle, Bottom };

    float paddingLeft = 0.0f;
    float paddingRight = 0.0f;
    float paddingTop = 0.0f;
    float paddingBottom = 0.0f;
    float spacing = 0.0f;
    Alignment childAlignment = Alignment::Middle;
    bool childForceExpandHeight = false;
    bool fitWidth = false;

    // Lays the children out now ("bring the layout up to date"); it also runs every frame.
    void LayoutNow();
    // The width the children need, padding included.
    float ContentWidth() const;

    void Update() override { LayoutNow(); }
};

}  // namespace veredicto
