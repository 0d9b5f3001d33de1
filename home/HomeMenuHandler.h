#pragma once

#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"

namespace veredicto {

class CanvasGroup;
class Image;
class MiniPortalHandler;
class Text;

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

  private:
    void BindParts();
    void BindButtons();
    void FlipSwitch(bool& field, const char* key);
    void OpenSitePage(const char* page);
    void FlyEnergyHome();
    float sectionsBaseX_ = 0.0f;
    float langBaseX_ = 0.0f;
};

}  // namespace veredicto
