#pragma once
// The real monotonic clock of the machine.

#include "platform/engine/FrameClock.h"

namespace veredicto {

class SteadyFrameClock : public FrameClock {
  public:
    double Now() const override;
};

}  // namespace veredicto
