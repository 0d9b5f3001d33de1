#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "core/SurveyCampaign.h"
#include "platform/scene/SceneBinding.h"

namespace veredicto {

class CanvasGroup;
class Image;
class SceneObject;
class SurveyEntryHandler;
class Text;

// The sponsor survey: one multiple-choice question of the deck's sponsor, offered once per player
// and campaign in place of a rewarded video. Answering earns the video's reward; backing out earns
// nothing and leaves the survey to be offered again. Keeps the six completion flags.
class CustomSurveyHandler : public SceneComponent {
  public:
    static inline CustomSurveyHandler* Instance = nullptr;

    SceneObject* SurveyEntryPrefab = nullptr;
    SceneObject* SurveyCanvas = nullptr;
    CanvasGroup* SurveyCanvasGroup = nullptr;
    CanvasGroup* FadeTransitionObj = nullptr;
    SceneObject* SurveyPanelGroup = nullptr;
    Text* SurveyQuestionTxt = nullptr;
    Image* SurveyBtn = nullptr;
    SceneObject* SurveyPopupGroup = nullptr;

    SceneObject* RazHandL = nullptr;
    SceneObject* RazHandR = nullptr;
    int32_t RazHandLAnimID = -1;
    int32_t RazHandRAnimID = -1;
    bool razHandRDelayed = false;

    std::vector<SurveyEntryHandler*> SurveyEntries;
    std::function<void(bool)> callback;
    int32_t curOptionSelected = -1;

    bool PelkoSurveyCompleted = false;
    bool CDMXSurveyCompleted = false;
    bool ZefraSurveyCompleted = false;
    bool BrontalSurveyCompleted = false;
    bool SeleccionMexicanaSurveyCompleted = false;
    bool KalveroSurveyCompleted = false;

    void Awake() override;

    bool IsSurveyActiveAndAvailableForCurTheme() const;
    bool SurveyHasBeenCompleted(SurveyCampaign survey) const;
    void ShowSurvey(std::function<void(bool)> cb);

    void OnBackBtnPressed();
    void OnSurveyBtnPressed();
    void OnPopupBtnPressed();
    void OnNewOptionSelected(int32_t numSelected);

    // The stored key of a campaign's flag; empty for None.
    static const char* CompletedKey(SurveyCampaign survey);

  private:
    void SetUpPanel();
    void PaintSubmitBtn();
    void AnimPopup(bool show);
    void EndSurvey();
    void CompleteSurvey();
    void StartHands();
    void AnimHand(SceneObject* hand, int32_t& animId, float delay);
    bool* Flag(SurveyCampaign survey);
};

}  // namespace veredicto
