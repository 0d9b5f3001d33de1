#pragma once
// The view of one card: the question card on top, the transition card under it, and the lesson
// cards of the home screen. Sets the drawing order of every part, the layout with or without a
// picture, the corner triangles, the sponsor logo and the game-over glow. The card is a world
// object (it swings in world units); its sprites draw by their own order and each text sits on
// its own small world canvas, whose order the card sets the same way.

#include <string>

#include "platform/engine/Component.h"
#include "platform/ui/Color.h"

namespace veredicto {

class QuestionChallengeHandler;
class SpriteRenderer;
class Text;

class SimpleCardHandler : public Component {
  public:
    // How many drawing steps one card sits above another.
    static constexpr int LayerDepth = 12;
    // Statement positions without and with a picture.
    static constexpr float kTxtX = -5.86f;
    static constexpr float kTxtYNoImg = 5.43f;
    // The box a picture is fitted into, centred above the statement, in world units.
    static constexpr float kImgMaxW = 13.6f;
    static constexpr float kImgMaxH = 7.4f;
    // The card's own art (not in the catalogue).
    static constexpr const char* kCardBgSprite = "QuestionCardBG";
    static constexpr const char* kCardLineSprite = "QuestionCardLine";

    SpriteRenderer* BG = nullptr;
    SpriteRenderer* Icon = nullptr;
    SpriteRenderer* QuestionImg = nullptr;
    SpriteRenderer* QuestionBottomLine = nullptr;
    SpriteRenderer* CardCover = nullptr;
    SpriteRenderer* CardCoverIcon = nullptr;
    SpriteRenderer* BottomBtn = nullptr;  // some cards only
    SpriteRenderer* BottomBtnArrow = nullptr;
    SpriteRenderer* BottomBtnArrow2 = nullptr;
    SpriteRenderer* CornerTL = nullptr;
    SpriteRenderer* CornerTR = nullptr;
    SpriteRenderer* CornerBL = nullptr;
    SpriteRenderer* CornerBR = nullptr;
    SpriteRenderer* NewsBottomBtn = nullptr;
    SpriteRenderer* BottomBrandLogo = nullptr;
    Text* BottomBtnTxt = nullptr;
    Text* ChoiceTxt = nullptr;
    Text* QuestionTxt = nullptr;
    Text* TopLvlTxt = nullptr;
    Text* NewsBottomBtnTxt = nullptr;
    SceneObject* GoGroup = nullptr;
    SpriteRenderer* GoEye = nullptr;
    SpriteRenderer* GoSparkL = nullptr;
    SpriteRenderer* GoSparkR = nullptr;
    SpriteRenderer* GoSnakeU = nullptr;
    SpriteRenderer* GoSnakeD = nullptr;
    SpriteRenderer* GoCirc01U = nullptr;
    SpriteRenderer* GoCirc01D = nullptr;
    SpriteRenderer* GoCirc02U = nullptr;
    SpriteRenderer* GoCirc02D = nullptr;
    SpriteRenderer* GoCirc03U = nullptr;
    SpriteRenderer* GoCirc03D = nullptr;
    QuestionChallengeHandler* questionChallengeHandler = nullptr;
    int MyBaseLayer = 0;

    void Awake() override { BindParts(); }
    void BindParts();
    void RemapReferences(const CloneMap& map) override;

    void SetOnBaseLayer(int layer, bool resetPos);
    void SetCardOver(const SimpleCardHandler& otherCard);
    // `img` is a sprite name (a question picture's runtime name); empty with `set` false.
    void SetCardLayoutForImg(bool set, const std::string& img);
    void SetCardLayoutForImg(const SimpleCardHandler& cardToCopy);
    void SetIconForCorners(int theme);
    void SetColorForCorners(Color color);
    void CheckBottomBrandLogo();
    void AnimCoverGlowForGameOver();

    // The statement side: text, the level line and its colour.
    void SetStatement(const std::string& text, const std::string& level, Color levelColor);
    void SetStatementLook(Color textColor, Color bgColor);
    // The card back, with the special back announcing the fill-in card.
    void ShowCover(bool show, bool special);

    // The drawing order of one text part (its canvas), for views that stack texts over the card.
    static void SetTextOrder(Text* text, int order);
    static void SetSpriteOrder(SpriteRenderer* sprite, int order);

  private:
    std::string logoSprite_;  // the sponsor logo of the current theme, empty for none
};

}  // namespace veredicto
