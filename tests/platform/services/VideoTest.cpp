// The FFmpeg player on the tests' tiny clip (made by scripts/make-clips: about one second of red,
// then blue, 2.5 s in all): its length from the container, frame 0, playback by real time through
// the main-thread queue, the track's volume and the released render texture.
#include <gtest/gtest.h>

#include <SDL_mixer.h>
#include <stdlib.h>

#include <chrono>
#include <thread>

#include "platform/engine/MainThreadQueue.h"
#include "platform/render/RenderTexture.h"
#include "platform/services/FfmpegVideo.h"
#include "platform/services/FolderResources.h"
#include "platform/services/SdlAudio.h"
#include "platform/services/VideoDecoder.h"

namespace veredicto {
namespace {

constexpr const char* kClip = "Clips/TestClip.webm";
constexpr const char* kTexture = "TestVideoTexture";

FolderResources& Packed() {
    static FolderResources resources(std::string(VEREDICTO_SOURCE_DIR) + "/resources");
    return resources;
}

// The middle pixel, as red, green, blue.
uint32_t Middle(const Picture& p) {
    return p.At(p.Width() / 2, p.Height() / 2) >> 8;
}
bool Reddish(uint32_t rgb) {
    return (rgb >> 16) > 160 && ((rgb >> 8) & 0xFF) < 90 && (rgb & 0xFF) < 90;
}
bool Bluish(uint32_t rgb) {
    return (rgb & 0xFF) > 160 && (rgb >> 16) < 90;
}

TEST(VideoDecoder, ReadsTheLengthAndTheFramesInOrder) {
    auto bytes = Packed().ReadStreamingAsset(kClip);
    ASSERT_TRUE(bytes) << "scripts/make-clips runs in the build";
    std::string error;
    auto decoder = VideoDecoder::Open(bytes, &error);
    ASSERT_TRUE(decoder) << error;
    EXPECT_NEAR(decoder->Length(), 2.5, 0.05);
    EXPECT_EQ(decoder->Width(), 64);
    EXPECT_EQ(decoder->Height(), 36);
    EXPECT_TRUE(decoder->HasAudio());
    Picture frame;
    double at = -1.0, last = -1.0, first = -1.0;
    int frames = 0;
    bool sawRed = false, sawBlue = false;
    while (decoder->NextFrame(frame, at)) {
        EXPECT_GT(at, last) << "frames come in order";
        if (first < 0.0) first = at;
        last = at;
        ++frames;
        sawRed |= Reddish(Middle(frame));
        sawBlue |= Bluish(Middle(frame));
    }
    EXPECT_EQ(frames, 30);
    EXPECT_TRUE(sawRed && sawBlue);
    ASSERT_TRUE(decoder->Rewind());
    ASSERT_TRUE(decoder->NextFrame(frame, at));
    EXPECT_DOUBLE_EQ(at, first);
    EXPECT_FALSE(decoder->DecodeAudio(44100, 2, VideoDecoder::SampleFormat::S16).empty());
}

TEST(VideoDecoder, RefusesBytesThatAreNoVideo) {
    auto text = std::make_shared<const VideoDecoder::Bytes>(VideoDecoder::Bytes{'n', 'o', 't', ' ', 'a'});
    std::string error;
    EXPECT_FALSE(VideoDecoder::Open(text, &error));
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(VideoDecoder::Open(nullptr));
}

TEST(FfmpegVideo, ShowsFrameZeroPlaysByRealTimeAndReleases) {
    MainThreadQueue queue;
    FfmpegVideo video(Packed(), queue);
    auto player = video.CreatePlayer(kTexture);
    RenderTexture* texture = RenderTexture::Find(kTexture);
    ASSERT_NE(texture, nullptr);
    EXPECT_FALSE(player->SetClip("Clips/Missing.webm"));
    EXPECT_DOUBLE_EQ(player->Length(), 0.0);
    ASSERT_TRUE(player->SetClip(kClip));
    EXPECT_EQ(static_cast<int>(player->Length()), 2);

    player->ShowFirstFrame();
    ASSERT_FALSE(texture->picture().Empty());
    EXPECT_TRUE(Reddish(Middle(texture->picture())));

    player->SetDirectAudioVolume(0, 0.25f);
    EXPECT_FLOAT_EQ(player->GetDirectAudioVolume(0), 0.25f);
    player->SetDirectAudioVolume(0, 0.0f);
    EXPECT_FLOAT_EQ(player->GetDirectAudioVolume(0), 0.0f);

    // Real time as the caller keeps it; the worker's frames arrive through the queue, so each
    // step gives the worker a moment, as a real frame would.
    player->Play();
    EXPECT_TRUE(player->IsPlaying());
    double now = 100.0;
    bool blue = false;
    for (int i = 0; i < 4000 && player->IsPlaying(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        queue.Drain();
        player->Update(now);
        blue |= Bluish(Middle(texture->picture()));
        if (!blue && now - 100.0 < 0.9) {
            EXPECT_TRUE(Reddish(Middle(texture->picture())));
        }
        now += 1.0 / 60.0;
    }
    EXPECT_TRUE(blue) << "the second half of the clip showed";
    EXPECT_FALSE(player->IsPlaying()) << "the clip ended";

    player->ReleaseRenderTexture();
    EXPECT_TRUE(texture->picture().Empty());
    const uint64_t frame = texture->Frame();
    player.reset();
    EXPECT_EQ(RenderTexture::Find(kTexture), nullptr);
    EXPECT_GT(frame, 0u);
}

TEST(FfmpegVideo, StoppingMidClipDropsTheFramesStillOnTheirWay) {
    MainThreadQueue queue;
    FfmpegVideo video(Packed(), queue);
    auto player = video.CreatePlayer(kTexture);
    ASSERT_TRUE(player->SetClip(kClip));
    player->Play();
    player->Update(0.0);
    player->Stop();
    EXPECT_FALSE(player->IsPlaying());
    player.reset();
    queue.Drain();  // frames posted before the stop find no player and are dropped
    SUCCEED();
}

// With a sound device open, the clip's sound plays on the video's own mixer channel at the
// track's volume, and stops with the video.
TEST(FfmpegVideo, TheSoundTrackPlaysOnItsOwnChannel) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    std::string error;
    auto audio = SdlAudio::Create(Packed(), &error);
    ASSERT_TRUE(audio) << error;
    MainThreadQueue queue;
    FfmpegVideo video(Packed(), queue);
    auto player = video.CreatePlayer(kTexture);
    ASSERT_TRUE(player->SetClip(kClip));
    player->SetDirectAudioVolume(0, 0.25f);
    player->Play();
    EXPECT_TRUE(Mix_Playing(SdlAudio::kVideoChannel));
    EXPECT_EQ(Mix_Volume(SdlAudio::kVideoChannel, -1), 32);
    player->SetDirectAudioVolume(0, 0.0f);
    EXPECT_EQ(Mix_Volume(SdlAudio::kVideoChannel, -1), 0);
    player->Stop();
    EXPECT_FALSE(Mix_Playing(SdlAudio::kVideoChannel));
    player.reset();
}

}  // namespace
}  // namespace veredicto
