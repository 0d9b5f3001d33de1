#pragma once
// Stacks the active children top to bottom, each at the height it asks for (its rect height,
// raised to its layout element's minimum, or the preferred height when set), with padding and
// spacing. With fitHeight the group's own height follows its children, as for a list whose
// length changes. A child that is itself a fitting group is laid out first.

#include "platform/engine/Component.h"

namespace veredicto {

class VerticalLayoutGroup : public Component {
  public:
    enum class Alignment { Left, Center, Right };

    float paddingLeft = 0.0f;
    float paddingRight = 0.0f;
    float paddingTop = 0.0f;
    float paddingBottom = 0.0f;
    float spacing = 0.0f;
    Alignment childAlignment = Alignment::Center;
    bool childForceExpandWidth = false;
    bool fitHeight = false;

    // Lays the children out now ("bring the layout up to date"); it also runs every frame.
    void LayoutNow();
    // The height the children need, padding included.
    float ContentHeight() const;

    void Update() override { LayoutNow(); }
};

}  // namespace veredicto
