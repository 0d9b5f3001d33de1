#pragma once
// Runs the scene's routines. Each running routine is an entry holding its outermost coroutine,
// the innermost one that is waiting, and what it waits for. The frame resumes, once per pass,
// every entry whose wait is over; end-of-frame waits are resumed in their own pass. Stopping only
// marks an entry: frames are destroyed after the pass, never under a running coroutine.

#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/engine/Routine.h"

namespace veredicto {

class Component;
class RoutineRunner;
class Scene;
class SceneObject;

enum class RoutineWait : uint8_t { None, NextFrame, EndOfFrame, GameTime, RealTime, Until, Routine };

struct RoutineEntry {
    RoutineRunner* runner = nullptr;
    uint64_t id = 0;
    Component* owner = nullptr;
    Routine::Handle top;
    std::coroutine_handle<> leaf;  // where to resume
    RoutineWait wait = RoutineWait::None;
    double until = 0.0;
    uint64_t frame = 0;
    uint64_t waitFor = 0;
    std::function<bool()> condition;
    bool dead = false;
};

class RoutineRunner {
  public:
    explicit RoutineRunner(Scene& scene) : scene_(scene) {}
    ~RoutineRunner();
    RoutineRunner(const RoutineRunner&) = delete;
    RoutineRunner& operator=(const RoutineRunner&) = delete;

    RoutineHandle Start(Component* owner, Routine routine);
    void Stop(RoutineHandle handle);
    void StopAll(const Component* owner);
    void StopOwnedBy(const SceneObject& object);
    bool IsRunning(RoutineHandle handle) const;
    size_t RunningCount() const;

    void Step();
    void EndOfFrame();
    void DropDestroyed();
    void StopEverything();

    // Called by the waits as a routine suspends.
    void WaitFrames(RoutineEntry& e, RoutineWait kind);
    void WaitSeconds(RoutineEntry& e, RoutineWait kind, float seconds);
    void WaitUntil(RoutineEntry& e, std::function<bool()> condition);
    bool WaitRoutine(RoutineEntry& e, RoutineHandle other);
    // The outermost coroutine of an entry reached its end.
    void Finished(RoutineEntry& e);

  private:
    bool Due(const RoutineEntry& e) const;
    void Resume(RoutineEntry& e);
    void Sweep();

    Scene& scene_;
    std::vector<RoutineEntry*> active_;
    std::vector<std::unique_ptr<RoutineEntry>> pool_;  // owns every entry, active or spare
    std::vector<RoutineEntry*> spare_;
    std::vector<RoutineEntry*> dying_;
    uint64_t nextId_ = 1;
    int resuming_ = 0;
    bool dirty_ = false;
    bool sweeping_ = false;
};

}  // namespace veredicto
