/*
 * Awake binds the four sources of one audio player, loads the clips by field name and applies the
 * two stored switches; playback depends on that having run. Music then follows a chain: PlayIntro,
 * a follow-up some seconds later, then either the menu tracks or the onboarding track. Music
 * volume is shared state: switches, mute, fades and pause ducking all write it, so the last writer
 * wins. Effects pass through PlayEffect, which plays at once or starts a waiting routine.
 */
#include "core/AudioManager.h"

#include "core/GlobalVars.h"
#include "core/HomeManager.h"
#include "gameplay/GameLoopManager.h"
#include "platform/engine/ClaimInstance.h"
#include "platform/engine/RoutineWaits.h"
#include "platform/engine/Tween.h"
#include "platform/services/Audio.h"
#include "platform/services/KeyValueStore.h"
#include "platform/services/Log.h"
#include "platform/services/MemoryResources.h"
#include "platform/services/Services.h"
#include "platform/services/SilentAudio.h"

namespace veredicto {

namespace {

constexpr float kIntroFollowUpSecs = 5.0f;
constexpr float kOnboardingFadeInSecs = 0.2f;
constexpr float kFadeOutSecs = 0.75f;
constexpr float kPauseDuckSecs = 0.25f;
constexpr float kComboStartSecs = 0.95f;
constexpr float kComboStopSecs = 0.35f;

// Routines take their state by value: their frames outlive the call that started them.
Routine PlayOneShotAfter(AudioSource* source, AudioManager::Clip clip, float seconds) {
    // The clip copy shares ownership across the wait, but source is a raw pointer and its player
    // must outlive the delay.
    co_await WaitForSecondsRealtime{seconds};
    source->PlayOneShot(clip);
}

Routine StartComboAfter(AudioManager* audio, float seconds) {
    co_await WaitForSecondsRealtime{seconds};
    // Read after the wait, so a StopComboBarSfx call during the 0.95 seconds keeps the loop from
    // starting.
    if (audio->stopCombo) co_return;
    audio->SFXSource->SetClip(audio->ComboBarSfx);
    audio->SFXSource->SetLoop(true);
    audio->SFXSource->Play();
}

Routine SetClipAfter(AudioSource* source, AudioManager::Clip clip, float seconds, bool oneShot) {
    co_await WaitForSecondsRealtime{seconds};
    // A one-shot plays without being assigned to the source; the other branch replaces the
    // source's clip.
    if (oneShot) {
        source->PlayOneShot(clip);
    } else {
        source->SetClip(clip);
        source->Play();
    }
}

Routine NextFrame(AudioManager* audio) {
    co_await WaitForNextFrame{};
    audio->DelayedSetOnboardingBGM();
}

bool SwitchOn(KeyValueStore* store, const char* key) {
    // Sound defaults to on: without a store or a saved key the result is true, while a saved value
    // other than 1, such as 0 or 2, reads as off.
    return store == nullptr || store->GetInt(key, 1) == 1;
}

}  // namespace

AudioManager::AudioManager() = default;
AudioManager::~AudioManager() = default;

// Sources, clips, tween ids and the owned player keep their defaults in a copy, which needs its
// own Awake to get them.
AudioManager::AudioManager(const AudioManager& other)
    : Component(other),
      PlaySFX(other.PlaySFX),
      PlayBGM(other.PlayBGM),
      delayThreshold(other.delayThreshold) {}

// The entries point into this object, so the list must not outlive it. A new clip needs a row here
// and a packed file whose name matches the string, because ClipPath builds the path from it.
std::vector<AudioManager::ClipField> AudioManager::ClipFields() {
    return {
        {"BGMMenu", &BGMMenu, true},
        {"BGMMenu02", &BGMMenu02, true},
        {"BGMGame", &BGMGame, true},
        {"IntroTheme", &IntroTheme, true},
        {"IntroRaz", &IntroRaz, true},
        {"SpecialCardLoop", &SpecialCardLoop, true},
        {"OnboardingGameTheme", &OnboardingGameTheme, true},
        {"CountingSFX", &CountingSFX, false},
        {"StartSFX", &StartSFX, false},
        {"CoinSFX", &CoinSFX, false},
        {"CardTurnSFX", &CardTurnSFX, false},
        {"CardDragSFX", &CardDragSFX, false},
        {"CardDragShortSFX", &CardDragShortSFX, false},
        {"CardRightSFX", &CardRightSFX, false},
        {"CardLeftSFX", &CardLeftSFX, false},
        {"CardWrongSFX", &CardWrongSFX, false},
        {"AnswerGoodSFX", &AnswerGoodSFX, false},
        {"AnswerBadSFX", &AnswerBadSFX, false},
        {"AnswerGoodSpecialSFX", &AnswerGoodSpecialSFX, false},
        {"AnswerBadSpecialSFX", &AnswerBadSpecialSFX, false},
        {"FinishFadeSFX", &FinishFadeSFX, false},
        {"ScrollOpenSFX", &ScrollOpenSFX, false},
        {"OnContinueSFX", &OnContinueSFX, false},
        {"OnBackSFX", &OnBackSFX, false},
        {"ComboBarSfx", &ComboBarSfx, false},
        {"ThemeCardScrollSfx", &ThemeCardScrollSfx, false},
        {"TxtBoxSFX", &TxtBoxSFX, false},
        {"TxtBoxWarningSFX", &TxtBoxWarningSFX, false},
        {"LvlUpSFX", &LvlUpSFX, false},
        {"BookOpenSFX", &BookOpenSFX, false},
        {"BookCloseSFX", &BookCloseSFX, false},
        {"NewSpecialCardSFX", &NewSpecialCardSFX, false},
        {"CollectSpecialCardSFX", &CollectSpecialCardSFX, false},
        {"SpecialCardRevealSFX", &SpecialCardRevealSFX, false},
        {"ShopUISFX", &ShopUISFX, false},
        {"EnergyUpSFX", &EnergyUpSFX, false},
        {"EnergyDownSFX", &EnergyDownSFX, false},
        {"SpecialCardLeftSFX", &SpecialCardLeftSFX, false},
        {"SpecialCardRightSFX", &SpecialCardRightSFX, false},
    };
}

std::vector<std::string> AudioManager::ClipNames() {
    // The probe never runs Awake; it only supplies the table, and the names are copied out before
    // it is destroyed.
    AudioManager probe;
    std::vector<std::string> names;
    for (const ClipField& field : probe.ClipFields()) names.emplace_back(field.name);
    return names;
}

std::string AudioManager::ClipPath(const ClipField& field) {
    return std::string(kSoundsFolder) + (field.music ? "music_" : "sfx_") + field.name;
}

// --- Switches and music ---

void AudioManager::Awake() {
    // A component that does not get the claim stops here with null sources, which the playing
    // methods check for.
    if (!ClaimInstance(Instance, this)) return;
    Audio* audio = Services::TryGet<Audio>();
    if (audio == nullptr) {
        // No player installed (tools, tests): a silent one over the packed resources keeps every
        // call and clip look-up working.
        static MemoryResources none;
        Resources* resources = Services::TryGet<Resources>();
        // Held in a member because the source pointers taken below are raw and must stay valid
        // after Awake.
        ownAudio_ = std::make_unique<SilentAudio>(resources != nullptr ? *resources : none);
        audio = ownAudio_.get();
    }
    BGMSource = &audio->Music();
    BGM02Source = &audio->Music2();
    IntroSource = &audio->Intro();
    SFXSource = &audio->Effects();
    for (const ClipField& field : ClipFields()) {
        std::string error;
        *field.clip = audio->LoadClip(ClipPath(field), &error);
        // A missing clip stays null and loading goes on; PlayEffect later skips it.
        if (!*field.clip) Log::Warning("sound missing: " + error);
    }

    KeyValueStore* store = Services::TryGet<KeyValueStore>();
    PlaySFX = SwitchOn(store, "SfxSetting");
    PlayBGM = SwitchOn(store, "MusicSetting");
    // Passing back the values just read changes neither switch; these calls are here for the
    // volumes they apply.
    SetBGMVol(PlayBGM);
    SetSFXVol(PlaySFX);
}

void AudioManager::FlushStore() {
    if (KeyValueStore* store = Services::TryGet<KeyValueStore>()) store->Flush();
}

// The intro source is left out, so PlayIntro checks PlayBGM itself.
void AudioManager::SetMusicVolumes(float volume) {
    if (BGMSource) BGMSource->SetVolume(volume);
    if (BGM02Source) BGM02Source->SetVolume(volume);
}

int AudioManager::TweenMusicVolumes(float from, float to, float duration) {
    // Ignoring the time scale lets a fade finish while game time is stopped. The returned id is
    // what callers keep to cancel it.
    return Tween::Value(&gameObject(), from, to, duration, [this](float v) { SetMusicVolumes(v); })
        .SetIgnoreTimeScale()
        .id();
}

void AudioManager::SetBGMVol(bool bgm) {
    PlayBGM = bgm;
    // Switching music off silences the sources without stopping them, so switching it on again
    // makes the running tracks audible.
    SetMusicVolumes(MusicVolumeForSwitch());
    FlushStore();
}

void AudioManager::SetSFXVol(bool sfx) {
    PlaySFX = sfx;
    if (SFXSource) SFXSource->SetVolume(sfx ? kSfxOnVolume : 0.0f);
    FlushStore();
}

void AudioManager::MuteBGM(bool mute) {
    // With the switch off the volume must stay 0; without this return, MuteBGM(false) would raise
    // it to 0.2.
    if (!PlayBGM) return;
    SetMusicVolumes(mute ? 0.0f : kMusicOnVolume);
}

void AudioManager::PlayIntro(float /*delay*/) {
    if (IntroSource) {
        IntroSource->SetClip(IntroTheme);
        if (PlayBGM) IntroSource->Play();
    }
    // Scheduled even when music is off, so the next track is already running silently if the
    // player turns the switch on.
    Invoke("OnAfterIntroDelay", kIntroFollowUpSecs, [this] { OnAfterIntroDelay(); });
}

void AudioManager::OnAfterIntroDelay() {
    // A missing HomeManager counts as not onboarded.
    const bool onboarded = HomeManager::Instance && HomeManager::Instance->CurUserData.Onboarded;
    if (onboarded)
        SetBGMClip(true);
    else
        StartRoutine(NextFrame(this));
}

void AudioManager::DelayedSetOnboardingBGM() {
    if (!BGMSource) return;
    BGMSource->SetVolume(0.0f);
    BGMSource->SetClip(IntroRaz);
    BGMSource->Play();
    // With music off the track still plays at volume 0; otherwise it rises from 0 to 0.2 in 0.2
    // seconds.
    if (PlayBGM)
        Tween::Value(&gameObject(), 0.0f, kMusicOnVolume, kOnboardingFadeInSecs, [this](float v) {
            BGMSource->SetVolume(v);
        }).SetIgnoreTimeScale();
}

void AudioManager::SetBGMClip(bool menu) {
    if (!BGMSource || !BGM02Source) return;
    BGMSource->SetLoop(true);
    BGMSource->SetClip(menu ? BGMMenu : (GlobalVars::OnOnboarding ? OnboardingGameTheme : BGMGame));
    BGMSource->Play();
    // The menu layers two tracks, while a game uses one, so the second source must stop or the
    // menu layer would play over it.
    if (menu) {
        BGM02Source->SetClip(BGMMenu02);
        BGM02Source->Play();
    } else {
        BGM02Source->Stop();
    }
    // A fade-out still running would pull the new track down to 0, so it is cancelled before the
    // volume is restored; -1 means no fade.
    if (fadeTweenID != -1) Tween::Cancel(fadeTweenID);
    fadeTweenID = -1;
    SetMusicVolumes(MusicVolumeForSwitch());
}

void AudioManager::SetSpecialCardBGM(bool set) {
    if (!set) {
        // Leaving the special card picks the game track only while a game loop reports OnGame, and
        // the menu tracks otherwise.
        SetBGMClip(!(GameLoopManager::Instance && GameLoopManager::Instance->OnGame));
        return;
    }
    if (!BGMSource) return;
    BGMSource->SetClip(SpecialCardLoop);
    BGMSource->Play();
}

void AudioManager::FadeOutBGMClip() {
    if (!PlayBGM || !BGMSource || !BGM02Source) return;
    // The fade starts at a fixed 0.2, so running it on sources muted to 0 would make them audible
    // first. Ducked sources at exactly 0.1 are not below the limit and still fade.
    if (BGMSource->Volume() < kMusicPausedVolume && BGM02Source->Volume() < kMusicPausedVolume) return;
    fadeTweenID = TweenMusicVolumes(kMusicOnVolume, 0.0f, kFadeOutSecs);
}

void AudioManager::SetVolumeForPause(bool pause) {
    // Cancelling first keeps a quick pause and resume from leaving two tweens writing opposite
    // volumes.
    if (pauseTweenID != -1) Tween::Cancel(pauseTweenID);
    pauseTweenID = -1;
    if (!PlayBGM) return;
    pauseTweenID = pause ? TweenMusicVolumes(kMusicOnVolume, kMusicPausedVolume, kPauseDuckSecs)
                         : TweenMusicVolumes(kMusicPausedVolume, kMusicOnVolume, kPauseDuckSecs);
}

// --- Effects ---

void AudioManager::PlayEffect(const Clip& clip, float withDelay) {
    if (!SFXSource || !clip) return;
    // With the default threshold of 0.03, a delay of 0.03 or less plays within this call, and 0.05
    // starts a routine.
    if (withDelay > delayThreshold)
        StartRoutine(PlayOneShotAfter(SFXSource, clip, withDelay));
    else
        SFXSource->PlayOneShot(clip);
}

void AudioManager::StartComboBarSfx() {
    if (!SFXSource) return;
    stopCombo = false;
    StartRoutine(StartComboAfter(this, kComboStartSecs));
}

void AudioManager::StopComboBarSfx(float delay) {
    stopCombo = true;
    if (!SFXSource) return;
    // The loop shares its source with the other effects, so the volume is remembered and put back
    // after the fade; with effects switched off that is 0.
    const float restore = SFXSource->Volume();
    Tween::Value(&gameObject(), restore, 0.0f, kComboStopSecs, [this](float v) { SFXSource->SetVolume(v); })
        .SetDelay(delay)
        .SetIgnoreTimeScale()
        .SetOnComplete([this, restore] {
            // The source stops while still at 0; restoring the volume first could let the loop be
            // heard again.
            SFXSource->Stop();
            SFXSource->SetLoop(false);
            SFXSource->SetVolume(restore);
        });
}

void AudioManager::SetBgmWithDelay(Clip clip, float delay) {
    if (BGMSource) StartRoutine(SetClipAfter(BGMSource, std::move(clip), delay, false));
}

void AudioManager::SetOneShotBgmWithDelay(Clip clip, float delay) {
    if (BGMSource) StartRoutine(SetClipAfter(BGMSource, std::move(clip), delay, true));
}

}  // namespace veredicto
