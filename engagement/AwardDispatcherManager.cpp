/*
 * Plays pending rewards one after another on a single shared overlay. The Register methods only
 * fill slots; CheckForUnlockSequences picks the first filled slot, starts its sequence and
 * returns. A sequence runs on tween callbacks, empties its slot at the end and calls
 * CheckForUnlockSequences(true), so the queue is a loop through callbacks rather than one long
 * method. The banner, or the survey in its place, comes back through TrevoBannerClosedDelay. With
 * no slot filled, the overlay is switched off and the screen handed on.
 */
#include "engagement/AwardDispatcherManager.h"

#include <algorithm>

#include "core/AnalyticsManager.h"
#include "core/AudioManager.h"
#include "core/GlobalVars.h"
#include "core/HomeManager.h"
#include "core/LangDataManager.h"
#include "core/SpriteRefs.h"
#include "core/TimeStepManager.h"
#include "engagement/CollectionCardHandlerV2.h"
#include "engagement/CustomSurveyHandler.h"
#include "gameplay/GameLoopManager.h"
#include "home/AndroidBackBtnManager.h"
#include "online/CopaDeLeaderboard.h"
#include "online/TournamentManager.h"
#include "platform/engine/ClaimInstance.h"
#include "platform/engine/Random.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Tween.h"
#include "platform/services/Log.h"
#include "platform/services/Settings.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"

namespace veredicto {

namespace {

HomeManager* Hub() {
    return HomeManager::Instance;
}

DeckTheme CurTheme() {
    return Hub() != nullptr ? Hub()->curThemeSelected : DeckTheme::None;
}

// Falls back to a default-built set that lives as long as the program, so callers can hold the
// reference without a null test.
const SpriteRefs& Sprites() {
    static const SpriteRefs none;
    return SpriteRefs::Instance != nullptr ? *SpriteRefs::Instance : none;
}

void QueueForReveal(TrophyType trophy) {
    if (HomeManager* hub = Hub()) hub->CurUserData.TrophiesToReveal.push_back(trophy);
}

void SendEvent(std::string_view name) {
    if (AnalyticsManager::Instance != nullptr) AnalyticsManager::Instance->SendCustomEvent(name);
}

AudioManager* Sounds() {
    return AudioManager::Instance;
}

// Decides which slot a finished sequence empties. The range must take in every value the two medal
// registrations can store: one outside it would empty TrophyToUnlock instead, leave MedalToUnlock
// set and make the queue play the same medal for ever.
bool IsMedal(TrophyType t) {
    const auto v = static_cast<int32_t>(t);
    return v >= static_cast<int32_t>(TrophyType::MedalT1) && v <= static_cast<int32_t>(TrophyType::GuardianT3);
}

float Lerp(float a, float b, float t) {
    return a + (b - a) * t;
}

}  // namespace

void AwardDispatcherManager::Awake() {
    // A component that fails to claim the instance stops here, with its widget pointers null and
    // no button handlers.
    if (!ClaimInstance(Instance, this)) return;
    Bind(Container, "./Container");
    Bind(BackPanel, "./Container/BackPanel");
    Bind(StarBGCanvasGroup, "./Container/StarBG");
    Bind(StarBG, "./Container/StarBG");
    Bind(ObjIconCanvasGroup, "./Container/ObjIcon");
    Bind(ObjIcon, "./Container/ObjIcon");
    Bind(ObjInnerIcon, "./Container/ObjIcon/ObjInnerIcon");
    Bind(TrevoBannerGroup, "./Container/TrevoBanner");
    Bind(TrevoBannerBGImg, "./Container/TrevoBanner/BG");
    Bind(TrevoBannerTopImg, "./Container/TrevoBanner/BG/TopImg");
    Bind(AdBannerTopBtn, "./Container/TrevoBanner/BG/LinkBtn");
    // Taken before ShowAdBanner first changes the image, since the scene's own picture could not
    // be read back from it later.
    sceneBannerSprite_ = TrevoBannerBGImg->sprite;
    Button* link = nullptr;
    Button* close = nullptr;
    Bind(link, "./Container/TrevoBanner/BG/LinkBtn");
    Bind(close, "./Container/TrevoBanner/CloseBtn");
    link->onClick.Subscribe([this] { OnAdBannerTopBtnPressed(); });
    close->onClick.Subscribe([this] { OnTrevoBannerBackBtnPressed(); });
}

// ---------------------------------------------------------------- registration

void AwardDispatcherManager::RegisterCollectionCardToUnlock() {
    CardToUnlock = true;
}

void AwardDispatcherManager::RegisterMedalToUnlock(int32_t medalVal) {
    if (medalVal < 8 || medalVal > 10) {
        MedalToUnlock = TrophyType::None;
        return;
    }
    // 8, 9 and 10 become the enum values 25, 26 and 27. The sum holds only while TrophyType keeps
    // its medals at those numbers, so new entries must not shift them.
    MedalToUnlock = static_cast<TrophyType>(medalVal + 17);
    QueueForReveal(MedalToUnlock);
}

void AwardDispatcherManager::RegisterGuardianMedalToUnlock(int32_t aciertos) {
    if (aciertos < 20) return;
    // Tested from the top down, so the first limit reached wins: 45 fails 60, passes 40 and gives
    // GuardianT2. The slot is shared with the ordinary medals, so the one registered last is the
    // one played.
    MedalToUnlock = aciertos >= 60 ? TrophyType::GuardianT3 : aciertos >= 40 ? TrophyType::GuardianT2 : TrophyType::GuardianT1;
    QueueForReveal(MedalToUnlock);
}

// There is one trophy slot, so a second trophy registered before the first has played replaces it.
// The MaxLvl trophies listed here may also ask for the banner, if the campaign calendar allows it.
void AwardDispatcherManager::RegisterTrophyToUnlock(TrophyType trophy) {
    TrophyToUnlock = trophy;
    bool banner = false;
    switch (trophy) {
        case TrophyType::MaxLvlLibros: banner = TimeStepManager::AppIsOnTrevoBannerCampaign(); break;
        case TrophyType::MaxLvlJuegosOlimpicos: banner = TimeStepManager::CanShowBannerAdForTheme(DeckTheme::JuegosOlimpicos); break;
        case TrophyType::MaxLvlCDMX: banner = TimeStepManager::CanShowBannerAdForTheme(DeckTheme::CDMX); break;
        case TrophyType::MaxLvlPeliculas: banner = TimeStepManager::CanShowBannerAdForTheme(DeckTheme::Peliculas); break;
        case TrophyType::MaxLvlSeleccionMexicana:
            banner = TimeStepManager::CanShowBannerAdForTheme(DeckTheme::SeleccionMexicana);
            break;
        case TrophyType::MaxLvlMusic: banner = TimeStepManager::CanShowBannerAdForTheme(DeckTheme::Musica); break;
        default: break;
    }
    // Only ever raised here: assigning `banner` directly would cancel a banner already requested
    // through CheckRegisterIntersitialForDeckTheme.
    if (banner) WillShowAdBanner = true;
}

void AwardDispatcherManager::CheckRegisterIntersitialForDeckTheme(DeckTheme theme) {
    if (TimeStepManager::CanShowBannerAdForTheme(theme)) WillShowAdBanner = true;
}

// ---------------------------------------------------------------- the queue

bool AwardDispatcherManager::willOnlyShowAdBanner(bool recursing) const {
    // WillShowAdBanner is not read, so the answer is also true when nothing at all is waiting.
    return !recursing && !CardToUnlock && MedalToUnlock == TrophyType::None && TrophyToUnlock == TrophyType::None;
}

// Starts at most one sequence per call, and the order of the tests is the order of play.
// `recursing` is true when a finished sequence calls back, which changes the delays of the next
// one. A slot stays filled until its animation ends, so another call in the meantime would start
// the same award again.
void AwardDispatcherManager::CheckForUnlockSequences(bool recursing) {
    const bool isFirst = !recursing;
    if (CardToUnlock) {
        RunCardUnlockSeq(isFirst);
        return;
    }
    if (MedalToUnlock != TrophyType::None) {
        RunTrophyUnlockSeq(MedalToUnlock, isFirst);
        return;
    }
    if (TrophyToUnlock != TrophyType::None) {
        RunTrophyUnlockSeq(TrophyToUnlock, isFirst);
        return;
    }
    if (WillShowAdBanner) {
        ShowAdBanner(isFirst);
        return;
    }
    if (Container != nullptr) Container->SetActive(false);
    if (AndroidBackBtnManager::curGameSection == GameSection::CardCollection) {
        // Inside the book the queue hands back to it.
        if (HomeManager* hub = HomeManager::Instance; hub != nullptr && hub->HomeCollectionGroup != nullptr)
            if (auto* book = hub->HomeCollectionGroup->GetComponent<CollectionCardHandlerV2>()) book->OnGiveMedalFinished();
        // Leaves even when the hub or the book is not found, so the game loop does not get the
        // screen while the card collection is the current section.
        return;
    }
    // `recursing` tells the loop whether something was played first; a cup that was skipped for
    // lack of data does not count.
    if (GameLoopManager* loop = GameLoopManager::Instance) loop->EndGameOverAndCheckRazReactions(recursing);
}

// ---------------------------------------------------------------- the card and trophy sequences

void AwardDispatcherManager::RunCardUnlockSeq(bool isFirst) {
    ObjIcon->sprite = Sprites().SpecialCardUnlockSeq;
    ObjIcon->SetNativeSize();
    ObjIcon->color = Color::White();
    ObjInnerIcon->color = Color::Clear();
    PlayAwardChain(isFirst, isFirst, isFirst ? 0.0f : 0.15f, TrophyType::None);
}

void AwardDispatcherManager::RunTrophyUnlockSeq(TrophyType trophy, bool isFirst) {
    const SpriteRefs& sprites = Sprites();
    ObjIcon->sprite = sprites.GetTrophyIcon(trophy);
    ObjIcon->SetNativeSize();
    ObjIcon->color = Color::White();
    SceneObject& inner = ObjInnerIcon->gameObject();
    // The inner icon is shared by all trophies, and the medal and cup branches rescale it, so it
    // goes back to full size before a branch is chosen.
    inner.transform().SetLocalScale(Vector3{1.0f, 1.0f, 1.0f});
    if (trophy == TrophyType::SpecialCardsT1) {
        ObjIcon->gameObject().transform().SetSizeDelta(Vector2{304.0f, 392.0f});
        ObjInnerIcon->color = Color::Clear();
    } else if (trophy == TrophyType::MedalT1 || trophy == TrophyType::MedalT2 || trophy == TrophyType::MedalT3) {
        ObjInnerIcon->sprite = sprites.GetThemeDeckIcon(CurTheme());
        ObjInnerIcon->SetNativeSize();
        inner.transform().SetLocalScale(Vector3{0.6f, 0.6f, 1.0f});
        inner.transform().SetAnchoredPosition(Vector2{0.8f, 4.3f});
        ObjInnerIcon->color = trophy == TrophyType::MedalT3   ? Color::FromBytes(232, 183, 77)
                              : trophy == TrophyType::MedalT2 ? Color::FromBytes(145, 171, 255)
                                                              : Color::FromBytes(255, 138, 110);
    } else if (trophy == TrophyType::TournamentTrophy) {
        TournamentManager* tournaments = TournamentManager::Instance;
        if (tournaments == nullptr || !tournaments->TrophyToShow) {
            // A cup registered without its cup (a panel closed after the cup was cleared) has
            // nothing to show: it is skipped and the queue goes on.
            Log::Warning("Copa sin datos: se omite");
            // The slot must be empty before the call below, or the same cup would be found again
            // without end. `!isFirst` equals the `recursing` value this pass was given, so the
            // next award still counts as the first when nothing has been shown.
            TrophyToUnlock = TrophyType::None;
            CheckForUnlockSequences(!isFirst);
            return;
        }
        const CopaDeLeaderboard& cup = *tournaments->TrophyToShow;
        // The result band comes from the cup's display name; a result outside the four bands below
        // gets the participation pin, which keeps the black tint.
        const RadivoPorcentaje band = GlobalVars::TrophyDisplayNameToRadivoPorcentaje(cup.displayName);
        ObjInnerIcon->sprite = sprites.GetTournamentThemeDeckIcon(cup.GetDeckTheme());
        ObjInnerIcon->SetNativeSize();
        ObjInnerIcon->color = Color::Black();
        inner.transform().SetLocalScale(Vector3{1.7f, 1.7f, 1.0f});
        inner.transform().SetAnchoredPosition(Vector2{0.0f, 75.0f});
        switch (band) {
            case RadivoPorcentaje::Top5:
                ObjIcon->sprite = sprites.TournamentTrophyBig;
                ObjInnerIcon->color = Color::FromBytes(103, 164, 240);
                break;
            case RadivoPorcentaje::Top15:
                ObjIcon->sprite = sprites.TournamentTrophyBig;
                ObjInnerIcon->color = Color::FromBytes(232, 183, 77);
                break;
            case RadivoPorcentaje::Top30:
                ObjIcon->sprite = sprites.TournamentTrophyBig;
                ObjInnerIcon->color = Color::FromBytes(145, 171, 255);
                break;
            case RadivoPorcentaje::Top50:
                ObjIcon->sprite = sprites.TournamentTrophyBig;
                ObjInnerIcon->color = Color::FromBytes(255, 138, 110);
                break;
            default:
                ObjIcon->sprite = sprites.TournamentParticipationPinBig;
                inner.transform().SetAnchoredPosition(Vector2{0.0f, 65.0f});
                break;
        }
        // Sized again because the switch replaced the picture that was measured at the start.
        ObjIcon->SetNativeSize();
    } else {
        ObjInnerIcon->color = Color::Clear();
    }
    PlayAwardChain(isFirst, isFirst || trophy == TrophyType::SpecialCardsT1, 0.15f, trophy);
}

// A first trophy takes about 3.1 s: 0.15 s dimming, 0.5 s wait and 0.35 s growth, then 1.5 s wait
// and 0.6 s shrinking. A later one waits 0.15 s instead of 0.5 s and takes 2.75 s. Each stage
// starts in the completion of the one before, so a lost completion would stop the queue with the
// slot still filled.
void AwardDispatcherManager::PlayAwardChain(bool isFirst, bool turnStar, float fadeIn, TrophyType trophy) {
    SceneObject& star = StarBG->gameObject();
    SceneObject& icon = ObjIcon->gameObject();
    star.transform().SetLocalEulerAngles(Vector3::Zero());
    star.transform().SetLocalScale(Vector3{0.0f, 0.0f, 1.0f});
    icon.transform().SetLocalScale(Vector3{0.0f, 0.0f, 1.0f});
    icon.transform().SetAnchoredPosition(Vector2{0.0f, 0.0f});
    StarBGCanvasGroup->alpha = 1.0f;
    ObjIconCanvasGroup->alpha = 1.0f;
    Container->SetActive(true);
    if (turnStar) Tween::RotateZ(star, 179.0f, 10.0f);
    const bool card = trophy == TrophyType::None;
    Tween::Alpha(*BackPanel, 0.4f, fadeIn).SetOnComplete([this, isFirst, card, trophy] {
        SceneObject& star = StarBG->gameObject();
        SceneObject& icon = ObjIcon->gameObject();
        if (Sounds() != nullptr) Sounds()->PlayNewSpecialCardSFX(0.5f);
        // Centred a second time because the previous award's move lasts 0.75 s while its chain
        // goes on after 0.6 s: that move has 0.15 s left when this award begins and can pull the
        // icon away during the dimming.
        icon.transform().SetAnchoredPosition(Vector2{0.0f, 0.0f});
        const float growDelay = isFirst ? 0.5f : 0.15f;
        Tween::Scale(star, 1.0f, 0.35f).SetDelay(growDelay).SetEase(Ease::InOutQuart);
        Tween::Scale(icon, 1.0f, 0.35f).SetDelay(growDelay).SetEase(Ease::InOutQuart).SetOnComplete([this, card, trophy] {
            SceneObject& icon = ObjIcon->gameObject();
            // Delays count from the end of the growth: the dimming is gone at 0.95 s and the star
            // at 1.35 s, before the icon leaves at 1.5 s.
            Tween::Alpha(*BackPanel, 0.0f, 0.35f).SetDelay(0.6f);
            Tween::Alpha(*StarBGCanvasGroup, 0.0f, 0.35f).SetDelay(1.0f);
            if (Sounds() != nullptr) Sounds()->PlayCollectSpecialCardSFX(1.5f);
            const Vector2 to = card ? Vector2{icon.transform().anchoredPosition().x, kCardFlyY}
                                    : Vector2{kTrophyFlyX, kTrophyFlyY};
            Tween::MoveAnchored(icon, to, 0.75f).SetDelay(1.5f).SetEase(Ease::InOutCubic);
            Tween::Scale(icon, card ? 0.3f : 0.2f, 0.6f).SetDelay(1.5f).SetEase(Ease::InOutCubic).SetOnComplete(
                [this, card, trophy] {
                    ObjIconCanvasGroup->alpha = 0.0f;
                    HomeManager* hub = Hub();
                    if (card) {
                        if (hub != nullptr) hub->AnimCollectionNotif(true);
                        CardToUnlock = false;
                    } else {
                        if (hub != nullptr) {
                            hub->AnimTrophyNotif(true);
                            if (hub->CurUserData.ShowCalendarNotif) hub->AnimCalendarNotif(true);
                        }
                        if (IsMedal(trophy))
                            MedalToUnlock = TrophyType::None;
                        else
                            TrophyToUnlock = TrophyType::None;
                    }
                    CheckForUnlockSequences(true);
                });
        });
    });
}

// ---------------------------------------------------------------- the banner

void AwardDispatcherManager::ShowAdBanner(bool skipDelay) {
    const DeckTheme theme = CurTheme();
    CustomSurveyHandler* survey = CustomSurveyHandler::Instance;
    // This deck shows its survey in place of the banner when one is available; otherwise it falls
    // through to the ordinary banner. The survey's answer is ignored: either result waits 0.5 s
    // and joins the banner's own closing path, which clears WillShowAdBanner.
    if (theme == DeckTheme::MundialBrontal && survey != nullptr && survey->IsSurveyActiveAndAvailableForCurTheme()) {
        survey->ShowSurvey([this](bool) { Invoke(kBannerClosedTimer, 0.5f, [this] { TrevoBannerClosedDelay(); }); });
        return;
    }
    // Alone on the overlay: an award that played before it has faded, one that did not is hidden.
    StarBGCanvasGroup->alpha = 0.0f;
    ObjIconCanvasGroup->alpha = 0.0f;
    SceneObject& banner = TrevoBannerGroup->gameObject();
    banner.transform().SetLocalScale(Vector3{0.8f, 0.8f, 0.8f});
    TrevoBannerGroup->alpha = 0.0f;
    Container->SetActive(true);
    banner.SetActive(true);
    TrevoBannerTopImg->gameObject().SetActive(false);
    AdBannerTopBtn->SetActive(false);
    // Makes the new banner closable: CloseBanner sets the flag and ignores further calls from then
    // on.
    onTrevoAnim = false;

    const SpriteRefs& sprites = Sprites();
    // The decks that switch the link button on here are the ones OnAdBannerTopBtnPressed has a
    // case for. A deck given the button without a case there would only close the banner when
    // pressed.
    switch (theme) {
        case DeckTheme::Peliculas: TrevoBannerBGImg->sprite = sprites.CustomBannerZefra_ES; break;
        case DeckTheme::Musica:
            TrevoBannerBGImg->sprite = sprites.CustomBannerKalvero_BG;
            AdBannerTopBtn->SetActive(true);
            break;
        case DeckTheme::CDMX:
            TrevoBannerBGImg->sprite =
                LangDataManager::CurLang == Language::EN ? sprites.CustomBannerCDMX_EN : sprites.CustomBannerCDMX_ES;
            break;
        case DeckTheme::MundialBrontal:
            TrevoBannerBGImg->sprite = sprites.CustomBannerBrontal_BG;
            TrevoBannerTopImg->sprite =
                Random::Shared().Value() > 0.5f ? sprites.CustomBannerBrontal_01 : sprites.CustomBannerBrontal_02;
            TrevoBannerTopImg->gameObject().SetActive(true);
            AdBannerTopBtn->SetActive(true);
            break;
        case DeckTheme::SeleccionMexicana:
            TrevoBannerBGImg->sprite = sprites.CustomBannerSeleccionMexicana_BG;
            AdBannerTopBtn->SetActive(true);
            break;
        default:
            // The books and Olympic decks have no picture of their own: the scene's, never the
            // last sponsor's.
            TrevoBannerBGImg->sprite = sceneBannerSprite_;
            break;
    }
    // `skipDelay` is the first-in-queue flag. After an award the banner waits longer, with the
    // sound at 0.9 s and the picture at 1.0 s, against 0.15 s and 0.25 s when it opens the queue.
    if (Sounds() != nullptr) Sounds()->PlayScrollOpenSFX(skipDelay ? 0.15f : 0.9f);
    switch (theme) {
        case DeckTheme::Peliculas: SendEvent("Banner_Guardian_Zefra_Mostrado"); break;
        case DeckTheme::Musica: SendEvent("Banner_Guardian_Kalvero_Mostrado"); break;
        case DeckTheme::JuegosOlimpicos: SendEvent("Banner_Guardian_Pelko_Mostrado"); break;
        case DeckTheme::CDMX: SendEvent("Banner_Guardian_CDMX_Mostrado"); break;
        case DeckTheme::MundialBrontal: SendEvent("Intersticial_Brontal_Mostrado"); break;
        case DeckTheme::SeleccionMexicana: SendEvent("Banner_Guardian_Seleccion_Mexicana_Mostrado"); break;
        default: break;
    }
    Tween::Value(&banner, 0.0f, 1.0f, 0.45f, [this](float v) {
        const float s = Lerp(0.85f, 1.0f, v);
        TrevoBannerGroup->gameObject().transform().SetLocalScale(Vector3{s, s, s});
        TrevoBannerGroup->alpha = v;
    }).SetDelay(skipDelay ? 0.25f : 1.0f).SetEase(Ease::OutQuart);
}

void AwardDispatcherManager::OnAdBannerTopBtnPressed() {
    std::string link;
    switch (CurTheme()) {
        case DeckTheme::Musica:
            link = LangDataManager::GetLangTxt("CustomAd_DestinoC");
            SendEvent("Banner_Guardian_Kalvero_CTA_Abierto");
            break;
        case DeckTheme::SeleccionMexicana:
            link = Settings::Main().Get(kSeleccionLinkSetting);
            SendEvent("Banner_Guardian_Seleccion_Mexicana_CTA_Abierto");
            break;
        case DeckTheme::MundialBrontal:
            link = Settings::Main().Get(kBrontalLinkSetting);
            SendEvent("Intersticial_Brontal_CTA_Abierto");
            break;
        default: break;
    }
    // With no link set nothing opens, but the banner still closes and the queue goes on.
    if (!link.empty()) GlobalVars::OpenURL(link);
    CloseBanner();
}

void AwardDispatcherManager::OnTrevoBannerBackBtnPressed() {
    CloseBanner();
}

void AwardDispatcherManager::CloseBanner() {
    if (onTrevoAnim) return;
    onTrevoAnim = true;
    if (Sounds() != nullptr) {
        Sounds()->PlayBackBtnSFX(0.0f);
        Sounds()->PlayScrollOpenSFX(0.0f);
    }
    // Runs from 1 to 0, so the banner shrinks towards 0.8 while it fades. With the 0.1 s delay,
    // the 0.3 s fade and the 0.5 s timer, the queue goes on about 0.9 s after the press.
    Tween::Value(&TrevoBannerGroup->gameObject(), 1.0f, 0.0f, 0.3f, [this](float v) {
        const float s = Lerp(0.8f, 1.0f, v);
        TrevoBannerGroup->gameObject().transform().SetLocalScale(Vector3{s, s, s});
        TrevoBannerGroup->alpha = v;
    }).SetDelay(0.1f).SetEase(Ease::InQuart).SetOnComplete([this] {
        Invoke(kBannerClosedTimer, 0.5f, [this] { TrevoBannerClosedDelay(); });
    });
}

void AwardDispatcherManager::TrevoBannerClosedDelay() {
    TrevoBannerGroup->gameObject().SetActive(false);
    // Cleared before the queue is checked again, or the banner would reopen without end. The
    // survey ends here as well, so both clear the flag in one place.
    WillShowAdBanner = false;
    CheckForUnlockSequences(true);
}

}  // namespace veredicto
