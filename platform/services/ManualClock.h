#pragma once
// A clock for tests: fixed at a moment, moved by hand, or stepped by a fixed amount on every read.

#include "platform/services/Clock.h"

namespace veredicto {

class ManualClock final : public Clock {
  public:
    explicit ManualClock(double nowSeconds = 0, double stepPerRead = 0)
        : now_(nowSeconds), step_(stepPerRead) {}

    // Returns the current moment, then moves on by the step.
    double NowSeconds() override {
        const double now = now_;
        now_ += step_;
        return now;
    }
    void Set(double nowSeconds) { now_ = nowSeconds; }
    void Advance(double seconds) { now_ += seconds; }
    void SetStep(double stepPerRead) { step_ = stepPerRead; }

  private:
    double now_;
    double step_;
};

}  // namespace veredicto
