#pragma once
// The one component that plays sound: two layered music sources, an intro source and one source
// for every short effect. It owns the two sound switches ("MusicSetting", "SfxSetting") and
// applies them as source volumes; effects play whatever the switch, silenced by the volume.
//
// Sections: fields; switches and music; effects; internals.

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/services/AudioClip.h"
#include "platform/services/AudioSource.h"

namespace veredicto {

class Audio;
class KeyValueStore;

class AudioManager : public Component {
  public:
    using Clip = std::shared_ptr<const AudioClip>;

    static inline AudioManager* Instance = nullptr;

    // Clips are packed under this folder, one file per clip field, named by its kind and the
    // field: "sounds/music_BGMMenu", "sounds/sfx_CoinSFX".
    static constexpr const char* kSoundsFolder = "sounds/";
    static constexpr float kMusicOnVolume = 0.2f;
    static constexpr float kMusicPausedVolume = 0.1f;
    static constexpr float kSfxOnVolume = 1.0f;

    bool PlaySFX = true;
    bool PlayBGM = true;
    AudioSource* BGMSource = nullptr;
    AudioSource* BGM02Source = nullptr;
    AudioSource* SFXSource = nullptr;
    AudioSource* IntroSource = nullptr;
    Clip BGMMenu, BGMMenu02, BGMGame, IntroTheme, IntroRaz, SpecialCardLoop, OnboardingGameTheme;
    Clip CountingSFX, StartSFX, CoinSFX, CardTurnSFX, CardDragSFX, CardDragShortSFX, CardRightSFX,
        CardLeftSFX, CardWrongSFX, AnswerGoodSFX, AnswerBadSFX, AnswerGoodSpecialSFX, AnswerBadSpecialSFX,
        FinishFadeSFX, ScrollOpenSFX, OnContinueSFX, OnBackSFX, ComboBarSfx, ThemeCardScrollSfx, TxtBoxSFX,
        TxtBoxWarningSFX, LvlUpSFX, BookOpenSFX, BookCloseSFX, NewSpecialCardSFX, CollectSpecialCardSFX,
        SpecialCardRevealSFX, ShopUISFX, EnergyUpSFX, EnergyDownSFX, SpecialCardLeftSFX, SpecialCardRightSFX;
    int32_t pauseTweenID = -1;
    int32_t fadeTweenID = -1;
    float delayThreshold = 0.03f;
    bool stopCombo = false;

    AudioManager();
    AudioManager(const AudioManager& other);
    ~AudioManager() override;

    struct ClipField {
        const char* name;
        Clip* clip;
        bool music;
    };
    // Every clip field, in declaration order (music first).
    std::vector<ClipField> ClipFields();
    // The packed resource of a clip field.
    static std::string ClipPath(const ClipField& field);
    static std::vector<std::string> ClipNames();

    void Awake() override;

    // --- Switches and music ---
    void SetBGMVol(bool bgm);
    void SetSFXVol(bool sfx);
    void MuteBGM(bool mute);
    void PlayIntro(float delay);
    void OnAfterIntroDelay();
    void DelayedSetOnboardingBGM();
    void SetBGMClip(bool menu);
    void SetSpecialCardBGM(bool set);
    void FadeOutBGMClip();
    void SetVolumeForPause(bool pause);

    // --- Effects ---
    void PlayCountdownSFX(float withDelay) { PlayEffect(CountingSFX, withDelay); }
    void PlayStartMatchSFX(float withDelay) { PlayEffect(StartSFX, withDelay); }
    void PlayFinishFadeSFX(float withDelay) { PlayEffect(FinishFadeSFX, withDelay); }
    void PlayCoinSFX(float withDelay) { PlayEffect(CoinSFX, withDelay); }
    void PlayCardTurnSFX(float withDelay) { PlayEffect(CardTurnSFX, withDelay); }
    void PlayCardDragSFX(float withDelay) { PlayEffect(CardDragSFX, withDelay); }
    void PlayCardDragShortSFX(float withDelay) { PlayEffect(CardDragShortSFX, withDelay); }
    void PlayCardLeftSFX(float withDelay) { PlayEffect(CardLeftSFX, withDelay); }
    void PlayCardRightSFX(float withDelay) { PlayEffect(CardRightSFX, withDelay); }
    void PlaySpecialCardLeftSFX(float withDelay) { PlayEffect(SpecialCardLeftSFX, withDelay); }
    void PlaySpecialCardRightSFX(float withDelay) { PlayEffect(SpecialCardRightSFX, withDelay); }
    void PlayAnswerGoodSFX(bool onSpecialCard, float withDelay) {
        PlayEffect(onSpecialCard ? AnswerGoodSpecialSFX : AnswerGoodSFX, withDelay);
    }
    void PlayAnswerBadSFX(bool onSpecialCard, float withDelay) {
        PlayEffect(onSpecialCard ? AnswerBadSpecialSFX : AnswerBadSFX, withDelay);
    }
    void PlayTxtBoxInSFX(float withDelay) { PlayEffect(TxtBoxSFX, withDelay); }
    void PlayTxtBoxWarningSFX(float withDelay) { PlayEffect(TxtBoxWarningSFX, withDelay); }
    void PlayScrollOpenSFX(float withDelay) { PlayEffect(ScrollOpenSFX, withDelay); }
    void PlayContinueBtnSFX(float withDelay) { PlayEffect(OnContinueSFX, withDelay); }
    void PlayBackBtnSFX(float withDelay) { PlayEffect(OnBackSFX, withDelay); }
    void PlayThemeCardScrollSFX(float withDelay) { PlayEffect(ThemeCardScrollSfx, withDelay); }
    void PlayLvlUpSFX(float withDelay) { PlayEffect(LvlUpSFX, withDelay); }
    void PlayRazBookSFX(bool open, float withDelay) {
        PlayEffect(open ? BookOpenSFX : BookCloseSFX, withDelay);
    }
    void PlayNewSpecialCardSFX(float withDelay) { PlayEffect(NewSpecialCardSFX, withDelay); }
    void PlayCollectSpecialCardSFX(float withDelay) { PlayEffect(CollectSpecialCardSFX, withDelay); }
    void PlayRevealSpecialCardSFX(float withDelay) { PlayEffect(SpecialCardRevealSFX, withDelay); }
    void PlayShopUISFX(float withDelay) { PlayEffect(ShopUISFX, withDelay); }
    void PlayEnergyChangeSFX(bool up, float withDelay) {
        PlayEffect(up ? EnergyUpSFX : EnergyDownSFX, withDelay);
    }

    // Offered without a caller in the game: the looping combo-bar effect and delayed music changes.
    void StartComboBarSfx();
    void StopComboBarSfx(float delay);
    void SetBgmWithDelay(Clip clip, float delay);
    void SetOneShotBgmWithDelay(Clip clip, float delay);

  private:
    void PlayEffect(const Clip& clip, float withDelay);
    void SetMusicVolumes(float volume);
    float MusicVolumeForSwitch() const { return PlayBGM ? kMusicOnVolume : 0.0f; }
    int TweenMusicVolumes(float from, float to, float duration);
    void FlushStore();

    std::unique_ptr<Audio> ownAudio_;  // a silent player when the app installed none
};

}  // namespace veredicto
