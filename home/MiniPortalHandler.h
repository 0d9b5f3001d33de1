#pragma once
// A small button of the home screen that opens one of the two online decks directly (the
// tournament deck or the challenges deck; the carousel has no card for them). A coloured banner
// under its icon cycles through one or two short status texts: the tournament's theme and days
// left, the connection state, the number of open challenges. A press goes through the same
// deck tap as the carousel, which does the checks.

#include <cstdint>
#include <string>
#include <vector>

#include "core/DeckTheme.h"
#include "platform/engine/Component.h"

namespace veredicto {

class Image;
class Text;

class MiniPortalHandler : public Component {
  public:
    static constexpr const char* kCycleTimer = "CycleBannerTxtRotation";
    static constexpr float kCycleSecs = 5.0f;
    // Fixed on this portal, whatever the challenge limit elsewhere.
    static constexpr int32_t kShownRetasLimit = 30;

    Image* Frame = nullptr;
    Image* BottomIcon = nullptr;
    Image* TopIcon = nullptr;
    Image* BottomBanner = nullptr;
    Text* TopTxt = nullptr;
    Text* BannerTxt = nullptr;
    SceneObject* NotifIcon = nullptr;
    SceneObject* TopCover = nullptr;
    DeckTheme deckTheme = DeckTheme::TorneoGuardian;
    std::vector<std::string> BannerTxts;
    bool hasBannerTxts = false;  // the list has been made (the first rebuild makes it)
    int32_t curTxtIndex = 0;
    int32_t bannerTxtAnimID = -1;
    bool portalEnabled = false;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    void UpdateMiniPortal();
    void OnPortalPressed();
    void SetPortalOpenForTournament(bool open);

    // Whole days in `secondsLeft`, rounded up (a tournament that ends in 36 hours has 2 left).
    static int64_t DaysLeft(int64_t secondsLeft);

  private:
    void SetBannerColours(int32_t look);
    void CheckBannerTxtRotation();
    void StartBannerTxtRotation();
    void CycleBannerTxt();
};

}  // namespace veredicto
