// The leaderboard screen as the results of a tournament or guardian game: prepared hidden at game
// over, shown when the mascot's animation ends, then score, band, rows and buttons in turn.
#include <string>

#include "core/AnalyticsManager.h"
#include "core/AudioManager.h"
#include "engagement/AdManager.h"
#include "core/GlobalVars.h"
#include "core/HomeManager.h"
#include "core/ScreenManager.h"
#include "core/SpriteRefs.h"
#include "gameplay/CoinSplineAnimHandler.h"
#include "gameplay/GameLoopManager.h"
#include "gameplay/RazBarHandler.h"
#include "home/AndroidBackBtnManager.h"
#include "online/LeaderboardUIHandler.h"

#include <string>

#include "platform/services/Log.h"
#include "online/AccountPopupPanelHandler.h"
#include "online/TournamentManager.h"
#include "online/TournamentUIHandler.h"
#include "gameplay/RadivoBarHandler.h"
#include "platform/ui/ParticleSystem.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"
#include "platform/engine/Tween.h"
#include "platform/engine/TweenBuilder.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace veredicto {

namespace {

AudioManager* Sound() { return AudioManager::Instance; }

// A null object is skipped, so callers can pass scene parts that may not be bound without checking
// them first.
void Place(SceneObject* object, float x, float y) {
    if (object != nullptr) object->transform().SetAnchoredPosition(Vector2{x, y});
}

// Scales x and y only; z stays 1. Null is skipped as in Place.
void SetScale(SceneObject* object, float scale) {
    if (object != nullptr) object->transform().SetLocalScale(Vector3{scale, scale, 1.0f});
}

// The three bands with nothing to celebrate. AnimGuardianRecordBg skips the swell, the flash and
// the particles for them.
bool LowBand(RadivoPorcentaje band) {
    return band == RadivoPorcentaje::Bellow50 || band == RadivoPorcentaje::NoParticipation ||
           band == RadivoPorcentaje::NotEnoughInfo;
}

}  // namespace

// Puts the parts of the sequence in their starting pose while the screen stays inactive;
// ShowLeaderboardForResults later turns it on and the Anim steps move things from here. A value
// left out here keeps what the previous results ended with, since both the animated end and
// SkipAndSetFinalLayout leave parts moved, rescaled and hidden. The layout has to be bound
// already, because most parts are used without a null check.
void LeaderboardUIHandler::PrepareResultsLayout(GameSection mode) {
    // The final box height and the banner are chosen from this flag, so the previous game's answer
    // must not carry over.
    playerOnTop10 = false;
    MaskCanvasGroup->alpha = 1.0f;
    MaskCanvasGroup->interactable = true;
    // A guardian game is titled by its deck, a tournament game by the tournament.
    const bool guardian = mode == GameSection::GuardianLeaderboardResults;
    // Remembering the title in use lets AnimShowRadivo move it away and SkipAndSetFinalLayout hide
    // it without asking which mode is running.
    curTopTitleGroup = guardian ? GuardianTopTitleGroup : ResultsTopTitleGroup;
    Place(curTopTitleGroup, 0.0f, kTitleY);
    curTopTitleGroup->SetActive(true);
    if (guardian) {
        // The deck picked on the home screen wins; curTheme serves only when there is no home
        // manager.
        const DeckTheme theme = HomeManager::Instance != nullptr ? HomeManager::Instance->curThemeSelected : curTheme;
        LeaderboardTopBarThemeTxt->text = GlobalVars::GetThemeTitleTxt(theme);
        GuardianTopTitleTxt->text = LeaderboardTopBarThemeTxt->text;
        if (SpriteRefs::Instance != nullptr)
            GuardianTopTitleIcon->sprite = SpriteRefs::Instance->GetThemeDeckIcon(theme);
        LeaderboardUIBG->color = kGuardianBoardBg;
    }
    // The back button waits off screen; the skip button stands in its place.
    Place(BackBtnRect, kBackOutX, kBackY);
    Place(SkipBtnRect, backRestX_, kBackY);
    SkipBtnRect->SetActive(true);
    const SpriteRefs* sprites = SpriteRefs::Instance;
    // Both backgrounds are put back because the last reveal left a band's sprite on one of the two
    // boxes.
    if (sprites != nullptr) {
        BestScoreGroupBg->sprite = sprites->GuardianRecordBgHighscoreTall;
        ResultsScoreGroupBg->sprite = sprites->GuardianRecordBgPinkTall;
    }
    Place(BestScoreGroup, 0.0f, kTopBoxY);
    Place(ResultsScoreGroup, 0.0f, kGameBoxY);
    // Both boxes start visible, one above the other. Later steps either lift the game's box to the
    // upper place or slide it off to the left, and AnimShowRadivo then keeps just one.
    for (SceneObject* box : {BestScoreGroup, ResultsScoreGroup}) {
        box->SetActive(true);
        SetScale(box, kBoxScale);
    }
    // The game's own value is written by ShowLeaderboardForResults; the dash in the best box stays
    // until a best score is supplied.
    BestScoreValueTxt->text = "-";
    ResultsScoreValueTxt->text = "-";
    Place(CoinsGroup, 0.0f, kCoinsY);
    SetScale(CoinsGroup, kBoxScale);
    CoinsGroup->SetActive(true);
    AdBtnRect->SetActive(false);
    // The flash behind the score box waits, unseen, for a record.
    GuardianRecordBaseFlash->gameObject().SetActive(true);
    // The flash is active but transparent, so the reveal only has to fade it. It has to be
    // activated again each time because a skipped sequence ends with it turned off.
    GuardianRecordBaseFlash->alpha = 0.0f;
    SetScale(&GuardianRecordBaseFlash->gameObject(), 1.0f);
    // The rows stay hidden until AnimResultsFinalLayout, and the whole screen until
    // ShowLeaderboardForResults.
    LeaderboardEntriesParent->SetActive(false);
    LeaderboardRect->SetActive(false);
    // A challenge ranking places this same rect one canvas width to the right, so the results set
    // it back to the origin themselves.
    Place(LeaderboardRect, 0.0f, 0.0f);
}

// Turns the prepared screen on and picks one of three ways: the load-failed message when the
// board's data is not set, the rise of the game's box when the score beats the stored best, or the
// colour reveal straight away. gameScore is stored before the layout check, so it is kept even
// when the scene has no results layout.
void LeaderboardUIHandler::ShowLeaderboardForResults(int score) {
    gameScore = score;
    if (!HasResultsLayout()) return;
    BottomScoreTxt->text = "+" + std::to_string(score);
    ResultsScoreValueTxt->text = std::to_string(score);
    if (SpriteRefs::Instance != nullptr) BestScoreGroupBg->sprite = SpriteRefs::Instance->GuardianRecordBgHighscoreTall;
    BestScoreParticles->SetActive(true);
    ResultsScoreParticles->SetActive(true);
    LeaderboardRect->SetActive(true);
    AndroidBackBtnManager::curGameSection = curMode;
    if (!leaderboardDataSet) {
        // The board did not arrive in time: the message, then only the buttons.
        SkipBtnRect->SetActive(false);
        // The back button is put in place by hand, because the final layout step that normally
        // does it is not reached on this way.
        Place(BackBtnRect, backRestX_, kBackY);
        canSkipResultsAnim = false;
        BestScoreParticles->SetActive(false);
        ResultsScoreParticles->SetActive(false);
        shownMessageKey = kLoadFailedKey;
        Log::Warning(std::string("Leaderboard de resultados sin datos: ") + kLoadFailedKey);
        TournamentUIHandler* card = TournamentManager::Instance != nullptr ? TournamentManager::Instance->tournamentUIHandler : nullptr;
        AccountPopupPanelHandler* popup = card != nullptr ? card->AccountPopup() : nullptr;
        if (popup == nullptr) {
            // Without the popup (a bare scene) the buttons come up at once, so the player is never
            // left on a board without a way out.
            OnLoadFailedMessageClosed();
            return;
        }
        // The callback is handed over before the panel opens, so closing the message already has
        // somewhere to lead.
        popup->SetResultsLeaderboardFailedToLoad([this] { OnLoadFailedMessageClosed(); });
        popup->ShowPanel(true, nullptr);
        // card cannot be null here: popup came from it, and a null popup has returned above.
        card->SetBackPanel(true);
        return;
    }
    // From here a press on skip is accepted, until AnimResultsFinalLayout or the skip itself
    // clears the flag.
    canSkipResultsAnim = true;
    // The comparison is strict, so equalling the best is no record: with a best of 500, a score of
    // 500 gives false and 501 gives true.
    resultsAnimNewScore = tmpBestGameScore < gameScore;
    if (resultsAnimNewScore)
        AnimNewScore();
    else
        AnimGuardianRecordBg();
}

// Lifts the game's box from its lower place to the upper one, over the old best, and only then
// starts the colour reveal. It waits 1.5 s and moves for 0.5 s, so the reveal begins 2 s in. The
// id is kept so that a skip can cancel the move.
void LeaderboardUIHandler::AnimNewScore() {
    if (Sound()) Sound()->PlayCardDragSFX(1.5f);
    Results01AnimId = Tween::MoveAnchoredY(*ResultsScoreGroup, kTopBoxY, 0.5f)
                          .SetDelay(1.5f)
                          .SetEase(Ease::InOutQuart)
                          .SetOnComplete([this] { AnimGuardianRecordBg(); })
                          .id();
}

// Reveals the band's colour on the box that counts: the game's box for a record, the best box
// otherwise. After that a record goes directly to AnimShowRadivo, while any other score first
// passes through AnimPreviousScore, which clears the game's box away. Low bands take the same two
// exits without the show.
void LeaderboardUIHandler::AnimGuardianRecordBg() {
    if (LowBand(radivo)) {
        if (resultsAnimNewScore)
            AnimShowRadivo();
        else
            AnimPreviousScore(1.5f);
        return;
    }
    // A record has already spent 2 s in AnimNewScore, so it waits only 0.5 s; otherwise this is
    // the first step on screen and waits 1.5 s. The sound starts 0.1 s ahead of the swell in both
    // cases.
    const float d = resultsAnimNewScore ? 0.5f : 1.5f;
    if (Sound()) Sound()->PlayLvlUpSFX(resultsAnimNewScore ? 0.4f : 1.4f);
    if (resultsAnimNewScore) {
        // The centre burst comes just after the swell peaks at 0.5 + 0.2 = 0.7 s, the corners
        // shortly before it starts. Both are named calls so that SkipAndSetFinalLayout can cancel
        // them while pending.
        Invoke(kResultsParticlesCall, 0.71f, [this] { PlayParticles(false); });
        Invoke(kCornerParticlesCall, 0.4f, [this] { PlayParticles(true); });
    }
    SceneObject* box = ShownScoreBox();
    Image* boxBg = resultsAnimNewScore ? ResultsScoreGroupBg : BestScoreGroupBg;
    // The box swells once; the flash behind it lights up, and as it fades the box wears the
    // band's colour.
    Results02AnimId = Tween::Scale(*box, 1.4f, 0.2f)
                          .SetDelay(d)
                          .SetEase(Ease::InOutCubic)
                          .SetOnComplete([this, box] {
                              // The same id field takes over the second half of the swell, so a
                              // skip cancels whichever half is running.
                              Results02AnimId = Tween::Scale(*box, kBoxScale, 0.2f)
                                                    .SetEase(Ease::InCubic)
                                                    .SetOnComplete([this] {
                                                        // The next step hangs on the end of the shrinking
                                                        // half, so it cannot start while the box is still
                                                        // changing size.
                                                        if (resultsAnimNewScore)
                                                            AnimShowRadivo();
                                                        else
                                                            AnimPreviousScore(0.35f);
                                                    })
                                                    .id();
                          })
                          .id();
    // Same delay and durations as the box, which keeps the two in step. The ids of these tweens
    // are not stored; a skip clears them through CancelAll on the flash object. The reference
    // captured is to the scene object itself, so it outlives this call.
    SceneObject& flash = GuardianRecordBaseFlash->gameObject();
    Tween::Scale(flash, 1.2f, 0.2f).SetDelay(d).SetEase(Ease::InOutCubic).SetOnComplete([&flash] {
        Tween::Scale(flash, 1.0f, 0.2f).SetEase(Ease::InCubic);
    });
    // The sprite changes when the flash is at full alpha, at d + 0.2 s, so the change falls under
    // the brightest moment. boxBg was chosen at the start and is captured by value.
    Tween::Alpha(*GuardianRecordBaseFlash, 1.0f, 0.2f).SetDelay(d).SetEase(Ease::InOutCubic).SetOnComplete([this, boxBg] {
        if (SpriteRefs::Instance != nullptr)
            boxBg->sprite = SpriteRefs::Instance->GetTallGuardianRecordBgForPorcentajeRadivo(radivo);
        Tween::Alpha(*GuardianRecordBaseFlash, 0.0f, 0.2f).SetEase(Ease::InCubic);
    });
}

// One entry point for both bursts: true plays the four at the corners, false the single one in the
// centre.
void LeaderboardUIHandler::PlayParticles(bool corners) {
    if (!corners) {
        ResultsCenterParticle->Play();
        return;
    }
    for (ParticleSystem* p : {ResultsCornerParticleL, ResultsCornerParticleR, ResultsCornerParticleTL, ResultsCornerParticleTR})
        p->Play();
}

// For a score that is no record: slides the game's box out to the left, leaving the best box in
// place, then goes on to the band.
void LeaderboardUIHandler::AnimPreviousScore(float delay) {
    // AnimShowRadivo chooses the box that stays by this flag; if it were true, the best score
    // would be hidden and the box that just left would be kept.
    resultsAnimNewScore = false;
    if (Sound()) Sound()->PlayCardDragSFX(0.5f);
    // Half the canvas plus 438, measured from the centre, so the distance follows the screen's
    // width. On a canvas 1080 wide it is -(540 + 438) = -978.
    const float outX = -(ScreenManager::CanvasPixelSize.x * 0.5f + 438.0f);
    Results03AnimId = Tween::MoveAnchoredX(*ResultsScoreGroup, outX, 0.5f)
                          .SetDelay(delay)
                          .SetEase(Ease::InQuint)
                          .SetOnComplete([this] { AnimShowRadivo(); })
                          .id();
}

// Shows the player's band, as the group with the trophy for a tournament or as the bar for a
// guardian game. Both displays are reset to half size at the box's height, since an earlier run
// may have left them elsewhere, and then only the one for the mode is activated.
void LeaderboardUIHandler::AnimShowRadivo() {
    SceneObject& guardianBar = GuardianRadivoGroup->gameObject();
    for (SceneObject* display : {RadivoGroup, &guardianBar}) {
        Place(display, 0.0f, kTopBoxY);
        SetScale(display, 0.5f);
    }
    // The trophy starts at nothing so that it can pop in once the group has arrived.
    SetScale(RadivoIcon, 0.0f);
    // From here exactly one score box is visible, in the place where the band display appears.
    ResultsScoreGroup->SetActive(resultsAnimNewScore);
    BestScoreGroup->SetActive(!resultsAnimNewScore);
    if (Sound()) {
        Sound()->PlayCardDragSFX(1.05f);
        Sound()->PlayCardDragSFX(1.0f);
    }
    const bool guardian = curMode == GameSection::GuardianLeaderboardResults;
    RadivoGroup->SetActive(!guardian);
    guardianBar.SetActive(guardian);
    // The title is gone at 0.87 + 0.7 = 1.57 s, just as the band display reaches its place at 1.6
    // s.
    Results04AnimId = Tween::MoveAnchoredY(*curTopTitleGroup, 1500.0f, 0.7f).SetDelay(0.87f).SetEase(Ease::InQuart).id();
    if (guardian) return AnimGuardianBar();
    // The tournament band grows in, its trophy pops, then it shrinks away for the rows.
    Tween::Scale(*RadivoGroup, 1.0f, 0.6f).SetDelay(1.0f).SetEase(Ease::OutQuart);
    // Each step starts the next on completion: the group arrives from 1.0 to 1.6 s, the trophy
    // grows from 2.2 to 2.6 s, and the group goes back from 4.4 to 5.0 s. Results05AnimId is
    // rewritten at each step, so it names the link that is now running and a skip needs only that
    // one id to stop the chain.
    Results05AnimId =
        Tween::MoveAnchoredY(*RadivoGroup, -397.0f, 0.6f)
            .SetDelay(1.0f)
            .SetEase(Ease::OutQuart)
            .SetOnComplete([this] {
                if (Sound()) Sound()->PlayCardLeftSFX(0.6f);
                Results05AnimId =
                    Tween::Scale(*RadivoIcon, 1.0f, 0.4f)
                        .SetDelay(0.6f)
                        .SetEase(Ease::OutBack)
                        .SetOnComplete([this] {
                            if (Sound()) Sound()->PlayCardDragSFX(1.95f);
                            Tween::Scale(*RadivoGroup, 0.5f, 0.6f).SetDelay(1.8f).SetEase(Ease::InQuart);
                            Results05AnimId = Tween::MoveAnchoredY(*RadivoGroup, kTopBoxY, 0.6f)
                                                  .SetDelay(1.8f)
                                                  .SetEase(Ease::InQuart)
                                                  .SetOnComplete([this] {
                                                      RadivoGroup->SetActive(false);
                                                      // The rows may come in only after the group is
                                                      // hidden, as it has returned to the height of the
                                                      // score box.
                                                      AnimResultsFinalLayout();
                                                  })
                                                  .id();
                        })
                        .id();
            })
            .id();
}

// The guardian counterpart of the trophy chain, with the same use of Results05AnimId: the bar
// arrives by 1.6 s, its mark slides from 2.2 to 3.0 s, and the bar goes back from 4.8 to 5.4 s.
void LeaderboardUIHandler::AnimGuardianBar() {
    // The guardian bar grows in from its neutral mark, the mark slides to the band, then the bar
    // shrinks away for the rows.
    RadivoBarHandler* bar = GuardianRadivoGroup;
    SceneObject& barObject = bar->gameObject();
    bar->SetRadivoForGuardianSubmenu(RadivoPorcentaje::NotEnoughInfo, false);
    Tween::Scale(barObject, 1.0f, 0.6f).SetDelay(1.0f).SetEase(Ease::OutQuart);
    Results05AnimId =
        Tween::MoveAnchoredY(barObject, -397.0f, 0.6f)
            .SetDelay(1.0f)
            .SetEase(Ease::OutQuart)
            .SetOnComplete([this, bar, &barObject] {
                if (Sound()) Sound()->PlayRazBookSFX(false, 0.7f);
                SceneObject* marker = bar->RadivoIcon;
                // With no mark to slide, the sequence goes straight to the rows, so the buttons
                // still come.
                if (marker == nullptr) return AnimResultsFinalLayout();
                Results05AnimId =
                    Tween::MoveAnchoredX(*marker, RadivoBarHandler::GetRadivoPosFromPorecntajeRadivo(radivo), 0.8f)
                        .SetDelay(0.6f)
                        .SetEase(Ease::InOutQuint)
                        .SetOnComplete([this, bar, &barObject] {
                            // The sentence follows the mark to the band it now points at.
                            bar->SetRadivoForGuardianSubmenu(radivo, false);
                            if (Sound()) Sound()->PlayCardDragSFX(1.95f);
                            Tween::Scale(barObject, 0.5f, 0.6f).SetDelay(1.8f).SetEase(Ease::InQuart);
                            Results05AnimId = Tween::MoveAnchoredY(barObject, kTopBoxY, 0.6f)
                                                  .SetDelay(1.8f)
                                                  .SetEase(Ease::InQuart)
                                                  .SetOnComplete([this, &barObject] {
                                                      barObject.SetActive(false);
                                                      AnimResultsFinalLayout();
                                                  })
                                                  .id();
                        })
                        .id();
            })
            .id();
}

// The common end of the animated ways, also used by challenge results. The skip button leaves
// first; after 0.35 s the rows, the score box and the coins move together for 0.6 s, and the
// buttons follow at 0.95 s.
void LeaderboardUIHandler::AnimResultsFinalLayout() {
    // Cleared first, so that a late press on skip cannot write the final positions while these
    // tweens are moving the same parts.
    canSkipResultsAnim = false;
    Place(LeaderboardEntriesParent, 0.0f, kRowsStartY);
    LeaderboardEntriesParent->SetActive(true);
    Place(BackBtnRect, backRestX_, kBackY);
    Tween::MoveAnchoredX(*SkipBtnRect, kSkipOutX, 0.35f).SetEase(Ease::InQuart);
    if (Sound()) Sound()->PlayScrollOpenSFX(0.25f);
    Tween::MoveAnchoredY(*LeaderboardEntriesParent, 0.0f, 0.6f).SetDelay(0.35f).SetEase(Ease::OutQuart);
    SceneObject* box = ShownScoreBox();
    // A player among the top ranks gets another box height, and AnimResultsButtons adds the banner
    // to the box.
    Tween::MoveAnchoredY(*box, playerOnTop10 ? kFinalBoxTop10Y : kFinalBoxY, 0.6f).SetDelay(0.35f).SetEase(Ease::InOutQuart);
    Tween::Scale(*box, 1.0f, 0.6f).SetDelay(0.35f).SetEase(Ease::OutQuart);
    Tween::Scale(*CoinsGroup, 1.0f, 0.6f).SetDelay(0.35f).SetEase(Ease::OutQuart);
    // The rows, box and coins share delay and duration, so this single completion stands for the
    // whole group.
    Tween::MoveAnchoredY(*CoinsGroup, kFinalCoinsY, 0.6f)
        .SetDelay(0.35f)
        .SetEase(Ease::InOutQuart)
        .SetOnComplete([this] { AnimResultsButtons(false); });
}

// Brings up the last buttons. With noDataMode true there is no board: the continue button stands
// in the centre, no share button or banner appears, and the panel opened behind the failure
// message is closed.
void LeaderboardUIHandler::AnimResultsButtons(bool noDataMode) {
    if (!HasResultsLayout()) return;
    // Doubling a score of zero gives nothing, so the ad button is left out.
    if (gameScore > 0) {
        AdBtnRect->SetActive(true);
        SetScale(AdBtnRect, 0.0f);
        Tween::Scale(*AdBtnRect, 1.0f, 0.35f).SetDelay(0.35f).SetEase(Ease::OutBack);
    }
    // Without the board the continue button stands alone in the middle, and nothing to share.
    Place(ContinueBtn, noDataMode ? 0.0f : kContinueX, kButtonsStartY);
    if (noDataMode) {
        SetBackPanel(false);
        BestScoreParticles->SetActive(false);
        ResultsScoreParticles->SetActive(false);
    } else {
        Place(ResultsShareBtn, kShareX, kButtonsStartY);
        ResultsShareBtn->SetActive(true);
        SceneObject* banner = ShownScoreBanner();
        if (playerOnTop10) {
            banner->SetActive(true);
            SetScale(banner, 0.0f);
            Tween::Scale(*banner, 1.0f, 0.35f).SetDelay(0.35f).SetEase(Ease::OutBack);
        }
        Tween::MoveAnchoredY(*ResultsShareBtn, kButtonsY, 0.35f).SetDelay(0.35f).SetEase(Ease::OutQuart);
    }
    if (Sound()) Sound()->PlayCardTurnSFX(0.35f);
    ContinueBtn->SetActive(true);
    // The input lock is released only when the continue button has arrived, 0.7 s after this
    // method starts.
    Tween::MoveAnchoredY(*ContinueBtn, kButtonsY, 0.35f).SetDelay(0.35f).SetEase(Ease::OutQuart).SetOnComplete([] {
        GlobalVars::OnAnimLock = false;
    });
}

void LeaderboardUIHandler::OnResultsAdBtnPressed() {
    if (GlobalVars::OnAnimLock || AdManager::Instance == nullptr) return;
    AdManager::Instance->OnRewardedAdBtnPressed([this](bool granted) { OnResultsAdRewarded(granted); },
                                                AdSpace::GameOver);
}

// Doubles the coins after a completed ad. The button goes first, so the offer is used once per
// game. gameScore changes at once, which means a continue pressed during the animation already
// pays the full sum; the label follows 0.5 s later. A score of 300 becomes 600 and the text reads
// +600.
void LeaderboardUIHandler::OnResultsAdRewarded(bool granted) {
    if (!granted || !HasResultsLayout()) return;
    AdBtnRect->SetActive(false);
    gameScore *= 2;
    SceneObject& coins = BottomScoreTxt->gameObject();
    Tween::Scale(coins, 1.2f, 0.25f).SetDelay(0.25f).SetEase(Ease::InCubic).SetOnComplete([this, &coins] {
        BottomScoreTxt->text = "+" + std::to_string(gameScore);
        Tween::Scale(coins, 1.0f, 0.25f).SetEase(Ease::InCubic);
    });
    if (AnalyticsManager::Instance != nullptr) AnalyticsManager::Instance->SendCustomEvent("Gameover_Monedas_Duplicadas");
}

// Pays the coins and closes the results behind game play's cover. The lock taken here is held
// until the screen is inactive, which keeps a second press from paying again.
void LeaderboardUIHandler::ContinueFromResults() {
    GlobalVars::OnAnimLock = true;
    if (Sound()) Sound()->PlayContinueBtnSFX(0.0f);
    const bool paid = gameScore > 0;
    if (paid) {
        // The counter the coins fly to slides in.
        TopCoinBar->SetActive(true);
        Tween::MoveAnchoredX(*TopCoinBar, kTopCoinBarInX, 0.3f).SetEase(Ease::OutQuart);
        // These are the only coins of the game: credited and saved as the flight starts.
        SceneObject* flightObject = scene().Find("CoinFlight");
        auto* flight = flightObject != nullptr ? flightObject->GetComponent<CoinSplineAnimHandler>() : nullptr;
        // The coins go through exactly one of the two ways: the flight is given the sum and the
        // place to start from, or, without a flight, the home manager adds and saves them
        // directly.
        if (flight != nullptr) {
            flight->AnimCoins(gameScore, BottomScoreCoinIcon->transform().position(), true);
        } else if (HomeManager::Instance != nullptr) {
            HomeManager::Instance->AddCoins(gameScore);
            HomeManager::Instance->SaveData();
        }
    }
    AndroidBackBtnManager::curGameSection = GameSection::MainMenu;
    GameLoopManager* loop = GameLoopManager::Instance;
    RazBarHandler* bar = loop != nullptr ? loop->razBarHandler : nullptr;
    // Without the bar there is no cover to wait for, so the screen is taken down and the lock
    // freed at once.
    if (bar == nullptr) {
        LeaderboardRect->SetActive(false);
        GlobalVars::OnAnimLock = false;
        return;
    }
    // Game play's cover closes over the results and goes on to the awards; the screen is taken
    // down once the cover is full.
    const float delay = paid ? 1.0f : 0.2f;
    bar->HideGreatGameShareable(delay);
    // The wait is counted from now, so it adds the cover's own delay: 1 s when coins are flying,
    // 0.2 s when there are none, plus the time the cover needs.
    Invoke("HideResults", delay + kResultsCoverSecs, [this] {
        LeaderboardRect->SetActive(false);
        GlobalVars::OnAnimLock = false;
    });
}

// Accepts one press per sequence. The jump is hidden behind the game-over fade: 0.15 s to full,
// the jump, 0.1 s of rest and 0.25 s to clear, so input is free again after 0.5 s. Without that
// fade the jump happens in plain sight.
void LeaderboardUIHandler::OnSkipBtnPressed() {
    if (!canSkipResultsAnim) return;
    canSkipResultsAnim = false;
    if (Sound()) Sound()->PlayContinueBtnSFX(0.0f);
    GameLoopManager* loop = GameLoopManager::Instance;
    CanvasGroup* fade = loop != nullptr ? loop->GameOverFadeTopping : nullptr;
    if (fade == nullptr) return SkipAndSetFinalLayout();
    GlobalVars::OnAnimLock = true;
    fade->gameObject().SetActive(true);
    // Behind the full fade the sequence jumps to its end.
    Tween::Alpha(*fade, 1.0f, 0.15f).SetEase(Ease::OutQuad).SetOnComplete([this, fade] {
        SkipAndSetFinalLayout();
        Tween::Alpha(*fade, 0.0f, 0.25f).SetDelay(0.1f).SetEase(Ease::InQuad).SetOnComplete([fade] {
            fade->gameObject().SetActive(false);
            GlobalVars::OnAnimLock = false;
        });
    });
}

// Writes directly the state the animated sequence would end in. Whoever changes an end position in
// AnimResultsFinalLayout or AnimResultsButtons has to change it here too.
void LeaderboardUIHandler::SkipAndSetFinalLayout() {
    // The running steps are stopped before anything is placed, or they would go on moving the same
    // parts. An id of -1 means no step, so it is never passed to Cancel.
    for (int* id : {&Results01AnimId, &Results02AnimId, &Results03AnimId, &Results04AnimId, &Results05AnimId}) {
        if (*id >= 0) Tween::Cancel(*id);
        *id = -1;
    }
    Place(SkipBtnRect, kSkipOutX, kBackY);
    Place(BackBtnRect, backRestX_, kBackY);
    Place(LeaderboardEntriesParent, 0.0f, 0.0f);
    LeaderboardEntriesParent->SetActive(true);
    Place(CoinsGroup, 0.0f, kFinalCoinsY);
    SetScale(CoinsGroup, 1.0f);
    Place(ContinueBtn, kContinueX, kButtonsY);
    ContinueBtn->SetActive(true);
    Place(ResultsShareBtn, kShareX, kButtonsY);
    ResultsShareBtn->SetActive(true);
    // The bursts and the flash of a cut record never come.
    CancelInvoke(kResultsParticlesCall);
    CancelInvoke(kCornerParticlesCall);
    // These tweens have no stored ids, so everything on the object is cancelled before it is
    // hidden.
    Tween::CancelAll(GuardianRecordBaseFlash->gameObject());
    GuardianRecordBaseFlash->gameObject().SetActive(false);
    Tween::CancelAll(GuardianRadivoGroup->gameObject());
    GuardianRadivoGroup->gameObject().SetActive(false);
    AdBtnRect->SetActive(gameScore > 0);
    SetScale(AdBtnRect, 1.0f);
    SceneObject* box = ShownScoreBox();
    Place(box, 0.0f, playerOnTop10 ? kFinalBoxTop10Y : kFinalBoxY);
    SetScale(box, 1.0f);
    // The banner follows the same flag as the box height, and gets full size in case it was left
    // at zero.
    ShownScoreBanner()->SetActive(playerOnTop10);
    SetScale(ShownScoreBanner(), 1.0f);
    Image* boxBg = resultsAnimNewScore ? ResultsScoreGroupBg : BestScoreGroupBg;
    // The reveal that would have changed the sprite may have been cut, so the band's background is
    // set here.
    if (SpriteRefs::Instance != nullptr)
        boxBg->sprite = SpriteRefs::Instance->GetTallGuardianRecordBgForPorcentajeRadivo(radivo);
    curTopTitleGroup->SetActive(false);
    RadivoGroup->SetActive(false);
    // AnimShowRadivo may have left the trophy at zero size.
    SetScale(RadivoIcon, 1.0f);
    ResultsScoreGroup->SetActive(resultsAnimNewScore);
    BestScoreGroup->SetActive(!resultsAnimNewScore);
}

}  // namespace veredicto

namespace veredicto {

// The panel belongs to the tournament card; without a tournament manager or its card this does
// nothing.
void LeaderboardUIHandler::SetBackPanel(bool set) {
    TournamentUIHandler* card = TournamentManager::Instance != nullptr ? TournamentManager::Instance->tournamentUIHandler : nullptr;
    if (card != nullptr) card->SetBackPanel(set);
}

}  // namespace veredicto
