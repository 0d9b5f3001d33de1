#pragma once
// What a routine can co_await besides another Routine. Game-time waits stop while the time scale
// is 0; real-time waits do not.

#include <functional>
#include <utility>

#include "platform/engine/Routine.h"
#include "platform/engine/RoutineRunner.h"

namespace veredicto {

struct WaitForSeconds {
    float seconds;
    explicit WaitForSeconds(float s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const {
        RoutineEntry& e = *h.promise().entry;
        e.runner->WaitSeconds(e, RoutineWait::GameTime, seconds);
    }
    void await_resume() const noexcept {}
};

struct WaitForSecondsRealtime {
    float seconds;
    explicit WaitForSecondsRealtime(float s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const {
        RoutineEntry& e = *h.promise().entry;
        e.runner->WaitSeconds(e, RoutineWait::RealTime, seconds);
    }
    void await_resume() const noexcept {}
};

struct WaitForNextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const {
        RoutineEntry& e = *h.promise().entry;
        e.runner->WaitFrames(e, RoutineWait::NextFrame);
    }
    void await_resume() const noexcept {}
};

// Resumes after this frame's updates, timers, routines and tweens, before destroys land.
struct WaitForEndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const {
        RoutineEntry& e = *h.promise().entry;
        e.runner->WaitFrames(e, RoutineWait::EndOfFrame);
    }
    void await_resume() const noexcept {}
};

// Goes on at once when the condition already holds, else checks it once per frame.
struct WaitUntil {
    std::function<bool()> condition;
    bool await_ready() const { return condition(); }
    void await_suspend(Routine::Handle h) {
        RoutineEntry& e = *h.promise().entry;
        e.runner->WaitUntil(e, std::move(condition));
    }
    void await_resume() const noexcept {}
};

// Waits for a routine started on its own (StartRoutine) to end or be stopped.
struct WaitForRoutine {
    RoutineHandle other;
    bool await_ready() const noexcept { return false; }
    bool await_suspend(Routine::Handle h) const {
        RoutineEntry& e = *h.promise().entry;
        return e.runner->WaitRoutine(e, other);  // false: already over, go on
    }
    void await_resume() const noexcept {}
};

}  // namespace veredicto
