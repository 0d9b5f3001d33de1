#pragma once
// The mascot bar at the bottom of the game screen: the mascot's head with its face and two hands
// over a bar. During a game it is the swipe meter; on the fill-in card it shows the two options
// of the blank in play; outside games it slides up to carry the message box. It also hosts the
// 3-2-1 count-down group.

#include <cstdint>
#include <string>
#include <vector>

#include <cstdint>

#include "core/GlobalVars.h"
#include "platform/engine/Component.h"
#include "platform/engine/Vector2.h"

namespace veredicto {

class Canvas;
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


    // The message box: step 800 says the news deck was already played today. Its close button
    // hides it and releases the input lock its caller set.
    int32_t shownBoxStep = 0;  // 0: no box
    // The box itself is not drawn yet, so nothing would ever close it: the step is kept and the
    // caller's lock released at once rather than left holding every screen.
    void ShowNewsDeckPlayedTodayPanel() {
        shownBoxStep = 800;
        GlobalVars::OnAnimLock = false;
    }
    void OnTxtBoxCloseBtnPressed() {
        shownBoxStep = 0;
        GlobalVars::OnAnimLock = false;
    }
    // --- The message box, the continue offer and the game-over head (RazBarHandlerMessages.cpp).
    // Their boxes and animations come with the mascot's messages; until then each does what the
    // game loop relies on and logs the rest.
    int32_t lastTutoBoxStep = 0;
    // Shows message box `step`; the lessons that freeze a game are read at once.
    void ShowTutoBoxStep(int32_t step, bool isSubmenu, bool fromHome);
    // The continue offer over a game frozen at time scale 0; it ends in
    // GameLoopManager::OnEnergyDepletedPanelHidden.
    void ShowEnergyDepletedPanel();
    // The mascot's game-over animation: restores the home screen and routes the results.
    void AnimGameoverRazHead();
    // Results panel or leaderboard closed: cover, remove them, uncover, then the award queue.
    void HideGreatGameShareable(float delay);

  private:
    static void SetX(Transform* rect, float x);
    // The option labels stay put over their side while the masks around them open and close, so
    // the revealed label and the covered one line up.
    void PinSpecialLabels();
    std::string sb;                     // scratch for the labels
    std::vector<std::string> tmpSplit;  // scratch for the labels
};

}  // namespace veredicto
