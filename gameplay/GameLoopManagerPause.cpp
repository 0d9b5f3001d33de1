// The pause menu: the pause button freezes the game (time scale 0) and flies the menu card in;
// continue flies it out and resumes; quit asks first and then abandons the game (no game-over
// bookkeeping, the abandon event, the menu energy of a classic or news game). The three switches
// write their stored values at once.
//
// Sections: parts; opening and continuing; quitting; switches.

#include "core/AudioManager.h"
#include "core/GlobalVars.h"
#include "core/HomeManager.h"
#include "core/LangDataManager.h"
#include "core/ScreenManager.h"
#include "core/SpriteRefs.h"
#include "gameplay/GameLoopManager.h"
#include "gameplay/QuestionImageLoader.h"
#include "gameplay/RazBarHandler.h"
#include "gameplay/SimpleCardHandler.h"
#include "gameplay/ViewParts.h"
#include "home/AndroidBackBtnManager.h"
#include "platform/engine/Tween.h"
#include "platform/services/KeyValueStore.h"
#include "platform/services/Services.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace veredicto {

namespace {

// The dim, the turn and the move of the fly-in share this length, so all three end together when
// the move's callback releases the lock.
constexpr float kInSecs = 0.5f;
// Also used for the quit question's box, both when it grows and when it shrinks.
constexpr float kOutSecs = 0.35f;
constexpr float kDimAlpha = 0.6f;
// Height and tilt at the end of the fly-out. Park uses the same tilt, so the next opening turns
// from 20 degrees to 0 after a continue and after a quit alike.
constexpr float kMenuOutY = 1.75f, kMenuOutTurn = 20.0f;
// Resting place for a menu that was closed by quitting. It never flew out then, so it has to be
// put off to the side by hand.
constexpr Vector3 kParked{-22.0f, 3.4f, 0.0f};
// Wait between asking for the fade to the main menu and taking the game view down, so that the
// fade has a head start of 0.45 s.
constexpr float kHomeCoveredSecs = 0.45f;

// May return null, so callers test the result before each use.
AudioManager* Sound() {
    return AudioManager::Instance;
}

void Show(SceneObject* o, bool show) {
    if (o != nullptr) o->SetActive(show);
}

// Null when no store is registered; the switches then change only their fields and icons.
KeyValueStore* Store() {
    return Services::TryGet<KeyValueStore>();
}

// Sets the pose at once, without a tween, as the starting point for the next fly-in.
void Park(SceneObject* menu) {
    if (menu == nullptr) return;
    menu->transform().SetLocalPosition(kParked);
    menu->transform().SetLocalEulerAngles(Vector3{0.0f, 0.0f, kMenuOutTurn});
}

}  // namespace

// ---------------------------------------------------------------- parts

void GameLoopManager::BindPauseParts() {
    // The look-ups run on every call, while the button subscriptions below the pauseBound_ check
    // run only on the first.
    FindPart(*this, PauseGroup, "PauseMenu/PauseGroup");
    FindPart(*this, PauseCanvasMainGroup, "PauseMenu/PauseGroup/PauseCanvasMainGroup");
    FindPart(*this, PauseConfirmGroup, "PauseMenu/PauseGroup/PauseConfirmGroup");
    FindPart(*this, PauseCanvasConfirmGroup, "PauseMenu/PauseGroup/PauseConfirmGroup/PauseCanvasConfirmGroup");
    FindPart(*this, PauseTitleBg, "PauseMenu/PauseGroup/PauseTitleBg");
    FindPart(*this, PauseCornerL, "PauseMenu/PauseGroup/PauseCornerL");
    FindPart(*this, PauseCornerR, "PauseMenu/PauseGroup/PauseCornerR");
    FindPart(*this, PauseBgCanvas, "PauseDimCanvas/PauseBgHolder/PauseBgCanvas");
    FindPart(*this, PauseConfirmDescTxt, "PauseMenu/PauseGroup/PauseConfirmGroup/PauseConfirmDescTxt");
    FindPart(*this, SFXIcon, "PauseMenu/PauseGroup/PauseCanvasMainGroup/SFXBtn/Icon");
    FindPart(*this, VibeIcon, "PauseMenu/PauseGroup/PauseCanvasMainGroup/VibeBtn/Icon");
    FindPart(*this, MusicIcon, "PauseMenu/PauseGroup/PauseCanvasMainGroup/MusicBtn/Icon");
    // A second subscription would run each handler twice per press: a switch that is on would go
    // off and straight back on.
    if (pauseBound_) return;
    pauseBound_ = true;
    // A path that yields no button is skipped, so a scene without one of these buttons still binds
    // the rest.
    auto bind = [this](std::string_view path, std::function<void()> fn) {
        Button* button = nullptr;
        FindPart(*this, button, path);
        if (button != nullptr) button->onClick.Subscribe(std::move(fn));
    };
    bind("GameCanvas/PauseBtn", [this] { OnPauseBtnPressed(); });
    bind("PauseMenu/PauseGroup/PauseCanvasMainGroup/ContinueBtn", [this] { OnContinueBtnPressed(); });
    bind("PauseMenu/PauseGroup/PauseCanvasMainGroup/QuitBtn", [this] { OnQuitBtnPressed(); });
    bind("PauseMenu/PauseGroup/PauseCanvasMainGroup/SFXBtn", [this] { OnSFXBtnPressed(); });
    bind("PauseMenu/PauseGroup/PauseCanvasMainGroup/VibeBtn", [this] { OnVibeBtnPressed(); });
    bind("PauseMenu/PauseGroup/PauseCanvasMainGroup/MusicBtn", [this] { OnMusicBtnPressed(); });
    bind("PauseMenu/PauseGroup/PauseConfirmGroup/PauseCanvasConfirmGroup/ConfirmBtn",
         [this] { OnQuitConfirmBtnPressed(); });
    bind("PauseMenu/PauseGroup/PauseConfirmGroup/PauseCanvasConfirmGroup/CancelBtn",
         [this] { OnQuitCancelBtnPressed(); });
    // The dimmed cover is itself a button: a press beside the menu acts like continue.
    bind("PauseDimCanvas/PauseBgHolder/PauseBgCanvas", [this] { OnPaueCanvasBGCoverPressed(); });
}

// ---------------------------------------------------------------- opening and continuing

void GameLoopManager::OnPauseBtnPressed() {
    // OnAnimLock also covers the fly-in itself, so a second press before the menu has landed does
    // nothing.
    if (GlobalVars::OnAnimLock || !OnGame || GlobalVars::OnOnboarding) return;
    if (razBarHandler != nullptr && razBarHandler->OnEnergyDepletedPanel) return;
    // Tested before the lock is taken and time is stopped, because only the menu's own tweens and
    // buttons undo those two steps.
    if (PauseGroup == nullptr) return;
    GlobalVars::OnAnimLock = true;
    // From here on a tween that follows the time scale stands still. Each tween of this menu
    // therefore sets SetIgnoreTimeScale; without it the fly-in would not move and its callback
    // would never release OnAnimLock.
    scene().time().SetTimeScale(0.0f);
    OnPause = true;
    AndroidBackBtnManager::curGameSection = GameSection::OnPause;
    PauseGroup->SetActive(true);
    Show(PauseCanvasMainGroup, true);
    // The confirm and cancel buttons stay hidden until OnQuitBtnPressed has finished growing their
    // box.
    Show(PauseCanvasConfirmGroup, false);
    // Keeps drags from reaching the card under the menu; the end of the fly-out turns this on
    // again.
    if (SwipeZoneImg != nullptr) SwipeZoneImg->raycastTarget = false;
    const DeckTheme theme = HomeManager::Instance != nullptr ? HomeManager::Instance->curThemeSelected : DeckTheme::None;
    const Color themeColor = GlobalVars::GetThemeBgColor(theme);
    for (Image* part : {PauseTitleBg, PauseCornerL, PauseCornerR})
        if (part != nullptr) part->color = themeColor;
    if (SpriteRefs::Instance != nullptr)
        for (Image* corner : {PauseCornerL, PauseCornerR})
            if (corner != nullptr) corner->sprite = SpriteRefs::Instance->GetCornerTriangleForTheme(theme);
    if (PauseBgCanvas != nullptr) {
        // The holder above the cover is switched on too, since activating the cover does not
        // activate its parent.
        if (SceneObject* holder = PauseBgCanvas->gameObject().parent()) holder->SetActive(true);
        PauseBgCanvas->gameObject().SetActive(true);
    }
    // Reads the stored switches again at each opening, so icons and fields match the store before
    // a switch can be pressed.
    SetPauseIcons();
    if (Sound() != nullptr) {
        Sound()->SetVolumeForPause(true);
        Sound()->PlayContinueBtnSFX(0.0f);
        Sound()->PlayCardDragSFX(0.0f);
    }
    if (PauseBgCanvas != nullptr) Tween::Alpha(*PauseBgCanvas, kDimAlpha, kInSecs).SetIgnoreTimeScale();
    // Starts from the pose the last fly-out or Park left behind and ends upright at the origin.
    Tween::Rotate(*PauseGroup, Vector3::Zero(), kInSecs).SetEase(Ease::OutQuart).SetIgnoreTimeScale();
    // Only the move carries the callback. The turn has the same length, so one release of the lock
    // is enough.
    Tween::MoveLocal(*PauseGroup, Vector3::Zero(), kInSecs)
        .SetEase(Ease::OutQuart)
        .SetIgnoreTimeScale()
        .SetOnComplete([] { GlobalVars::OnAnimLock = false; });
}

void GameLoopManager::OnPaueCanvasBGCoverPressed() {
    // While the quit question is showing, a press on the cover must not resume the game; only the
    // question's own buttons count.
    if (PauseConfirmGroup != nullptr && PauseConfirmGroup->activeSelf()) return;
    OnContinueBtnPressed();
}

void GameLoopManager::OnContinueBtnPressed() {
    // OnPause stays true until the fly-out ends, so it is the lock that turns away a second press
    // in the meantime.
    if (GlobalVars::OnAnimLock || !OnPause || PauseGroup == nullptr) return;
    GlobalVars::OnAnimLock = true;
    if (Sound() != nullptr) {
        Sound()->SetVolumeForPause(false);
        Sound()->PlayContinueBtnSFX(0.0f);
        Sound()->PlayCardDragSFX(0.15f);
    }
    if (PauseBgCanvas != nullptr) Tween::Alpha(*PauseBgCanvas, 0.0f, kOutSecs).SetIgnoreTimeScale();
    if (PauseConfirmGroup != nullptr && PauseConfirmGroup->activeSelf()) {
        // (A hidden group's tween would wait and fire at its next showing.)
        SceneObject* confirm = PauseConfirmGroup;
        Tween::Scale(*confirm, 0.0f, kOutSecs).SetEase(Ease::InCubic).SetIgnoreTimeScale().SetOnComplete([confirm] {
            confirm->SetActive(false);
        });
    }
    // Time is still stopped during the whole fly-out, so the card timer gains nothing while the
    // menu is leaving.
    Tween::Rotate(*PauseGroup, Vector3{0.0f, 0.0f, kMenuOutTurn}, kOutSecs).SetEase(Ease::InCubic).SetIgnoreTimeScale();
    Tween::MoveLocal(*PauseGroup, Vector3{-ScreenManager::CardOutXpos, kMenuOutY, 0.0f}, kOutSecs)
        .SetEase(Ease::InCubic)
        .SetIgnoreTimeScale()
        .SetOnComplete([this] {
            if (PauseBgCanvas != nullptr) PauseBgCanvas->gameObject().SetActive(false);
            GlobalVars::OnAnimLock = false;
            // Time runs again only now, with the menu off screen and the lock released.
            scene().time().SetTimeScale(1.0f);
            OnPause = false;
            // The browser of news answers goes back to its own section, so its back button works
            // again after a pause.
            if (OnNewsResults)
                AndroidBackBtnManager::curGameSection = newsResultsSection_;
            else
                AndroidBackBtnManager::curGameSection = GameSection::OnGame;
            // During a news explanation the swipe area stays off, as the cards must not be dragged
            // then.
            if (SwipeZoneImg != nullptr && !OnNewsExplanation) SwipeZoneImg->raycastTarget = true;
            // The group keeps its off-screen pose while hidden, and the next opening flies in from
            // there.
            PauseGroup->SetActive(false);
        });
}

// ---------------------------------------------------------------- quitting

void GameLoopManager::OnQuitBtnPressed() {
    if (GlobalVars::OnAnimLock || !OnPause || PauseConfirmGroup == nullptr) return;
    GlobalVars::OnAnimLock = true;
    // A tween left on the box from an earlier closing could shrink or hide it again while it
    // grows, so it is dropped before the scale is reset.
    Tween::CancelAll(*PauseConfirmGroup);
    PauseConfirmGroup->transform().SetLocalScale(Vector3::Zero());
    PauseConfirmGroup->SetActive(true);
    // Takes continue, quit and the switches away while the question is open.
    Show(PauseCanvasMainGroup, false);
    if (Sound() != nullptr) {
        Sound()->PlayContinueBtnSFX(0.0f);
        Sound()->PlayTxtBoxWarningSFX(0.0f);
    }
    // The daily deck has a confirm text of its own; without a HomeManager the general one is used.
    const bool daily = HomeManager::Instance != nullptr && HomeManager::Instance->curThemeSelected == DeckTheme::DailyDeck;
    if (PauseConfirmDescTxt != nullptr)
        PauseConfirmDescTxt->text =
            LangDataManager::GetLangTxt(daily ? "PausaDailyDeck_Confirmar_Desc" : "Pausa_Confirmar_Desc");
    Tween::Scale(*PauseConfirmGroup, 1.0f, kOutSecs).SetEase(Ease::OutCubic).SetIgnoreTimeScale().SetOnComplete([this] {
        GlobalVars::OnAnimLock = false;
        // The answer buttons appear in the same step that releases the lock, so they can be
        // pressed as soon as they are seen.
        Show(PauseCanvasConfirmGroup, true);
    });
}

// Serves both answers to the quit question. The box shrinks in either case; WillGoToMenu, raised
// only by the confirm button, decides in the callback whether the menu comes back or the game is
// left.
void GameLoopManager::OnQuitCancelBtnPressed() {
    if (GlobalVars::OnAnimLock || !OnPause || PauseConfirmGroup == nullptr) return;
    GlobalVars::OnAnimLock = true;
    Show(PauseCanvasConfirmGroup, false);
    if (Sound() != nullptr) Sound()->PlayContinueBtnSFX(0.0f);
    // When a game is being left, the special card's look and the music go at once, while the box
    // is still shrinking.
    if (WillGoToMenu && !OnNewsResults) {
        RevertUIForSpecialCard();
        if (Sound() != nullptr) Sound()->FadeOutBGMClip();
    }
    Tween::Scale(*PauseConfirmGroup, 0.0f, kOutSecs).SetEase(Ease::InCubic).SetIgnoreTimeScale().SetOnComplete([this] {
        Show(PauseCanvasMainGroup, true);
        PauseConfirmGroup->SetActive(false);
        GlobalVars::OnAnimLock = false;
        if (!WillGoToMenu) return;
        // Cleared before the branches below, so that the next press on cancel is a plain cancel
        // again.
        WillGoToMenu = false;
        // Browsing the news answers ends in its own way and skips all the abandon steps below.
        if (OnNewsResults) {
            EndNewsResultsFromPause();
            return;
        }
        // Without OnGame the pause button and, outside the tutorial, the drag handlers refuse
        // input, although the lock has just been released.
        OnGame = false;
        Show(NewsBtnTrigger, false);
        if (HomeManager::Instance != nullptr) HomeManager::Instance->FadeBackToMainMenu(true);
        StopCountdown();
        SendPlayerLostAnalyticsEvent(true);
        // Copied because the call below runs 0.45 s later, when curGameMode may have changed.
        const GameMode mode = curGameMode;
        // Time is still stopped here, so this call also ignores the time scale; otherwise it would
        // never fire and the menu would stay up.
        Tween::DelayedCall(&gameObject(), kHomeCoveredSecs, [this, mode] {
            // OnStartOfPlay charges every mode except these two, so no mode is charged in both
            // places.
            if ((mode == GameMode::DiezDeDiez || mode == GameMode::News) && HomeManager::Instance != nullptr)
                HomeManager::Instance->ChargeEnergyFromGame();
            UiTransitionOut();
            HideTopFrame();
            ClearQuestionCards();
            for (SimpleCardHandler* card : {QuestionCard, TransitionCard})
                if (card != nullptr) card->gameObject().SetActive(false);
            if (razBarHandler != nullptr) razBarHandler->QuickHide();
            if (questionImageLoader != nullptr) questionImageLoader->UnloadAllQuestionImgs();
            if (PauseBgCanvas != nullptr) PauseBgCanvas->gameObject().SetActive(false);
            // The quit path has no fly-out, so the menu is placed off screen before it is hidden.
            Park(PauseGroup);
            Show(PauseGroup, false);
            // Comes last, after the count-down has been stopped and the game view hidden, so
            // nothing of the left game moves on.
            scene().time().SetTimeScale(1.0f);
            OnPause = false;
        }).SetIgnoreTimeScale();
    });
}

// Checks the lock before raising the flag: raised while an animation runs, it would outlive the
// refused press and turn a later cancel into a quit.
void GameLoopManager::OnQuitConfirmBtnPressed() {
    if (GlobalVars::OnAnimLock || !OnPause) return;
    WillGoToMenu = true;
    OnQuitCancelBtnPressed();
}

// Hides the frame pieces that UiTransitionOut does not touch.
void GameLoopManager::HideTopFrame() {
    for (SceneObject* square : {TopQuestionCounterSquare, TopPauseBtnSquare, TopTimerSquare, TopQuestionCounterTopping})
        Show(square, false);
}

// ---------------------------------------------------------------- switches

bool GameLoopManager::SwitchIsOn(const char* key) {
    const KeyValueStore* store = Store();
    // A key that was never written reads as 1, so a switch starts on. Only the value 1 means on; 0
    // or 2 both read as off.
    return store == nullptr || store->GetInt(key, 1) == 1;
}

void GameLoopManager::SetPauseIcons() {
    // The three fields are loaded before the sprites are looked for, because the press handlers
    // flip these fields even when there is no art.
    SfxSetting = SwitchIsOn(kSfxSettingKey);
    VibeSetting = SwitchIsOn(kVibeSettingKey);
    MusicSetting = SwitchIsOn(kMusicSettingKey);
    const SpriteRefs* art = SpriteRefs::Instance;
    if (art == nullptr) return;
    if (SFXIcon != nullptr) SFXIcon->sprite = SfxSetting ? art->SFXOn : art->SFXOff;
    if (VibeIcon != nullptr) VibeIcon->sprite = VibeSetting ? art->VibeOn : art->VibeOff;
    if (MusicIcon != nullptr) MusicIcon->sprite = MusicSetting ? art->MusicOn : art->MusicOff;
}

// Flips the field, not the stored value, so it relies on SetPauseIcons having loaded the field
// when the menu opened. It takes no lock, since no tween is started.
void GameLoopManager::OnSFXBtnPressed() {
    SfxSetting = !SfxSetting;
    if (SFXIcon != nullptr && SpriteRefs::Instance != nullptr)
        SFXIcon->sprite = SfxSetting ? SpriteRefs::Instance->SFXOn : SpriteRefs::Instance->SFXOff;
    // Stored as 1 or 0, the form SwitchIsOn reads back.
    if (KeyValueStore* store = Store()) store->SetInt(kSfxSettingKey, SfxSetting ? 1 : 0);
    if (Sound() != nullptr) {
        Sound()->PlayContinueBtnSFX(0.0f);
        Sound()->SetSFXVol(SfxSetting);
    }
}

void GameLoopManager::OnVibeBtnPressed() {
    // Stored and shown only: a desktop has no motor to drive.
    VibeSetting = !VibeSetting;
    if (VibeIcon != nullptr && SpriteRefs::Instance != nullptr)
        VibeIcon->sprite = VibeSetting ? SpriteRefs::Instance->VibeOn : SpriteRefs::Instance->VibeOff;
    if (Sound() != nullptr) Sound()->PlayContinueBtnSFX(0.0f);
    if (KeyValueStore* store = Store()) store->SetInt(kVibeSettingKey, VibeSetting ? 1 : 0);
}

// Works like the SFX switch, but hands the new value to the music volume, so the change is heard
// without leaving the menu.
void GameLoopManager::OnMusicBtnPressed() {
    MusicSetting = !MusicSetting;
    if (MusicIcon != nullptr && SpriteRefs::Instance != nullptr)
        MusicIcon->sprite = MusicSetting ? SpriteRefs::Instance->MusicOn : SpriteRefs::Instance->MusicOff;
    if (KeyValueStore* store = Store()) store->SetInt(kMusicSettingKey, MusicSetting ? 1 : 0);
    if (Sound() != nullptr) {
        Sound()->PlayContinueBtnSFX(0.0f);
        Sound()->SetBGMVol(MusicSetting);
    }
}

}  // namespace veredicto
