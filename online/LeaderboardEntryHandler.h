#pragma once
// One row of the leaderboard screen: rank, alias and score on a bar, a crown and a score badge
// for the challenge boards. Ranked rows stand from the top down, the player's own row below
// them.

#include <cstdint>
#include <string>

#include "platform/engine/Component.h"
#include "platform/ui/Color.h"

namespace veredicto {

class Image;
class SceneObject;
class Text;
class Transform;

class LeaderboardEntryHandler : public Component {
  public:
    static constexpr int kOwnRow = 10;

    Transform* EntryRect = nullptr;
    Image* RankingBG = nullptr;
    SceneObject* CrownIcon = nullptr;
    SceneObject* ScoreBG = nullptr;
    Text* RankingTxt = nullptr;
    Text* PlayerNameTxt = nullptr;
    Text* PlayerScoreTxt = nullptr;

    float basePos = 594.0f;
    float verticalSpace = 89.0f;
    float BottomPos = -332.0f;
    int32_t curRank = -1;
    int32_t curScore = -1;

    // Rows are made from the template while the screen is hidden, before their creation step
    // runs, so each binds its parts here.
    void Init(int pos);
    void SetPlayerScore(int rank, const std::string& playerName, int playerScore);
    void ClearEntry();
    void SetEntryTxtColor(Color c);
    void CheckExtraUIForTotalVictories(bool set);
    // The row's height on the screen, where the highlight goes.
    float PosY() const;

  private:
    void BindParts();
};

}  // namespace veredicto
