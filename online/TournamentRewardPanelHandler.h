#pragma once
// The panel that hands over the cup of a past tournament, once, at the end of the splash: the
// tournament's theme, the player's place and score and the cup's tier; its button hands the
// tournament trophy to the award queue.

#include <optional>
#include <string>

#include "core/DeckTheme.h"
#include "core/RadivoPorcentaje.h"
#include "online/CopaDeLeaderboard.h"
#include "platform/engine/Component.h"

namespace veredicto {

class Image;
class SceneObject;
class Text;
class Transform;

class TournamentRewardPanelHandler : public Component {
  public:
    static constexpr float kOutY = -2450.0f;
    static constexpr float kSlideSecs = 0.35f;
    static constexpr float kRadivoIconY = 36.0f;

    // --- Scene parts, in declared order (bound in the creation step) ---
    Transform* PanelRect = nullptr;
    Image* BG = nullptr;
    Image* TopCrest = nullptr;
    Image* TopCrestThemeIcon = nullptr;
    Image* TopTxtBG = nullptr;
    Image* PlayerRankIcon = nullptr;
    Image* GuardianRecordBG = nullptr;
    Image* RadivoTrophyIcon = nullptr;
    Transform* RadivoIcon = nullptr;  // the marker on the tier scale
    Text* TopTxt = nullptr;
    Text* TopThemeTxt = nullptr;
    Text* TopDescTxt = nullptr;
    Text* BottomRadivoTxt = nullptr;
    Text* PlayerEntryRankTxt = nullptr;
    Text* PlayerEntryNameTxt = nullptr;
    Text* GuardianRecordValueTxt = nullptr;
    SceneObject* GuardianRecordParticles = nullptr;
    std::optional<CopaDeLeaderboard> curTrophy;  // the cup shown

    void Awake() override;

    // Shows the pending cup (TournamentManager.TrophyToShow) when it has a display name.
    void ShowTournamentRewardPanel();
    // The panel's button, the card's close button and the back key: the panel leaves and the
    // award queue plays the tournament trophy.
    void OnBottomBtnPressed();

    void SetTournamentRewardPanel(int position, int score, RadivoPorcentaje tier, DeckTheme theme);
    void SetRadivoPlayerRank(RadivoPorcentaje tier);

  private:
    void BindParts();
};

}  // namespace veredicto
