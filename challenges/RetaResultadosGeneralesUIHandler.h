#pragma once
// The general results of one challenge over all its periods, in three pages paged with previous
// and next: information (participants, games, the last period's winner), highlights (who leads
// in wins, perfect games, fastest game and games, beside the player's own values) and the
// ranking. It lies two screen widths right of the home screen; the camera slides to it and back.

#include <array>
#include <functional>
#include <memory>
#include <string>

#include "challenges/RetaRankingData.h"
#include "platform/engine/Component.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Vector2.h"

namespace veredicto {

class Image;
class Reta;
class RetaPuestosDestacadosEntry;
class RetaPuestosDestacadosShareHandler;
class RetaRankingPanelHandler;
class ScrollRect;
class SceneObject;
class Text;
class Transform;
struct GroupConfiguration;

class RetaResultadosGeneralesUIHandler : public Component {
  public:
    static inline RetaResultadosGeneralesUIHandler* Instance = nullptr;
    static constexpr const char* kScreenPath = "RetasCanvas/RetasUI/ResultadosGenerales";
    static constexpr int maxPanelIndex = 2;
    static constexpr float kSlideSecs = 0.35f;
    // A led highlight block is 893 high instead of 387.5: the blocks below move down by this.
    static constexpr float kLedBlockExtra = 505.5f;
    static constexpr Vector2 kInfoBGWon{994.62f, 1436.0f};
    static constexpr Vector2 kInfoBG{994.62f, 1216.6f};
    static constexpr float kVictoryGroupWonY = -131.0f;
    static constexpr float kVictoryGroupY = -7.9f;
    static constexpr const char* kNoScore = "<size=88>_";

    // The page in front after paging from `index`: past either end it wraps.
    static int NextIndex(int index, bool next);
    // The highlight blocks' downward offsets, top to bottom, for which of them the player leads,
    // and how much taller the page grows.
    struct HighlightOffsets {
        std::array<float, 4> offset{};
        float total = 0.0f;
    };
    static HighlightOffsets OffsetsFor(const std::array<bool, 4>& leads);
    // The information page's texts for a challenge's configuration and the player's name.
    struct InfoContent {
        bool won = false;
        std::string partidas;
        std::string winnerName;
        std::string winnerScore;
    };
    static InfoContent InfoFor(const GroupConfiguration& configuration, const std::string& player);

    SceneObject* BackBtn = nullptr;
    SceneObject* PrevBtn = nullptr;
    SceneObject* NextBtn = nullptr;
    SceneObject* PaginationGroup = nullptr;
    Text* PaginationCurPageTxt = nullptr;
    Transform* InfoGeneralPanel = nullptr;
    Transform* InfoGeneralPanelBG = nullptr;
    Text* InfoGeneralRetaName = nullptr;
    Text* InfoGeneralParticipantesValue = nullptr;
    Text* InfoGeneralPartidasValue = nullptr;
    Text* InfoGeneralBottomTxt = nullptr;
    SceneObject* InfoGeneralRematchBtn = nullptr;
    Transform* InfoGeneralVictoryGroup = nullptr;
    Image* InfoGeneralVictoryGroupBG = nullptr;
    SceneObject* InfoGeneralVictoryPanelBackAssets = nullptr;
    SceneObject* InfoGeneralVictoryPanelFrontAssets = nullptr;
    SceneObject* InfoGeneralVictoryPanelNameGroup = nullptr;
    Text* InfoGeneralVictoryTopTxt = nullptr;
    Text* InfoGeneralVictoryVal = nullptr;
    Text* InfoGeneralVictoryName = nullptr;
    SceneObject* InfoGeneralShareBtn = nullptr;
    Transform* PuestosDestacadosPanel = nullptr;
    Transform* PuestosDestacadosPanelBG = nullptr;
    ScrollRect* PuestosDestacadosScrollRect = nullptr;
    Transform* PuestosDestacadosScrollviewContent = nullptr;
    Text* PuestosDestacadosRetaName = nullptr;
    RetaPuestosDestacadosEntry* TopScoreEntry = nullptr;
    RetaPuestosDestacadosEntry* PerfectGamesEntry = nullptr;
    RetaPuestosDestacadosEntry* SpeedEntry = nullptr;
    RetaPuestosDestacadosEntry* ConstanciaEntry = nullptr;
    Vector2 PuestosDestacadosBGSize;
    Vector2 PuestosDestacadosContentSize;
    RetaRankingPanelHandler* RetaRankingPanel = nullptr;
    RetaPuestosDestacadosShareHandler* PuestosDestacadosShareHandler = nullptr;
    std::unique_ptr<RetaRankingData> curRankingData;
    Transform* MyRect = nullptr;
    Transform* curPanel = nullptr;
    std::shared_ptr<Reta> curReta;
    int curPanelIndex = 0;

    ~RetaResultadosGeneralesUIHandler() override;
    void Awake() override;
    void Update() override;
    void Init();
    void SetPanelPosition();
    void ShowResultadosGeneralesForReta(const std::shared_ptr<Reta>& reta, int index);
    void OnBackBtnPressed();
    void AnimBack(std::function<void()> action);
    void OnNextBtnPressed(bool next);
    void SetInfoGeneralPanel(const std::shared_ptr<Reta>& reta);
    // The count of the challenge with `retaId`; an answer for another challenge than the one on
    // screen is dropped.
    void OnRetaParticipantesCountObtained(int count, const std::string& retaId);
    // The same, for the answer the challenges manager is dispatching now.
    void OnRetaParticipantesCountObtained(int count);
    void SetPuestosDestacadosPanel(const std::string& retaName);
    Transform* GetPanelForIndex(int index) const;
    void SetCurPage();
    void OnRematchBtnPressed();
    void ShowUIBtns(bool show);
    void OnInfoGeneralShareBtnPressed();
    Routine ShareInfoGeneral();
    Routine SharePuestosDestacados();
    void OnPuestosDestacadosShareBtnPressed();
    bool IsShown() const;

  private:
    void Wire(const char* path, std::function<void()> onClick);
    // The challenge whose participant count was asked for at the last opening.
    std::string participantesRetaId_;
    bool sharing_ = false;
};

}  // namespace veredicto
