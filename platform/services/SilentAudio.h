/*
 * Hands out four separate sources that track state without sounding, while clips still get their
 * bytes from Resources, so a sound that fails to load yields null here too.
 */
#pragma once
// The player used when no audio device opens, and the double for tests of the game's sound.

#include "platform/services/Audio.h"
#include "platform/services/SilentAudioSource.h"

namespace veredicto {

class SilentAudio final : public Audio {
  public:
    // Kept by reference and not owned, so the Resources must outlive this object.
    explicit SilentAudio(Resources& resources) : resources_(resources) {}

    // Returns the concrete type, so a test holding a SilentAudio reaches OneShots without a cast.
    SilentAudioSource& Music() override { return music_; }
    SilentAudioSource& Music2() override { return music2_; }
    SilentAudioSource& Intro() override { return intro_; }
    SilentAudioSource& Effects() override { return effects_; }

    std::shared_ptr<const AudioClip> LoadClip(std::string_view path, std::string* error = nullptr) override {
        auto data = resources_.LoadSound(path, error);
        if (!data) return nullptr;
        return std::make_shared<const AudioClip>(std::string(path), std::move(data));
    }
    bool IsSilent() const override { return true; }

  private:
    Resources& resources_;
    SilentAudioSource music_;
    SilentAudioSource music2_;
    SilentAudioSource intro_;
    SilentAudioSource effects_;
};

}  // namespace veredicto
