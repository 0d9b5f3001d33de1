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
    // The mixer channel a playing video's sound track takes (platform/services/FfmpegVideo).
    static constexpr int kVideoChannel = 3;

    // Null, with the reason in error, when no audio device opens.
    static std::unique_ptr<SdlAudio> Create(Resources& resources, std::string* error = nullptr);

    // Create in two steps, for opening the device off the main thread: OpenDevice (any thread,
    // once; it can take a while on a machine without sound), then OverOpenDevice on the main
    // thread, or CloseDevice when the player is no longer wanted.
    static bool OpenDevice(std::string* error = nullptr);
    static void CloseDevice();
    static std::unique_ptr<SdlAudio> OverOpenDevice(Resources& resources);

    // A clip of this player over bytes already loaded.
    std::shared_ptr<const AudioClip> ClipOf(std::string name, std::shared_ptr<const Resources::Bytes> data);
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
