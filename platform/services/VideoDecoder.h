#pragma once
// One clip decoded with FFmpeg (libavformat, libavcodec, libswscale, libswresample) from its bytes
// in memory: the container's length, the video frames in order as RGBA pictures, and the first
// audio track as a whole in the sample format the mixer plays. Sponsors deliver ordinary video
// files, and these are Debian's standard decoders. One thread at a time.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/services/Picture.h"

namespace veredicto {

class VideoDecoder {
  public:
    using Bytes = std::vector<uint8_t>;

    // Null, with the reason in error, when the bytes hold no decodable video track.
    static std::unique_ptr<VideoDecoder> Open(std::shared_ptr<const Bytes> bytes, std::string* error = nullptr);
    ~VideoDecoder();
    VideoDecoder(const VideoDecoder&) = delete;
    VideoDecoder& operator=(const VideoDecoder&) = delete;

    double Length() const { return length_; }
    int32_t Width() const { return width_; }
    int32_t Height() const { return height_; }
    bool HasAudio() const { return audioStream_ >= 0; }

    // The next frame into `out` (resized to the clip) with its time in seconds; false at the end.
    bool NextFrame(Picture& out, double& seconds);
    // Back to the first frame.
    bool Rewind();

    enum class SampleFormat { S16, S32, F32, U8 };
    // The whole first audio track, interleaved, converted to rate and channels; empty without one.
    std::vector<uint8_t> DecodeAudio(int32_t rate, int32_t channels, SampleFormat format) const;

  private:
    struct Io;
    struct Context;
    VideoDecoder() = default;

    std::shared_ptr<const Bytes> bytes_;
    std::unique_ptr<Context> ctx_;
    double length_ = 0.0;
    int32_t width_ = 0;
    int32_t height_ = 0;
    int audioStream_ = -1;
};

}  // namespace veredicto
