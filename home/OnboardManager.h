#pragma once

#include <cstdint>
#include <string>

#include "platform/engine/Component.h"

namespace veredicto {

class CanvasGroup;
class Image;
class ParticleSystem;
class Text;

// The scripted lessons: the first-run guide, the fill-in card's lesson and the collection book's
// lesson, with the pointing hand and the mascot's float. The whole script is one step counter,
// not stored, so an interrupted guide starts again at step 0.
class OnboardManager : public Component {
  public:
    static inline OnboardManager* Instance = nullptr;

    int32_t OnboardStep = 0;
    ParticleSystem* ParticleRenderer = nullptr;
    bool onRetaPortalAnim = false;
    int32_t RazAnimID = -1;
    int32_t razHandAnimId = -1;
    bool tutoHandReverse = false;
    bool triggerd = false;

    // --- Scene objects (below OnboardCanvas; a missing one is skipped)
    SceneObject* OnboardCanvas = nullptr;
    SceneObject* OnboardGroup = nullptr;
    SceneObject* MainMenuOnboardGroup = nullptr;
    SceneObject* SubMenuOnboardGroup = nullptr;
    SceneObject* GameOverOnboardGroup = nullptr;
    SceneObject* ChallengeOnboardGroup = nullptr;
    SceneObject* MainMenuOnboardBG = nullptr;
    CanvasGroup* MainMenuOnboardFade = nullptr;
    Image* MainMenuOnboardFadeImg = nullptr;
    SceneObject* SubMenuImg01 = nullptr;
    SceneObject* SubMenuImg02 = nullptr;
    SceneObject* RazAvatar = nullptr;
    SceneObject* MainMenuTxtBoxGroup = nullptr;
    SceneObject* MainMenuTxtBoxBG = nullptr;
    SceneObject* MainMenuTxtBoxBtn = nullptr;
    Text* MainMenuTxtBoxGroupTxt = nullptr;
    Text* MainMenuTxtBoxGroupBtnTxt = nullptr;
    SceneObject* SubMenuTxtBoxGroup = nullptr;
    Text* SubMenuTxtBoxTxt = nullptr;
    Text* SubMenuTxtBoxBtnTxt = nullptr;
    CanvasGroup* SubMenuBackBg = nullptr;
    CanvasGroup* FakeBottomRaz = nullptr;
    SceneObject* GameOverTxtBoxGroup = nullptr;
    Text* GameOverTxtBoxTxt = nullptr;
    Text* GameOverTxtBoxBtnTxt = nullptr;
    SceneObject* ChallengeLetsGoTxtBoxGroup = nullptr;
    SceneObject* ChallengeTxtBoxGroup = nullptr;
    Text* ChallengeTxtBoxTxt = nullptr;
    Text* ChallengeTxtBoxBtnTxt = nullptr;
    SceneObject* GameOverRazHand = nullptr;

    void Awake() override;

    // Starts the first-run guide at step 0; the hub calls it at the end of its splash for a
    // player who has not finished the guide.
    void StartOnboarding();
    // The fill-in card's lesson over a game frozen at time scale 0.
    void StartChallengeOnboarding();
    void StartBookCollectionOnboarding();
    // Moves the script on by one step and acts on it.
    void GoToNextOnboardStep();
    void SetOnboardStep();
    // The button of every guide text box.
    void OnMainMenuOnboardingTxtBoxBtnPressed();
    void CatchMenuCarouselDragTrigger();
    void OnBookSelectedForOnboarding();

    // --- The pointing hand
    void PutDraggyHandForTutoCards(float firstDelay = 1.6f);
    void ReverseDraggyHandForTutoCards();
    void HideGameOverHandAnim();
    void ForceCheckHideRazTutoHand() { HideGameOverHandAnim(); }
    void CheckTappyhandIsOut();
    void StartHandAnimForRetaPortal();
    void CheckHidehandForRetaPortal();

  private:
    void BindParts();
    void StartRazFloat();
    void StopRazFloat();
    void BoxIn(SceneObject* box, float delay, float secs = 0.35f, bool realTime = false);
    void BoxOut(SceneObject* box, std::function<void()> then, bool realTime = false);
    void Event(const char* name);
    void TxtBoxSound(float delay);
    void SetBox(Text* text, Text* caption, const char* textKey, const char* captionKey);
    void ReleaseLock();
    void MoveDrawingLayer(const std::string& layer);
    void StepMainMenuIntro();
    void StepToSubMenuLesson();
    void StepLessonCards();
    void StepGameOverBox();
    void StepChooseDeck();
    void StepSubMenuBox();
    void StepGuideEnd();
    void HandDragCycle(float delay);
    void HandPressLoop();
    void HandTo(float x, float y, float secs, float delay, bool thenPress);
};

}  // namespace veredicto
