/*
 * Drives coroutines through a list of entries. Start takes a frame over and runs it to its first
 * wait, which records in the entry what it waits for; Step or EndOfFrame later resumes the entry's
 * leaf. Nested routines share one entry: awaiting moves leaf inward, finishing moves it back out.
 * Ending and stopping both just mark the entry dead, and Sweep destroys the frame and recycles the
 * entry.
 */
#include "platform/engine/RoutineRunner.h"

#include "platform/engine/Scene.h"

namespace veredicto {
namespace {
// Same tolerance as the timers: float frame sums land a hair below round times.
constexpr double kDueTolerance = 1e-5;
}  // namespace

std::coroutine_handle<> Routine::await_suspend(Handle parent) noexcept {
    RoutineEntry* e = parent.promise().entry;
    handle_.promise().entry = e;
    handle_.promise().continuation = parent;
    // The child's own waits now suspend and resume through the parent's entry. Returning the
    // child's handle runs it at once without deepening the stack.
    e->leaf = handle_;
    return handle_;
}

std::coroutine_handle<> Routine::FinalAwaiter::await_suspend(Handle finished) noexcept {
    promise_type& p = finished.promise();
    if (p.continuation) {
        p.entry->leaf = p.continuation;
        return p.continuation;
    }
    // Only the outermost routine gets here. Its frame is merely marked, and the no-op handle
    // passes control back to Resume.
    p.entry->runner->Finished(*p.entry);
    return std::noop_coroutine();
}

RoutineRunner::~RoutineRunner() {
    StopEverything();
}

RoutineHandle RoutineRunner::Start(Component* owner, Routine routine) {
    Routine::Handle h = routine.Release();
    if (!h) return {};
    // As on the phone engine, an inactive or dying object cannot start a routine.
    if (owner && (owner->isDestroyed() || !owner->gameObject().activeInHierarchy())) {
        // Release gave up the Routine's ownership, so the frame must be destroyed by hand.
        h.destroy();
        return {};
    }
    RoutineEntry* e;
    if (!spare_.empty()) {
        e = spare_.back();
        spare_.pop_back();
    } else {
        pool_.push_back(std::make_unique<RoutineEntry>());
        e = pool_.back().get();
    }
    e->runner = this;
    // Ids are not reused even though entries are, so an old handle cannot match a recycled entry.
    e->id = nextId_++;
    e->owner = owner;
    e->top = h;
    e->leaf = h;
    e->wait = RoutineWait::None;
    e->dead = false;
    h.promise().entry = e;
    // Listed before the first run, so the routine can already be found and stopped during it. If
    // it ends in that run, it stays listed as dead until a later sweep.
    active_.push_back(e);
    const RoutineHandle handle{e->id};
    Resume(*e);
    return handle;
}

void RoutineRunner::Resume(RoutineEntry& e) {
    // Cleared before resuming, because the coroutine sets its next wait while it runs.
    e.wait = RoutineWait::None;
    // A counter rather than a flag, since a routine may start another and nest this call.
    ++resuming_;
    e.leaf.resume();
    --resuming_;
}

void RoutineRunner::Finished(RoutineEntry& e) {
    e.dead = true;
    dirty_ = true;
}

void RoutineRunner::Stop(RoutineHandle handle) {
    for (RoutineEntry* e : active_)
        if (e->id == handle.id && !e->dead) Finished(*e);
    if (!resuming_) Sweep();
}

void RoutineRunner::StopAll(const Component* owner) {
    // A null owner matches the routines that were started without one.
    for (RoutineEntry* e : active_)
        if (e->owner == owner && !e->dead) Finished(*e);
    if (!resuming_) Sweep();
}

void RoutineRunner::StopOwnedBy(const SceneObject& object) {
    for (RoutineEntry* e : active_)
        if (!e->dead && e->owner && &e->owner->gameObject() == &object) Finished(*e);
    if (!resuming_) Sweep();
}

void RoutineRunner::StopEverything() {
    for (RoutineEntry* e : active_)
        if (!e->dead) Finished(*e);
    Sweep();
}

void RoutineRunner::DropDestroyed() {
    for (RoutineEntry* e : active_)
        if (!e->dead && e->owner && e->owner->isDestroyed()) Finished(*e);
    if (!resuming_) Sweep();
}

bool RoutineRunner::IsRunning(RoutineHandle handle) const {
    if (!handle) return false;
    for (const RoutineEntry* e : active_)
        if (e->id == handle.id) return !e->dead;
    return false;
}

size_t RoutineRunner::RunningCount() const {
    size_t n = 0;
    for (const RoutineEntry* e : active_) n += e->dead ? 0 : 1;
    return n;
}

void RoutineRunner::WaitFrames(RoutineEntry& e, RoutineWait kind) {
    e.wait = kind;
    // A wait begun in frame 7 is due once the count reaches 8.
    e.frame = scene_.time().frameCount();
}

void RoutineRunner::WaitSeconds(RoutineEntry& e, RoutineWait kind, float seconds) {
    const Time& t = scene_.time();
    e.wait = kind;
    // Half a second asked for at 10.0 gives 10.5; with the tolerance, a clock at 10.499995 already
    // counts as due.
    e.until = (kind == RoutineWait::GameTime ? t.timeAsDouble() : t.realtimeAsDouble()) + seconds;
}

void RoutineRunner::WaitUntil(RoutineEntry& e, std::function<bool()> condition) {
    e.wait = RoutineWait::Until;
    e.condition = std::move(condition);
}

bool RoutineRunner::WaitRoutine(RoutineEntry& e, RoutineHandle other) {
    if (!IsRunning(other)) return false;
    e.wait = RoutineWait::Routine;
    e.waitFor = other.id;
    return true;
}

bool RoutineRunner::Due(const RoutineEntry& e) const {
    const Time& t = scene_.time();
    switch (e.wait) {
        case RoutineWait::NextFrame:
            return t.frameCount() > e.frame;
        case RoutineWait::GameTime:
            return t.timeAsDouble() + kDueTolerance >= e.until;
        case RoutineWait::RealTime:
            return t.realtimeAsDouble() + kDueTolerance >= e.until;
        case RoutineWait::Until:
            return e.condition();
        case RoutineWait::Routine:
            // A stopped routine releases its waiter just as a finished one does, and so does one
            // already swept from the list.
            return !IsRunning(RoutineHandle{e.waitFor});
        // Step never resumes these; end-of-frame waits belong to EndOfFrame.
        case RoutineWait::EndOfFrame:
        case RoutineWait::None:
            return false;
    }
    return false;
}

void RoutineRunner::Step() {
    // The whole pass counts as resuming: a condition may stop routines too, and the list must
    // not be swept under the loop. Routines started during the pass already ran to their first
    // wait.
    ++resuming_;
    const size_t count = active_.size();
    // Indexing against a fixed count is needed because a resumed routine may start others, and
    // growing active_ would invalidate iterators.
    for (size_t i = 0; i < count; ++i) {
        RoutineEntry& e = *active_[i];
        // dead is tested again because the condition called by Due may have stopped this very
        // routine.
        if (!e.dead && Due(e) && !e.dead) Resume(e);
    }
    --resuming_;
    if (!resuming_) Sweep();
}

void RoutineRunner::EndOfFrame() {
    ++resuming_;
    const size_t count = active_.size();
    for (size_t i = 0; i < count; ++i) {
        RoutineEntry& e = *active_[i];
        // A routine that waits for the end of the frame again is already behind the loop, so it
        // resumes in the next pass.
        if (!e.dead && e.wait == RoutineWait::EndOfFrame) Resume(e);
    }
    --resuming_;
    if (!resuming_) Sweep();
}

void RoutineRunner::Sweep() {
    if (sweeping_) return;  // a destructor below stopped something: the loop picks it up
    sweeping_ = true;
    // A destructor that stops another routine sets dirty_ again, which brings another round.
    while (dirty_) {
        dirty_ = false;
        size_t keep = 0;
        for (RoutineEntry* e : active_) {
            if (e->dead)
                dying_.push_back(e);
            else
                active_[keep++] = e;
        }
        active_.resize(keep);
        // Destroying a frame runs its locals' destructors, which may stop or start routines;
        // the lists are consistent by now.
        for (size_t i = 0; i < dying_.size(); ++i) {
            RoutineEntry* e = dying_[i];
            Routine::Handle top = std::exchange(e->top, nullptr);
            e->leaf = nullptr;
            e->condition = nullptr;
            e->owner = nullptr;
            e->wait = RoutineWait::None;
            if (top) top.destroy();
            // Made spare only after the frame is gone, so a routine started by one of its
            // destructors cannot take this entry too early.
            spare_.push_back(e);
        }
        dying_.clear();
    }
    sweeping_ = false;
}

}  // namespace veredicto
