#pragma once
// The results panel that closes a finished classic, daily-deck, news or timed game: title and
// badge by the right answers, the deck and its level (or today's date), the ten answers and the
// coins, paid at opening. It offers to pay them again for a rewarded video or a sponsor survey,
// to share a picture of the result and, after a news game, to browse the news answers. Closing
// flies the coins to the counter and hands over to the award queue through the mascot bar's
// HideGreatGameShareable.
//
// Sections: fields; the player's buttons; opening; share capture.

#include <cstdint>
#include <string>
#include <vector>

#include "core/KnowledgeTier.h"
#include "platform/ui/Color.h"
#include "platform/engine/Vector2.h"
#include "platform/scene/SceneBinding.h"

namespace veredicto {

class CanvasGroup;
class CoinSplineAnimHandler;
class Image;
class ParticleSystem;
class RadivoBarHandler;
class SceneObject;
class Text;

class GreatGameShareableMomentHandler : public SceneComponent {
  public:
    static constexpr const char* kFirstResultsShownKey = "FirstResultsShown";
    static constexpr const char* kFirstResultsDismissedKey = "FirstResultsDismissed";
    static constexpr const char* kRevertTimer = "RevertUiAfterShare";
    // The fill-in card's mark in the row of answer squares, a square like the others: the timer
    // bar's own special marks are strips and would be squashed into the row.
    static constexpr const char* kSpecialCorrectMark = "SpecialSquareCorrectIcon";
    static constexpr const char* kSpecialIncorrectMark = "SpecialSquareIncorrectIcon";
    static constexpr float kRevertAfterShare = 0.1f;
    static constexpr float kTitleHeightBig = 899.0f;    // with laurels (8 right answers or more)
    static constexpr float kTitleHeightSmall = 835.0f;  // without
    static constexpr int32_t kAnswerCount = 10;

    // --- State ---
    int32_t tmpCorrect = 0;
    int32_t tmpCoinsToAdd = 0;  // paid at opening; doubled by a granted video
    bool GuardianMode = false;  // the score layout
    bool LameMode = false;      // neither 8, 9 nor 10 right answers
    KnowledgeTier tierToShow = KnowledgeTier::Nivel_00;
    int32_t FirstResultsShown = -1;  // -1: not read yet
    int32_t FirstResultsDismissed = -1;

    // --- Scene references ---
    CoinSplineAnimHandler* CoinAnimRef = nullptr;
    RadivoBarHandler* radivoBarHandler = nullptr;
    Text *TitleTxt = nullptr, *SubtitleTxt = nullptr, *LvlTxt = nullptr, *ThemeTxt = nullptr, *CoinsTxt = nullptr,
         *ShareBtnTxt = nullptr, *GuardianModeScoreTxt = nullptr, *GuardianModeShareScoreTxt = nullptr,
         *GuardianModeRecordTxt = nullptr;
    Image *BadgeBG = nullptr, *BadgeIconHider = nullptr, *BadgeIcon = nullptr, *LaurelL = nullptr, *LaurelR = nullptr,
          *ThemeBG = nullptr, *LvlBG = nullptr, *GuardianModeAnswersBG = nullptr, *AdBtnImg = nullptr,
          *AdBtnIconImg = nullptr;
    CanvasGroup* AdBtnCanvasGroup = nullptr;
    SceneObject *BackBtnGroup = nullptr, *ShareBtnGroup = nullptr, *NewsResultsBtnGroup = nullptr,
                *ContinueBtnGroup = nullptr, *ShareableMomentObjsGroup = nullptr,
                *ShareableMomentGuardianObjsGroup = nullptr, *CoinsGroup = nullptr, *CoinsGroupCoinIcon = nullptr,
                *LvlRhombusL = nullptr, *LvlRhombusR = nullptr, *TopParticleEmitter = nullptr,
                *TopTitleGroup = nullptr, *GuardiansGroup = nullptr, *AnswersGroup = nullptr,
                *GuardianModeAnswersGroup = nullptr, *GuardianModeRecordGroup = nullptr, *TopCoinBar = nullptr;
    std::vector<Image*> AnswerIcons;

    SceneObject* Panel = nullptr;  // shown while the results are up

    void Awake() override;
    void Start() override;
    bool Shown() const;

    // --- Called by game play ---
    void SetShareablePanel(int32_t correct);
    void RegisterTierToShow(KnowledgeTier tier) { tierToShow = tier; }

    // --- Buttons ---
    void OnbackBtnPressed();
    void OnShareBtnPressed();
    void OnAdBtnPressed();
    void OnNewsResultsBtnPressed();
    void RevertUiAfterShare();

    // The result table: by the exact number of right answers.
    struct ResultLook {
        const char* titleKey;
        const char* subtitleKey;  // empty: no subtitle
        int32_t badge;            // 8, 9, 10, or 0 for the plain hexagon
        Color hider;
        Color icon;
    };
    static ResultLook LookFor(int32_t correct);
    // "27 de diciembre": today's day and month name.
    static std::string TodayText();

  private:
    // The panel's parts sit under its Panel object.
    template <class T>
    void BindPanel(T*& field, const std::string& path) const {
        SceneComponent::Bind(field, "./GreatGamePanel/" + path.substr(2));
    }
    void PaintVideoButton();
    void OnAdRewarded(bool success);
    bool Locked() const;
};

}  // namespace veredicto
