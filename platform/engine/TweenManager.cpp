/*
 * Advances timed value changes once per frame and writes the results to floats, transforms or
 * callbacks. Step takes in waiting records, walks hot_ and handles tweens in mid-leg, while
 * Advance deals with delays, starts and leg ends. Values go out through Apply, apart from plain
 * Float tweens in mid-leg, which Step writes itself. hot_ and cold_ are parallel arrays joined by
 * index, so whatever adds, moves or drops an entry must do it in both. Cancelling only sets dead
 * and dirty_; Sweep removes the records later.
 */
#include "platform/engine/TweenManager.h"

#include <algorithm>

#include "platform/engine/Easing.h"
#include "platform/engine/SceneObject.h"

namespace veredicto {
namespace {
// A zero duration is the smallest positive one, so the hot loop needs no special case.
constexpr float kMinDuration = 1e-6f;

// Overwrites just the masked axes and leaves the others as the caller read them. Values sit at
// their axis's index and are not packed: mask 5 writes x from v[0] and z from v[2]. A type without
// z ignores the z bit.
template <class V>
void Masked(V& current, const float* v, uint8_t axes) {
    if (axes & TweenManager::kAxisX) current.x = v[0];
    if (axes & TweenManager::kAxisY) current.y = v[1];
    if constexpr (requires { current.z; })
        if (axes & TweenManager::kAxisZ) current.z = v[2];
}

void Store(Vector3 v, float* out) {
    out[0] = v.x;
    out[1] = v.y;
    out[2] = v.z;
}

void Store(Vector2 v, float* out) {
    out[0] = v.x;
    out[1] = v.y;
}

// Needs a list sorted by id. The index it gives is also the index of the matching cold record.
bool FindIn(std::vector<TweenManager::Hot>& list, int id, size_t& index) {
    auto it = std::lower_bound(list.begin(), list.end(), id,
                               [](const TweenManager::Hot& t, int wanted) { return t.id < wanted; });
    if (it == list.end() || it->id != id) return false;
    index = static_cast<size_t>(it - list.begin());
    return true;
}
}  // namespace

TweenManager::Ref TweenManager::Add(TweenKind kind, SceneObject* owner, float duration) {
    // Tweens made in the last pass join first: appending after them would leave hot_ out of id
    // order and the binary search in Find would miss them.
    if (!stepping_) Merge();
    // During a pass the side lists take the new tween, since growing hot_ would invalidate the
    // references Step and Advance hold.
    auto& hots = stepping_ ? addedHot_ : hot_;
    auto& colds = stepping_ ? addedCold_ : cold_;
    Hot& t = hots.emplace_back();
    Cold& c = colds.emplace_back();
    t.id = nextId_++;
    t.kind = kind;
    t.owner = owner;
    // Negative and NaN durations fail this comparison too, so later divisions by duration never
    // see zero.
    t.duration = duration > kMinDuration ? duration : kMinDuration;
    return Ref{&t, &c};
}

// Marked records stay in the arrays until swept, so dead is checked here and callers see them as
// gone. The side list is searched as well, which lets a callback set options on a tween it has
// just made.
TweenManager::Ref TweenManager::Find(int id) {
    size_t i;
    if (FindIn(hot_, id, i)) return hot_[i].dead ? Ref{} : Ref{&hot_[i], &cold_[i]};
    if (FindIn(addedHot_, id, i)) return addedHot_[i].dead ? Ref{} : Ref{&addedHot_[i], &addedCold_[i]};
    return {};
}

void TweenManager::Cancel(int id) {
    if (Ref r = Find(id)) {
        r.hot->dead = true;
        dirty_ = true;
    }
}

// Matches on owner alone, so a null owner cancels every tween that was made without one.
void TweenManager::CancelAll(const SceneObject* owner) {
    for (auto* list : {&hot_, &addedHot_})
        for (Hot& t : *list)
            if (!t.dead && t.owner == owner) {
                t.dead = true;
                dirty_ = true;
            }
}

bool TweenManager::IsRunning(int id) const {
    // The cast only lets the non-const Find be reused; nothing is written through it.
    return const_cast<TweenManager*>(this)->Find(id).hot != nullptr;
}

bool TweenManager::IsRunning(const SceneObject* owner) const {
    for (auto* list : {&hot_, &addedHot_})
        for (const Hot& t : *list)
            if (!t.dead && t.owner == owner) return true;
    return false;
}

size_t TweenManager::RunningCount() const {
    size_t n = 0;
    for (auto* list : {&hot_, &addedHot_})
        for (const Hot& t : *list) n += t.dead ? 0 : 1;
    return n;
}

void TweenManager::Step(float gameDelta, float realDelta) {
    Merge();
    stepping_ = true;
    // hot_ does not grow during the pass (new tweens go to the side list), so references hold
    // while callbacks run.
    const size_t count = hot_.size();
    for (size_t i = 0; i < count; ++i) {
        Hot& t = hot_[i];
        if (t.dead) continue;
        // Tweens without an owner skip these checks and run until they finish or are cancelled.
        if (t.owner) {
            if (t.owner->isDestroyed() || (t.part && t.part->isDestroyed())) {
                t.dead = true;  // ends quietly
                dirty_ = true;
                continue;
            }
            // The delay stands still as well, because this comes before any time is used.
            if (!t.owner->activeInHierarchy()) continue;  // waits
        }
        const float dt = t.realTime ? realDelta : gameDelta;
        // With a game delta of 0, only tweens on real time get past this line.
        if (dt <= 0.0f) continue;
        // The common case, kept tight: a started tween in the middle of a pass.
        if (t.started && t.delay <= 0.0f && t.elapsed + dt < t.duration) {
            t.elapsed += dt;
            // Same result as Apply for this kind, without touching the cold record. A change to
            // the blend in Apply must be made here too.
            if (t.kind == TweenKind::Float && !t.hasUpdate) {
                const float e = Easing::Evaluate(
                    t.ease, t.reversed ? 1.0f - t.elapsed / t.duration : t.elapsed / t.duration);
                *t.target = t.from[0] * (1.0f - e) + t.to[0] * e;
            } else {
                Apply(t, cold_[i], t.elapsed / t.duration);
            }
            continue;
        }
        Advance(i, dt);
    }
    stepping_ = false;
    // Runs after stepping_ is cleared, when no loop still relies on the indices it shifts.
    Sweep();
}

// Takes a tween through whatever the short path in Step leaves out. Returns true only when the
// tween completed in this call.
bool TweenManager::Advance(size_t i, float dt) {
    Hot& t = hot_[i];
    Cold& c = cold_[i];
    if (t.delay > 0.0f) {
        // A delay of 0.1 with a dt of 0.25 goes to -0.15, so 0.15 seconds are left for the tween.
        t.delay -= dt;
        if (t.delay > 0.0f) return false;
        dt = -t.delay;  // the rest of the frame goes into the tween
        t.delay = 0.0f;
    }
    if (!t.started) {
        t.started = true;
        Begin(t, c);
        // Begin may call a custom getter, and that code can cancel this tween.
        if (t.dead) return false;
    }
    t.elapsed += dt;
    if (t.elapsed < t.duration) {
        Apply(t, c, t.elapsed / t.duration);
        return false;
    }
    // One or more legs ended within this frame.
    const float legs = std::min(t.elapsed / t.duration, 1e9f);
    const int legsDone = std::max(1, static_cast<int>(legs));
    if (t.legsLeft > 0 && legsDone >= t.legsLeft) {
        // Between the current leg and the last one the direction flips legsLeft - 1 times. With 2
        // legs left that is one flip, so the tween finishes reversed and Apply(1) gives the start
        // value.
        if (t.pingPong && ((t.legsLeft - 1) & 1)) t.reversed = !t.reversed;
        t.elapsed = t.duration;
        Apply(t, c, 1.0f);         // exactly the end value
        if (t.dead) return false;  // cancelled from its own update
        // Marked before the callback, so IsRunning is already false inside onComplete and
        // cancelling this id there does nothing.
        t.dead = true;
        dirty_ = true;
        if (t.hasComplete) c.onComplete();
        return true;
    }
    // With a duration of 0.5, elapsed 1.1 and 4 legs left, 2 legs are done, 2 remain and elapsed
    // becomes 0.1. An even number of finished legs leaves the direction as it was.
    if (t.legsLeft > 0) t.legsLeft -= legsDone;
    if (t.pingPong && (legsDone & 1)) t.reversed = !t.reversed;
    t.elapsed -= static_cast<float>(legsDone) * t.duration;  // the overshoot carries on
    // Rounding in the subtraction can give a value just below zero.
    if (t.elapsed < 0.0f) t.elapsed = 0.0f;
    Apply(t, c, t.elapsed / t.duration);
    return false;
}

// Runs once per tween, after its delay. The start value must be settled first because a relative
// end is added to it: from 10 with an offset of 5 ends at 15.
void TweenManager::Begin(Hot& t, Cold& c) {
    if (!t.fromSet) Read(t, c, t.from);
    if (t.relative)
        for (int k = 0; k < 4; ++k) t.to[k] += t.from[k];
}

// Fills only the channels its kind uses; the rest of out keeps what it held.
void TweenManager::Read(const Hot& t, const Cold& c, float* out) const {
    switch (t.kind) {
        case TweenKind::Float:
            out[0] = *t.target;
            break;
        case TweenKind::Custom:
            c.get(out);
            break;
        case TweenKind::MoveWorld:
            Store(t.owner->transform().position(), out);
            break;
        case TweenKind::MoveLocal:
            Store(t.owner->transform().localPosition(), out);
            break;
        case TweenKind::MoveAnchored:
            Store(t.owner->transform().anchoredPosition(), out);
            break;
        case TweenKind::Scale:
            Store(t.owner->transform().localScale(), out);
            break;
        case TweenKind::Rotate:
            Store(t.owner->transform().localEulerAngles(), out);
            break;
        case TweenKind::Size:
            Store(t.owner->transform().sizeDelta(), out);
            break;
        // These have no current value to read, so from stays at zeros unless it was set.
        case TweenKind::Value:
        case TweenKind::SplineWorld:
        case TweenKind::SplineLocal:
            break;
    }
}

void TweenManager::Apply(Hot& t, Cold& c, float legTime) {
    // A reversed leg mirrors time before easing, so the way back retraces the same curve: leg time
    // 0.25 is evaluated at 0.75.
    const float e = Easing::Evaluate(t.ease, t.reversed ? 1.0f - legTime : legTime);
    // (1 - e) * from + e * to is exact at both ends.
    float v[4];
    for (int k = 0; k < 4; ++k) v[k] = t.from[k] * (1.0f - e) + t.to[k] * e;
    float reported = e;
    switch (t.kind) {
        case TweenKind::Float:
            *t.target = v[0];
            reported = v[0];
            break;
        case TweenKind::Value:
            reported = v[0];
            break;
        case TweenKind::Custom:
            c.set(v);
            reported = v[0];
            break;
        case TweenKind::MoveWorld: {
            Transform& tr = t.owner->transform();
            // With all axes masked every component is overwritten, so the current position need
            // not be read.
            Vector3 p = t.axes == kAllAxes ? Vector3{} : tr.position();
            Masked(p, v, t.axes);
            tr.SetPosition(p);
            break;
        }
        case TweenKind::MoveLocal: {
            Transform& tr = t.owner->transform();
            Vector3 p = t.axes == kAllAxes ? Vector3{} : tr.localPosition();
            Masked(p, v, t.axes);
            tr.SetLocalPosition(p);
            break;
        }
        case TweenKind::MoveAnchored: {
            Transform& tr = t.owner->transform();
            // Read first so that an axis outside the mask keeps its present value, even if other
            // code changed it since the last step.
            Vector2 p = tr.anchoredPosition();
            Masked(p, v, t.axes);
            tr.SetAnchoredPosition(p);
            break;
        }
        case TweenKind::Scale: {
            Transform& tr = t.owner->transform();
            Vector3 s = tr.localScale();
            Masked(s, v, t.axes);
            tr.SetLocalScale(s);
            break;
        }
        case TweenKind::Rotate: {
            Transform& tr = t.owner->transform();
            Vector3 r = tr.localEulerAngles();
            Masked(r, v, t.axes);
            tr.SetLocalEulerAngles(r);
            break;
        }
        case TweenKind::Size: {
            Transform& tr = t.owner->transform();
            Vector2 s = tr.sizeDelta();
            Masked(s, v, t.axes);
            tr.SetSizeDelta(s);
            break;
        }
        case TweenKind::SplineWorld:
            // The spline takes the eased progress directly; from and to play no part.
            t.owner->transform().SetPosition(c.spline->Point(e));
            break;
        case TweenKind::SplineLocal:
            t.owner->transform().SetLocalPosition(c.spline->Point(e));
            break;
    }
    // dead is checked again because a custom setter may have cancelled the tween just above.
    if (t.hasUpdate && !t.dead) c.onUpdate(reported);
}

// Marks tweens in both lists and moves nothing. It reads the owner and part, so it must run while
// they are still in memory.
void TweenManager::DropDestroyed() {
    for (auto* list : {&hot_, &addedHot_})
        for (Hot& t : *list)
            if (!t.dead && t.owner && (t.owner->isDestroyed() || (t.part && t.part->isDestroyed()))) {
                t.dead = true;
                dirty_ = true;
            }
}

// Appending keeps hot_ sorted, as waiting tweens have higher ids than those already there. It must
// not run during a pass, because push_back may move the records.
void TweenManager::Merge() {
    if (addedHot_.empty()) return;
    for (size_t i = 0; i < addedHot_.size(); ++i) {
        if (addedHot_[i].dead) continue;  // cancelled before it ever ran
        hot_.push_back(addedHot_[i]);
        cold_.push_back(std::move(addedCold_[i]));
    }
    addedHot_.clear();
    addedCold_.clear();
}

// Closes the gaps in one stable pass, keeping id order for the binary search. If the middle one of
// three is dead, the third moves to index 1 and both arrays shrink to 2.
void TweenManager::Sweep() {
    if (!dirty_) return;
    dirty_ = false;
    size_t keep = 0;
    for (size_t i = 0; i < hot_.size(); ++i) {
        if (hot_[i].dead) continue;
        if (keep != i) {
            hot_[keep] = hot_[i];
            cold_[keep] = std::move(cold_[i]);
        }
        ++keep;
    }
    hot_.resize(keep);
    cold_.resize(keep);
}

}  // namespace veredicto
