#pragma once
// The real monotonic clock of the machine.

#include "platform/engine/Clock.h"

namespace veredicto {

class SteadyClock : public Clock {
  public:
    double Now() const override;
};

}  // namespace veredicto
