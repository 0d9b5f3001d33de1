#pragma once
// The real clock.

#include "platform/services/Clock.h"

namespace veredicto {

class SystemClock final : public Clock {
  public:
    double NowSeconds() override;
};

}  // namespace veredicto
