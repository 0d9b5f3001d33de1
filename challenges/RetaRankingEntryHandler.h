#pragma once
// One row of a challenge's over-periods ranking: place, name, periods won (on a badge when above
// zero), perfect games, fastest game and games played.

#include <string>

#include "platform/engine/Component.h"
#include "platform/ui/Color.h"

namespace veredicto {

class SceneObject;
class Text;
class Transform;

class RetaRankingEntryHandler : public Component {
  public:
    static constexpr float kRowHeight = 89.0f;

    SceneObject* RankIcon = nullptr;
    SceneObject* RankBG = nullptr;
    SceneObject* ScoreBG = nullptr;
    Text* RankTxt = nullptr;
    Text* NameTxt = nullptr;
    Text* ScoreTxt = nullptr;
    Text* PerfectTxt = nullptr;
    Text* TimeTxt = nullptr;
    Text* ConstancyTxt = nullptr;
    Transform* MyRect = nullptr;

    // Rows are made from the template while the page is hidden, so each binds its parts here.
    void Init();
    void SetEntryDefaultPos(int rank);
    void SetEntryPos(float Ypos);
    void SetRankBG(bool set);
    void ResetEntry(int rank);
    // `name` is another player's text: it is shown as written, never as markup.
    void SetEntryData(int rank, const std::string& name, int score, int perfect, const std::string& time,
                      int constancy);
    void SetTxtColor(Color color);
    void SetPerfectTextColor(Color color);
    void SetTimeTextColor(Color color);
    void SetConstancyTextColor(Color color);
    void SetScoreBgScale(float scale);

  private:
    void BindParts();
};

}  // namespace veredicto
