#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "core/DeckTheme.h"
#include "core/GameMode.h"
#include "core/Question.h"
#include "core/ThemeQuestionsLoader.h"
#include "core/UserData.h"
#include "platform/engine/Component.h"
#include "platform/engine/Event.h"

namespace veredicto {

class Button;
class CameraShake;
class CanvasGroup;
class ComingSoonPanelHandler;
class DailyDeckCalendarHandler;
class EnergyBarHandler;
class GreatGameShareableMomentHandler;
class HomeMenuHandler;
class Image;
class KeyValueStore;
class MenuCarouselHandler;
class NewDeckPanelHandler;
class SimpleCardHandler;
class SceneObject;
class SpriteRenderer;
class SubMenuCardHandler;
class Text;
class ThemeCardHandler;

// The home hub, the one scene component every part reaches. Its members are defined by concern:
// HomeManager.cpp (creation, start, splash, saving, picture copies), HomeManagerEnergy.cpp
// (energy and coins), HomeManagerDaily.cpp (the daily deck) and home/HomeManagerFlow.cpp (the
// screen flow).
class HomeManager : public Component {
  public:
    static inline HomeManager* Instance = nullptr;

    HomeManager();

    // --- Shared state ---
    UserData CurUserData;  // replaced only during the creation step
    DeckTheme curThemeSelected = DeckTheme::None;
    bool OnIntroSequence = false;  // from creation until the splash ends
    int32_t newDeckPanelShownVersion = 0;
    Event<std::string> PrintUpdatedCoins;  // the coin balance as decimal text
    Event<> OnEnergyValChanged;
    bool FirstCatEverSent = false;
    bool SecondCatEverSent = false;
    bool EnergyDepletedFirstTimeEventSent = false;

    // --- Scene references (set by the scene file; a missing one is skipped) ---
    SceneObject* SplashGroup = nullptr;
    CanvasGroup* SplashTopping = nullptr;
    SceneObject* TessaSplashImg = nullptr;
    SceneObject* SplashImg = nullptr;
    SceneObject* CalendarHomeBtn = nullptr;
    CanvasGroup* FadeTopping = nullptr;
    Image* FadeToppingImg = nullptr;  // looked up from FadeTopping at creation
    SceneObject* RazBook = nullptr;
    SceneObject* RazBookBtn = nullptr;
    SceneObject* RazBookSparkles = nullptr;
    SceneObject* EnergyTimerGroup = nullptr;
    Text* EnergyRefillTxt = nullptr;
    Text* RazTxtBoxDesc = nullptr;
    EnergyBarHandler* TopEnergyBar = nullptr;
    DailyDeckCalendarHandler* dailyDeckCalendarhandler = nullptr;
    NewDeckPanelHandler* newDeckPanelHandler = nullptr;
    GreatGameShareableMomentHandler* greatGameShareableHandler = nullptr;  // the results panel
    Button* NewsHomeBtn = nullptr;  // the news deck's way in, shown while the deck is offered
    CanvasGroup* RazAvatarCanvasGroup = nullptr;    // faded out behind the announcement panels
    ComingSoonPanelHandler* ComingSoonPanelRef = nullptr;
    // A deck not open yet: the coming-soon notice.
    void OnLockedThemeSelected();

    // --- Start-up and lifecycle ---
    void Awake() override;
    void Start() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationFocus(bool focused) override;
    void OnApplicationQuit() override;

    // --- The player record ---
    static constexpr const char* kSaveDataKey = "JsonSaveData";
    // Where a record that is replaced (unreadable, or of another version) is kept first; the first
    // free of this key and the key followed by 2, 3, ...
    static constexpr const char* kSaveDataBackupKey = "JsonSaveDataBackup";
    bool TryLoadData();
    // Writes the record and flushes the store: the only writer of "JsonSaveData".
    void SaveData();
    void OnNewDataFirstRun();
    int32_t GetNewDeckPanelVersionForFirstRun() const;
    void LoadQuestionResources();
    void ReloadQuestionResources();

    // --- Share pictures copied into the data folder ---
    static constexpr const char* kSpritesFolder = "sprites/";
    void CheckCollectionImgIsOnPersistentPath();
    void TryLoadPngAndCopyToPersistentDataPath(const std::string& assetName);

    // --- Energy and coins ---
    bool countingDown = false;
    int32_t secsUntilNextEnergy = 0;
    bool showingNoEnergyPanel = false;  // set and cleared by the reaction box
    static constexpr const char* kEnergyStampKey = "LastEnergyStamp";
    static constexpr int32_t kEnergyPrice = 100;
    void ChargeEnergyFromGame();
    void CheckEnergyRefill();
    void StartEnergyCountdown();
    void OnTimeStep();
    void RecalcCountdown();
    void CheckEarlyCountdownCancel();
    void SaveStampForLastEnergyConsumed(int64_t val);
    void DebugAddOneEnergy();
    void DebugAddAllEnergy();
    void OnTryPayForEnergy();
    void OnTryWatchVideoForEnergy();
    void OnEnergyAdComplete(bool success);
    void InternalAdComplete(bool success);
    void CallPlayGameFromAdWithDelay();
    void AddCoins(int32_t coins, bool SkipUIUpdate = false);

    // --- Screen flow (home/HomeManagerFlow.cpp) ---
    bool WillSkipTutorial = true;
    bool AnimRazHome = false;
    int32_t RazBoxInID = -1, RazBoxOutID = -1;
    int32_t bookAnimID = -1, bookRotAnimID = -1, RazAnimID = -1, RazHandLAnimID = -1, RazHandRAnimID = -1;
    int32_t tiledBgAnimId = -1;
    SpriteRenderer* MainMenuBG = nullptr;
    SceneObject* RazAvatar = nullptr;
    SceneObject* RazHandL = nullptr;
    SceneObject* RazHandR = nullptr;
    SceneObject* RazBookNotif = nullptr;
    SceneObject* TrophyNotif = nullptr;
    SceneObject* CalendarNotif = nullptr;
    SceneObject* ThemeCardPrefab = nullptr;  // one deck card (ThemeCardHandler)
    SceneObject* ThemeCardsHolder = nullptr;
    std::vector<ThemeCardHandler*> ThemeCards;  // carousel order
    MenuCarouselHandler* menuCarouselRef = nullptr;
    HomeMenuHandler* homeMenuHandlerRef = nullptr;
    SceneObject* HomeCanvasGroup = nullptr;
    SceneObject* BackBtnGroup = nullptr;  // the sub-menu's back button
    SceneObject* GenericGameBgStacks = nullptr;
    SpriteRenderer* StaticGameBg = nullptr;
    SceneObject* StaticBgBottomLegalNotice = nullptr;
    SceneObject* TiledBG = nullptr;
    SceneObject* HomeCollectionGroup = nullptr;
    SubMenuCardHandler* subMenuHandler = nullptr;
    NewDeckPanelHandler* AppNeedsUpdatePanelHandler = nullptr;
    CameraShake* CameraShaker = nullptr;
    void RegenerateHomeCards();
    void AdaptUiToAspect();
    void OnHomeCardSelected(DeckTheme theme);
    void OnHomeCardSelected(int32_t theme) { OnHomeCardSelected(static_cast<DeckTheme>(theme)); }
    // Starts a game of `mode` on curThemeSelected once the screen that offered it has left.
    void OnPlayBtnPressed(GameMode mode);
    void OnPlayBtnPressed(int32_t gameMode) { OnPlayBtnPressed(static_cast<GameMode>(gameMode)); }
    void OnBackToMainMenuPressedFromSubmenu();
    void AnimBackMainMenu();
    void OnBackToMainMenuFromGameOver();
    void FadeBackToMainMenu(bool fromPause);
    void OnBookCollectionPressed();
    // The book covers the whole screen: the home screen's offer of the last game's answers
    // (its own canvas, above the home screen's) stays under it while it is open. The offer
    // itself is kept; it shows again once the book is closed.
    void CoverReviewOfferForBook(bool covered);
    void StartRazAnim();
    void StopRazAnim();
    void SetDefaultRazPos();
    void AnimCollectionNotif(bool animIn);
    void AnimTrophyNotif(bool animIn);
    void AnimCalendarNotif(bool animIn);
    // The news button: shown while the news deck is offered (Spanish, switched on), it selects
    // the news card.
    void SetNewsHomeBtn();
    void AnimRetasNotif(bool /*animIn*/) {}
    void StartTiledBgAnim() {}
    void StopTiledBgAnim();
    void TryShakeCam();
    // The home share's sheet has closed: the mascot and its text box come back
    // (home/HomeManagerShare.cpp).
    void OnShareMomentFinished();
    // Subscribes the home screen's buttons to their operations (creation step).
    void BindFlowButtons();

    // --- The lesson cards of the first-run game (home/HomeManagerLessons.cpp) ---
    SimpleCardHandler* TutoCard01 = nullptr;
    SimpleCardHandler* TutoCard02 = nullptr;
    SimpleCardHandler* TutoCard03 = nullptr;
    SimpleCardHandler* TutoCardModeA = nullptr;
    SimpleCardHandler* TutoCardModeB = nullptr;
    SimpleCardHandler* TutoCardModeC = nullptr;
    SimpleCardHandler* curTutoCard = nullptr;
    int32_t tutoStep = 0;
    bool TutoDrag = false;
    bool tutoCardToRight = false;
    // Puts the lesson's first card on top; the guide brings it in and frees the lock.
    void StartTutoCards();
    // Hides the six cards (the way back and the lesson start).
    void HideTutoCards();
    // A lesson card was swiped beyond the threshold.
    void onTutoDragEnded(bool toRight);
    void OnTutoBtnPressed(bool toRight);

    // --- The mascot's reaction box (home/HomeManagerRazBox.cpp) ---
    SceneObject* RazTxtBoxGroup = nullptr;
    Image* RazTxtBoxBg = nullptr;
    Text* RazTxtBoxTitle = nullptr;
    SceneObject* RazTxtBoxEsperarBtn = nullptr;
    Image* RazTxtBoxPagarBtn = nullptr;
    Image* RazTxtBoxPagarIcon = nullptr;
    CanvasGroup* RazTxtBoxPagarCanvasGroup = nullptr;
    Image* RazTxtBoxVerVideoBtn = nullptr;
    Image* RazTxtBoxVerVideoIcon = nullptr;
    Text* RazTxtBoxVerVideoBtnTxt = nullptr;
    CanvasGroup* RazTxtBoxVerVideoCanvasGroup = nullptr;
    SceneObject* RazTxtBoxRetasEntendidoBtn = nullptr;
    SceneObject* RazTxtBoxRetasMejorDespuesBtn = nullptr;
    SceneObject* RazTxtBoxRetasJugarBtn = nullptr;
    SceneObject* RazTxtBoxShareBtn = nullptr;
    bool showingRetaPanel = false;
    int32_t lastRazReactionCode = 0;  // the code last asked for  // a challenge notice was asked for and no hide has ended since
    // Shows the box for a reaction code; every path ends by releasing the input lock.
    void ShowRazTxtBox(int32_t mode);
    // Shrinks the box over `hideTime`, then runs `a`; nothing (and no `a`) when it is not up.
    void HideRazTxtBox(float hideTime, std::function<void()> a = {});
    void OnHideRazTxtBoxBtnPressed();
    void OnPlayPendingRetaBtnPressed();
    void OnTopEnergyBarBtnPressed();
    std::string GetRandRazReaction(int32_t type);

    // The banks of the current language, per theme, sorted by key. DailyDeck holds today's daily
    // statements under keys 0 to 9 and its fill-in card under key 0.
    QuestionBank Questions;
    QuestionChallengeBank QuestionChallenges;

    // --- Today's daily deck, from the packed day table ---
    static constexpr const char* kDailyDeckPath = "PreguntasData/ES/PreguntasDataDailyDeck";
    void FillDailyQuestions(std::string_view blob);
    // Throws DailyDeckError when the day's row does not resolve.
    void SetDailyQuestionsForDay(const std::vector<std::string_view>& entries, int32_t day);
    Question GetDailyQuestionFromTxt(std::string_view txt) const;
    QuestionChallenge GetDailyChallengeQuestionFromTxt(std::string_view txt) const;
    static DeckTheme DailyStrnToTheme(std::string_view s);
    // Today's daily or news deck has been recorded (the player record sets them).
    bool PlayedDailyToday = false;
    bool PlayedNewsToday = false;

  private:
    void StartSplashChain();
    void OnSplashShowGameLogo();
    void OnSplashLogoGone();
    void OnSplashEnd();
    int FadeSplashTopping(float to, float delay);
    void KeepBackupOfStoredRecord(const std::string& text);
    void ShowObject(SceneObject* object, bool show) const;
    void AnimBadge(SceneObject* badge, bool animIn);
    void FillAndGrowRazTxtBox(int32_t mode, const std::string& retaName);
    void FillNoEnergyBox();
    void FillRetaNotice(int32_t mode, const std::string& retaName);
    void FillShortReaction(int32_t mode);
    void ZoomIntoSubMenu(DeckTheme theme);
    void OnSubMenuZoomEnded(DeckTheme theme);
    KeyValueStore& Store() const;

    // The coin purchase took the input lock for the reward path; only then does the reopening of
    // the deck release it.
    bool rewardHoldsLock_ = false;
    bool newsHomeBtnWired_ = false;
};

}  // namespace veredicto
