#include "tests/core/hub/DeviceClock.h"

#include "core/GameServices.h"
#include "platform/services/ManualClock.h"

namespace veredicto::test {

struct DeviceClock::Impl {
    ManualClock clock;
    Clock* previous = nullptr;
};

DeviceClock::DeviceClock(double utcSeconds) : impl_(std::make_unique<Impl>()) {
    impl_->clock.Set(utcSeconds);
    impl_->clock.SetTimeZone("UTC");
    impl_->previous = GameServices::Main().clock;
    GameServices::Main().clock = &impl_->clock;
}

DeviceClock::~DeviceClock() {
    GameServices::Main().clock = impl_->previous;
}

void DeviceClock::Set(double utcSeconds) {
    impl_->clock.Set(utcSeconds);
}

void DeviceClock::Advance(double seconds) {
    impl_->clock.Advance(seconds);
}

double DeviceClock::Now() const {
    double now = 0;
    // ManualClock moves only by its step, which is 0 here.
    now = impl_->clock.NowSeconds();
    return now;
}

}  // namespace veredicto::test
