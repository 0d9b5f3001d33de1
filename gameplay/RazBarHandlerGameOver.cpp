// The mascot's game-over head: the bar collapses, the head grows to its large pose over the last
// card, a cover fades in, and behind it the home screen comes back and the game's result is
// routed (award queue, leaderboard or results panel). Also the cover that closes the results.

#include "core/AudioManager.h"
#include "core/GlobalVars.h"
#include "core/HomeManager.h"
#include "core/SpriteRefs.h"
#include "engagement/AwardDispatcherManager.h"
#include "engagement/GreatGameShareableMomentHandler.h"
#include "gameplay/CheckAnswersHandler.h"
#include "gameplay/GameLoopManager.h"
#include "gameplay/RazBarHandler.h"
#include "gameplay/SimpleCardHandler.h"
#include "home/OnboardManager.h"
#include "online/LeaderboardUIHandler.h"
#include "online/TournamentManager.h"
#include "platform/engine/Tween.h"
#include "platform/services/Log.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"

namespace veredicto {

namespace {

constexpr float kCollapseSecs = 0.3f;
constexpr float kGrowDelay = 0.5f, kGrowSecs = 0.72f;
constexpr float kLargeSpritesAt = 0.49f;
constexpr float kCoverDelay = 1.0f, kCoverSecs = 0.35f, kUncoverDelay = 0.3f;
constexpr float kBlackPanelAlpha = 0.6f;

Vector2 Lerp(Vector2 a, Vector2 b, float t) {
    return Vector2{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
}

void Pose(Image* part, Vector2 pos, Vector2 size) {
    if (part == nullptr) return;
    part->transform().SetAnchoredPosition(pos);
    part->transform().SetSizeDelta(size);
}

void Uncover(CanvasGroup* cover, std::function<void()> then) {
    if (cover == nullptr) {
        if (then) then();
        return;
    }
    Tween::Alpha(*cover, 0.0f, kCoverSecs)
        .SetDelay(kUncoverDelay)
        .SetEase(Ease::OutQuad)
        .SetIgnoreTimeScale()
        .SetOnComplete([cover, then] {
            cover->gameObject().SetActive(false);
            if (then) then();
        });
}

void RunAwardQueue() {
    if (AwardDispatcherManager* awards = AwardDispatcherManager::Instance)
        awards->CheckForUnlockSequences(false);
    else if (GameLoopManager* loop = GameLoopManager::Instance)
        loop->EndGameOverAndCheckRazReactions(false);
}

}  // namespace

void RazBarHandler::SetSmallPose() {
    Pose(RazHead, headPosInit, headSizeInit);
    if (RazFace != nullptr) RazFace->transform().SetSizeDelta(RazFaceInit);
    Pose(RazHandR, handPosInitR, handSizeInit);
    Pose(RazHandL, handPosInitL, handSizeInit);
    if (const SpriteRefs* art = SpriteRefs::Instance) {
        if (RazHead != nullptr) RazHead->sprite = art->RazHeadSmall;
        if (RazFace != nullptr) RazFace->sprite = art->RazFaceDefault;
        if (RazHandL != nullptr) RazHandL->sprite = art->RazNoHandSmall;
        if (RazHandR != nullptr) RazHandR->sprite = art->RazYesHandSmall;
    }
}

void RazBarHandler::AnimGameoverRazHead() {
    if (AudioManager::Instance != nullptr) AudioManager::Instance->FadeOutBGMClip();
    if (ShareBtnTrigger != nullptr) ShareBtnTrigger->gameObject().SetActive(false);

    // 2. The bar folds away.
    if (myBgRect != nullptr) Tween::ScaleX(myBgRect->gameObject(), 0.0f, kCollapseSecs).SetEase(Ease::InQuart);
    if (BarMaskTopL != nullptr)
        Tween::MoveAnchoredX(BarMaskTopL->gameObject(), -kTopMaskRestX, kCollapseSecs).SetEase(Ease::InQuart);
    if (BarMaskTopR != nullptr)
        Tween::MoveAnchoredX(BarMaskTopR->gameObject(), kTopMaskRestX, kCollapseSecs)
            .SetEase(Ease::InQuart)
            .SetOnComplete([this] {
                for (Transform* mask : {BarMaskBottomL, BarMaskBottomR, BarMaskTopL, BarMaskTopR})
                    if (mask != nullptr) mask->gameObject().SetActive(false);
            });

    // 3-4. The guide counts this step without acting on it; its second box goes.
    OnboardManager* guide = OnboardManager::Instance;
    if (GlobalVars::OnOnboarding && guide != nullptr) ++guide->OnboardStep;

    // 5. The head rises and grows into its large pose.
    largePoseSet_ = false;
    // The hands come back from wherever the last swipe left them.
    for (Image* hand : {RazHandL, RazHandR})
        if (hand != nullptr) hand->transform().SetLocalScale(Vector3::One());
    Tween::Value(&gameObject(), 0.0f, 1.0f, kGrowSecs,
                 [this](float t) {
                     myRect->SetAnchoredPosition(Vector2{myRect->anchoredPosition().x, kShownY + (kHiddenY - kShownY) * t});
                     Pose(RazHead, Lerp(headPosInit, headPosEnd, t), Lerp(headSizeInit, headSizeEnd, t));
                     if (RazFace != nullptr) RazFace->transform().SetSizeDelta(Lerp(RazFaceInit, RazFaceEnd, t));
                     Pose(RazHandR, Lerp(handPosInitR, handPosEndR, t), Lerp(handSizeInit, handSizeEnd, t));
                     Pose(RazHandL, Lerp(handPosInitL, handPosEndL, t), Lerp(handSizeInit, handSizeEnd, t));
                     if (!largePoseSet_ && t > kLargeSpritesAt) {
                         largePoseSet_ = true;
                         if (const SpriteRefs* art = SpriteRefs::Instance) {
                             if (RazHead != nullptr) RazHead->sprite = art->RazHeadLarge;
                             if (RazFace != nullptr) RazFace->sprite = art->RazFaceLarge;
                             if (RazHandL != nullptr) RazHandL->sprite = art->RazNoHandLarge;
                             if (RazHandR != nullptr) RazHandR->sprite = art->RazYesHandLarge;
                         }
                     }
                 })
        .SetDelay(kGrowDelay)
        .SetEase(Ease::InOutQuart)
        .SetOnComplete([this] {
            GameLoopManager* loop = GameLoopManager::Instance;
            if (loop != nullptr && loop->QuestionCard != nullptr) loop->QuestionCard->AnimCoverGlowForGameOver();
            CanvasGroup* cover = loop != nullptr ? loop->GameOverFadeTopping : nullptr;
            if (cover == nullptr) {
                RouteGameOverResult();
                return;
            }
            cover->alpha = 0.0f;
            cover->gameObject().SetActive(true);
            Tween::Alpha(*cover, 1.0f, kCoverSecs)
                .SetDelay(kCoverDelay)
                .SetEase(Ease::InQuad)
                .SetOnComplete([this] { RouteGameOverResult(); });
        });
}

void RazBarHandler::RouteGameOverResult() {
    GameLoopManager* loop = GameLoopManager::Instance;
    HomeManager* hub = HomeManager::Instance;
    if (loop == nullptr || hub == nullptr) return;
    // 1.
    hub->OnBackToMainMenuFromGameOver();
    loop->ClearQuestionCards();
    loop->UiTransitionOut();
    loop->HideTopFrame();
    // 2. The bar leaves in its small pose, ready for the next game.
    gameObject().SetActive(false);
    myRect->SetAnchoredPosition(Vector2{myRect->anchoredPosition().x, kHiddenY});
    SetSmallPose();
    // 3.
    if (loop->GameoverBlackPanelBG != nullptr)
        if (auto* group = loop->GameoverBlackPanelBG->GetComponent<CanvasGroup>()) group->alpha = kBlackPanelAlpha;
    // 4. The collection book invites a player who has just solved a fill-in card.
    if (loop->IsSpecialCardCorrect && !hub->CurUserData.BookCollectionOnboarded)
        for (SceneObject* o : {hub->RazBook, hub->RazBookBtn, hub->RazBookSparkles})
            if (o != nullptr) o->SetActive(true);
    // The cards just played can be read again until the next game.
    if (CheckAnswersHandler::Instance != nullptr) CheckAnswersHandler::Instance->OfferReview(!loop->Answers.empty());

    const GameMode mode = loop->curGameMode;
    const bool tenCards = mode == GameMode::DiezDeDiez || mode == GameMode::News;
    CanvasGroup* cover = loop->GameOverFadeTopping;
    if (tenCards && loop->Answers.size() <= 9) {
        // 5. Lost (or the five-card first game): the menu energy, then the awards.
        if (!GlobalVars::OnOnboarding) hub->ChargeEnergyFromGame();
        Uncover(cover, {});
        RunAwardQueue();
        return;
    }
    // 6.
    if (loop->GameOverGroup != nullptr) loop->GameOverGroup->SetActive(false);
    if (GlobalVars::OnOnboarding) {
        if (OnboardManager::Instance != nullptr) OnboardManager::Instance->GoToNextOnboardStep();
        Uncover(cover, {});
        return;
    }
    if (mode == GameMode::Tournament || mode == GameMode::Arcade || mode == GameMode::Reta) {
        LeaderboardUIHandler* board =
            TournamentManager::Instance != nullptr ? TournamentManager::Instance->leaderboardUIHandler : nullptr;
        if (board != nullptr && board->HasResultsLayout() && mode == GameMode::Reta) {
            // A challenge game ends on its board, filled at game over from the stored scores.
            board->ShowRetaLeaderboardForResults(loop->GameOverScore());
            Uncover(cover, {});
            return;
        }
        if (board != nullptr && board->HasResultsLayout() && mode != GameMode::Reta) {
            // The board's results hold the screen; its continue closes the cover and starts the
            // award queue. A challenge's board comes with the challenge screens.
            board->ShowLeaderboardForResults(loop->GameOverScore());
            Uncover(cover, {});
            return;
        }
        if (board != nullptr) board->OnGameOverAnimEnded();
        Log::Info("Leaderboard de resultados: " + std::to_string(loop->GameOverScore()));
    } else if (hub->greatGameShareableHandler != nullptr) {
        // The results panel holds the screen; its closing starts the award queue.
        hub->greatGameShareableHandler->SetShareablePanel(loop->aciertos);
        Uncover(cover, {});
        return;
    }
    // Until the leaderboard screen exists nothing holds the screen: the award queue follows at once.
    Uncover(cover, [] { RunAwardQueue(); });
}

void RazBarHandler::HideGreatGameShareable(float delay) {
    GameLoopManager* loop = GameLoopManager::Instance;
    CanvasGroup* cover = loop != nullptr ? loop->GameOverFadeTopping : nullptr;
    if (cover == nullptr) {
        RunAwardQueue();
        return;
    }
    // A close right after the panel opened meets the uncovering still running: stopped, so its
    // end does not switch the cover off under this fade.
    Tween::CancelAll(cover->gameObject());
    cover->gameObject().SetActive(true);
    if (!cover->gameObject().activeInHierarchy()) {
        // The game's canvas is down behind the results: no cover to fade, the panel just goes.
        HomeManager* hub = HomeManager::Instance;
        Tween::DelayedCall(hub != nullptr ? &hub->gameObject() : &gameObject(), delay + kCoverSecs, [hub] {
            if (hub != nullptr && hub->greatGameShareableHandler != nullptr)
                hub->greatGameShareableHandler->gameObject().SetActive(false);
            RunAwardQueue();
        }).SetIgnoreTimeScale();
        return;
    }
    Tween::Alpha(*cover, 1.0f, kCoverSecs).SetDelay(delay).SetEase(Ease::InQuad).SetOnComplete([cover] {
        if (HomeManager* hub = HomeManager::Instance)
            if (hub->greatGameShareableHandler != nullptr) hub->greatGameShareableHandler->gameObject().SetActive(false);
        // The leaderboard screen is taken down here once it exists.
        Uncover(cover, [] { RunAwardQueue(); });
    });
}

}  // namespace veredicto
