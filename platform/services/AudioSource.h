#pragma once
// One player of sound, like a speaker placed in the scene: a clip, a loop flag and a volume, and
// one-shot playback of other clips on top (effects overlap). Setting another clip stops the
// current one. A source without a clip plays nothing. Main thread only.

#include <algorithm>
#include <memory>

#include "platform/services/AudioClip.h"

namespace veredicto {

class AudioSource {
  public:
    virtual ~AudioSource() = default;

    void SetClip(std::shared_ptr<const AudioClip> clip) {
        Stop();
        clip_ = std::move(clip);
    }
    const std::shared_ptr<const AudioClip>& Clip() const { return clip_; }

    void SetLoop(bool loop) { loop_ = loop; }
    bool Loop() const { return loop_; }

    // 0 to 1; applies at once, also to what is playing.
    void SetVolume(float volume) {
        volume_ = std::clamp(volume, 0.0f, 1.0f);
        ApplyVolume();
    }
    float Volume() const { return volume_; }

    virtual void Play() = 0;
    virtual void Stop() = 0;
    virtual bool IsPlaying() const = 0;
    virtual void PlayOneShot(const std::shared_ptr<const AudioClip>& clip) = 0;

  protected:
    virtual void ApplyVolume() {}

    std::shared_ptr<const AudioClip> clip_;
    bool loop_ = false;
    float volume_ = 1.0f;
};

}  // namespace veredicto
