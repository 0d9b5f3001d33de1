#pragma once
// The home screen's side pages and the two small portals. For now it holds the portals, which it
// rebuilds when the carousel repaints its online decks, and the trophy room with its share card
// (engagement/HomeMenuHandlerTrophies.cpp).

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "core/TrophyType.h"
#include "platform/engine/Component.h"
#include "platform/engine/Vector2.h"

namespace veredicto {

class CanvasGroup;
class Image;
class MiniPortalHandler;
class ParticleSystem;
class ScrollRect;
class SceneObject;
class Text;
struct PointerEventData;

class HomeMenuHandler : public Component {
  public:
    MiniPortalHandler* TournamentPortal = nullptr;
    MiniPortalHandler* RetasPortal = nullptr;

    void UpdateTournamentMiniPortal();
    void UpdateRetaMiniPortal();

    // --- The trophy room (engagement/HomeMenuHandlerTrophies.cpp) ---
    // Shared with the side pages.
    SceneObject* SeasonalTrophyGroup = nullptr;
    SceneObject* SeasonalBtnNotifIcon = nullptr;
    SceneObject* BackBtnRect = nullptr;
    bool OnSharePanel = false;
    int32_t TournamentTrophiesOnLayout = -1;
    void CalcMedalsCount();
    void ImplodeAllMedalsCount();
    void UpdateTrophyView();
    void CheckLayoutForTournamentTrophies();
    void RecalcScrollNorms();
    void StartTrophyRevealSeq();
    void OnTrophiesOnboarded();
    void ShowSpecialTrophiesGroup(bool show, bool fromTrophyReveal);
    void OnShareBackBtnPressed();

    // The room's own parts (bound by path under TrophyRoomCanvas/TrophyRoom when first entered).
    SceneObject* TrophyRoom = nullptr;
    SceneObject* TrophyMainPage = nullptr;
    ScrollRect* TrophiesScrollRect = nullptr;
    Image* TrophiesScrollViewport = nullptr;
    SceneObject* ScrollContent = nullptr;
    SceneObject* ScrollBottomFrame = nullptr;
    SceneObject* ThemeTrophiesGroup = nullptr;
    SceneObject* CompletedGroup = nullptr;
    SceneObject* CorrectGroup = nullptr;
    SceneObject* SpecialGroup = nullptr;
    SceneObject* GuardianGroup = nullptr;
    SceneObject* TournamentTrophiesGroup = nullptr;
    SceneObject* TournamentTrophiesShelf = nullptr;
    SceneObject* TournamentTrophyUIPrefab = nullptr;
    Text* JuegosMagicosCounterTxt = nullptr;
    Text* JuegosEpicosCounterTxt = nullptr;
    Text* JuegosPerfectosCounterTxt = nullptr;
    Text* Guardian20CounterTxt = nullptr;
    Text* Guardian40CounterTxt = nullptr;
    Text* Guardian60CounterTxt = nullptr;
    Image* TrophyFlashIcon = nullptr;
    CanvasGroup* TrophyFlashIconCanvasGroup = nullptr;
    ParticleSystem* TrophyRevealParticles = nullptr;
    // The share pictures' figures and layouts.
    Text* JuegosPerfectosCounterShareTxt = nullptr;
    Text* JuegosEpicosCounterShareTxt = nullptr;
    Text* JuegosMagicosCounterShareTxt = nullptr;
    Text* Guardian20CounterShareTxt = nullptr;
    Text* Guardian40CounterShareTxt = nullptr;
    Text* Guardian60CounterShareTxt = nullptr;
    Text* TrofeosGuardianShareTxt = nullptr;
    Text* JuegosCompletadosShareTxt = nullptr;
    Text* CartasCorrectasShareTxt = nullptr;
    Text* CartasEspecialesShareTxt = nullptr;
    Text* CopasBottomTxt[4] = {};  // bronze, silver, gold, platinum
    Text* CopasValueTxt[4] = {};
    Text* CopasTotalTxt = nullptr;
    SceneObject* MedalsShareGroup = nullptr;
    SceneObject* TrophiesV2ShareGroup = nullptr;
    SceneObject* GuardianShareGroup = nullptr;
    SceneObject* TournamentTrophiesShareGroup = nullptr;
    // The trophy card.
    SceneObject* TrophiesShareGroup = nullptr;
    CanvasGroup* TrophiesShareBackPanel = nullptr;
    SceneObject* TrophiesShareCardGroup = nullptr;
    SceneObject* TrophiesShareBtn = nullptr;
    Image* TrophiesShareIcon = nullptr;
    Text* TrophiesShareTitle = nullptr;
    Text* TrophiesShareSubtitle = nullptr;

    int32_t tmpMedalT1Count = 0, tmpMedalT2Count = 0, tmpMedalT3Count = 0;
    int32_t tmpGuardianT1Count = 0, tmpGuardianT2Count = 0, tmpGuardianT3Count = 0;
    bool AtleastOneSeasonalOnReveal = false;
    int32_t curTrophyToReveal = 0;
    int32_t curTrophySecction = 0;
    float ThemeTrophiesScrollNorm = 1, ThemeTrophiesScrollNormPage2 = 1, FinishedGamesScrollNorm = 1,
          CorrectAnswersScrollNorm = 1, SpecialCardScrollNorm = 1, TournamentTrophiesScrollNorm = 1;
    int32_t curTrophy = 0;
    bool Dragged = false;
    int32_t trophyCameraTweenId = -1;
    std::vector<SceneObject*> shelfTiles;  // the cup tiles made for the current layout

    // The trophy table: the two looks and the section of each trophy.
    struct TrophyRow {
        TrophyType trophy;
        const char* locked;    // nullptr: no locked look (seasonal)
        const char* unlocked;  // nullptr: no object at all
        int32_t section;
    };
    static const std::vector<TrophyRow>& TrophyTable();
    static const TrophyRow* RowFor(TrophyType t);
    static constexpr TrophyType kSeasonalOrder[11] = {
        TrophyType::MaxLvlMundial,          TrophyType::MaxLvlRecap2022,   TrophyType::MaxLvlPremiosLauvrel,
        TrophyType::MaxLvlGalvorn,          TrophyType::MaxLvlPondra,      TrophyType::MaxLvlRecap2023,
        TrophyType::MaxLvlJuegosOlimpicos,  TrophyType::MaxLvlCDMX,        TrophyType::MaxLvlRecap2024,
        TrophyType::MaxLvlMundialBrontal,   TrophyType::MaxLvlSeleccionMexicana};
    // The cup layout's growth of the page and of the cup section for n cups.
    struct CupGrowth {
        float page, section;
    };
    static CupGrowth CupLayoutGrowth(int32_t n);
    static float SeasonalX(int32_t pos);
    static float SeasonalY(int32_t pos);

    // The room's steps and queries.
    void LoopNextTrophyReveal();
    void CheckForMoreTrophiesToShow();
    void RevealUnlockedTrophy(TrophyType tmpTrophy);
    void AnimObtainedMedal(TrophyType tmpTrophy);
    SceneObject* GetObjForTrophy(TrophyType t, bool locked) const;
    static int32_t GetTrophySeccion(TrophyType t);
    float GetNormTrophyScrollOffset(int32_t secction) const;
    int32_t GetTrophyCount(TrophyType trophy) const;
    bool IsFirstTrophyReveal(TrophyType trophy) const;
    void UpdateMedalValueTxt(TrophyType trophy, bool preRevealValue);
    void ImplodeMedalCount(TrophyType trophy, bool isSeasonal);
    void ReorderEnabledSeasonalTrophies();
    Vector2 GetSeasonalTrophyPos(int32_t pos) const;
    void OnSeasonalTrophiesBtnPressed() { ShowSpecialTrophiesGroup(true, false); }
    void OnBackFromSeasonalTrophiesBtnPressed() { ShowSpecialTrophiesGroup(false, false); }

    // The trophy card and the share buttons.
    void OnTrophyTriggerDown(int32_t trophy);
    void OnTrophyTriggerUp(int32_t trophy);
    void OnTrophyTriggerExit(int32_t trophy);
    void OnTrophyTriggerDragBegin(const PointerEventData& data);
    void OnTrophyTriggerDrag(const PointerEventData& data);
    void OnTrophyTriggerDragEnd(const PointerEventData& data);
    void OnTrohpyTriggerPressed(int32_t trophy);
    void AnimInTrophyShare();
    void OnShareMedalsBtnPressed();
    void OnShareTrophiesBtnPressed();
    void OnShareGuardianBtnPressed();
    void OnShareTournamentBtnPressed();
    void OnShareBtnPressed();
    void RevertShareLayouts();
    // The card's title and subtitle (text keys, or literal figures) for an owned trophy.
    static void TrophyCardTexts(TrophyType trophy, std::string& title, std::string& subtitle);

    // Binds the room's parts once; false when the scene has no room.
    bool BindTrophyRoom();

  private:
    int32_t GetMedalCounter(TrophyType t) const;
    int32_t PendingCount(TrophyType t) const;
    void ShareFigures(SceneObject* layout, const char* key, const char* event);
    bool roomBound_ = false;
    std::map<std::string, SceneObject*> trophyObjects_;  // the trophy table's objects by name
};

}  // namespace veredicto
