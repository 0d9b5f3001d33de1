#pragma once
// The result of a decided one-against-one challenge, laid over the leaderboard screen: a plaque
// with the winner and the winning score, the two players' rows, a rematch and a share button.
// The leaderboard screen decides when it shows and hides.

#include <string>
#include <vector>

#include "challenges/OrdenadorPuntajes.h"
#include "platform/engine/Component.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Vector2.h"

namespace veredicto {

class CanvasGroup;
class Image;
class Reta;
class SceneObject;
class Text;
class Transform;

class RetaResults1v1Handler : public Component {
  public:
    static constexpr Vector2 kPanelSize{1000.0f, 1929.0f};
    static constexpr Vector2 kSharePanelSize{1000.0f, 1713.0f};
    static constexpr float kScoreGroupY = -801.0f;
    static constexpr float kShareScoreGroupY = -827.0f;
    static constexpr float kLeaderboardGroupY = -1176.0f;
    static constexpr float kShareLeaderboardGroupY = -1256.0f;

    // What the panel shows for a period's ranked scores (best first), read by the player's name.
    struct Content {
        bool won = false;
        int place = -1;  // 1 or 2 when the player is on one of the two rows, else -1
        std::string plaqueScore = "-";
        std::string winnerName = "-";
        std::string firstName = "-";
        std::string firstScore = "-";
        std::string secondName = "-";
        std::string secondScore = "-";
    };
    static Content ContentFor(const std::vector<PuntajeJugador>& rows, const std::string& player);

    CanvasGroup* PanelCanvasGroup = nullptr;
    Transform* PanelBG = nullptr;
    Text* RetaNameTxt = nullptr;
    Text* BottomPanelTxt = nullptr;
    SceneObject* RevanchaBtn = nullptr;
    SceneObject* ShareRazGroup = nullptr;
    Text* ShareBottomTxt = nullptr;
    Transform* ScoreGroup = nullptr;
    SceneObject* WinnerBackGroup = nullptr;
    SceneObject* WinnerFrontGroup = nullptr;
    SceneObject* LoserFrontGroup = nullptr;
    Image* PlaqueBG = nullptr;
    Text* PlaqueTopTxt = nullptr;
    Text* PlaqueScoreVal = nullptr;
    Text* PlaqueWinnerName = nullptr;
    SceneObject* ScoreShareBtn = nullptr;
    Transform* LeaderboardGroup = nullptr;
    SceneObject* Entry01WinnerGroup = nullptr;
    SceneObject* Entry01LoserGroup = nullptr;
    Text* Entry01PlayerTxt = nullptr;
    Text* Entry01PlayerVal = nullptr;
    SceneObject* Entry02BackBar = nullptr;
    Text* Entry02PlayerTxt = nullptr;
    Text* Entry02PlayerVal = nullptr;
    // The leaderboard screen's back button, hidden in the share picture.
    SceneObject* BackBtnRect = nullptr;

    void Awake() override;
    void Init();
    void SetPanelForReta(const Reta* reta);
    void AnimPanel(bool animIn, float animTime, float delay);
    void ShowPanelNoAnim(bool show);
    void OnShareBtnPressed();
    Routine ShareCoroutine();
    void OnRematchBtnPressed();
    bool sharing = false;
};

}  // namespace veredicto
