#pragma once
// The game's sound without waiting for the sound device: opening it can take a tenth of a second
// on a machine without one (every SDL driver is tried in turn), so it is opened on a worker thread
// while the game starts and draws. Until then, and for good when no device opens, the sources are
// silent ones that keep their state; the frame after the device opened, the main thread moves
// every source onto it, with its clip, loop and volume, and one that was playing starts there.
//
// Only the device opening runs on the worker: it touches no game state, and its end is posted to
// the main-thread queue, so every call of the game still runs on the main thread.

#include <memory>
#include <string>
#include <thread>

#include "platform/engine/MainThreadQueue.h"
#include "platform/services/Audio.h"
#include "platform/services/SilentAudio.h"

namespace veredicto {

class SdlAudio;

class DeferredAudio final : public Audio {
  public:
    // Starts opening the device; plays silently from here on. The end of the opening is posted
    // to `queue` (which outlives the player), whose drain moves the sources onto the device.
    explicit DeferredAudio(Resources& resources, MainThreadQueue& queue = MainThreadQueue::Main());
    // Waits for an opening still under way.
    ~DeferredAudio() override;
    DeferredAudio(const DeferredAudio&) = delete;
    DeferredAudio& operator=(const DeferredAudio&) = delete;

    // Main thread: waits for the opening and takes the device over now instead of at the next
    // drain of the queue. Does nothing once done.
    void FinishOpening();

    AudioSource& Music() override;
    AudioSource& Music2() override;
    AudioSource& Intro() override;
    AudioSource& Effects() override;
    std::shared_ptr<const AudioClip> LoadClip(std::string_view path, std::string* error = nullptr) override;
    bool IsSilent() const override { return device_ == nullptr; }

  private:
    class Clip;
    class Relay;
    struct Opening;

    // The clip as the current player takes it: a device clip made once per loaded clip.
    std::shared_ptr<const AudioClip> ForPlayer(const std::shared_ptr<const AudioClip>& clip);
    void TakeOver();

    Resources& resources_;
    SilentAudio silent_;
    std::unique_ptr<SdlAudio> device_;
    std::unique_ptr<Relay> music_;
    std::unique_ptr<Relay> music2_;
    std::unique_ptr<Relay> intro_;
    std::unique_ptr<Relay> effects_;
    std::shared_ptr<Opening> opening_;
    std::thread opener_;
    bool finished_ = false;
};

}  // namespace veredicto
