#pragma once
// The fill-in card's view on a card: four text pieces around three blanks, and per blank a row
// with its two options, a highlight mask that widens with the drag and a divider. The player
// fills the blanks in order; the game loop decides what a choice means.

#include <array>
#include <cstdint>

#include "core/QuestionChallenge.h"
#include "platform/engine/Component.h"
#include "platform/ui/Color.h"

namespace veredicto {

class Image;
class SceneObject;
class SimpleCardHandler;
class SpriteRenderer;
class Text;

class QuestionChallengeHandler : public Component {
  public:
    static constexpr float kOptionX = 175.0f;
    static constexpr float kOptionY = -4.4f;
    static constexpr float kMaskMinW = 14.0f;
    static constexpr float kMaskMaxW = 715.0f;
    static constexpr float kMaskH = 120.0f;
    static constexpr float kMaskDragH = 122.0f;
    static constexpr Color kRowInPlayColor = Color::FromBytes(90, 101, 227, 255);
    static constexpr Color kRowDoneColor = Color::FromBytes(233, 155, 60, 255);
    static constexpr Color kRowWaitingMaskColor = Color::FromBytes(233, 184, 77, 255);
    static constexpr Color kRowWaitingMaskedTxtColor = Color::FromBytes(233, 205, 144, 255);
    // The fill-in card's own art (not in the catalogue).
    static constexpr const char* kCardBgSprite = "ChallengeCardBG";
    static constexpr const char* kCornerSprite = "ChallengeCornerTriangle";
    static constexpr const char* kRowSprite = "SpecialCardAnswerRowBG";
    static constexpr Color kMarkerDoneColor = Color::FromBytes(233, 155, 60, 0);

    // One blank's row.
    struct Row {
        SpriteRenderer* Ans = nullptr;     // row background
        SceneObject* AnsCanvas = nullptr;  // the row's own canvas
        Image* AnsMask = nullptr;          // highlight: its width shows the drag
        Image* MiddleBar = nullptr;
        Text* ATxt = nullptr;  // left option (2r)
        Text* BTxt = nullptr;  // right option (2r + 1)
        Text* MaskedATxt = nullptr;
        Text* MaskedAOnTopTxt = nullptr;
        Text* MaskedBTxt = nullptr;
    };

    SceneObject* ChallengeGroup = nullptr;
    Text* ChallengeQuestionTxt01 = nullptr;
    Text* ChallengeQuestionTxt02 = nullptr;
    Text* ChallengeQuestionTxt03 = nullptr;
    Text* ChallengeQuestionTxt04 = nullptr;
    SpriteRenderer* ChallengeBG = nullptr;
    SpriteRenderer* ChallengeCornerTL = nullptr;
    SpriteRenderer* ChallengeCornerTR = nullptr;
    SpriteRenderer* ChallengeCornerBL = nullptr;
    SpriteRenderer* ChallengeCornerBR = nullptr;
    std::array<Row, 3> Rows;
    SpriteRenderer* SelectedMarker = nullptr;
    SimpleCardHandler* ParentCard = nullptr;

    QuestionChallenge curChallengeRef;
    int32_t curQuestion = 0;  // the blank in play
    bool blockMaskUpdate = false;

    void Awake() override { BindParts(); }
    void BindParts();
    void RemapReferences(const CloneMap& map) override;
    // The drawing orders of the fill-in parts above the card's base layer.
    void SetOnBaseLayer(int layer);

    void SetAssetsForIntroPos(int32_t ChallengeRefIndex);
    void AnimAssetsIn();
    void SetQuestionOverCover();
    void UpdateAnswerMask(float normVal);
    void PaintSelectedAnswer(int32_t indx);
    void SetNextQuestion();
    void SetMarkerForAns();
    void ClearChallengeTxt();
    void OnChallengeBtnPressed(int32_t btn);
    void OnChallengeCardSelected(int32_t cardNum);

  private:
    Row* RowAt(int32_t r);
    static void SetX(Text* text, float x);
    void WireOptionTaps();
    int32_t baseLayer_ = 0;
    bool tapsWired_ = false;
    int markerTweenID_ = -1;
};

}  // namespace veredicto
