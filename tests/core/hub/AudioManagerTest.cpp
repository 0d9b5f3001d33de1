// The sound switches, the music calls and the effects' delay threshold, on a silent player.
#include <gtest/gtest.h>

#include "core/AudioManager.h"
#include "platform/services/FolderResources.h"
#include "platform/services/MemoryKeyValueStore.h"
#include "platform/services/Services.h"
#include "platform/services/SilentAudio.h"
#include "tests/support/SceneHarness.h"

namespace veredicto {
namespace {

// The member order matters: the scopes point at the store, resources and player declared above
// them, and the harness comes last. Members are destroyed in reverse, so the scene goes first,
// while its services are still installed.
class AudioManagerTest : public ::testing::Test {
  protected:
    AudioManagerTest()
        : resources(std::filesystem::path(VEREDICTO_SOURCE_DIR) / "resources"),
          audio(resources),
          storeScope(&store),
          resourcesScope(&resources),
          audioScope(&audio) {
        // The threshold test counts effects through this history, since a silent player gives
        // nothing to hear.
        audio.Effects().KeepOneShotHistory(true);
    }

    // Creates the manager and starts the scene. A test that needs a stored switch writes it to the
    // store before calling this.
    AudioManager& Start() {
        AudioManager* manager = harness.Create("Audio")->AddComponent<AudioManager>();
        harness.Start();
        return *manager;
    }
    float Music() { return audio.Music().Volume(); }
    float Music2() { return audio.Music2().Volume(); }

    FolderResources resources;
    SilentAudio audio;
    MemoryKeyValueStore store;
    ServiceScope<KeyValueStore> storeScope;
    ServiceScope<Resources> resourcesScope;
    ServiceScope<Audio> audioScope;
    SceneHarness harness;
};

TEST_F(AudioManagerTest, EveryClipFieldHasItsPackedSound) {
    AudioManager& manager = Start();
    // field.clip points at the manager's own clip field, so the dereference tests the clip held
    // there after the start. On a failure the path names the sound.
    for (const auto& field : manager.ClipFields())
        EXPECT_TRUE(*field.clip != nullptr) << AudioManager::ClipPath(field);
}

TEST(AudioSwitches, AMissingSwitchIsOnAndAnyValueButOneIsOff) {
    struct Case {
        const char* what;
        bool stored;
        int32_t value;
        bool on;
    };
    // Only a stored 1 means on: 2 is off just as 0 is, so a plain test for non-zero would fail the
    // last case.
    for (const Case& c : {Case{"absent", false, 0, true}, Case{"1", true, 1, true}, Case{"0", true, 0, false},
                          Case{"2", true, 2, false}}) {
        SCOPED_TRACE(c.what);
        MemoryKeyValueStore store;
        // The absent case writes nothing, so its value of 0 is not used.
        if (c.stored) {
            store.SetInt("MusicSetting", c.value);
            store.SetInt("SfxSetting", c.value);
        }
        ServiceScope<KeyValueStore> scope(&store);
        SceneHarness harness;
        AudioManager* manager = harness.Create("Audio")->AddComponent<AudioManager>();
        harness.Start();
        EXPECT_EQ(manager->PlayBGM, c.on);
        EXPECT_EQ(manager->PlaySFX, c.on);
        // With the switch on, music plays at 0.2 and effects at 1.0; off brings either down to 0.
        EXPECT_FLOAT_EQ(manager->BGMSource->Volume(), c.on ? 0.2f : 0.0f);
        EXPECT_FLOAT_EQ(manager->SFXSource->Volume(), c.on ? 1.0f : 0.0f);
    }
}

TEST_F(AudioManagerTest, WithMusicOffTheIntroIsSilentAndMusicStaysAtZero) {
    store.SetInt("MusicSetting", 0);
    AudioManager& manager = Start();
    manager.PlayIntro(0);
    EXPECT_FALSE(audio.Intro().IsPlaying());
    manager.SetBGMClip(true);
    EXPECT_FLOAT_EQ(Music(), 0.0f);
    EXPECT_FLOAT_EQ(Music2(), 0.0f);
    manager.SetBGMVol(true);
    EXPECT_FLOAT_EQ(Music(), 0.2f) << "switching music on sets both sources at once";
    EXPECT_FLOAT_EQ(Music2(), 0.2f);
}

TEST_F(AudioManagerTest, SwitchingMusicDuringThePauseDuckGivesFullVolume) {
    AudioManager& manager = Start();
    manager.SetBGMClip(true);
    manager.SetVolumeForPause(true);
    // The duck halves the music, from 0.2 to about 0.1, within these 0.3 s.
    harness.StepSeconds(0.3f);
    EXPECT_NEAR(Music(), 0.1f, 1e-4f);
    // Off and on again while ducked must give the full 0.2, not the 0.1 the pause had left.
    manager.SetBGMVol(false);
    manager.SetBGMVol(true);
    EXPECT_FLOAT_EQ(Music(), 0.2f);
}

TEST_F(AudioManagerTest, FadeOutDoesNothingWhileMutedAndSetBGMClipStopsIt) {
    AudioManager& manager = Start();
    manager.SetBGMClip(true);
    manager.MuteBGM(true);
    manager.FadeOutBGMClip();
    EXPECT_EQ(manager.fadeTweenID, -1) << "both sources below 0.1: nothing to fade";

    manager.MuteBGM(false);
    manager.FadeOutBGMClip();
    // Part of the fade has run by now, so the volume is already below 0.2 when the next clip is
    // set.
    harness.StepSeconds(0.3f);
    EXPECT_LT(Music(), 0.2f);
    manager.SetBGMClip(false);
    // These 0.6 s give a fade that was still running time to pull the volume down again, so 0.2
    // afterwards shows it has stopped.
    harness.StepSeconds(0.6f);
    EXPECT_FLOAT_EQ(Music(), 0.2f) << "the fade-out was cancelled and the volume restored";
    EXPECT_FALSE(audio.Music2().IsPlaying()) << "the game music has no second layer";
}

TEST_F(AudioManagerTest, EffectsAboveTheThresholdWaitInRealTimeAlsoWhilePaused) {
    AudioManager& manager = Start();
    // At time scale 0 a delay counted in scaled time would not end.
    harness.scene().time().SetTimeScale(0.0f);
    // 0.03 s is the threshold itself and does not count as above it, so the effect is there before
    // any frame is stepped.
    manager.PlayCoinSFX(0.03f);
    EXPECT_EQ(audio.Effects().OneShots().size(), 1u) << "0.03 s plays at once";
    manager.PlayCoinSFX(0.031f);
    harness.Step();
    EXPECT_EQ(audio.Effects().OneShots().size(), 1u);
    harness.StepSeconds(0.05f);
    EXPECT_EQ(audio.Effects().OneShots().size(), 2u) << "0.031 s waits, on real time";
    EXPECT_EQ(audio.Effects().OneShots().back(), "sounds/sfx_CoinSFX");
}

TEST_F(AudioManagerTest, TheIntroHandsOverToTheFirstRunMusicWithoutAPlayerRecord) {
    AudioManager& manager = Start();
    manager.PlayIntro(0);
    EXPECT_TRUE(audio.Intro().IsPlaying());
    // No record was stored, so the manager has to pick the clip for a player who has not been
    // through the guide.
    harness.StepSeconds(5.1f);
    ASSERT_TRUE(audio.Music().Clip() != nullptr);
    EXPECT_EQ(audio.Music().Clip()->Name(), "sounds/music_IntroRaz")
        << "not onboarded: the guide's opening music";
    harness.StepSeconds(0.3f);
    EXPECT_FLOAT_EQ(Music(), 0.2f);
}

}  // namespace
}  // namespace veredicto
