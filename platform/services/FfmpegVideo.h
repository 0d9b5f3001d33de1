#pragma once
// Video playback on FFmpeg. A worker thread decodes a few frames ahead and posts each one to the
// main-thread queue, the way web completions arrive; the main thread shows the frame due by real
// time in the player's render texture, which the presenter streams. The audio track is decoded
// whole when the clip is set, into a mixer chunk that plays on the mixer channel kept for video
// (silent when no audio device is open).

#include <memory>
#include <string>

#include "platform/engine/MainThreadQueue.h"
#include "platform/services/Resources.h"
#include "platform/services/Video.h"

namespace veredicto {

class FfmpegVideo final : public Video {
  public:
    explicit FfmpegVideo(Resources& resources, MainThreadQueue& queue = MainThreadQueue::Main())
        : resources_(resources), queue_(queue) {}

    std::unique_ptr<VideoPlayer> CreatePlayer(std::string renderTexture) override;

  private:
    Resources& resources_;
    MainThreadQueue& queue_;
};

}  // namespace veredicto
