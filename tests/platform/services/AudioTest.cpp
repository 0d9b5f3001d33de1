#include "platform/services/Audio.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "platform/engine/MainThreadQueue.h"
#include "platform/services/DeferredAudio.h"
#include "platform/services/MemoryResources.h"
#include "platform/services/SdlAudio.h"
#include "platform/services/SilentAudio.h"

namespace veredicto {
namespace {

// A mono 16-bit WAV of a sine tone.
Resources::Bytes Tone(double seconds) {
    const uint32_t rate = 22050;
    const uint32_t samples = static_cast<uint32_t>(seconds * rate);
    Resources::Bytes wav;
    auto text = [&](const char* s) {
        for (int i = 0; i < 4; ++i) wav.push_back(static_cast<uint8_t>(s[i]));
    };
    auto u32 = [&](uint32_t v) {
        for (int i = 0; i < 4; ++i) wav.push_back(static_cast<uint8_t>(v >> (8 * i)));
    };
    auto u16 = [&](uint16_t v) {
        wav.push_back(static_cast<uint8_t>(v));
        wav.push_back(static_cast<uint8_t>(v >> 8));
    };
    text("RIFF");
    u32(36 + samples * 2);
    text("WAVE");
    text("fmt ");
    u32(16);
    u16(1);
    u16(1);
    u32(rate);
    u32(rate * 2);
    u16(2);
    u16(16);
    text("data");
    u32(samples * 2);
    for (uint32_t i = 0; i < samples; ++i)
        u16(static_cast<uint16_t>(static_cast<int16_t>(8000 * std::sin(i * 0.1))));
    return wav;
}

class AudioTest : public ::testing::Test {
  protected:
    void SetUp() override {
        resources.AddSound("sounds/BGMMenu", Tone(1.0));
        resources.AddSound("sounds/CoinSFX", Tone(0.1));
        resources.AddSound("sounds/Broken", Resources::Bytes{'n', 'o', 'p', 'e'});
    }
    MemoryResources resources;
};

// Every implementation keeps the same source state and plays nothing without a usable clip.
void ExpectSourceBehaviour(Audio& audio, const char* name) {
    for (AudioSource* source : {&audio.Music(), &audio.Music2(), &audio.Intro(), &audio.Effects()})
        source->SetClip(nullptr);
    std::string error;
    EXPECT_FALSE(audio.LoadClip("sounds/Missing", &error)) << name;
    EXPECT_NE(error.find("sounds/Missing"), std::string::npos) << name << ": " << error;

    AudioSource* sources[] = {&audio.Music(), &audio.Music2(), &audio.Intro(), &audio.Effects()};
    for (AudioSource* source : sources) {
        source->Play();  // no clip yet
        EXPECT_FALSE(source->IsPlaying()) << name;
        source->SetClip(audio.LoadClip("sounds/BGMMenu"));
        source->SetLoop(true);
        source->SetVolume(0.2f);
        source->Play();
        EXPECT_TRUE(source->IsPlaying()) << name;
        EXPECT_FLOAT_EQ(source->Volume(), 0.2f) << name;
        source->SetClip(audio.LoadClip("sounds/CoinSFX"));  // a new clip stops the old one
        EXPECT_FALSE(source->IsPlaying()) << name;
        source->SetVolume(3.0f);
        EXPECT_FLOAT_EQ(source->Volume(), 1.0f) << name;
        source->SetVolume(-1.0f);
        EXPECT_FLOAT_EQ(source->Volume(), 0.0f) << name;
        source->PlayOneShot(audio.LoadClip("sounds/CoinSFX"));
        source->PlayOneShot(nullptr);
        source->Stop();
        EXPECT_FALSE(source->IsPlaying()) << name;
    }
}

TEST_F(AudioTest, MixerPlaysLayeredLoopsOnTheDummyDevice) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    std::string error;
    auto audio = SdlAudio::Create(resources, &error);
    ASSERT_TRUE(audio) << error;
    EXPECT_FALSE(audio->IsSilent());
    ExpectSourceBehaviour(*audio, "mixer");

    // Both music layers and the intro at once, each on its own stream or channel.
    audio->Music().SetClip(audio->LoadClip("sounds/BGMMenu"));
    audio->Music2().SetClip(audio->LoadClip("sounds/BGMMenu"));
    audio->Intro().SetClip(audio->LoadClip("sounds/BGMMenu"));
    for (AudioSource* source : {&audio->Music(), &audio->Music2(), &audio->Intro()}) {
        source->SetLoop(true);
        source->Play();
    }
    for (int i = 0; i < 20; ++i) audio->Effects().PlayOneShot(audio->LoadClip("sounds/CoinSFX"));
    EXPECT_TRUE(audio->Music().IsPlaying());
    EXPECT_TRUE(audio->Music2().IsPlaying());
    EXPECT_TRUE(audio->Intro().IsPlaying());
    audio->Music2().Stop();
    EXPECT_TRUE(audio->Music().IsPlaying());

    // An undecodable clip plays nothing and breaks nothing.
    audio->Music().SetClip(audio->LoadClip("sounds/Broken"));
    audio->Music().Play();
    EXPECT_FALSE(audio->Music().IsPlaying());
    audio->Effects().PlayOneShot(audio->LoadClip("sounds/Broken"));
}

TEST_F(AudioTest, WithoutADeviceTheGamePlaysSilently) {
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    auto audio = Audio::Open(resources);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    ASSERT_TRUE(audio);
    EXPECT_TRUE(audio->IsSilent());
    ExpectSourceBehaviour(*audio, "silent");

    SilentAudio silent(resources);
    silent.Effects().KeepOneShotHistory(true);
    silent.Effects().PlayOneShot(silent.LoadClip("sounds/CoinSFX"));
    silent.Effects().PlayOneShot(silent.LoadClip("sounds/Missing"));
    EXPECT_EQ(silent.Effects().OneShots(), std::vector<std::string>{"sounds/CoinSFX"});
}

TEST_F(AudioTest, DeferredPlayerSoundsFromTheDrainAfterTheDeviceOpened) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    MainThreadQueue queue;
    {
        DeferredAudio audio(resources, queue);
        EXPECT_TRUE(audio.IsSilent()) << "the game starts on the silent player";
        auto menu = audio.LoadClip("sounds/BGMMenu");
        ASSERT_TRUE(menu);
        audio.Music().SetClip(menu);
        audio.Music().SetLoop(true);
        audio.Music().SetVolume(0.2f);
        audio.Music().Play();
        audio.Intro().SetClip(audio.LoadClip("sounds/BGMMenu"));  // set, not playing
        audio.Effects().SetVolume(0.0f);
        EXPECT_TRUE(audio.Music().IsPlaying());

        // The opening ends on the worker; the main thread takes the device over when it drains.
        for (int i = 0; i < 10000 && audio.IsSilent(); ++i) {
            queue.Drain();
            if (audio.IsSilent()) SDL_Delay(1);
        }
        ASSERT_FALSE(audio.IsSilent());
        EXPECT_TRUE(audio.Music().IsPlaying()) << "the music goes on, now on the device";
        EXPECT_TRUE(Mix_PlayingMusic());
        EXPECT_EQ(audio.Music().Clip(), menu);
        EXPECT_FLOAT_EQ(audio.Music().Volume(), 0.2f);
        EXPECT_EQ(Mix_VolumeMusic(-1), 26) << "0.2 of the mixer's 128";
        EXPECT_FALSE(audio.Intro().IsPlaying());
        EXPECT_EQ(Mix_Volume(2, -1), 0) << "the effects' volume was carried over";
        audio.Intro().Play();
        EXPECT_TRUE(Mix_Playing(1)) << "a clip loaded before the opening plays on the device";
        ExpectSourceBehaviour(audio, "deferred, opened");
    }
    EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u) << "the device is closed with the player";
}

TEST_F(AudioTest, DeferredPlayerWithoutADeviceStaysSilent) {
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    {
        DeferredAudio audio(resources);
        audio.Music().SetClip(audio.LoadClip("sounds/BGMMenu"));
        audio.Music().Play();
        audio.FinishOpening();
        EXPECT_TRUE(audio.IsSilent());
        EXPECT_TRUE(audio.Music().IsPlaying()) << "the silent source keeps its state";
        ExpectSourceBehaviour(audio, "deferred, no device");
    }
    // Dropped before anything took the device over, as a game closed during its first frame:
    // the device is closed, and the opening's late completion finds no player.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    MainThreadQueue queue;
    { DeferredAudio early(resources, queue); }
    EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u);
    EXPECT_EQ(queue.Drain(), 1u);
}

}  // namespace
}  // namespace veredicto
