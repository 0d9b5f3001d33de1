#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "core/TrophyType.h"

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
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

// The side pages beside the home screen: settings (one screen to the left) with its language
// page, the energy store (one screen to the right) and the trophy room (to the left). Keeps the
// settings' stored switches, runs the language switch and sells one unit of menu energy.
// Members are defined by concern: home/HomeMenuHandler.cpp (pages, settings, language, store)
// and engagement/HomeMenuHandlerTrophies.cpp (the trophy room).
class HomeMenuHandler : public Component {
  public:
    enum class HomeMenuState { Collapsed = 0, OnSubMenu = 1, OnSettings = 2, OnStore = 3, OnAchievements = 4 };

    static constexpr const char* kSfxKey = "SfxSetting";
    static constexpr const char* kVibeKey = "VibeSetting";
    static constexpr const char* kMusicKey = "MusicSetting";
    static constexpr const char* kDailyKey = "DailySetting";
    static constexpr const char* kContentKey = "ContentSetting";
    static constexpr const char* kEnergyKey = "EnergySetting";
    static constexpr int32_t kEnergyPrice = 100;
    static constexpr float kBackBtnY = 1027.6f;
    // The product's web site when the settings name none.
    static constexpr const char* kDefaultWebHost = "https://veredicto.example";

    // --- Scene objects (bound by path below this component's object; a missing one is skipped)
    SceneObject* MenuSectionsGroup = nullptr;
    Image* MenuSectionsBG = nullptr;
    SceneObject* MenuSettingsGroup = nullptr;
    SceneObject* MenuLanguagesGroup = nullptr;
    SceneObject* LangPanelBackPanel = nullptr;
    SceneObject* MenuStoreGroup = nullptr;
    SceneObject* MenuTrophyGroup = nullptr;
    SceneObject* SeasonalTrophyGroup = nullptr;
    SceneObject* BackBtnRect = nullptr;
    SceneObject* SettingsBtn = nullptr;
    SceneObject* TrophiesBtn = nullptr;
    SceneObject* StoreBtn = nullptr;
    SceneObject* EnergyBarTrans = nullptr;
    SceneObject* CoinsBarTrans = nullptr;
    SceneObject* SeasonalBtnNotifIcon = nullptr;
    Image* SfxIcon = nullptr;
    Image* BgmIcon = nullptr;
    Image* DailyIcon = nullptr;
    Image* ContentIcon = nullptr;
    Image* EnergyIcon = nullptr;
    Image* LangIconES = nullptr;
    Image* LangIconEN = nullptr;
    SceneObject* StoreRazGroup = nullptr;
    SceneObject* StoreItemGroup = nullptr;
    SceneObject* StoreItemBgGroup = nullptr;
    SceneObject* StoreRazShadow = nullptr;
    SceneObject* StoreFloatingEye = nullptr;
    Text* StorePanelTitle = nullptr;
    Text* StorePanelDesc = nullptr;
    Text* StorePanelPrice = nullptr;
    Text* StorePanelPagination = nullptr;
    Image* StorePanelBuyBtn = nullptr;
    Image* StorePanelAdBtn = nullptr;
    Image* StorePanelBuyIcon = nullptr;
    Image* StorePanelAdIcon = nullptr;
    SceneObject* StoreBuyEnergyRevealGroup = nullptr;
    SceneObject* BuyEnergyRevealBg = nullptr;
    CanvasGroup* BuyEnergyRevealBgCG = nullptr;
    SceneObject* BuyEnergyRevealIcon = nullptr;
    MiniPortalHandler* TournamentPortal = nullptr;
    MiniPortalHandler* RetasPortal = nullptr;

    // --- State
    HomeMenuState curState = HomeMenuState::Collapsed;
    int32_t cameraTweenId = -1;
    bool Sfx = true, Vibration = true, Bgm = true, Daily = true, Content = true, Energy = true;
    int32_t curStoreItem = 0;
    int32_t StoreRazAnimId = -1, StoreItemAnimId = -1, StorehexShadowId = -1, StoreItemScaleAnimId = -1,
            StoreEyeAnimId = -1;
    bool OnSharePanel = false;
    int32_t TournamentTrophiesOnLayout = -1;
    // The store's coin button is active (drawn blue) and its video button likewise.
    bool buyBtnActive = false, adBtnActive = false;

    // Raised with the new value when the daily-reminder switch changes.
    Event<bool> OnNotificationChanged;

    void Awake() override;
    void OnEnable() override;
    // While a page is open the pages and the home screen follow the camera's slide.
    void Update() override;

    // --- Pages
    void OnMenuOptionPressed(int32_t option);
    void OnCoinsBarPressed() { OnMenuOptionPressed(1); }
    void OnBackBtnPressed(bool bypassAnimLock);
    void OnShareBackBtnPressed();

    // --- Settings
    void UpdateSettingsRef();
    void RepaintToggles();
    void OnSfxTogglePressed();
    void OnVibeTogglePressed();
    void OnBgmTogglePressed();
    void OnDailyTogglePressed();
    void OnContentTogglePressed();
    void OnEnergyTogglePressed();
    void SetDailyNotif(bool value);
    void OnPrivacyTriggerPressed();
    void OnTermsTriggerPressed();

    // --- Language
    void OnLangButtonPressed();
    void OnLangPanelBackBtnPressed();
    void OnLangSelectBtnPressed(const std::string& code);

    // --- Energy store
    void OnStorePrevBtnPressed();
    void OnStoreNextBtnPressed();
    void SetBuyConfirmPanelForItem(int32_t item);
    void OnStoreBuyBtnPressed(int32_t button);
    void InternalAdComplete(bool success);
    void OnEnergyAdComplete(bool success);
    void StartStoreAnim();
    void StopStoreAnim();

    // --- Portals, refreshed by the carousel
    void UpdateTournamentMiniPortal();
    void UpdateRetaMiniPortal();

    // --- The trophy room (engagement/HomeMenuHandlerTrophies.cpp)
    void CalcMedalsCount();
    void ImplodeAllMedalsCount();
    void UpdateTrophyView();
    void CheckLayoutForTournamentTrophies();
    void RecalcScrollNorms();
    void StartTrophyRevealSeq();
    void OnTrophiesOnboarded();
    void ShowSpecialTrophiesGroup(bool show, bool fromTrophyReveal);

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
    bool ridesOnSidePages_ = false;
    std::map<std::string, SceneObject*> trophyObjects_;  // the trophy table's objects by name
    void BindParts();
    void BindButtons();
    void FlipSwitch(bool& field, const char* key);
    void OpenSitePage(const char* page);
    void FlyEnergyHome();
    float sectionsBaseX_ = 0.0f;
    float langBaseX_ = 0.0f;
};

}  // namespace veredicto
