#pragma once
// A clock that moves only when told to: tests advance it by a fixed step per frame.

#include "platform/engine/FrameClock.h"

namespace veredicto {

class ManualFrameClock : public FrameClock {
  public:
    double Now() const override { return now_; }
    void Advance(double seconds) { now_ += seconds; }
    void Set(double now) { now_ = now; }

  private:
    double now_ = 0.0;
};

}  // namespace veredicto
