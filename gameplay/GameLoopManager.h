#pragma once
// The controller of one question game, from the play button to the hand-off of the results.
//
// Sections: statics; per-game state (kept readable after the game until the next start); scene
// references; set-up (Init, StartNewGame); selection of the card list; the steps of play that
// the set-up calls (seams the rest of the loop fills in).

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/DeckTheme.h"
#include "core/GameMode.h"
#include "core/GameSection.h"
#include "core/KnowledgeTier.h"
#include "core/Question.h"
#include "core/AnalyticsManager.h"
#include "core/TrophyType.h"
#include "platform/engine/Random.h"
#include "platform/engine/Vector2.h"
#include "platform/engine/Vector3.h"
#include "platform/scene/SceneBinding.h"

namespace veredicto {

class CanvasGroup;
class EnergyFillerHandler;
class Image;
class QuestionImageLoader;
class RazBarHandler;
class SceneObject;
class SimpleCardHandler;
class SpriteRenderer;
class SwipeZoneHandler;
class Text;
class TimerBarHandler;
class TrophyBannerHandler;

class GameLoopManager : public SceneComponent {
  public:
    static inline GameLoopManager* Instance = nullptr;

    // --- Statics of the game in play ---
    // The mode of the game being set up or played (written by the home flow).
    GameMode curGameMode = GameMode::None;
    // A game runs (also while the news results browser is open), and it is paused.
    bool OnGame = false;
    bool OnPause = false;

    // --- Per-game state ---
    std::map<int32_t, TimerBarHandler*> FillerBars;  // the ten progress marks, keys 0..9
    int32_t CurCombo = 0;
    int32_t MaxCombo = 0;              // longest run of right answers
    int32_t SpecialCardTurnIndex = 0;  // card position of the fill-in card; -1 for none
    int32_t SpecialCardSelected = -1;  // key of the fill-in card in the theme's bank; -1 for none
    SimpleCardHandler* QuestionCard = nullptr;
    SimpleCardHandler* TransitionCard = nullptr;
    RazBarHandler* razBarHandler = nullptr;  // the mascot bar
    EnergyFillerHandler* energyFillerHandler = nullptr;
    TrophyBannerHandler* trophyBannerHandler = nullptr;
    QuestionImageLoader* questionImageLoader = nullptr;
    std::vector<int32_t> selectedQuestions;  // statement keys in play order
    std::vector<bool> Answers;               // one per answered card, the fill-in card included
    bool tmpGameFinished = false;
    int32_t sIndex = 0;  // the card in play; between cards, the number answered
    bool IsSpecialCardCorrect = false;
    // The trophy the game-over head shows; set by the player record when it grants one.
    TrophyType NewTrophyWon = TrophyType::None;
    int32_t answeredCorrect = 0;
    Question curQuestion;
    bool IsCountingDown = false;
    int32_t curCountdown = 0;
    float countStartDelta = 0.0f;
    bool ignoreCardDrag = false;
    bool OnSpecialCard = false;
    bool OnNewsExplanation = false;
    bool OnNewsResults = false;
    int32_t curSpecialCardQuestion = 0;
    int32_t aciertos = 0;  // right answers
    bool WillGoToMenu = false;
    int32_t curTotalQuestions = 0;
    int32_t NumeroDeContinues = 0;
    int32_t NumeroContinuesCoins = 0;
    int32_t NumeroContinuesAds = 0;
    bool SfxSetting = false;
    bool VibeSetting = false;
    bool MusicSetting = false;
    float gameTime = 0.0f;
    int32_t LastGameRatePrompt = 0;
    Vector2 RefFillerPos{-365.0f, -212.0f};  // the first progress mark
    float gapDist = 0.0f;
    int32_t fingerID = -10;
    float dragBeginPos = 0.0f;
    int32_t ScreenW = 0;
    float swipeThreshold = 0.15f;
    float curSwipeMagnitude = 0.0f;
    float lastSwipeMagnitude = 0.0f;
    float lastSwipeDir = 0.0f;
    bool willShowLvlUpAnim = false;
    bool playerReachedGuardian = false;
    int32_t SpecialBgAnimId = -1;
    Vector3 MaxCardDragPos{4.28f, 0.353f, 0.0f};
    Vector3 MaxCardDragRot{0.0f, 0.0f, -4.022f};
    int32_t snapBkPosID = -1;
    int32_t snapBkRotID = -1;
    int32_t snapBkRazID = -1;

    // --- Scene references (bound at creation; a missing one is skipped) ---
    SceneObject* FillerBarPrefab = nullptr;
    SceneObject* FillerBarParent = nullptr;
    Text* TopTimer = nullptr;
    Image* TopTimerBg = nullptr;
    Image* TopTimerIcon = nullptr;
    SceneObject* TopTimerGroup = nullptr;
    SceneObject* PauseBtn = nullptr;
    SceneObject* QuestionCounterGroup = nullptr;
    Text* BottomCurQuestionTxt = nullptr;
    Text* BottomMaxQuestionTxt = nullptr;
    Text* BottomMiddleQuestionTxt = nullptr;
    SceneObject* TopQuestionCounterSquare = nullptr;
    SceneObject* TopPauseBtnSquare = nullptr;
    SceneObject* TopTimerSquare = nullptr;
    SceneObject* TopQuestionCounterTopping = nullptr;
    Image* SwipeZoneImg = nullptr;  // swipes on and off through its touch test
    SpriteRenderer* SpecialCardBG = nullptr;
    Image* PauseBtnImg = nullptr;

    // The game screen's own art (not in the catalogue).
    static constexpr const char* kSpecialBgSprite = "SpecialCardBGPattern";
    static constexpr const char* kPauseBtnSprite = "PauseBtnPause";

    // --- Set-up ---
    void Awake() override;
    // Once, from the hub's creation step, before any game.
    void Init();
    // Resets the per-game state, deals the card list of the mode and starts the count-down.
    // Refuses (false, nothing shown, nothing charged) when the bank cannot give the list.
    bool StartNewGame();

    // --- Selection ---
    // Draws selectCount statements of one truth value within diffRange of the player's level,
    // not seen lately, no twin of a key already in selectedQuestions. None after 3000 rejections.
    std::optional<std::vector<int32_t>> SelectQuestions(bool isTrue, int32_t selectCount, int32_t diffRange);
    // Chooses the fill-in card into SpecialCardSelected; false when none qualifies.
    bool SelectChallengeQuestion(int32_t diff, bool bypassDiff);
    // The ten statement keys of a new challenge on `theme` (a copy; the game's list is not handed out).
    std::vector<int32_t> GenerateQuestionsForReta(DeckTheme theme);
    // Endless lists: a statement whose twin stands at most nine places before it goes to the end
    // (one pass, from the last place down).
    static void SeparateTwins(std::vector<int32_t>& list);
    void ClearAllFillerBars();
    void SetTransitionCardBelow(bool set, bool ToMenu = false);

    // --- Steps of play the set-up calls ---
    // Puts the statement (or the fill-in card) of position sIndex on the question card.
    void FillQuestionInfo(bool noImgCheck);
    // Pictures for the card in play: the one behind unloaded, this one shown, one ahead requested.
    void UpdateQuestionImgs();
    // The 3-2-1 start; the count-down chain of play builds on it.
    void GameStartCountdown();
    // Called by the energy meter when a change has played: the first-drain lesson, the empty
    // meter (continue offer or the end) and the next card. The card sequence fills them in.
    void StartEnergyFillOnboard(bool answer, bool fillUp);
    void OnGameEnergyDepleted();
    void AnimCardSequence(bool answer, bool fillUp, bool fromContinue);
    // A choice on the fill-in card's blank in play: 0 the left option, 1 the right one.
    void OnChallengeCardSelected(int32_t cardIndex);

    // The bank the card list is dealt from: the first-run bank during the first-run game.
    DeckTheme CurBankTheme() const;
    // The statement at a position of the card list (cycling), or null when the bank lacks it.
    const Question* QuestionAt(int32_t position) const;

  private:
    // A classic game's card list: true and false pools with widening difficulty.
    bool SelectClassicQuestions();
    // One pool of `count` statements: difficulty widened step by step, then seen ones allowed.
    bool SelectPool(bool isTrue, int32_t count, const char* failureLog);
    bool FillEndlessList();
    bool FillChallengeList();
    bool FillFixedList(int32_t count);
    // The last resort of a classic list: any statement not yet taken, in key order.
    void FillRemainingFromBank(int32_t wanted);
    bool CanTakeKey(int32_t key, const std::vector<int32_t>& picked) const;
    void PlaceFillerBars(bool firstRunGame);
    void ChooseSpecialCard();
    void SendStartAnalytics();

    Random rnd;                        // statement draws of classic, challenge and endless lists
    bool ignoreSeenCounters_ = false;  // a pool widened past the seen counters

    // ================================================================ play
    // Count-down, cards, timer and swipes (GameLoopManagerPlay.cpp), the card sequence with the
    // fill-in card and the in-game meter (GameLoopManagerSequence.cpp), and game over with its
    // hand-offs (GameLoopManagerGameOver.cpp).
  public:
    // The answer card over the swiped card, and its marks (bound at creation; missing: skipped).
    SceneObject* AnswerCardGroup = nullptr;
    Image* AnswerCardBG = nullptr;
    Image* AnswerCardArrow = nullptr;
    Text* AnswerCardTxt = nullptr;
    SceneObject* AnswerCardPlusCoinGroup = nullptr;
    SceneObject* AnswerCardPlusSpecialGroup = nullptr;
    SceneObject* AnswerCardComboGroup = nullptr;
    Text* AnswerCardComboTxt = nullptr;
    Image* AnswerCardComboBG = nullptr;
    SceneObject* GameCanvasForBG = nullptr;
    SceneObject* SpecialCardBGMask = nullptr;
    SceneObject* SpecialCardBGContainer = nullptr;
    SceneObject* GameOverGroup = nullptr;
    SceneObject* GameoverPanelGroup = nullptr;
    SceneObject* GameoverBlackPanelBG = nullptr;

    // One answer, carried through its animation chain.
    struct AnswerRecord {
        bool siCierto = false;  // the side: true = right
        bool timeout = false;
        bool correct = false;
    };

    void Update() override;
    void OnApplicationPause(bool pause) override;

    // Count-down and card presentation.
    void DelayedCountdownColorChange();
    void UiTransitionIn();
    void UiTransitionOut();
    void SetTransitionCardReady();
    void StartCountdown();
    void StopCountdown();
    void CountdownTick();
    void UpdateAnswerCounter();

    // Swipes (the swipe area's drag events, in screen pixels).
    void OnCardBeginDrag(int32_t pointerId, Vector2 position, Vector2 delta);
    void OnCardDrag(int32_t pointerId, Vector2 position, Vector2 delta);
    void OnCardEndDrag(int32_t pointerId);
    void OnDragRepaint(float mag);
    void SnapQuestionCardBack();
    void OnAnswerSelected(bool siCierto, bool timeout);
    void RepaintAnswerCard(bool correct, bool timeout);
    std::string GetCorrectCardTxt() const;
    void UpdateAnswerCardUI(bool correct);

    // The card sequence.
    void OnEnergyDepletedPanelHidden(bool willContinue, bool paid);
    void SetUIForSpecialCard();
    void RevertUIForSpecialCard();
    void SetSpecialCardBgAnim(bool set);

    // Game over.
    void SetGameOverData();
    void SendGameOverAnalyticsEvent();
    void SendPlayerLostAnalyticsEvent(bool abandona);
    void StartGameOverTransition();
    void UpdateQuestionCounters();
    void ClearQuestionCards();
    void EndGameOverAndCheckRazReactions(bool afterAwards);
    void CheckGenericReactions(bool afterGamePause);
    void CheckGenericReactionsAfterGame();
    // The pause menu's forced end (a challenge screen taking over): the game stops where it is.
    void ForceEndGameAndHideUI();
    // A challenge's closing delay for its results notice: one already passed counts as zero.
    static int64_t RetaResultsNoticeDelay(int64_t secondsToClose);

    // The game's length at game over: milliseconds as a float, and its integer copy.
    float gameTimeMs = 0.0f;
    int32_t gameTimeMsInt = 0;
    // The results the game-over head routes (the results panel, the leaderboard, the awards).
    int32_t GameOverScore() const;
    // Game over has run for this game: a second end (a resume forfeit meeting an answer, a
    // drain or a flip already in flight) finds it set and does nothing.
    bool gameOverLatched = false;
    AnalyticsManager::Params myDic;

    // ================================================================ pause menu
    // (GameLoopManagerPause.cpp) Continue, quit with a confirmation, and the sound, vibration and
    // music switches. Its animations run on real time: the game is frozen at time scale 0.
    static constexpr const char* kSfxSettingKey = "SfxSetting";
    static constexpr const char* kVibeSettingKey = "VibeSetting";
    static constexpr const char* kMusicSettingKey = "MusicSetting";
    SceneObject* PauseGroup = nullptr;
    SceneObject* PauseCanvasMainGroup = nullptr;
    SceneObject* PauseConfirmGroup = nullptr;
    SceneObject* PauseCanvasConfirmGroup = nullptr;
    Image* PauseTitleBg = nullptr;
    Image* PauseCornerL = nullptr;
    Image* PauseCornerR = nullptr;
    CanvasGroup* PauseBgCanvas = nullptr;
    Text* PauseConfirmDescTxt = nullptr;
    Image* SFXIcon = nullptr;
    Image* VibeIcon = nullptr;
    Image* MusicIcon = nullptr;
    void OnPauseBtnPressed();
    void OnContinueBtnPressed();
    void OnPaueCanvasBGCoverPressed();
    void OnQuitBtnPressed();
    void OnQuitCancelBtnPressed();
    void OnQuitConfirmBtnPressed();
    void OnSFXBtnPressed();
    void OnVibeBtnPressed();
    void OnMusicBtnPressed();
    void SetPauseIcons();
    // The frame pieces behind the game bars; the next game's bars show them again. (The game
    // canvas draws over the home screen, so they would stay over it.)
    void HideTopFrame();
    // A stored switch is on exactly when it holds 1; a missing one counts as on.
    static bool SwitchIsOn(const char* key);

    // ================================================================ news extras
    // (GameLoopManagerNews.cpp) The explanation card after a wrong news answer, and the browser
    // of the ten news statements with their verdicts, explanations and sources.
    SceneObject* NewsBtnTrigger = nullptr;
    SceneObject* NewsResultPanelGroup = nullptr;
    SceneObject* NewsResultExplanationPanel = nullptr;
    Text* NewsResultPanelTopTxt = nullptr;
    Text* NewsResultPanelDescTxt = nullptr;
    SceneObject* NewsResultTopPointer = nullptr;
    SceneObject* NewsResultBackBtn = nullptr;
    CanvasGroup* GameOverFadeTopping = nullptr;  // the full-screen cover of game over
    void ShowNewsCardExplanation();
    void OnExplanationBtnPressed();
    void SetUIForNewsResults();
    void SetUIForSumbmenuNewsResults();
    void AnimInForSubmenuNewsResults();
    void OnNewsResultNextBtnPressed(bool isNext);
    void OnNewsResultSourceBtnPressed();
    void OnNewsResultsBackBtnPressed();
    void PreloadNewsImgs();
    // Only a web page is opened from a downloaded source link.
    static bool IsWebLink(std::string_view link);
    // The news deck's ten stored answers, or null when it has fewer.
    static const std::vector<bool>* StoredNewsAnswers();

    // The free continue, counted apart from the coin and video ones.
    int32_t NumeroContinuesGratis = 0;

  private:
    void BindPauseParts();
    void BindNewsParts();
    void TrySetPreloadedQuestionImg();
    void SetQuestionCardAnswerColor();
    void SetNewsResultPanelInfo();
    void SetNewsResultTopPointer();
    // Leaves the browser as a quit from its pause menu does, without the energy a game costs.
    void EndNewsResultsFromPause();
    bool pauseBound_ = false;
    // The section the news browser was opened in (after a game, or from the sub-menu).
    GameSection newsResultsSection_ = GameSection::NewsResultsAnswers;
    void BindPlayParts();
    void AfterAnswerRouting(AnswerRecord answer);
    void AfterSpecialCardFlyOut();
    void FlipQuestionCard(std::function<void()> atMiddle, std::function<void()> atEnd);
    void OnCardReady(bool startTimer);
    void CountdownStep(int32_t number);
    void CountdownLastStep();
    void OnStartOfPlay();
    void ClearDragState();
    void ForfeitOnResume();
    void SaveOnPause();
    static int32_t ToMilliseconds(float ms);
    int32_t shakeTweenID_ = -1;
    Vector3 specialBgRest_;
    KnowledgeTier tierBeforeGame_ = KnowledgeTier::Nivel_00;  // the deck's level before this game's rise
    SwipeZoneHandler* swipeZone_ = nullptr;
};

}  // namespace veredicto
