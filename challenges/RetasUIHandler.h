#pragma once
// The one screen component behind every challenge screen: the challenge menu, the theme picker,
// the challenge lists with their rows, the instruction card of one challenge, the top banner and
// the popups of the challenge screen. The challenges manager owns it, calls Init at its creation
// and reports the end of every back-end operation to it.
//
// Sections: the menu, the refresh rule, the back panel and popups, the alias gate and the
// call-to-action (RetasUIHandler.cpp); the theme picker and creation (RetasUIHandler.cpp); the
// lists and rows (least forms, RetasUIHandler.cpp); the instruction card and the top banner.
//
// The screens lie side by side and are reached by sliding the camera: the menu and the card at
// camera x 0, the lists one screen width to the right, the general results two, the picker one
// screen width to the right of wherever the camera stands when it opens. The screen canvas stays
// with the camera, so each frame the screens beside the camera are moved by its x.

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "challenges/Reta.h"
#include "challenges/RetasScreens.h"
#include "core/GameSection.h"
#include "platform/engine/Component.h"
#include "platform/engine/Vector2.h"
#include "platform/engine/Vector3.h"

namespace veredicto {

class AccountPopupPanelHandler;
class AliasPanelHandler;
class Canvas;
class CanvasGroup;
class CreateRetaPanelHandler;
class EditAliasBtnHandler;
class Image;
class RetaNotifCTAPanelHandler;
class RetaRematchPanelHandler;
class RetaResultEntryHandler;
class RetaResultadosGeneralesUIHandler;
class RetaThemeEntryHandler;
class ScrollRect;
class Text;
class Transform;
class TournamentPanelBase;

class RetasUIHandler : public Component, public RetasScreens {
  public:
    // The menu: panel sizes and anchored y of its pieces, with one entry or with both.
    static constexpr float kPanelWidth = 1006.0f;
    static constexpr float kPanelHeightWithRetas = 911.0f;
    static constexpr float kPanelHeightEmpty = 998.0f;
    static constexpr float kPanelYSingle = 685.2f;
    static constexpr float kPanelYBoth = 881.2f;
    static constexpr float kEntrySingleY = -350.0f;
    static constexpr float kActiveEntryBothY = -154.0f;
    static constexpr float kFinishedEntryBothY = -384.0f;
    static constexpr float kFinishedEntryAloneY = -580.0f;
    static constexpr int kMenuSortingOrder = 60;
    static constexpr int kRematchFromResultsSortingOrder = 62;
    // The back panel and the back button beside a popup.
    static constexpr float kBackPanelAlpha = 0.6f;
    static constexpr float kBackPanelSecs = 0.35f;
    static constexpr float kBackBtnSlide = 200.0f;
    // The picker: rows and the bouncing arrow.
    static constexpr float kThemeRowHeight = 156.0f;
    static constexpr float kPickBgWidth = 1010.0f;
    static constexpr float kPickBgExtra = 502.0f;
    static constexpr float kPickContentExtra = 728.0f;
    static constexpr int kPickRowsForContentHeight = 13;
    static constexpr float kArrowStartY = -1050.0f;
    static constexpr float kArrowLowY = -1120.0f;
    static constexpr float kArrowHighY = -1070.0f;
    static constexpr float kArrowLegSecs = 0.6f;
    static constexpr float kArrowLoopSecs = 1.2f;
    static constexpr float kAliasAfterLessonSecs = 0.6f;
    // The banner's places (anchored y): in, at the top of the screen, and out, above it.
    static constexpr float kBannerInY = -150.0f;
    static constexpr float kBannerOutY = 260.0f;
    static constexpr float kBannerSlideSecs = 0.35f;
    static constexpr float kLoadingBannerDelay = 0.3f;
    static constexpr float kNoticeBannerSecs = 5.5f;

    // --- Scene-set references (found below this object by name), in declared order ---
    Canvas* UiOverrideCanvas = nullptr;
    SceneObject* RetasSubmenuGroup = nullptr;
    Transform* SubmenuPanel = nullptr;
    Text* SubmenuPanelDesc = nullptr;
    Transform* SubmenuActiveRetasPanel = nullptr;
    Transform* SubmenuFinishedRetasPanel = nullptr;
    Transform* SubmenuFinishedRetasNotifIcon = nullptr;
    Transform* SubmenuActiveRetasNotifIcon = nullptr;
    SceneObject* SubmenuInputBlocker = nullptr;
    RetaResultadosGeneralesUIHandler* ResultadosGeneralesUIHandler = nullptr;
    EditAliasBtnHandler* EditAliasBtn = nullptr;
    SceneObject* RetasThemeEntryPrefab = nullptr;
    SceneObject* PickThemeGroup = nullptr;
    ScrollRect* PickThemeScrollRect = nullptr;
    Image* PickThemeScrollViewport = nullptr;
    Transform* PickThemeScrollViewContent = nullptr;
    Transform* PickThemeEntryGroup = nullptr;
    Transform* PickThemePanelBG = nullptr;
    Transform* PickThemeBottomArrowRect = nullptr;
    CanvasGroup* PickThemeBottomArrowCanvas = nullptr;
    SceneObject* RetaResultEntryPrefab = nullptr;
    Transform* RetasResultsGroup = nullptr;
    ScrollRect* RetasResultsScrollRect = nullptr;
    Transform* RetasResultsPanelBG = nullptr;
    Text* RetasResultsPanelTopTxt = nullptr;
    Transform* RetasResultsEntryGroup = nullptr;
    Image* RetasResultsViewport = nullptr;
    Transform* RetasResultsScrollViewContent = nullptr;
    SceneObject* ResultsBackBtn = nullptr;
    // The card.
    SceneObject* RulesCardGroup = nullptr;
    Transform* RulesCardObjRect = nullptr;
    Transform* TimerCountdownGroup = nullptr;
    SceneObject* RulesCardRejectBtn = nullptr;
    Text* TimerCountdownTxt = nullptr;
    Text* RulesTopTitleTxt = nullptr;
    Text* RulesRetaNameTxt = nullptr;
    Text* RulesRetaAceptarBtnTxt = nullptr;
    SceneObject* RulesRetaTopIcon = nullptr;
    Image* RulesRetaCornerL = nullptr;
    Image* RulesRetaCornerR = nullptr;
    // The banner.
    SceneObject* RetasTopBannerGroup = nullptr;
    Text* RetasTopBannerTxt = nullptr;
    SceneObject* retasTopBannerPlayBtn = nullptr;
    SceneObject* retasTopBannerIgnoreBtn = nullptr;
    SceneObject* retasTopBannerEntendidoBtn = nullptr;
    SceneObject* RetasTopBannerErrorIcon = nullptr;
    // Popups and what stands behind them.
    Transform* CurPanelBackBtn = nullptr;
    CanvasGroup* BackPanel = nullptr;
    CanvasGroup* FrontFadePanel = nullptr;
    AliasPanelHandler* aliasPanelHandler = nullptr;  // the alias panel's challenge variant
    AccountPopupPanelHandler* accountPopupPanelHandler = nullptr;
    CreateRetaPanelHandler* createRetaPanelHandler = nullptr;
    RetaRematchPanelHandler* rematchPanelHandler = nullptr;
    RetaNotifCTAPanelHandler* retaNotifCTAPanelHandler = nullptr;

    // --- State ---
    std::function<void()> onAfterAllGroupsReload;  // runs when the updating popup closes after a refresh
    TournamentPanelBase* curPanelShown = nullptr;   // the challenge panel in front, none when none
    DeckTheme curSelectedTheme = DeckTheme::None;   // the theme of a new challenge
    bool LastRetaIsFromClassicSubmenu = false;      // the creation started from a deck's sub-menu
    std::vector<RetaThemeEntryHandler*> RetaThemeEntries;
    std::vector<RetaResultEntryHandler*> RetaResultEntries;
    bool keepRetaBannerOnCam = false;
    bool willGoToGameAfterAlias = false;
    bool pickingNewThemeForRematch = false;
    bool rematchingFromResults = false;
    int64_t curRetaTimerVal = 0;
    int64_t lastFullGroupRefresh = 0;  // Unix seconds; 0 before the first load ended
    std::map<std::string, int64_t> lastRefreshPerGroup;
    Vector3 curPanelBackBtnCamOffset;
    EstadoReta curResultPanelMode = EstadoReta::ParticipacionAbierta;
    GameSection pickThemePrevSection = GameSection::SubMenu;
    std::shared_ptr<Reta> cachedReta;
    int32_t BackPanelTweenId = -1;
    int32_t BackPanelAlphaTweenId = -1;
    static const std::vector<DeckTheme> ThemeOrderEs;
    static const std::vector<DeckTheme> ThemeOrderEn;
    int32_t retaBannerAnimID = -1;
    bool onBannerTransitionOut = false;
    std::function<void()> shareReta;  // shares a new challenge's link once the create popup is out
    // What the later screens were last told (their least form only notes it), and the banner's
    // last text.
    std::string lastNotice;
    std::string lastBannerTxt;

    void Awake() override;
    void Start() override;
    void Update() override;

    // --- RetasScreens ---
    void Init() override;
    void OnAllRetasUpdated() override;
    void OnUpdateRetaDataBeforePlayFailed() override;
    void OnRetaDataUpdatedBeforePlay(RetaOperation operation, const std::string& id) override;
    void TransitionToRetaInstructionCard(bool fromTopBanner) override;
    void HideCreateRetaPanelBeforeSharingReta(std::function<void()> followUp) override;
    void OnCreateRetaFailed(const std::string& error) override;
    void OnCloseRetaFailed() override;
    void OnRetaClosedSuccesfully() override;
    void OnRetaRematchSuccess() override;
    void OnRetaRematchFailed(const std::string& error) override;
    void SetTopRetaBannerPopup(bool canJoin, const std::string& bannerTxt, bool loadingReta, bool isError) override;
    void VerifyTopBannerAnimOut() override;
    DeckTheme CurSelectedTheme() const override { return curSelectedTheme; }
    bool LastRetaFromClassicSubmenu() const override { return LastRetaIsFromClassicSubmenu; }
    bool NewRetaIs1v1() const override;
    void OnRetaParticipantesCountObtained(int participantes) override;

    // --- The menu ---
    void SetRetasMenu(bool fromMainMenu);
    void HideRetasMenu();
    void AnimInRetasMenu();
    void TryShowNotifCTApanel();
    void OnNotifCTAPanelBtnPressed();

    // --- The refresh rule ---
    bool WillTryUpdateAllRetas(bool fromBtn, bool activeResults);
    void UpdateLastFullGroupRefresh();
    bool HasGroupRefreshExpired(int64_t stamp) const;

    // --- The picker and creation ---
    bool IsThemeInRetas(DeckTheme theme) const;
    static const std::vector<DeckTheme>& ThemeOrder();
    void RegenerateRetaThemeEntries();
    void OnPickThemePanelBackBtnPressed();
    void AnimPickThemePanel(bool show);
    void AnimPickThemeBottomArrow(bool animIn);
    void BottomArrowLoop();
    void OnPickThemePanelPosChanged(Vector2 position);
    void OnSubmenuInitRetaBtnPressed();
    void OnNewRetaFromResultsPanelBtnPressed();
    void TryStartNewRetaFromSubmenu(DeckTheme theme);
    bool TryCheckForOnboarding();
    void OnRetasOnboarded();
    void CheckAliasAfterRetaOnboarded();
    void OnRetaLinkShareOnboarded();

    // --- The lists and rows (least forms until the lists are in) ---
    void OnShowResultsPanelBtnPressed(bool active);
    void OnHideResultsPanelBtnPressed();
    void SetRetaResultsPanel(bool active);
    void UpdateRetaResultsPanelBG();
    void UpdateResultsSeenNotifForReta(const std::shared_ptr<Reta>& reta);
    void OnPlayRetaBtnPressed(const std::shared_ptr<Reta>& reta);
    void OnRetaResultsBtnPressed(const std::shared_ptr<Reta>& reta);
    void UpdateRetaDataBeforeAction(const std::shared_ptr<Reta>& reta, bool forRanking);
    void OnTryEndRetaEarly(const std::shared_ptr<Reta>& reta);
    void OnTryEndRetaConfirm();
    void FinishRetaEarlyAfterConfirm();
    void OnRematchBtnPressedForReta(const std::shared_ptr<Reta>& reta);
    void OnRematchBtnPressedFromResults();
    void SetPickThemePanelForRematch();
    void OnResultadosGeneralesBtnPressedForReta(const std::shared_ptr<Reta>& reta);
    void SetClosingRetaPopup();
    void SetChangeThemePromptPopup();
    void TryRematchAfterSelectingNewTheme(DeckTheme theme);

    // --- Back panel, popups, alias gate, blocker ---
    void SetSubmenuInputBlocker(bool set);
    void SetBackPanel(bool set);
    void OnHideCurShownPanelBtnPressed();
    void HideCurShownPanel();
    bool TryCheckAliasAndShowPanel();
    void OnAliasSetSuccessfully();
    void OnSetAliasFailed(const std::string& error);

    // --- The card ---
    void OnRetaInstructionsAccepted();
    void OnRetaInstructionsRejected();
    void StartCurRetaTimerCountdown(int64_t timer);
    void TickDownCurRetaTimer();
    void AnimOutInstructionCard(std::function<void()> a);

    // --- The banner ---
    void SetRetaUIReady(bool canJoin, const std::string& bannerTxt, bool isError);
    void AnimRetaBanner(bool animIn, float delay, std::function<void()> a);
    void OnTopRetaBannerBtnPressed(bool willPlay);
    bool BannerShown() const;

    // The picker's left edge in canvas units beside the home screen (where it was opened).
    float pickThemeBaseX = 0.0f;

    // --- Lists, card and banner: what their own file adds (RetasUIHandlerLists.cpp) ---
    void QuickHideUIForCurGameSection();
    // The per-frame step of the lists and the banner.
    void UpdateLists();

  private:
    void BindLists();
    // Everything the card's opening does while the fade covers the screen.
    void CoverForCard();
    bool listsBound_ = false;

  private:
    void Wire(const char* path, std::function<void()> onClick);
    void BindMenuAndPopups();
    bool bannerMoving_ = false;
    bool bound_ = false;
};

}  // namespace veredicto
