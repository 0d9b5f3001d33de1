#pragma once
// The device clock for hub tests, installed in GameServices for its lifetime (UTC). It lives in
// its own source file because the device clock's class shares its name with the engine's frame
// clock, which the scene harness needs in the same test files.

#include <memory>

namespace veredicto::test {

class DeviceClock {
  public:
    explicit DeviceClock(double utcSeconds);
    ~DeviceClock();
    DeviceClock(const DeviceClock&) = delete;
    DeviceClock& operator=(const DeviceClock&) = delete;

    void Set(double utcSeconds);
    void Advance(double seconds);
    double Now() const;

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace veredicto::test
