#pragma once
// The options of one tween, set right after making it:
//
//   bannerTxtAnimID = Tween::MoveLocalY(*text, -75, 0.35f).SetEase(Ease::InCubic)
//                         .SetOnComplete([this] { ShowNextText(); }).id();
//
// Holds only the id: options on a tween that has ended or been cancelled do nothing.

#include <functional>

#include "platform/engine/Ease.h"
#include "platform/engine/TweenManager.h"
#include "platform/engine/Vector2.h"
#include "platform/engine/Vector3.h"

namespace veredicto {

class TweenBuilder {
  public:
    TweenBuilder(TweenManager& manager, int id) : manager_(&manager), id_(id) {}

    int id() const { return id_; }

    TweenBuilder& SetEase(Ease ease);
    // Waits this long (on the tween's own time) before it starts and reads its start value.
    TweenBuilder& SetDelay(float seconds);
    // Restart: `count` passes in all. PingPong: `count` round trips, ending where it started.
    // A count of 0 or less loops endlessly.
    TweenBuilder& SetLoops(int count, LoopType type = LoopType::Restart);
    TweenBuilder& SetPingPong(int roundTrips = -1) { return SetLoops(roundTrips, LoopType::PingPong); }
    // Runs on real time: unaffected by the time scale (a paused game's animations).
    TweenBuilder& SetIgnoreTimeScale(bool ignore = true);
    // Every step: value tweens (Value, Float, Custom) get the value's first channel, the others
    // the eased progress of the current pass.
    TweenBuilder& SetOnUpdate(std::function<void(float)> fn);
    // Once, when the last pass ends at its end value; never for cancelled or destroyed tweens.
    TweenBuilder& SetOnComplete(std::function<void()> fn);
    // Starts from this value instead of the one read when the tween starts.
    TweenBuilder& SetFrom(float from);
    TweenBuilder& SetFrom(Vector2 from);
    TweenBuilder& SetFrom(Vector3 from);

  private:
    TweenManager::Ref Get() const { return manager_->Find(id_); }

    TweenManager* manager_;
    int id_;
};

}  // namespace veredicto
