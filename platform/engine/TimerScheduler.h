#pragma once
// The scene's named timers on game time (Component::Invoke and friends). Timers added during a
// pass wait for the next pass; cancelled ones are only marked and swept after the pass, so a
// callback may add, cancel or re-add any timer, its own included. Entries are reused, so a
// steady frame allocates nothing.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace veredicto {

class Component;

class TimerScheduler {
  public:
    void Add(Component* owner, std::string_view name, double due, float period, bool repeating,
             std::function<void()> fn);
    void Cancel(const Component* owner, std::string_view name);
    void CancelAll(const Component* owner);
    bool IsPending(const Component* owner, std::string_view name) const;
    bool IsPending(const Component* owner) const;

    // Fires what is due at game time `now`. A repeating timer that fell several periods behind
    // (a long frame) fires once per period, so counters stay right.
    void Step(double now);
    // Drops the timers of components being destroyed (their memory is still valid).
    void DropDestroyedOwners();
    size_t PendingCount() const;

  private:
    struct Timer {
        Component* owner = nullptr;
        std::string name;
        double due = 0.0;
        float period = 0.0f;
        bool repeating = false;
        bool dead = true;
        std::function<void()> fn;
    };

    void Sweep();

    std::vector<Timer> timers_;
    std::vector<Timer> added_;  // added during a pass
    std::vector<Timer> spare_;  // swept entries kept for their string capacity
    bool stepping_ = false;
    bool dirty_ = false;
};

}  // namespace veredicto
