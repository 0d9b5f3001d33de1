#pragma once
// A source that plays nothing but keeps its state, and remembers which one-shots it was asked
// to play: what a machine without sound, or a test, needs.

#include <string>
#include <vector>

#include "platform/services/AudioSource.h"

namespace veredicto {

class SilentAudioSource final : public AudioSource {
  public:
    // Playing lasts until Stop: without a decoder there is no clip length.
    void Play() override { playing_ = clip_ != nullptr; }
    void Stop() override { playing_ = false; }
    bool IsPlaying() const override { return playing_; }
    void PlayOneShot(const std::shared_ptr<const AudioClip>& clip) override {
        if (clip && keepHistory_) oneShots_.push_back(clip->Name());
    }

    // Tests read which effects were asked for; a long silent run does not keep them.
    void KeepOneShotHistory(bool keep) { keepHistory_ = keep; }
    const std::vector<std::string>& OneShots() const { return oneShots_; }
    void ClearOneShots() { oneShots_.clear(); }

  private:
    bool playing_ = false;
    bool keepHistory_ = false;
    std::vector<std::string> oneShots_;
};

}  // namespace veredicto
