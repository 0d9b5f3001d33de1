/*
 * Plays clips through SDL_mixer, with a silent player as the fallback when no device opens.
 * LoadClip only wraps the encoded bytes; a source decodes them when it first plays the clip, as a
 * stream for the music or as a chunk for a channel. The device must be open before the sources are
 * built, because building them already sets channel volumes, and it closes after they are gone.
 */
#include "platform/services/SdlAudio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cmath>

#include "platform/services/Log.h"
#include "platform/services/SilentAudio.h"

namespace veredicto {
namespace {

// With four channels reserved, 4 to 15 are left, so at most twelve one-shots sound at once.
constexpr int kChannels = 16;
// Channels 0-3 belong to the second music layer, the intro, the effects source's own clip and a
// playing video; one-shots take any free one of the others.
constexpr int kMusic2Channel = 0;
constexpr int kIntroChannel = 1;
constexpr int kEffectsChannel = 2;
constexpr int kReservedChannels = 4;

// SDL_mixer counts volume up to 128, so 0.5 becomes 64.
int MixerVolume(float volume) {
    return static_cast<int>(std::lround(volume * MIX_MAX_VOLUME));
}

}  // namespace

// Decodes on first use: a chunk for the channels, a stream for the music source.
class SdlAudio::MixerClip final : public AudioClip {
  public:
    using AudioClip::AudioClip;
    // Mix_FreeChunk and Mix_FreeMusic stop whatever still plays the data, so dropping the last
    // owner of a clip cuts its sound off.
    ~MixerClip() override {
        if (chunk_) Mix_FreeChunk(chunk_);
        if (music_) Mix_FreeMusic(music_);
    }

    Mix_Chunk* Chunk() const {
        // The failure flag keeps a broken clip from being decoded and logged again at each play.
        if (!chunk_ && !chunkFailed_) {
            chunk_ = Mix_LoadWAV_RW(SDL_RWFromConstMem(Data()->data(), static_cast<int>(Data()->size())), 1);
            if (!chunk_) Fail(chunkFailed_);
        }
        return chunk_;
    }
    Mix_Music* Stream() const {
        if (!music_ && !musicFailed_) {
            // Streams read the clip's bytes while playing; the clip keeps them alive.
            music_ = Mix_LoadMUS_RW(SDL_RWFromConstMem(Data()->data(), static_cast<int>(Data()->size())), 1);
            if (!music_) Fail(musicFailed_);
        }
        return music_;
    }

  private:
    void Fail(bool& failed) const {
        failed = true;
        Log::Error("cannot decode sound " + Name() + ": " + Mix_GetError());
    }

    // Mutable because clips are shared as const and decode late. One clip can hold both forms,
    // each with its own failure flag.
    mutable Mix_Chunk* chunk_ = nullptr;
    mutable Mix_Music* music_ = nullptr;
    mutable bool chunkFailed_ = false;
    mutable bool musicFailed_ = false;
};

class SdlAudio::StreamSource final : public AudioSource {
  public:
    void Play() override {
        // The cast gives null for no clip as well as for a clip of another player; both make Play
        // do nothing.
        const auto* clip = dynamic_cast<const MixerClip*>(clip_.get());
        if (!clip || !clip->Stream()) return;
        Mix_VolumeMusic(MixerVolume(volume_));
        // Mix_PlayMusic counts plays, so 1 means once, while Mix_PlayChannel in ChannelSource
        // counts repeats, so 0 means once. In both, -1 loops without end.
        Mix_PlayMusic(clip->Stream(), loop_ ? -1 : 1);
    }
    void Stop() override {
        if (IsPlaying()) Mix_HaltMusic();
    }
    bool IsPlaying() const override {
        const auto* clip = dynamic_cast<const MixerClip*>(clip_.get());
        return clip && Mix_PlayingMusic() != 0;
    }
    void PlayOneShot(const std::shared_ptr<const AudioClip>& clip) override {
        PlayOnFreeChannel(clip, volume_);
    }

    static void PlayOnFreeChannel(const std::shared_ptr<const AudioClip>& clip, float volume) {
        const auto* own = dynamic_cast<const MixerClip*>(clip.get());
        if (!own || !own->Chunk()) return;
        // Channel -1 asks for any free unreserved channel. When all are busy the result is -1 and
        // the one-shot is dropped.
        const int channel = Mix_PlayChannel(-1, own->Chunk(), 0);
        // The volume can only be set once the channel is known, and must be set each time because
        // a channel keeps the one from its previous use.
        if (channel >= 0) Mix_Volume(channel, MixerVolume(volume));
    }

  protected:
    void ApplyVolume() override { Mix_VolumeMusic(MixerVolume(volume_)); }
};

class SdlAudio::ChannelSource final : public AudioSource {
  public:
    ChannelSource(int channel, bool ownsOneShots) : channel_(channel), ownsOneShots_(ownsOneShots) {
        Mix_Volume(channel_, MixerVolume(volume_));
    }
    void Play() override {
        const auto* clip = dynamic_cast<const MixerClip*>(clip_.get());
        if (!clip || !clip->Chunk()) return;
        Mix_Volume(channel_, MixerVolume(volume_));
        Mix_PlayChannel(channel_, clip->Chunk(), loop_ ? -1 : 0);
    }
    // One-shots sound on the shared pool, so stopping the source lets them finish.
    void Stop() override { Mix_HaltChannel(channel_); }
    bool IsPlaying() const override { return Mix_Playing(channel_) != 0; }
    void PlayOneShot(const std::shared_ptr<const AudioClip>& clip) override {
        StreamSource::PlayOnFreeChannel(clip, volume_);
    }

  protected:
    void ApplyVolume() override {
        Mix_Volume(channel_, MixerVolume(volume_));
        // The effects volume covers its one-shots still sounding, as one source would.
        if (ownsOneShots_)
            for (int channel = kReservedChannels; channel < kChannels; ++channel)
                Mix_Volume(channel, MixerVolume(volume_));
    }

  private:
    int channel_;
    bool ownsOneShots_;
};

std::unique_ptr<Audio> Audio::Open(Resources& resources) {
    std::string error;
    // The result is never null, so callers need no check for a machine without sound.
    if (auto audio = SdlAudio::Create(resources, &error)) return audio;
    Log::Warning("no audio device, playing silently: " + error);
    return std::make_unique<SilentAudio>(resources);
}

// Needs an open device. The resources are kept by reference and must outlive the player, since
// LoadClip reads through them.
SdlAudio::SdlAudio(Resources& resources) : resources_(resources) {
    music_ = std::make_unique<StreamSource>();
    music2_ = std::make_unique<ChannelSource>(kMusic2Channel, false);
    intro_ = std::make_unique<ChannelSource>(kIntroChannel, false);
    effects_ = std::make_unique<ChannelSource>(kEffectsChannel, true);
}

std::unique_ptr<SdlAudio> SdlAudio::Create(Resources& resources, std::string* error) {
    if (!OpenDevice(error)) return nullptr;
    return OverOpenDevice(resources);
}

bool SdlAudio::OpenDevice(std::string* error) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        if (error) *error = SDL_GetError();
        return false;
    }
    Mix_Init(MIX_INIT_OGG);
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        // The message is fetched before the cleanup calls, which could replace it. The cleanup
        // then undoes the earlier steps, so a failed call needs no CloseDevice.
        if (error) *error = Mix_GetError();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    Mix_AllocateChannels(kChannels);
    // Keeps the first four channels out of the search for a free one, so a one-shot cannot take
    // the place of a music layer or a video.
    Mix_ReserveChannels(kReservedChannels);
    return true;
}

void SdlAudio::CloseDevice() {
    Mix_HaltMusic();
    Mix_HaltChannel(-1);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// The player takes the open device over: its destructor closes it, so CloseDevice must not be
// called as well.
std::unique_ptr<SdlAudio> SdlAudio::OverOpenDevice(Resources& resources) {
    return std::unique_ptr<SdlAudio>(new SdlAudio(resources));
}

SdlAudio::~SdlAudio() {
    // Everything is silenced before the sources let go of their clips, so nothing is playing from
    // memory about to be freed.
    Mix_HaltMusic();
    Mix_HaltChannel(-1);
    music_.reset();
    music2_.reset();
    intro_.reset();
    effects_.reset();
    CloseDevice();
}

AudioSource& SdlAudio::Music() {
    return *music_;
}
AudioSource& SdlAudio::Music2() {
    return *music2_;
}
AudioSource& SdlAudio::Intro() {
    return *intro_;
}
AudioSource& SdlAudio::Effects() {
    return *effects_;
}

std::shared_ptr<const AudioClip> SdlAudio::LoadClip(std::string_view path, std::string* error) {
    auto data = resources_.LoadSound(path, error);
    if (!data || data->empty()) {
        // LoadSound fills in the error itself when it returns null; only an empty sound needs a
        // message here. Bytes that cannot be decoded pass, and are logged at the first play.
        if (data && error) *error = "empty sound resource \"" + std::string(path) + "\"";
        return nullptr;
    }
    return ClipOf(std::string(path), std::move(data));
}

std::shared_ptr<const AudioClip> SdlAudio::ClipOf(std::string name,
                                                  std::shared_ptr<const Resources::Bytes> data) {
    return std::make_shared<const MixerClip>(std::move(name), std::move(data));
}

}  // namespace veredicto
