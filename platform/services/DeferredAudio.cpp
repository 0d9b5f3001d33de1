#include "platform/services/DeferredAudio.h"

#include <SDL.h>

#include "platform/services/Log.h"
#include "platform/services/SdlAudio.h"

namespace veredicto {

// What the worker leaves: written before it posts its end, read on the main thread after the
// join. `owner` is the main thread's alone.
struct DeferredAudio::Opening {
    bool opened = false;
    std::string error;
    DeferredAudio* owner = nullptr;
};

// A loaded clip; its device twin is made the first time it plays on the device.
class DeferredAudio::Clip final : public AudioClip {
  public:
    using AudioClip::AudioClip;
    mutable std::shared_ptr<const AudioClip> onDevice;
};

// The source the game holds: its own state, played on the silent source, then on the device's.
class DeferredAudio::Relay final : public AudioSource {
  public:
    Relay(DeferredAudio& owner, AudioSource& silent) : owner_(owner), target_(&silent) {}

    void Play() override {
        Sync();
        target_->Play();
    }
    void Stop() override { target_->Stop(); }
    bool IsPlaying() const override { return target_->IsPlaying(); }
    void PlayOneShot(const std::shared_ptr<const AudioClip>& clip) override {
        target_->PlayOneShot(owner_.ForPlayer(clip));
    }

    void MoveTo(AudioSource& next) {
        const bool playing = target_->IsPlaying();
        target_->Stop();
        target_ = &next;
        Sync();
        if (playing) target_->Play();
    }

  protected:
    void ApplyVolume() override { target_->SetVolume(volume_); }

  private:
    void Sync() {
        auto clip = owner_.ForPlayer(clip_);
        if (target_->Clip() != clip) target_->SetClip(std::move(clip));
        target_->SetLoop(loop_);
        target_->SetVolume(volume_);
    }

    DeferredAudio& owner_;
    AudioSource* target_;
};

DeferredAudio::DeferredAudio(Resources& resources, MainThreadQueue& queue)
    : resources_(resources),
      silent_(resources),
      music_(std::make_unique<Relay>(*this, silent_.Music())),
      music2_(std::make_unique<Relay>(*this, silent_.Music2())),
      intro_(std::make_unique<Relay>(*this, silent_.Intro())),
      effects_(std::make_unique<Relay>(*this, silent_.Effects())),
      opening_(std::make_shared<Opening>()) {
    opening_->owner = this;
    // SDL starts its clock on first use; start it here, on the main thread, rather than in the
    // worker's SDL_InitSubSystem while the main thread may be reading it.
    SDL_GetTicks64();
    opener_ = std::thread([opening = opening_, &queue] {
        std::string error;
        const bool opened = SdlAudio::OpenDevice(&error);
        opening->opened = opened;
        opening->error = std::move(error);
        queue.Post([opening] {
            if (opening->owner) opening->owner->TakeOver();
        });
    });
}

DeferredAudio::~DeferredAudio() {
    opening_->owner = nullptr;
    if (opener_.joinable()) opener_.join();
    // Opened, but the game ended before a frame took it over.
    if (!finished_ && opening_->opened) SdlAudio::CloseDevice();
}

void DeferredAudio::FinishOpening() {
    TakeOver();
}

void DeferredAudio::TakeOver() {
    if (finished_) return;
    if (opener_.joinable()) opener_.join();
    finished_ = true;
    opening_->owner = nullptr;
    if (!opening_->opened) {
        Log::Warning("no audio device, playing silently: " + opening_->error);
        return;
    }
    device_ = SdlAudio::OverOpenDevice(resources_);
    music_->MoveTo(device_->Music());
    music2_->MoveTo(device_->Music2());
    intro_->MoveTo(device_->Intro());
    effects_->MoveTo(device_->Effects());
}

std::shared_ptr<const AudioClip> DeferredAudio::ForPlayer(const std::shared_ptr<const AudioClip>& clip) {
    if (!device_ || !clip) return clip;
    const auto* own = dynamic_cast<const Clip*>(clip.get());
    if (!own) return clip;
    if (!own->onDevice) own->onDevice = device_->ClipOf(own->Name(), own->Data());
    return own->onDevice;
}

AudioSource& DeferredAudio::Music() {
    return *music_;
}
AudioSource& DeferredAudio::Music2() {
    return *music2_;
}
AudioSource& DeferredAudio::Intro() {
    return *intro_;
}
AudioSource& DeferredAudio::Effects() {
    return *effects_;
}

std::shared_ptr<const AudioClip> DeferredAudio::LoadClip(std::string_view path, std::string* error) {
    auto data = resources_.LoadSound(path, error);
    if (!data || data->empty()) {
        if (data && error) *error = "empty sound resource \"" + std::string(path) + "\"";
        return nullptr;
    }
    return std::make_shared<const Clip>(std::string(path), std::move(data));
}

}  // namespace veredicto
