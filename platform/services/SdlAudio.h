#pragma once
// Sound through SDL_mixer. SDL_mixer has one music stream: the main music source streams on it,
// while the second music layer, the intro and the effects play decoded clips on mixer channels
// of their own (effects one-shots on the shared pool of the rest).

#include <memory>
#include <string>

#include "platform/services/Audio.h"

namespace veredicto {

class SdlAudio final : public Audio {
  public:
    // Null, with the reason in error, when no audio device opens.
    static std::unique_ptr<SdlAudio> Create(Resources& resources, std::string* error = nullptr);
    ~SdlAudio() override;
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    AudioSource& Music() override;
    AudioSource& Music2() override;
    AudioSource& Intro() override;
    AudioSource& Effects() override;
    std::shared_ptr<const AudioClip> LoadClip(std::string_view path, std::string* error = nullptr) override;
    bool IsSilent() const override { return false; }

  private:
    class MixerClip;
    class StreamSource;
    class ChannelSource;

    explicit SdlAudio(Resources& resources);

    Resources& resources_;
    std::unique_ptr<StreamSource> music_;
    std::unique_ptr<ChannelSource> music2_;
    std::unique_ptr<ChannelSource> intro_;
    std::unique_ptr<ChannelSource> effects_;
};

}  // namespace veredicto
