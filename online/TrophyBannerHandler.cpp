/*
 * Shows a won trophy on a banner that slides down, waits and slides up again, as a chain of
 * tweens. Awake finds the parts and subscribes to the new-trophy event; the event leads to
 * ShowtrophyUnlocked, which calls StartAnim at once or first sends a visible banner up.
 * BannerAnimId follows the current link of the chain. The banner object's active flag alone tells
 * whether one is showing, so the chain has to end by switching it off.
 */
#include "online/TrophyBannerHandler.h"

#include "core/GlobalVars.h"
#include "core/SpriteRefs.h"
#include "core/UserData.h"
#include "gameplay/GameLoopManager.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"
#include "platform/engine/Tween.h"
#include "platform/engine/TweenBuilder.h"
#include "platform/scene/SceneBinding.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace veredicto {

void TrophyBannerHandler::Awake() {
    // The banner that moves is the child "Banner" when the scene has one, else this object.
    if (SceneObject* banner = SceneBinding::Resolve(gameObject(), "./Banner")) {
        if (myRect == nullptr) myRect = &banner->transform();
        if (SceneObject* o = SceneBinding::Resolve(*banner, "./BannerIcon"); o && !BannerIcon) BannerIcon = o->GetComponent<Image>();
        if (SceneObject* o = SceneBinding::Resolve(*banner, "./Title"); o && !Title) Title = o->GetComponent<Text>();
        if (SceneObject* o = SceneBinding::Resolve(*banner, "./Desc"); o && !Desc) Desc = o->GetComponent<Text>();
    }
    if (GameLoopManager* loop = GameLoopManager::Instance; loop != nullptr && loop->trophyBannerHandler == nullptr)
        loop->trophyBannerHandler = this;
    trophyHandle_ = UserData::OnNewTrophyAdded.Subscribe([this](TrophyType type) { ShowtrophyUnlocked(type); });
    subscribed_ = true;
}

void TrophyBannerHandler::OnDestroy() {
    // The flag keeps Unsubscribe from getting a handle that no subscription gave out, as when
    // Awake never ran.
    if (subscribed_) UserData::OnNewTrophyAdded.Unsubscribe(trophyHandle_);
    subscribed_ = false;
    // The pointer is cleared only if it is this banner's, so another banner registered there
    // stays.
    if (GameLoopManager* loop = GameLoopManager::Instance; loop != nullptr && loop->trophyBannerHandler == this)
        loop->trophyBannerHandler = nullptr;
}

bool TrophyBannerHandler::IsBannerShowing() const { return myRect != nullptr && myRect->gameObject().activeSelf(); }

void TrophyBannerHandler::ShowtrophyUnlocked(TrophyType type) {
    if (myRect == nullptr) myRect = &transform();
    if (!IsBannerShowing()) {
        StartAnim(type);
        return;
    }
    // A banner already down makes way first: up early, then the new one comes down.
    if (BannerAnimId != -1 && Tween::IsTweening(BannerAnimId)) Tween::Cancel(BannerAnimId);
    // The type travels in the completion step, so title and icon change after the old banner has
    // gone up, 0.1 + 0.3 = 0.4 seconds later.
    BannerAnimId = Tween::MoveAnchoredY(myRect->gameObject(), kUpY, kEarlyUpSecs)
                       .SetDelay(kEarlyUpDelay)
                       .SetEase(Ease::InQuart)
                       .SetOnComplete([this, type] { StartAnim(type); })
                       .id();
}

void TrophyBannerHandler::StartAnim(TrophyType type) {
    if (Title != nullptr) Title->text = GlobalVars::GetTitleForTrophy(type);
    if (BannerIcon != nullptr && SpriteRefs::Instance != nullptr) {
        BannerIcon->sprite = SpriteRefs::Instance->GetTrophyIcon(type);
        BannerIcon->SetNativeSize();
    }
    // Needs myRect, which ShowtrophyUnlocked fills before either path leads here.
    SceneObject& banner = myRect->gameObject();
    banner.SetActive(true);
    BannerAnimId = Tween::MoveAnchoredY(banner, 0.0f, kSlideSecs)
                       .SetEase(Ease::OutQuart)
                       .SetOnComplete([this, &banner] {
                           // The new id replaces the finished slide's, so a later trophy can
                           // cancel the wait as well. Undisturbed, a banner takes 0.4 + 3.0 + 0.4
                           // = 3.8 seconds.
                           BannerAnimId = Tween::MoveAnchoredY(banner, kUpY, kSlideSecs)
                                              .SetDelay(kShownSecs)
                                              .SetEase(Ease::InQuart)
                                              .SetOnComplete([this, &banner] {
                                                  BannerAnimId = -1;
                                                  banner.SetActive(false);
                                              })
                                              .id();
                       })
                       .id();
}

}  // namespace veredicto
