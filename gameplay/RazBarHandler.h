#pragma once
// The mascot bar at the bottom of the game screen: the mascot's head with its face and two hands
// over a bar. During a game it is the swipe meter; on the fill-in card it shows the two options
// of the blank in play; outside games it slides up to carry the message box. It also hosts the
// 3-2-1 count-down group.

#include <cstdint>
#include <string>
#include <vector>

#include "core/GlobalVars.h"
#include "platform/engine/Component.h"
#include "platform/engine/Vector2.h"

namespace veredicto {

class Canvas;
class CanvasGroup;
class Image;
class SceneObject;
class Text;

class RazBarHandler : public Component {
  public:
    static constexpr float kShownY = -965.0f;
    static constexpr float kHiddenY = -1450.0f;
    static constexpr float kSlideSecs = 0.3f;
    static constexpr float kTopMaskRestX = 230.0f;
    static constexpr float kTopMaskOpenX = 490.0f;
    static constexpr float kOptionLabelX = 332.0f;

    // Flags read outside the bar.
    bool OnEnergyDepletedPanel = false;  // the continue offer is on show (read by the pause button)
    bool OnTooManyActiveRetas = false;   // read when leaving the challenge sub-menu

    // Scene parts.
    Transform* myRect = nullptr;
    Transform* myBgRect = nullptr;
    Canvas* myCanvas = nullptr;
    Image* RazHead = nullptr;
    Image* RazFace = nullptr;
    Image* RazHandL = nullptr;  // the not-true side
    Image* RazHandR = nullptr;  // the true side
    Transform* BarMaskBottomL = nullptr;
    Transform* BarMaskBottomR = nullptr;
    Transform* BarMaskTopL = nullptr;
    Transform* BarMaskTopR = nullptr;
    Image* ShareBtnTrigger = nullptr;
    SceneObject* SpecialCardGroup = nullptr;
    Transform* SpecialCardTxtBox = nullptr;
    Transform* SpecialCardAnswerTopL = nullptr;
    Transform* SpecialCardAnswerBottomL = nullptr;
    Transform* SpecialCardAnswerTopR = nullptr;
    Transform* SpecialCardAnswerBottomR = nullptr;
    Text* SpecialCardAnswerTopLTxt = nullptr;
    Text* SpecialCardAnswerBottomLTxt = nullptr;
    Text* SpecialCardAnswerTopRTxt = nullptr;
    Text* SpecialCardAnswerBottomRTxt = nullptr;
    Transform* TutoBoxGroup = nullptr;
    // The count-down, drawn on the bar.
    SceneObject* StartCounterGroup = nullptr;
    Image* StartCounterBG = nullptr;
    Text* StartCounterTxt = nullptr;

    // Fixed poses, in canvas units.
    const Vector2 MinHandPos{174.0f, 5.5f};
    const Vector2 MaxHandPos{476.0f, 5.5f};
    const Vector2 MinMaskWidth{70.0f, 165.0f};
    const Vector2 MaxMaskWidth{372.0f, 165.0f};
    const Vector2 SpecialCardTopMinMaskWidth{30.0f, 165.0f};
    const Vector2 SpecialCardTopMaxMaskWidth{315.0f, 165.0f};

    int animInTweenID = -1;
    int animOutTweenID = -1;

    void Awake() override { BindParts(); }
    void BindParts();

    void AnimIn();
    void AnimOut(float withDelay);
    void QuickHide();
    void CheckRazBarIsShown(bool show);
    void SetCompactRazBar();
    void ExtendRazBar();
    void UpdateBarAnim(float normVal, bool withTutoBox);
    void AnimRazHandBack(float from, bool fromTuto);
    void AnimInSpecialCardGroup();
    void AnimOutSpecialCardGroup();
    void SetSpecialOptionsTxt(const std::string& o1, const std::string& o2);
    void OnShareMomentBtnPressed();
    void OnShareMomentEnded();

    // One option's label: words joined on a line while the line holds at most five letters.
    static std::string WrapOptionLabel(const std::string& option);


    // ================================================================ the message box
    // (RazBarHandlerMessages.cpp) One numbered message at a time, chosen by its step code; code 5
    // with the hide flag closes the box. The box's animations ignore the time scale, so it also
    // works over a game frozen at time scale 0. The caller has taken the input lock; the box
    // releases it when its grow, or its closing shrink, ends.
    static constexpr int32_t kCloseStep = 5;
    static constexpr float kBoxWidth = 987.0f;
    static constexpr float kBoxSecs = 0.35f;

    Image* TutoBoxBG = nullptr;
    Text* TutoBoxTitleTxt = nullptr;
    Text* TutoBoxSubtitleTxt = nullptr;
    Image* TutoBoxBtn01 = nullptr;
    Text* TutoBoxBtn01Txt = nullptr;
    Image* TutoBoxBtn02 = nullptr;
    Text* TutoBoxBtn02Txt = nullptr;
    Transform* ShareBtnRect = nullptr;
    int32_t tmpStep = 0;  // the last code shown, 5 after a close

    // Open-panel flags: set by the opener of their message, cleared by the button answering it,
    // and (all but OnTooManyActiveRetasSubmenu) whenever the bar object goes inactive.
    bool OnTrophyOnboarding = false;
    bool OnSeasonalTrophyOnboarding = false;
    bool OnCalendarOnboarding = false;
    bool OnCollectionOnboarding = false;
    bool OnCollectionComplete = false;
    bool OnNoTickets = false;
    bool OnTooManyActiveRetasSubmenu = false;
    bool OnRetaLinkShareOnboarding = false;
    bool OnRetaResultsOnboarding = false;
    bool OnNewsDeckPlayedPanel = false;
    bool OnEndRetaPanel = false;
    bool OnRetasOnboarding = false;

    void ShowTutoBoxStep(int32_t step, bool willHide, bool skipHideTransition);
    void RepaintTutoBox(int32_t step);
    // Openers that bring the bar up on a home page first.
    void ShowTrophyOnboardTxt();
    void ShowSeasonalTrophyOnboardTxt();
    void ShowCalendarOnboardTxt();
    void ShowCollectionOnboardTxt(bool collectionComplete, int32_t curCollection);
    void ShowRetasOnboardTxt();
    void ShowRetasLinkShareOnboardTxt();
    void ShowRetaResultsOnboarding();
    void ShowTooManyActiveRetas();
    void ShowEndRetaPanel();
    // Openers over a bar already up.
    void ShowTooManyActiveRetasForSubmenu();
    void ShowNewsDeckPlayedTodayPanel();
    void ShowNoTicketsPanel();
    // Buttons.
    void OnTutoBoxBtnPressed(bool bypassAnimLock);
    void OnTutoBoxBtn02Pressed();
    void OnShareCollectionBtnPressed();
    void PressTutoBtnAfterCollectionShared();
    void OnDisable() override;

    // ================================================================ the continue offer
    // Over a game frozen at time scale 0: free while at most one game is finished, else a
    // rewarded video (or a sponsor survey), 100 coins, or giving up. The choice goes back to
    // GameLoopManager::OnEnergyDepletedPanelHidden 0.35 s of real time after the box closes.
    static constexpr int32_t kContinuePrice = 100;
    SceneObject* EnergyDepletedBtnsGroup = nullptr;
    Image* EnergyDepletedFreeBtn = nullptr;
    Image* EnergyDepletedAdBtn = nullptr;
    Image* EnergyDepletedAdIcon = nullptr;
    Text* EnergyDepletedAdBtnTxt = nullptr;
    CanvasGroup* EnergyDepletedAdCanvasGroup = nullptr;
    Image* EnergyDepletedPayBtn = nullptr;
    Image* EnergyDepletedPayIcon = nullptr;
    CanvasGroup* EnergyDepletedPayCanvasGroup = nullptr;
    Image* EnergyDepletedGiveUpBtn = nullptr;
    void ShowEnergyDepletedPanel();
    void OnNoEnergyPayBtnPressed(bool free);
    void OnNoEnergyWatchAdBtnPressed();
    void OnNoEnergyGiveUpBtnPressed();
    void OnAdFinished(bool success);
    void ContinueGame(bool canContinue, bool paid);
    // The last continue was the free one (the game loop reports it apart from the paid ones).
    bool lastContinueWasFree = false;

    // ================================================================ the game-over head
    // (RazBarHandlerGameOver.cpp) The bar collapses, the head grows to its large pose, a cover
    // fades in and behind it the home screen is restored and the result routed.
    const Vector2 headPosInit{0.0f, 3.1f}, headPosEnd{0.0f, 1471.0f};
    const Vector2 headSizeInit{220.0f, 246.0f}, headSizeEnd{460.0f, 526.0f};
    const Vector2 RazFaceInit{140.0f, 140.0f}, RazFaceEnd{250.0f, 250.0f};
    const Vector2 handPosInitR{174.0f, 5.5f}, handPosEndR{310.0f, 1141.0f};
    const Vector2 handPosInitL{-174.0f, 5.5f}, handPosEndL{-310.0f, 1141.0f};
    const Vector2 handSizeInit{140.0f, 210.0f}, handSizeEnd{226.0f, 360.0f};
    void AnimGameoverRazHead();
    // Results panel or leaderboard closed: cover, remove them, uncover, then the award queue.
    void HideGreatGameShareable(float delay);
    // Puts the small pose back (head, face, hands, sprites).
    void SetSmallPose();

  private:
    void BindMessageParts();
    void RouteGameOverResult();
    void OpenOnHomePage(float x, bool moveToCamera, int32_t canvasOrder, bool delayed, int32_t step,
                        bool skipShrink);
    void CloseBox() { ShowTutoBoxStep(kCloseStep, true, false); }
    void SetFlagForStep(int32_t step);
    void PaintContinueOffer(int32_t step);
    static void TakeTouches(Image* button, bool on);
    bool largePoseSet_ = false;
    bool buttonsBound_ = false;
    int32_t boxTweenID_ = -1;
    static void SetX(Transform* rect, float x);
    // The option labels stay put over their side while the masks around them open and close, so
    // the revealed label and the covered one line up.
    void PinSpecialLabels();
    std::string sb;                     // scratch for the labels
    std::vector<std::string> tmpSplit;  // scratch for the labels
};

}  // namespace veredicto
