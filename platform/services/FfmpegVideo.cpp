/*
 * Plays a clip with one worker thread per playback. Play starts Decode, which posts frames through
 * the main-thread queue into Shared::ready, and Update takes them from there by their time stamps.
 * Each Play makes a fresh Shared, so late frames of an earlier playback cannot mix with the new
 * ones. The worker uses the decoder through a raw pointer, so Stop must join it before the decoder
 * is rewound or replaced.
 */
#include "platform/services/FfmpegVideo.h"

#include <SDL_mixer.h>

#include <atomic>
#include <cmath>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

#include "platform/render/RenderTexture.h"
#include "platform/services/Log.h"
#include "platform/services/SdlAudio.h"
#include "platform/services/VideoDecoder.h"

namespace veredicto {

namespace {

// Frames decoded ahead of the one shown: enough to ride out a slow frame, little memory.
constexpr int kFramesAhead = 4;

struct Frame {
    Picture picture;
    double seconds = 0.0;
};

// What the worker and the main thread share; the posted frames hold it, so a player that is
// gone leaves them nothing to write to.
struct Shared {
    std::mutex mutex;
    std::condition_variable wake;
    bool stop = false;
    int inFlight = 0;               // posted and not yet taken by the main thread
    // Atomic because the worker sets it without the mutex while Update reads it.
    std::atomic<bool> ended{false};  // the worker decoded the last frame
    std::deque<Frame> ready;         // main thread only
};

class FfmpegPlayer final : public VideoPlayer {
  public:
    FfmpegPlayer(Resources& resources, MainThreadQueue& queue, std::string name)
        : resources_(resources), queue_(queue), texture_(std::move(name)) {}
    // Stop comes first: destroying a joinable std::thread ends the program, and the worker still
    // reads decoder_.
    ~FfmpegPlayer() override {
        Stop();
        FreeChunk();
    }

    bool SetClip(std::string_view path) override {
        Stop();
        FreeChunk();
        // Dropped before the new clip is opened, so after a failure HasClip is false and Length is
        // 0.
        decoder_.reset();
        if (path.empty()) return false;
        std::string error;
        auto bytes = resources_.ReadStreamingAsset(path, &error);
        if (bytes) decoder_ = VideoDecoder::Open(bytes, &error);
        if (!decoder_) {
            Log::Error("cannot play clip " + std::string(path) + ": " + error);
            return false;
        }
        // A clip whose sound cannot be loaded still counts as set and plays silently.
        LoadAudio();
        return true;
    }
    bool HasClip() const override { return decoder_ != nullptr; }
    double Length() const override { return decoder_ ? decoder_->Length() : 0.0; }

    void ShowFirstFrame() override {
        if (!decoder_) return;
        Stop();
        decoder_->Rewind();
        Frame first;
        if (decoder_->NextFrame(first.picture, first.seconds)) texture_.Show(std::move(first.picture));
        // Leaves the decoder at the start again, as the frame just read would otherwise be skipped
        // by the next reader.
        decoder_->Rewind();
    }

    void Play() override {
        // A joinable worker means a playback is still under way, so a second Play changes nothing.
        // Update joins the worker at the clip's end, which lets Play start it again.
        if (!decoder_ || worker_.joinable()) return;
        decoder_->Rewind();
        shared_ = std::make_shared<Shared>();
        // Negative means not started: the first Update sets the zero point, so time spent before
        // it does not count as playback.
        startAt_ = -1.0;
        playing_ = true;
        worker_ = std::thread(&FfmpegPlayer::Decode, decoder_.get(), shared_, &queue_);
        if (chunk_) {
            Mix_Volume(SdlAudio::kVideoChannel, MixerVolume());
            Mix_PlayChannel(SdlAudio::kVideoChannel, chunk_, 0);
        }
    }

    void Stop() override {
        playing_ = false;
        if (chunk_ && Mix_Playing(SdlAudio::kVideoChannel)) Mix_HaltChannel(SdlAudio::kVideoChannel);
        if (!worker_.joinable()) return;
        {
            std::lock_guard lock(shared_->mutex);
            // Set under the mutex so that the worker cannot miss it between testing its condition
            // and going to sleep. The join then waits at most for the frame being decoded.
            shared_->stop = true;
        }
        shared_->wake.notify_all();
        worker_.join();
        shared_.reset();
    }

    bool IsPlaying() const override { return playing_; }

    void SetDirectAudioVolume(uint16_t track, float volume) override {
        if (track != 0) return;
        volume_ = std::clamp(volume, 0.0f, 1.0f);
        if (chunk_) Mix_Volume(SdlAudio::kVideoChannel, MixerVolume());
    }
    float GetDirectAudioVolume(uint16_t track) const override { return track == 0 ? volume_ : 0.0f; }

    void Update(double now) override {
        if (!playing_ || !shared_) return;
        if (startAt_ < 0.0) startAt_ = now;
        const double elapsed = now - startAt_;
        std::deque<Frame>& ready = shared_->ready;
        bool show = false;
        Frame due;
        // Catches up after a slow frame by showing just the newest frame due. With frames at 0.00,
        // 0.04, 0.08 and 0.12 and elapsed at 0.10, three are taken, 0.08 is shown and 0.12 waits.
        while (!ready.empty() && ready.front().seconds <= elapsed) {
            due = std::move(ready.front());
            ready.pop_front();
            show = true;
        }
        if (show) texture_.Show(std::move(due.picture));
        // An empty queue alone may just mean a slow decoder, so the worker must also have ended.
        // Waiting for Length() gives the last frame its full time on screen.
        if (ready.empty() && shared_->ended.load() && elapsed >= Length()) {
            // The last frame stays up; the worker has finished.
            playing_ = false;
            if (worker_.joinable()) worker_.join();
        }
    }

    void ReleaseRenderTexture() override { texture_.Release(); }

  private:
    // Scales 0..1 to the mixer's 0..128, so 0.5 becomes 64.
    int MixerVolume() const { return static_cast<int>(std::lround(volume_ * MIX_MAX_VOLUME)); }

    static void Decode(VideoDecoder* decoder, std::shared_ptr<Shared> shared, MainThreadQueue* queue) {
        for (;;) {
            {
                std::unique_lock lock(shared->mutex);
                shared->wake.wait(lock, [&] { return shared->stop || shared->inFlight < kFramesAhead; });
                if (shared->stop) return;
                // The slot is taken before decoding; at kFramesAhead the worker sleeps until the
                // main thread has run one of the posted frames.
                ++shared->inFlight;
            }
            Frame frame;
            if (!decoder->NextFrame(frame.picture, frame.seconds)) {
                shared->ended = true;
                return;
            }
            // The closure holds its own reference to shared, so it can run after the player is
            // gone; the stop test then discards the frame.
            queue->Post([shared, frame = std::move(frame)]() mutable {
                {
                    std::lock_guard lock(shared->mutex);
                    --shared->inFlight;
                    if (shared->stop) return;
                }
                // Needs no lock, because this closure and Update both run on the main thread.
                shared->ready.push_back(std::move(frame));
                shared->wake.notify_one();
            });
        }
    }

    void LoadAudio() {
        int rate = 0, channels = 0;
        Uint16 format = 0;
        // Mix_QuerySpec returns 0 when no audio device is open.
        if (!decoder_->HasAudio() || Mix_QuerySpec(&rate, &format, &channels) == 0) return;
        VideoDecoder::SampleFormat sample = VideoDecoder::SampleFormat::S16;
        if (format == AUDIO_F32SYS)
            sample = VideoDecoder::SampleFormat::F32;
        else if (format == AUDIO_S32SYS)
            sample = VideoDecoder::SampleFormat::S32;
        else if (format == AUDIO_U8)
            sample = VideoDecoder::SampleFormat::U8;
        else if (format != AUDIO_S16SYS)
            return;
        // Decoded straight to the device's rate, channels and sample format, because
        // Mix_QuickLoad_RAW converts nothing. It does not copy either, so pcm_ must stay unchanged
        // while chunk_ exists.
        pcm_ = decoder_->DecodeAudio(rate, channels, sample);
        if (pcm_.empty()) return;
        chunk_ = Mix_QuickLoad_RAW(pcm_.data(), static_cast<Uint32>(pcm_.size()));
    }

    void FreeChunk() {
        if (!chunk_) return;
        // Halted before the chunk and its bytes go, so the mixer does not read freed memory.
        if (Mix_Playing(SdlAudio::kVideoChannel)) Mix_HaltChannel(SdlAudio::kVideoChannel);
        Mix_FreeChunk(chunk_);
        chunk_ = nullptr;
        pcm_.clear();
    }

    Resources& resources_;
    MainThreadQueue& queue_;
    RenderTexture texture_;
    std::unique_ptr<VideoDecoder> decoder_;
    std::shared_ptr<Shared> shared_;
    std::thread worker_;
    double startAt_ = -1.0;
    bool playing_ = false;
    float volume_ = 1.0f;
    std::vector<uint8_t> pcm_;  // the chunk plays from these bytes
    Mix_Chunk* chunk_ = nullptr;
};

}  // namespace

std::unique_ptr<VideoPlayer> FfmpegVideo::CreatePlayer(std::string renderTexture) {
    return std::make_unique<FfmpegPlayer>(resources_, queue_, std::move(renderTexture));
}

}  // namespace veredicto
