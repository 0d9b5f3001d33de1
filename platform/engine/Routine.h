#pragma once
// A stepwise routine: a C++20 coroutine that waits in game time, real time, for the next frame,
// for the end of the frame, until a condition, or for another routine (RoutineWaits.h), started
// by Component::StartRoutine. It runs at once up to its first wait, as on the phone engine.
//
//   Routine Splash::Run(float delay) {     // state by value: the frame outlives the caller
//       co_await WaitForSeconds(delay);
//       co_await FadeIn();                 // another Routine, run to its end in between
//       co_await WaitForSecondsRealtime(0.2f);
//   }
//
// Keep each co_await in a plain statement (g++ 12 miscompiles some co_await inside braced
// initialisers and larger expressions) and do not make capturing lambdas coroutines.

#include <coroutine>
#include <cstdint>
#include <exception>
#include <utility>

namespace veredicto {

struct RoutineEntry;

class Routine {
  public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct FinalAwaiter {
        bool await_ready() const noexcept { return false; }
        std::coroutine_handle<> await_suspend(Handle finished) noexcept;
        void await_resume() const noexcept {}
    };

    struct promise_type {
        RoutineEntry* entry = nullptr;         // the running routine this frame belongs to
        std::coroutine_handle<> continuation;  // the routine that awaits this one, if any

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }
    };

    Routine() = default;
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, nullptr)) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            if (handle_) handle_.destroy();
            handle_ = std::exchange(other.handle_, nullptr);
        }
        return *this;
    }
    ~Routine() {
        if (handle_) handle_.destroy();
    }

    // Awaiting a routine runs it inside the awaiting one, to its end.
    bool await_ready() const noexcept { return !handle_ || handle_.done(); }
    std::coroutine_handle<> await_suspend(Handle parent) noexcept;
    void await_resume() const noexcept {}

    // The runner takes the frame over when the routine starts.
    Handle Release() { return std::exchange(handle_, nullptr); }

  private:
    explicit Routine(Handle h) : handle_(h) {}
    Handle handle_;
};

// Names one started routine, for stopping it or waiting for it. 0 is no routine.
struct RoutineHandle {
    uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    friend bool operator==(RoutineHandle, RoutineHandle) = default;
};

}  // namespace veredicto
