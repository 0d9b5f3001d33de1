/*
 * Keeps named callbacks, each tied to an owner, in a flat list and fires the due ones on each
 * Step. While a Step runs, Add writes to added_ and cancelling only sets the dead mark, so the
 * entry being fired stays in place. Sweep then moves live additions into timers_ and parks dead
 * entries in spare_, where Add picks them up again. Outside a Step, cancelling sweeps at once.
 */
#include "platform/engine/TimerScheduler.h"

#include <algorithm>

#include "platform/engine/Component.h"

namespace veredicto {
namespace {
// Frame times are sums of float deltas: a timer due at 0.1 s must fire on the frame whose sum is
// 0.0999999, not one frame late.
constexpr double kDueTolerance = 1e-5;
// A repeating timer never fires more than once per frame for a zero period.
constexpr float kMinPeriod = 1e-6f;
}  // namespace

// Names need not be unique: a second Add with the same owner and name runs beside the first, and
// Cancel ends both.
void TimerScheduler::Add(Component* owner, std::string_view name, double due, float period, bool repeating,
                         std::function<void()> fn) {
    Timer t;
    if (!spare_.empty()) {
        t = std::move(spare_.back());
        spare_.pop_back();
    }
    // A spare entry still carries values from its last use, so every field is set again here.
    t.owner = owner;
    t.name.assign(name.data(), name.size());
    t.due = due;
    t.period = period;
    t.repeating = repeating;
    t.dead = false;
    t.fn = std::move(fn);
    (stepping_ ? added_ : timers_).push_back(std::move(t));
}

void TimerScheduler::Cancel(const Component* owner, std::string_view name) {
    for (auto* list : {&timers_, &added_})
        for (auto& t : *list)
            if (!t.dead && t.owner == owner && t.name == name) {
                t.dead = true;
                dirty_ = true;
            }
    if (!stepping_) Sweep();
}

void TimerScheduler::CancelAll(const Component* owner) {
    for (auto* list : {&timers_, &added_})
        for (auto& t : *list)
            if (!t.dead && t.owner == owner) {
                t.dead = true;
                dirty_ = true;
            }
    if (!stepping_) Sweep();
}

bool TimerScheduler::IsPending(const Component* owner, std::string_view name) const {
    for (auto* list : {&timers_, &added_})
        for (auto& t : *list)
            if (!t.dead && t.owner == owner && t.name == name) return true;
    return false;
}

bool TimerScheduler::IsPending(const Component* owner) const {
    for (auto* list : {&timers_, &added_})
        for (auto& t : *list)
            if (!t.dead && t.owner == owner) return true;
    return false;
}

size_t TimerScheduler::PendingCount() const {
    size_t n = 0;
    for (auto* list : {&timers_, &added_})
        for (auto& t : *list) n += t.dead ? 0 : 1;
    return n;
}

void TimerScheduler::Step(double now) {
    stepping_ = true;
    // timers_ does not grow during the pass (additions go to added_), so references hold.
    for (size_t i = 0; i < timers_.size(); ++i) {
        Timer& t = timers_[i];
        while (!t.dead && now + kDueTolerance >= t.due) {
            if (t.repeating) {
                // Advancing from the old due time, not from now, keeps the rhythm: due 0.1 with
                // period 0.1, stepped at 0.35, fires for 0.1, 0.2 and 0.3 and leaves 0.4.
                t.due += std::max(t.period, kMinPeriod);
                if (t.period < kMinPeriod) t.due = std::max(t.due, now + kMinPeriod);
            } else {
                // Marked before the call, so inside its own callback a one-shot timer no longer
                // counts as pending and can be added again.
                t.dead = true;
                dirty_ = true;
            }
            // A callback that cancels its own timer ends this loop through the dead mark; fn is
            // not cleared before Sweep, so the running closure stays alive.
            t.fn();
        }
    }
    stepping_ = false;
    Sweep();
}

void TimerScheduler::DropDestroyedOwners() {
    for (auto* list : {&timers_, &added_})
        for (auto& t : *list)
            if (!t.dead && t.owner->isDestroyed()) {
                t.dead = true;
                dirty_ = true;
            }
    if (!stepping_) Sweep();
}

void TimerScheduler::Sweep() {
    if (dirty_) {
        size_t keep = 0;
        for (size_t i = 0; i < timers_.size(); ++i) {
            if (timers_[i].dead) continue;
            // Swapping keeps live entries in order and pushes dead ones to the tail: dead A, then
            // B and C, becomes B, C, A.
            if (keep != i) std::swap(timers_[keep], timers_[i]);
            ++keep;
        }
        while (timers_.size() > keep) {
            Timer& t = timers_.back();
            t.fn = nullptr;  // release captures now
            t.owner = nullptr;
            spare_.push_back(std::move(t));
            timers_.pop_back();
        }
        dirty_ = false;
    }
    for (auto& t : added_) {
        if (t.dead) {
            t.fn = nullptr;
            spare_.push_back(std::move(t));
        } else {
            timers_.push_back(std::move(t));
        }
    }
    added_.clear();
}

}  // namespace veredicto
