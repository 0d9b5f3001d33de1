#include "engagement/AwardDispatcherManager.h"

#include "core/HomeManager.h"
#include "engagement/CollectionCardHandlerV2.h"
#include "platform/engine/SceneObject.h"
#include "gameplay/GameLoopManager.h"
#include "home/AndroidBackBtnManager.h"
#include "platform/engine/ClaimInstance.h"
#include "platform/services/Log.h"

namespace veredicto {

namespace {

void QueueForReveal(TrophyType trophy) {
    if (HomeManager* hub = HomeManager::Instance) hub->CurUserData.TrophiesToReveal.push_back(trophy);
}

}  // namespace

void AwardDispatcherManager::Awake() {
    if (!ClaimInstance(Instance, this)) return;
}

void AwardDispatcherManager::RegisterMedalToUnlock(int32_t medalVal) {
    if (medalVal < 8 || medalVal > 10) {
        MedalToUnlock = TrophyType::None;
        return;
    }
    MedalToUnlock = static_cast<TrophyType>(medalVal + 17);
    QueueForReveal(MedalToUnlock);
}

void AwardDispatcherManager::RegisterGuardianMedalToUnlock(int32_t aciertos) {
    if (aciertos < 20) return;
    MedalToUnlock = aciertos >= 60 ? TrophyType::GuardianT3 : aciertos >= 40 ? TrophyType::GuardianT2 : TrophyType::GuardianT1;
    QueueForReveal(MedalToUnlock);
}

void AwardDispatcherManager::RegisterCollectionCardToUnlock() {
    CardToUnlock = true;
}

void AwardDispatcherManager::RegisterTrophyToUnlock(TrophyType trophy) {
    // The sponsor banner of a seasonal trophy follows the campaign calendar with the banners.
    TrophyToUnlock = trophy;
}

void AwardDispatcherManager::CheckRegisterIntersitialForDeckTheme(DeckTheme /*theme*/) {
    // Banners come with the sponsor campaigns; none is due until then.
}

void AwardDispatcherManager::CheckForUnlockSequences(bool recursing) {
    if (CardToUnlock || MedalToUnlock != TrophyType::None || TrophyToUnlock != TrophyType::None)
        Log::Info("Premios de la partida: tarjeta " + std::to_string(CardToUnlock) + ", medalla " +
                  std::to_string(static_cast<int32_t>(MedalToUnlock)) + ", trofeo " +
                  std::to_string(static_cast<int32_t>(TrophyToUnlock)));
    CardToUnlock = false;
    MedalToUnlock = TrophyToUnlock = TrophyType::None;
    WillShowAdBanner = false;
    if (AndroidBackBtnManager::curGameSection == GameSection::CardCollection) {
        // Inside the book the queue hands back to it.
        if (HomeManager* hub = HomeManager::Instance; hub != nullptr && hub->HomeCollectionGroup != nullptr)
            if (auto* book = hub->HomeCollectionGroup->GetComponent<CollectionCardHandlerV2>()) book->OnGiveMedalFinished();
        return;
    }
    if (GameLoopManager* loop = GameLoopManager::Instance) loop->EndGameOverAndCheckRazReactions(recursing);
}

}  // namespace veredicto
