#pragma once
// Clips everything below its object to its rect: drawing, and touches (a touch outside the mask
// reaches nothing the mask hides).

#include "platform/engine/Component.h"

namespace veredicto {

class RectMask : public Component {};

}  // namespace veredicto
