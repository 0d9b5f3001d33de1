#pragma once
// The ranking page of a challenge's general results: the first ten places over all periods and,
// below them, the player's own row when the player stands lower; a bar marks the player's row
// (gold when first) and the best value of the last three columns is painted yellow in its
// leader's row. A one-against-one challenge shows two rows. The page can be shared as a picture.

#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Vector2.h"
#include "platform/ui/Color.h"

namespace veredicto {

class RetaRankingData;
class RetaRankingEntryHandler;
class RetaResultadosGeneralesUIHandler;
class SceneObject;
class Text;
class Transform;

class RetaRankingPanelHandler : public Component {
  public:
    static constexpr int kRows = 11;  // 0-9 the ten places, 10 the player's own row
    static constexpr int kOwnRow = 10;
    static constexpr float kOwnRowY = -925.0f;
    static constexpr float kFirstRowY = -28.0f;         // the first row when the player leads
    static constexpr float kBelowLeaderShift = -56.0f;  // the rows under a leading player's row
    static constexpr float kLeaderBadgeScale = 1.15f;
    static constexpr Vector2 kBGRanked{995.0f, 1627.0f};
    static constexpr Vector2 kBGOwnRow{995.0f, 1686.0f};
    static constexpr Color YellowTxtColor = Color::FromBytes(255, 213, 0);

    // Where row k stands (anchored y): the rows under a leading player's larger row move down.
    static float RowY(int k, bool playerFirst);

    SceneObject* RankingEntryPrefab = nullptr;
    Transform* EntriesParent = nullptr;
    Transform* BGRect = nullptr;
    Text* RetaNameTxt = nullptr;
    Text* BottomTxt = nullptr;
    SceneObject* BottomLine = nullptr;
    Transform* PlayerBarParent = nullptr;
    SceneObject* PlayerBarImgWhite = nullptr;
    SceneObject* PlayerBarImgGold = nullptr;
    SceneObject* ShareGroup = nullptr;
    SceneObject* TopBar = nullptr;
    SceneObject* SubtitleBar = nullptr;
    Transform* RetaNameBar = nullptr;
    Transform* TopIconsGroup = nullptr;
    Text* ShareBottomTxt = nullptr;
    Transform* MyRect = nullptr;
    std::vector<RetaRankingEntryHandler*> Entries;
    int curPlayerRank = 0;
    // The general results screen whose buttons the share hides.
    RetaResultadosGeneralesUIHandler* resultadosGenerales = nullptr;

    void Init();
    void ResetAllEntries();
    void SetDataForReta(const std::string& retaName, bool is1v1, const RetaRankingData& rankingData);
    void OnShareButtonPressed();
    Routine ShareRankingGeneral();
    bool sharing = false;

  private:
    void PutPlayerBarOn(const RetaRankingEntryHandler& row);
    float defaultEntriesY_ = 204.0f;
};

}  // namespace veredicto
