#pragma once
// The answer review: after a game the player pages through the cards just played, each with its
// statement, whether it was true, and what the player answered (or that time ran out). It reads
// the game loop's lists of that game, so it is offered only until the next game starts.

#include <cstdint>
#include <string>

#include "core/Question.h"
#include "platform/engine/Component.h"

namespace veredicto {

class Image;
class Text;

class CheckAnswersHandler : public Component {
  public:
    static inline CheckAnswersHandler* Instance = nullptr;

    // The fixed texts of the cards (not from the text table).
    // Two words on one line: run together they read as one made-up word.
    static constexpr const char* kTrueBanner = "SÍ CIERTO";
    static constexpr const char* kFalseBanner = "NO CIERTO";
    static constexpr const char* kAnsweredTop = "Respondiste:";
    static constexpr const char* kTimeOutTxt = "<voffset=1em><line-height=100%>TIEMPO\nAGOTADO";
    static constexpr float kAnswerFontSize = 15.76f;
    static constexpr float kTimeOutFontSize = 13.0f;

    SceneObject* PrevBtn = nullptr;
    SceneObject* NextBtn = nullptr;
    SceneObject* BackBtn = nullptr;
    SceneObject* IndicatorArrow = nullptr;
    SceneObject* MainCardGroup = nullptr;
    SceneObject* TransCardGroup = nullptr;
    SceneObject* UndercardGroup = nullptr;
    SceneObject* BottomCounterGroup = nullptr;
    SceneObject* ReviewUI = nullptr;  // the screen-side buttons and indicator, shown with the panel
    SceneObject* OpenBtn = nullptr;   // the home screen's button that offers the review
    Text* LeftCounterTxt = nullptr;
    Text* CenterCounterTxt = nullptr;
    Text* RightCounterTxt = nullptr;
    Text* QuestionTxt = nullptr;
    Text* ExplanationTxt = nullptr;
    Text* BannerAnswerTxt = nullptr;
    Text* TransQuestionTxt = nullptr;
    Text* TransExplanationTxt = nullptr;
    Text* TransBannerAnswerTxt = nullptr;
    Text* UndercardTopTxt = nullptr;
    Text* UndercardAnswerTxt = nullptr;
    Image* CardBarBG = nullptr;
    Image* TransCardBarBG = nullptr;
    Image* UndercardBG = nullptr;

    int32_t curCard = 0;
    Question curQuestion;
    int prevBtnAnimID = -1;
    int nextBtnAnimID = -1;

    void Awake() override;
    void OnDestroy() override;

    void AnimInResults();
    void OnPrevBtnPressed();
    void OnNextBtnPressed();
    void OnBackBtnPressed();
    // Shows or hides the home screen's way into the review.
    void OfferReview(bool offer);

    // What card `position` of the game just played shows: the statement dealt there, or the
    // fill-in card at its own place. Empty text when the game loop holds nothing there.
    struct CardView {
        std::string statement;
        bool isTrue = false;
        bool answeredRight = false;
        bool timedOut = false;
    };
    static CardView ViewFor(int32_t position);

    int32_t AnsweredCount() const;
    float GetIndicatorPos() const { return static_cast<float>(curCard) * 110.0f - 495.0f; }

  private:
    void BindParts();
    void FillCardInfo(bool copyToTrans);
    void CopyCard(bool copyToTrans);
    void AnimUI(bool animIn);
    void CheckSideBtnsAnim(bool fromNext);
    void MoveSideBtn(SceneObject* btn, float x, bool show, int& animID);
    void MoveIndicator(float delay, float secs);
    bool IsClassicGame() const;
};

}  // namespace veredicto
