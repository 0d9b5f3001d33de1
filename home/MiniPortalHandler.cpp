/*
 * Fills a small portal button for the challenges or the tournament with banner texts, colours and
 * icons that match the current state. UpdateMiniPortal rebuilds the text list from the managers
 * and ends in CheckBannerTxtRotation, which shows a single text as it stands or starts a repeating
 * timer for two or more. Each timer tick slides the text out, swaps it and slides it back. The
 * timer stops while the object is disabled, and OnEnable starts the rotation again from the first
 * text. A press is passed to the hub with the portal's theme.
 */
#include "home/MiniPortalHandler.h"

#include "challenges/RetasManager.h"
#include "core/CivilDate.h"
#include "core/EstadoReta.h"
#include "core/GlobalVars.h"
#include "core/HomeManager.h"
#include "core/LangDataManager.h"
#include "core/SpriteRefs.h"
#include "online/TournamentManager.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Tween.h"
#include "platform/services/Clock.h"
#include "platform/services/Services.h"
#include "platform/engine/TweenBuilder.h"
#include "platform/ui/Button.h"
#include "platform/ui/Color.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace veredicto {

namespace {

enum Look : int32_t { kDefaultLook, kAlertLook, kFinishedLook };

constexpr Color kDefaultBanner = Color::FromBytes(255, 213, 0);
constexpr Color kAlertBanner = Color::FromBytes(255, 0, 89);
constexpr Color kFinishedBanner = Color::FromBytes(234, 111, 192);
constexpr float kTxtMoveSecs = 0.35f;
constexpr float kTxtBackDelay = 0.1f;
constexpr float kTxtOutY = -75.0f;
constexpr float kTournamentTxtX = 3.5f;
constexpr float kOtherTxtX = -3.5f;
constexpr int64_t kSecsPerDay = 86400;

using TS = TournamentManager::TournamentState;

// A local calendar time as seconds on one scale, so two of them subtract.
int64_t CivilSeconds(const LocalDateTime& t) {
    // Both times are read as calendar values, so a day always counts 86400 seconds, even when the
    // clocks change in between.
    return CivilDate(t.year, t.month, t.day).DaysSinceEpoch() * kSecsPerDay + t.hour * 3600 + t.minute * 60 +
           t.second;
}

std::string Txt(std::string_view key) {
    return LangDataManager::GetLangTxt(key);
}

}  // namespace

int64_t MiniPortalHandler::DaysLeft(int64_t secondsLeft) {
    if (secondsLeft <= 0) return 0;
    // Rounds up, so a day that has begun counts in full: 1 second and 86400 seconds both give 1,
    // and 86401 gives 2.
    return (secondsLeft + kSecsPerDay - 1) / kSecsPerDay;
}

void MiniPortalHandler::Awake() {
    if (auto* button = GetComponent<Button>()) button->onClick.Subscribe([this] { OnPortalPressed(); });
    UpdateMiniPortal();
}

void MiniPortalHandler::OnEnable() {
    CheckBannerTxtRotation();
}

void MiniPortalHandler::OnDisable() {
    CancelInvoke(kCycleTimer);
}

void MiniPortalHandler::UpdateMiniPortal() {
    // The list and the colours start afresh on each update; the branches below only add texts and
    // override the default look. A theme without a branch ends with an empty banner.
    BannerTxts.clear();
    hasBannerTxts = true;
    SetBannerColours(kDefaultLook);
    portalEnabled = HomeManager::Instance != nullptr && HomeManager::Instance->CurUserData.IsTournamentUnlocked();
    if (TopCover != nullptr) TopCover->SetActive(!portalEnabled);

    if (deckTheme == DeckTheme::Retas) {
        RetasManager* retas = RetasManager::Instance;
        const int32_t open = retas ? retas->GetNumOfRetasWithState(EstadoReta::ParticipacionAbierta) : 0;
        BannerTxts.push_back(Txt("RetasRetarAmigos"));
        BannerTxts.push_back(Txt("RetasActivas") + " " + std::to_string(open) + "/" +
                             std::to_string(kShownRetasLimit));
        if (NotifIcon != nullptr)
            NotifIcon->SetActive(retas != nullptr &&
                                 (retas->AreThereRetaResultsNotSeen() || retas->AreThereRetaRematchNotSeen()));
        // At the limit the banner turns to the alert look, while the count in the text still shows
        // the real number, which may exceed the limit.
        if (open >= kShownRetasLimit) SetBannerColours(kAlertLook);
    } else if (deckTheme == DeckTheme::TorneoGuardian) {
        if (NotifIcon != nullptr) NotifIcon->SetActive(false);
        TournamentManager* tm = TournamentManager::Instance;
        // Without the manager the back-end is out of reach, as when it cannot be reached.
        const TS state = tm ? tm->curTournamentState : TS::ConnectionError;
        switch (state) {
            case TS::Connecting:
                SetPortalOpenForTournament(false);
                BannerTxts.push_back(Txt("Conectando"));
                break;
            // tm cannot be null here or in TournamentFinished, since a missing manager was turned
            // into ConnectionError above.
            case TS::TournamentAvailable: {
                SetPortalOpenForTournament(true);
                BannerTxts.push_back(GlobalVars::GetTournamentThemeTitleTxt(tm->CurTournament));
                Clock* clock = Services::TryGet<Clock>();
                const int64_t left =
                    clock ? CivilSeconds(tm->cachedTournamentEndDate) - CivilSeconds(clock->LocalNow()) : 0;
                const int64_t days = DaysLeft(left);
                // Zero also lands in the last-day text, so that is what shows when the end has
                // passed or no clock is available.
                if (days > 1)
                    BannerTxts.push_back(Txt("Quedan") + " " + std::to_string(days) + " " + Txt("Dias"));
                else
                    BannerTxts.push_back(Txt("UltimoDia"));
                break;
            }
            case TS::TournamentFinished:
                // A finished tournament keeps its portal open with the deck's icon, unlike a
                // closed one; only the banner's look and second text tell them apart from a
                // running one.
                SetPortalOpenForTournament(true);
                SetBannerColours(kFinishedLook);
                BannerTxts.push_back(GlobalVars::GetTournamentThemeTitleTxt(tm->CurTournament));
                BannerTxts.push_back(Txt("TorneoFinalizado"));
                break;
            case TS::TournamentClosed:
                SetPortalOpenForTournament(false);
                BannerTxts.push_back(Txt("Proximamente"));
                break;
            case TS::ConnectionError:
                SetPortalOpenForTournament(false);
                SetBannerColours(kAlertLook);
                BannerTxts.push_back(Txt("SinConexion"));
                break;
            case TS::AppNeedsUpdate:
                SetPortalOpenForTournament(false);
                SetBannerColours(kAlertLook);
                BannerTxts.push_back(Txt("Actualiza"));
                break;
        }
    }
    CheckBannerTxtRotation();
}

void MiniPortalHandler::OnPortalPressed() {
    // The same hub call that a tap on the centred carousel card makes.
    if (HomeManager::Instance != nullptr) HomeManager::Instance->OnHomeCardSelected(deckTheme);
}

void MiniPortalHandler::SetPortalOpenForTournament(bool open) {
    if (SpriteRefs* art = SpriteRefs::Instance) {
        if (Frame != nullptr) Frame->sprite = open ? art->MiniPortalFrameOpen : art->MiniPortalFrameClosed;
        // The icon's picture is refreshed only when opening, because a closed portal hides the
        // icon below.
        if (open && TopIcon != nullptr && TournamentManager::Instance != nullptr)
            TopIcon->sprite = art->GetTournamentThemeDeckIcon(TournamentManager::Instance->CurTournament);
    }
    if (BottomIcon != nullptr) BottomIcon->gameObject().SetActive(open);
    if (TopIcon != nullptr) TopIcon->gameObject().SetActive(open);
}

void MiniPortalHandler::SetBannerColours(int32_t look) {
    if (BottomBanner != nullptr)
        BottomBanner->color = look == kAlertLook ? kAlertBanner : look == kFinishedLook ? kFinishedBanner : kDefaultBanner;
    // The alert banner is the only one with white text; the other two use black.
    if (BannerTxt != nullptr) BannerTxt->color = look == kAlertLook ? Color::White() : Color::Black();
}

void MiniPortalHandler::CheckBannerTxtRotation() {
    // hasBannerTxts is set by the first UpdateMiniPortal, so an earlier OnEnable leaves the banner
    // text untouched.
    if (!hasBannerTxts || BannerTxt == nullptr) return;
    if (BannerTxts.size() >= 2) {
        StartBannerTxtRotation();
        return;
    }
    CancelInvoke(kCycleTimer);
    BannerTxt->text = BannerTxts.empty() ? std::string() : BannerTxts.front();
}

void MiniPortalHandler::StartBannerTxtRotation() {
    // A slide left over from the previous rotation would go on moving the text and advance
    // curTxtIndex after the reset.
    if (bannerTxtAnimID >= 0) Tween::Cancel(bannerTxtAnimID);
    bannerTxtAnimID = -1;
    BannerTxt->text = BannerTxts.front();
    BannerTxt->transform().SetAnchoredPosition(
        Vector2{deckTheme == DeckTheme::TorneoGuardian ? kTournamentTxtX : kOtherTxtX, 0.0f});
    curTxtIndex = 0;
    // Cancelled first so that a repeated start leaves one timer running. The first tick comes
    // after a full kCycleSecs, which gives the first text its whole time.
    CancelInvoke(kCycleTimer);
    InvokeRepeating(kCycleTimer, kCycleSecs, kCycleSecs, [this] { CycleBannerTxt(); });
}

void MiniPortalHandler::CycleBannerTxt() {
    if (BannerTxt == nullptr || BannerTxts.empty()) return;
    // Out, pause and return take 0.35 + 0.1 + 0.35 = 0.8 s, so kCycleSecs has to stay longer than
    // that or the next slide would start over this one.
    bannerTxtAnimID = Tween::MoveAnchoredY(BannerTxt->gameObject(), kTxtOutY, kTxtMoveSecs)
                          .SetEase(Ease::InCubic)
                          .SetOnComplete([this] {
                              // UpdateMiniPortal may have changed the list during the slide, so
                              // its size is read again here. If one text is left, (1 + 1) % 1 = 0
                              // selects it.
                              if (BannerTxts.empty()) return;
                              curTxtIndex = (curTxtIndex + 1) % static_cast<int32_t>(BannerTxts.size());
                              BannerTxt->text = BannerTxts[static_cast<size_t>(curTxtIndex)];
                              // The id now belongs to the return slide, so StartBannerTxtRotation
                              // can cancel either half.
                              bannerTxtAnimID = Tween::MoveAnchoredY(BannerTxt->gameObject(), 0.0f, kTxtMoveSecs)
                                                    .SetDelay(kTxtBackDelay)
                                                    .SetEase(Ease::OutCubic)
                                                    .id();
                          })
                          .id();
}

}  // namespace veredicto
