#pragma once
// What a layout group reads from a child: its minimum and preferred sizes, or that it is left out.
// A value below zero is unset.

#include "platform/engine/Component.h"

namespace veredicto {

class LayoutElement : public Component {
  public:
    float minWidth = -1.0f;
    float minHeight = -1.0f;
    float preferredWidth = -1.0f;
    float preferredHeight = -1.0f;
    bool ignoreLayout = false;
};

}  // namespace veredicto
