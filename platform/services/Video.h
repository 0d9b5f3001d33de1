#pragma once
// Video playback of packed clips, like an engine's video player: a clip, its length, the first
// frame, play and stop, the volume of its audio track, and the picture drawn into a render
// texture (a sprite name the presenter streams) that can be released. Main thread only; a player
// may decode on threads of its own and hands its frames over in Update.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace veredicto {

class VideoPlayer {
  public:
    virtual ~VideoPlayer() = default;

    // A clip by streaming-asset path ("Clips/Name.webm"); false (and no clip) when it is missing
    // or cannot be decoded. An empty path clears the clip.
    virtual bool SetClip(std::string_view path) = 0;
    virtual bool HasClip() const = 0;
    // Seconds; 0 without a clip.
    virtual double Length() const = 0;
    // Shows the first frame and puts playback back at the start.
    virtual void ShowFirstFrame() = 0;
    virtual void Play() = 0;
    virtual void Stop() = 0;
    virtual bool IsPlaying() const = 0;
    // 0 to 1.
    virtual void SetDirectAudioVolume(uint16_t track, float volume) = 0;
    virtual float GetDirectAudioVolume(uint16_t track) const = 0;
    // Once a frame: shows the frame due at `realSeconds` (a real-time clock the caller keeps).
    virtual void Update(double realSeconds) = 0;
    // Drops the picture: the render texture draws nothing until the next frame is shown.
    virtual void ReleaseRenderTexture() = 0;
};

class Video {
  public:
    virtual ~Video() = default;
    // A player that draws into the render texture of that sprite name.
    virtual std::unique_ptr<VideoPlayer> CreatePlayer(std::string renderTexture) = 0;
};

}  // namespace veredicto
