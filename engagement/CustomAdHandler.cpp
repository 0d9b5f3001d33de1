/*
 * Plays one sponsor clip on a panel and answers the requester once the panel has gone.
 * TryShowCustomAd picks a row by theme and prepares clip, texts and link before the panel fades
 * in; playback and the countdown start when that fade ends. The close and link buttons both lead
 * to Close, which fades out and passes true to the stored callback. The flag showing_ spans the
 * whole run, while closing and finishedVideo decide which presses count. Fades and countdown use
 * real time, so the game's time scale does not affect them.
 */
#include "engagement/CustomAdHandler.h"

#include <algorithm>
#include <string>

#include "core/AnalyticsManager.h"
#include "core/AudioManager.h"
#include "core/HomeManager.h"
#include "core/LangDataManager.h"
#include "core/SpriteRefs.h"
#include "core/TimeStepManager.h"
#include "platform/engine/ClaimInstance.h"
#include "platform/engine/Random.h"
#include "platform/engine/RoutineWaits.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"
#include "platform/engine/Tween.h"
#include "platform/engine/TweenBuilder.h"
#include "platform/services/Device.h"
#include "platform/services/Services.h"
#include "platform/services/Video.h"
#include "platform/ui/Button.h"
#include "platform/ui/Camera.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace veredicto {

namespace {

constexpr float kOpenSecs = 0.2f;
constexpr float kCloseSecs = 0.2f;
constexpr float kCloseDelay = 0.1f;
constexpr float kStepSecs = 1.0f;
constexpr float kVolume = 0.25f;
// The panel grows from 0.013 to 0.0164 of a world unit per canvas unit; our panel sits on a
// screen canvas, so it grows by the same ratio to its full size.
constexpr float kScaleFrom = 0.013f;
constexpr float kScaleTo = 0.0164f;
constexpr Vector2 kVideoPos{0.0f, 321.0f};
constexpr Vector2 kLogoPos{0.0f, -486.0f};
constexpr Vector2 kNamePos{0.0f, -675.0f};
// Used by rows with musicaLayout: the logo moves by 70 units and the name by 55, while the video
// keeps its place.
constexpr Vector2 kMusicaLogoPos{0.0f, -556.0f};
constexpr Vector2 kMusicaNamePos{0.0f, -730.0f};

using Clip = std::string CustomAdHandler::*;
using Logo = std::string SpriteRefs::*;

// Which triple of texts (brand name, description, link button) or link a row shows: A, B or C
// of the text table; 0 leaves the texts of the previous video, or gives no link.
struct SponsorRow {
    // Pointers to string members of the handler, so a row names a clip without copying its path.
    // Only the first clipCount entries are set.
    Clip clips[3];
    int clipCount;
    Logo logo;  // null: unchanged
    char texts;
    char link;
    // Either event may be null, in which case nothing is sent for it.
    const char* shownEvent;
    const char* ctaEvent;
    bool musicaLayout;
};

// Never returns null, so callers dereference the result directly. The rows are static, which keeps
// their event names valid for the later tween and button callbacks.
const SponsorRow* RowFor(DeckTheme theme) {
    using H = CustomAdHandler;
    using S = SpriteRefs;
    static const SponsorRow kZefra{{&H::DeckZefraClip}, 1, &S::CustomAdBrandLogoZefra, 'B', 'B',
                                   "Zefra_Video_Ad_Mostrado", "Zefra_Ad_CTA_Abierto", false};
    static const SponsorRow kNerilo{{&H::Nerilo01Clip, &H::Nerilo02Clip}, 2, &S::CustomAdBrandLogoNerilo, 'B', 'B',
                                    nullptr, nullptr, false};
    static const SponsorRow kKalvero{{&H::KalveroClip}, 1, &S::CustomAdBrandLogoKalvero, 'C', 'C',
                                     "Kalvero_Video_Ad_Mostrado", "Kalvero_Ad_CTA_Abierto", true};
    // No texts and no link: the panel keeps the words of the previous video, and its button opens
    // nothing.
    static const SponsorRow kGalvorn{{&H::DeckGalvornVideoClip}, 1, &S::CustomAdBrandLogoGalvorn, 0, 0,
                                     "Galvorn_Video_Ad_Mostrado", "Galvorn_Ad_CTA_Abierto", false};
    static const SponsorRow kVimmet{{&H::DeckVimmetClip}, 1, &S::CustomAdBrandLogoVimmet, 'C', 'C',
                                    "Vimmet_Video_Ad_Mostrado", "Vimmet_Ad_CTA_Abierto", false};
    static const SponsorRow kGraspo{{&H::DeckGraspoVideoClip01, &H::DeckGraspoVideoClip02, &H::DeckGraspoVideoClip03},
                                    3, &S::CustomAdBrandLogoGraspo, 0, 'B',
                                    "Graspo_Video_Ad_Mostrado", "Graspo_Ad_CTA_Abierto", false};
    static const SponsorRow kTrevo{{&H::DeckTrevoClip}, 1, &S::CustomAdBrandLogoTrevo, 'B', 'B',
                                   "Trevo_Video_Ad_Mostrado", "Trevo_Ad_CTA_Abierto", false};
    static const SponsorRow kPelko{{&H::DeckPelkoClip}, 1, &S::CustomAdBrandLogoPelko, 'C', 'C',
                                   "Pelko_Video_Ad_Mostrado", "Pelko_Ad_CTA_Abierto", false};
    static const SponsorRow kCDMX{{&H::DeckCDMXClip01, &H::DeckCDMXClip02, &H::DeckCDMXClip03}, 3,
                                  &S::CustomAdBrandLogoCDMX, 'B', 'B',
                                  "CDMX_Video_Ad_Mostrado", "CDMX_Ad_CTA_Abierto", false};
    static const SponsorRow kBrontal{{&H::DeckBrontalClip}, 1, &S::CustomAdBrandLogoBrontal, 'A', 'A',
                                     "Brontal_Video_Ad_Mostrado", "Brontal_Ad_CTA_Abierto", false};
    static const SponsorRow kSeleccion{{&H::SeleccionMexicanaClip}, 1, &S::CustomAdBrandLogoSeleccionMexicana, 'A',
                                       'A', "Seleccion_Mexicana_Video_Ad_Mostrado",
                                       "Seleccion_Mexicana_Ad_CTA_Abierto", false};
    static const SponsorRow kQuimbal{{&H::Quimbal01Clip, &H::Quimbal02Clip, &H::Quimbal03Clip}, 3,
                                     &S::CustomAdBrandLogoNerilo, 'B', 'B', nullptr, nullptr, false};
    // With no clip the player gets an empty path, and the logo and texts stay as they were.
    static const SponsorRow kNone{{}, 0, nullptr, 0, 0, nullptr, nullptr, false};
    switch (theme) {
        case DeckTheme::Peliculas:
            return &kZefra;
        case DeckTheme::Ciencia:
            return &kNerilo;
        case DeckTheme::Musica:
            return &kKalvero;
        case DeckTheme::Galvorn:
            return &kGalvorn;
        case DeckTheme::Logos:
        case DeckTheme::Famosos:
        case DeckTheme::DailyDeck:
            return &kVimmet;
        case DeckTheme::Pondra:
            return &kGraspo;
        case DeckTheme::Libros:
            return &kTrevo;
        case DeckTheme::JuegosOlimpicos:
            return &kPelko;
        case DeckTheme::CDMX:
            return &kCDMX;
        case DeckTheme::MundialBrontal:
            return &kBrontal;
        case DeckTheme::SeleccionMexicana:
            return &kSeleccion;
        case DeckTheme::Quimbal:
            return &kQuimbal;
        default:
            return &kNone;
    }
}

// One random value per video: below 0.5 the first of two; below 0.334 the first of three, from
// 0.667 on the third.
int PickClip(int count) {
    // A single clip, or none, uses up no random value. With three clips, 0.2 gives index 0, 0.5
    // gives 1 and 0.8 gives 2.
    if (count <= 1) return 0;
    const float r = Random::Shared().Value();
    if (count == 2) return r < 0.5f ? 0 : 1;
    if (r < 0.334f) return 0;
    return r >= 0.667f ? 2 : 1;
}

// The letter completes the key: "CustomAd_Encabezado" with 'B' looks up "CustomAd_EncabezadoB".
std::string Txt(const char* prefix, char triple) {
    return LangDataManager::GetLangTxt(std::string(prefix) + triple);
}

void Send(const char* name) {
    if (name && AnalyticsManager::Instance) AnalyticsManager::Instance->SendCustomEvent(name);
}

std::string Sprite(std::string SpriteRefs::*field) {
    return SpriteRefs::Instance ? SpriteRefs::Instance->*field : std::string{};
}

// Steps first and waits afterwards, so the first number is drawn without a delay. Close stops the
// routine if it is still waiting.
Routine RunCountdown(CustomAdHandler* ad) {
    while (ad->CountdownStep()) {
        co_await WaitForSecondsRealtime{kStepSecs};
    }
}

}  // namespace

// Constructor and destructor are defined here because the header only forward-declares
// VideoPlayer, and unique_ptr needs the full type to delete it.
CustomAdHandler::CustomAdHandler() = default;
CustomAdHandler::~CustomAdHandler() = default;

void CustomAdHandler::Awake() {
    // If the claim fails, nothing below runs: the parts stay null and no player is created.
    if (!ClaimInstance(Instance, this)) return;
    Bind(MyCanvasRect, "./Panel");
    Bind(MyCanvasGroup, "./Panel");
    Bind(VideoRenderTextureRect, "./Panel/Video/Frame");
    Bind(TopAudioIcon, "./Panel/Top/AudioBtn");
    Bind(TopCloseIcon, "./Panel/Top/CloseBtn");
    Bind(TopProgressTxt, "./Panel/Top/Countdown");
    Bind(BrandLogoIcon, "./Panel/BrandLogo");
    Bind(BrandNameTxt, "./Panel/BrandName");
    Bind(BrandDescTxt, "./Panel/BrandDesc");
    Bind(BottomBtnTxt, "./Panel/CTABtn/Label");
    Bind(videoRect_, "./Panel/Video");
    Bind(logoRect_, "./Panel/BrandLogo");
    Bind(nameRect_, "./Panel/BrandName");
    // The audio and close nodes each carry an Image, bound above for icon changes, and a Button.
    // The buttons are used without a null check, so all three paths must exist in the scene.
    Button* audio = nullptr;
    Button* close = nullptr;
    Button* cta = nullptr;
    Bind(audio, "./Panel/Top/AudioBtn");
    Bind(close, "./Panel/Top/CloseBtn");
    Bind(cta, "./Panel/CTABtn");
    audio->onClick.Subscribe([this] { OnAudioIconPressed(); });
    close->onClick.Subscribe([this] { OnCloseAdBtnPressed(); });
    cta->onClick.Subscribe([this] { OnCTABtnPressed(); });

    VideoRenderTextureRect->sprite = kRenderTextureName;
    // Without a video service videoPlayer stays null. The panel still works then, with a length of
    // 0 and a countdown that ends on its first step.
    if (Video* video = Services::TryGet<Video>()) videoPlayer = video->CreatePlayer(kRenderTextureName);
}

void CustomAdHandler::Update() {
    // The player is driven by the real-time clock, and only while a video is being shown.
    if (videoPlayer && showing_) videoPlayer->Update(scene().time().realtimeAsDouble());
}

// An override for all themes wins. Next, a theme without an active campaign falls back to Quimbal
// when that is the baseline; otherwise the player's own theme stands, even if it has no campaign.
DeckTheme CustomAdHandler::GetCurAdTheme() const {
    const DeckTheme all = TimeStepManager::GetAdForAllThemesOverride();
    if (all != DeckTheme::None) return all;
    if (!TimeStepManager::IsInternalAdCampaignActiveForTheme(curAdTheme) &&
        TimeStepManager::CheckBaselineInternalAdThemeActive() == DeckTheme::Quimbal)
        return DeckTheme::Quimbal;
    return curAdTheme;
}

// --- Opening ---

void CustomAdHandler::TryShowCustomAd(std::function<void(bool)> callback) {
    // Without a callback there is nobody to answer, so no video opens.
    if (!callback) return;
    // One video at a time: the one playing keeps its requester, the newcomer hears no at once.
    if (showing_) {
        callback(false);
        return;
    }
    showing_ = true;
    AdCallback = std::move(callback);
    // Must be set before GetCurAdTheme is called, both here and again in ApplyRow, since the row
    // depends on it.
    curAdTheme = HomeManager::Instance ? HomeManager::Instance->curThemeSelected : DeckTheme::None;
    const SponsorRow& row = *RowFor(GetCurAdTheme());

    ResetLayout();
    if (row.musicaLayout) {
        logoRect_->SetAnchoredPosition(kMusicaLogoPos);
        nameRect_->SetAnchoredPosition(kMusicaNamePos);
    }
    const std::string clip = row.clipCount > 0 ? this->*row.clips[PickClip(row.clipCount)] : std::string{};
    if (videoPlayer) videoPlayer->SetClip(clip);

    // Read after SetClip so that it measures the new clip. The fraction is dropped: 12.8 seconds
    // count as 12.
    VideoLen = videoPlayer ? static_cast<int32_t>(videoPlayer->Length()) : 0;
    if (videoPlayer) {
        videoPlayer->ReleaseRenderTexture();
        videoPlayer->ShowFirstFrame();
    }

    // Puts the panel in its small, transparent starting state before it is activated below, so it
    // does not flash at full size.
    SetPanel(0.0f);
    // A finishedVideo left over from the last video would let the close button work at once.
    muted = finishedVideo = closing = false;
    if (videoPlayer) videoPlayer->SetDirectAudioVolume(0, kVolume);
    TopAudioIcon->sprite = Sprite(&SpriteRefs::CustomAdAudioOnIcon);
    TopCloseIcon->sprite = Sprite(&SpriteRefs::CustomAdCloseBtnOff);
    curVideoCountdown = VideoLen;
    DrawCountdown();

    if (Camera* camera = Camera::Main(scene())) {
        const Vector3 cam = camera->transform().position();
        CamPos = Vector3{cam.x, cam.y, 0.0f};
    }
    ApplyRow();
    MyCanvasRect->gameObject().SetActive(true);
    if (AudioManager::Instance) AudioManager::Instance->MuteBGM(true);

    // Kept in a member because the event goes out only when the opening fade completes, after the
    // local row reference has gone out of scope.
    shownEvent_ = row.shownEvent;
    tweenId_ = Tween::Value(&gameObject(), 0.0f, 1.0f, kOpenSecs, [this](float v) { SetPanel(v); })
                   .SetEase(Ease::OutCubic)
                   .SetIgnoreTimeScale()
                   .SetOnComplete([this] {
                       Send(shownEvent_);
                       if (videoPlayer) videoPlayer->Play();
                       // Makes up for CountdownStep lowering the count before it draws. A 12
                       // second clip goes to 13, the first step shows 12 again, and the close
                       // button opens after 12 waits.
                       ++curVideoCountdown;
                       StartRoutine(RunCountdown(this));
                   })
                   .id();
}

// Undoes the shifted logo and name that an earlier row with musicaLayout may have left.
void CustomAdHandler::ResetLayout() {
    videoRect_->SetAnchoredPosition(kVideoPos);
    videoRect_->SetLocalScale(Vector3{1.0f, 1.0f, 1.0f});
    logoRect_->SetAnchoredPosition(kLogoPos);
    nameRect_->SetAnchoredPosition(kNamePos);
}

// The logo, texts and link of the ad theme's row; a row may leave the previous video's texts.
void CustomAdHandler::ApplyRow() {
    const SponsorRow& row = *RowFor(GetCurAdTheme());
    if (row.logo) BrandLogoIcon->sprite = Sprite(row.logo);
    if (row.texts) {
        BrandNameTxt->text = Txt("CustomAd_Encabezado", row.texts);
        BrandDescTxt->text = Txt("CustomAd_Descripcion", row.texts);
        BottomBtnTxt->text = Txt("CustomAd_CTABtn", row.texts);
    }
    // Unlike the texts, the link is replaced every time, so a row without one cannot open the
    // previous sponsor's page.
    curLink_ = row.link ? Txt("CustomAd_Destino", row.link) : std::string{};
    ctaEvent_ = row.ctaEvent;
}

void CustomAdHandler::SetPanel(float value) {
    // Dividing by kScaleTo makes the full size exactly 1. A value of 0 gives about 0.79, and 0.5
    // gives about 0.90.
    const float scale = (kScaleFrom + (kScaleTo - kScaleFrom) * value) / kScaleTo;
    MyCanvasRect->SetLocalScale(Vector3{scale, scale, 1.0f});
    MyCanvasGroup->alpha = value;
}

// --- Countdown ---

bool CustomAdHandler::CountdownStep() {
    --curVideoCountdown;
    DrawCountdown();
    if (curVideoCountdown <= 0) {
        TopCloseIcon->sprite = Sprite(&SpriteRefs::CustomAdCloseBtnOn);
        finishedVideo = true;
        return false;
    }
    return true;
}

void CustomAdHandler::DrawCountdown() {
    // From 0 down the reward text takes the place of the seconds. A clip of length 0 therefore
    // shows it from the start.
    if (curVideoCountdown < 1) {
        TopProgressTxt->text = LangDataManager::GetLangTxt("CustomAd_Recompensa");
        return;
    }
    const std::string secs = std::to_string(curVideoCountdown);
    const std::string unit = LangDataManager::GetLangTxt("CustomAd_Segundos");
    const std::string left = LangDataManager::GetLangTxt("CustomAd_Quedan");
    // Word order differs: English puts the number and unit first, the other languages put the
    // "left" word before them.
    TopProgressTxt->text = LangDataManager::CurLang == Language::EN ? secs + " " + unit + " " + left
                                                                     : left + " " + secs + " " + unit;
}

// --- Buttons ---

void CustomAdHandler::OnAudioIconPressed() {
    // Changes only the clip's own volume. The background music stays muted either way until the
    // panel has closed.
    muted = !muted;
    if (videoPlayer) videoPlayer->SetDirectAudioVolume(0, muted ? 0.0f : kVolume);
    TopAudioIcon->sprite = Sprite(muted ? &SpriteRefs::CustomAdAudioOffIcon : &SpriteRefs::CustomAdAudioOnIcon);
}

void CustomAdHandler::OnCloseAdBtnPressed() {
    // Presses are ignored until the countdown has ended, and again once closing has begun, so the
    // closing fade cannot be restarted.
    if (!finishedVideo || closing) return;
    Close();
}

void CustomAdHandler::OnCTABtnPressed() {
    // Does not wait for the countdown: the link may be followed at any moment of the showing, even
    // during the opening fade.
    if (closing || !showing_) return;
    Send(ctaEvent_);
    // An empty link opens nothing; the player still earned the reward.
    if (!curLink_.empty())
        if (Device* device = Services::TryGet<Device>()) device->OpenURL(curLink_);
    finishedVideo = true;
    Close();
}

void CustomAdHandler::Close() {
    if (videoPlayer) videoPlayer->Stop();
    closing = true;
    StopAllRoutines();
    // The opening fade may still be running when the link is pressed early; without this, two
    // tweens would drive the panel at once.
    Tween::Cancel(tweenId_);
    tweenId_ = Tween::Value(&gameObject(), 1.0f, 0.0f, kCloseSecs, [this](float v) { SetPanel(v); })
                   .SetDelay(kCloseDelay)
                   .SetEase(Ease::InCubic)
                   .SetIgnoreTimeScale()
                   .SetOnComplete([this] {
                       MyCanvasRect->gameObject().SetActive(false);
                       if (AudioManager::Instance) AudioManager::Instance->MuteBGM(false);
                       showing_ = false;
                       tweenId_ = -1;
                       // The callback is moved out and showing_ cleared before the call, so the
                       // requester can ask for another video from inside it without being refused
                       // or having its new callback wiped. The explicit nullptr is needed because
                       // a moved-from std::function has no guaranteed state.
                       std::function<void(bool)> done = std::move(AdCallback);
                       AdCallback = nullptr;
                       if (done) done(true);
                   })
                   .id();
}

}  // namespace veredicto
