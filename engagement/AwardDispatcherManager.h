#pragma once
// The post-game award queue: one animation at a time, in a fixed order: the collectible card,
// the medal, one trophy (or the tournament cup), and last the sponsor banner (or, for one
// sponsored deck, its survey). Awards are registered by whoever grants them and played when the
// screen in front closes; when nothing is left the overlay goes and the screen is handed back to
// the collection book (inside it) or to the game loop. It never takes the input lock.
//
// Sections: registration; the queue; the card and trophy sequences; the banner.

#include <cstdint>
#include <string>

#include "core/DeckTheme.h"
#include "core/TrophyType.h"
#include "platform/scene/SceneBinding.h"

namespace veredicto {

class CanvasGroup;
class Image;
class SceneObject;

class AwardDispatcherManager : public SceneComponent {
  public:
    static inline AwardDispatcherManager* Instance = nullptr;
    // The web pages of the two banner link buttons that are not texts (empty: nothing opens).
    static constexpr const char* kSeleccionLinkSetting = "award_banner_link_books";
    static constexpr const char* kBrontalLinkSetting = "award_banner_link_olympics";
    static constexpr const char* kBannerClosedTimer = "TrevoBannerClosedDelay";
    // Anchored positions in the overlay: the book badge and the trophy button of the home screen.
    static constexpr float kCardFlyY = 680.0f;
    static constexpr float kTrophyFlyX = -487.0f, kTrophyFlyY = 170.0f;

    // --- Overlay (scene) ---
    SceneObject* Container = nullptr;
    CanvasGroup* StarBGCanvasGroup = nullptr;
    CanvasGroup* ObjIconCanvasGroup = nullptr;
    CanvasGroup* BackPanel = nullptr;
    CanvasGroup* TrevoBannerGroup = nullptr;
    Image* TrevoBannerBGImg = nullptr;
    Image* TrevoBannerTopImg = nullptr;
    SceneObject* AdBannerTopBtn = nullptr;
    Image* StarBG = nullptr;
    Image* ObjIcon = nullptr;
    Image* ObjInnerIcon = nullptr;

    // --- Pending awards: one slot of each kind ---
    bool CardToUnlock = false;
    bool WillShowAdBanner = false;
    TrophyType MedalToUnlock = TrophyType::None;
    TrophyType TrophyToUnlock = TrophyType::None;
    bool onTrevoAnim = false;  // the banner's closing has started

    void Awake() override;

    // --- Registration ---
    void RegisterCollectionCardToUnlock();
    // 8, 9 or 10 right answers: that medal, also queued for the trophy room; any other clears it.
    void RegisterMedalToUnlock(int32_t medalVal);
    // Guardian scores 20, 40 and 60 and up; below 20 nothing changes.
    void RegisterGuardianMedalToUnlock(int32_t aciertos);
    void RegisterTrophyToUnlock(TrophyType trophy);
    void CheckRegisterIntersitialForDeckTheme(DeckTheme theme);

    // --- Running ---
    void CheckForUnlockSequences(bool recursing);
    bool willOnlyShowAdBanner(bool recursing) const;

    // --- Banner buttons ---
    void OnAdBannerTopBtnPressed();
    void OnTrevoBannerBackBtnPressed();

    // The banner picture the scene gives the overlay (the books and Olympic decks show it).
    const std::string& sceneBannerSprite() const { return sceneBannerSprite_; }

  private:
    void RunCardUnlockSeq(bool isFirst);
    void RunTrophyUnlockSeq(TrophyType trophy, bool isFirst);
    // Steps 2 to 5 of both sequences; `trophy` None is the card.
    void PlayAwardChain(bool isFirst, bool turnStar, float fadeIn, TrophyType trophy);
    void ShowAdBanner(bool skipDelay);
    void TrevoBannerClosedDelay();
    void CloseBanner();
    std::string sceneBannerSprite_;
};

}  // namespace veredicto
