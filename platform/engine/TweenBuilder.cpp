/*
 * Edits one tween's record, found again by id on each call, with timing and flags going to the hot
 * part and callbacks to the cold part. No record pointer is kept between calls, because adding
 * tweens can move the arrays.
 */
#include "platform/engine/TweenBuilder.h"

namespace veredicto {

TweenBuilder& TweenBuilder::SetEase(Ease ease) {
    if (auto r = Get()) r.hot->ease = ease;
    return *this;
}

TweenBuilder& TweenBuilder::SetDelay(float seconds) {
    // Zero, negative and NaN delays all become 0, so the tween starts on its next step.
    if (auto r = Get()) r.hot->delay = seconds > 0.0f ? seconds : 0.0f;
    return *this;
}

TweenBuilder& TweenBuilder::SetLoops(int count, LoopType type) {
    if (auto r = Get()) {
        r.hot->pingPong = type == LoopType::PingPong;
        // legsLeft counts single passes: 3 restarts give 3, 3 round trips give 6, and -1 never
        // runs out.
        r.hot->legsLeft = count <= 0 ? -1 : (r.hot->pingPong ? count * 2 : count);
    }
    return *this;
}

TweenBuilder& TweenBuilder::SetIgnoreTimeScale(bool ignore) {
    if (auto r = Get()) r.hot->realTime = ignore;
    return *this;
}

TweenBuilder& TweenBuilder::SetOnUpdate(std::function<void(float)> fn) {
    if (auto r = Get()) {
        // Read before the move below, which leaves fn unspecified. An empty function clears the
        // flag, so the pass never calls it.
        r.hot->hasUpdate = static_cast<bool>(fn);
        r.cold->onUpdate = std::move(fn);
    }
    return *this;
}

TweenBuilder& TweenBuilder::SetOnComplete(std::function<void()> fn) {
    if (auto r = Get()) {
        r.hot->hasComplete = static_cast<bool>(fn);
        r.cold->onComplete = std::move(fn);
    }
    return *this;
}

TweenBuilder& TweenBuilder::SetFrom(float from) {
    if (auto r = Get()) {
        // A one-axis tween keeps its value in that axis's channel.
        const uint8_t axes = r.hot->axes;
        const int channel = axes == TweenManager::kAxisY ? 1 : axes == TweenManager::kAxisZ ? 2 : 0;
        r.hot->from[channel] = from;
        // Makes Begin keep these numbers instead of reading the target.
        r.hot->fromSet = true;
    }
    return *this;
}

TweenBuilder& TweenBuilder::SetFrom(Vector2 from) {
    if (auto r = Get()) {
        r.hot->from[0] = from.x;
        r.hot->from[1] = from.y;
        r.hot->fromSet = true;
    }
    return *this;
}

TweenBuilder& TweenBuilder::SetFrom(Vector3 from) {
    if (auto r = Get()) {
        r.hot->from[0] = from.x;
        r.hot->from[1] = from.y;
        r.hot->from[2] = from.z;
        r.hot->fromSet = true;
    }
    return *this;
}

}  // namespace veredicto
