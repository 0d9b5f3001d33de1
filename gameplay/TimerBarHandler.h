#pragma once
// One of the ten progress marks above the card: its filler shows the time spent on the card,
// and after the answer the mark shows right, wrong or timed out. The mark of the fill-in card
// shows the special icon from the start and the special result at the end.

#include "platform/engine/Component.h"
#include "platform/engine/Vector2.h"
#include "platform/ui/Color.h"

namespace veredicto {

class Image;

class TimerBarHandler : public Component {
  public:
    static constexpr float kIconRaisedY = 80.0f;
    static constexpr float kIconSecs = 0.35f;

    Transform* myRect = nullptr;
    Vector2 DefaultPos;  // rest position, set by the game loop
    Image* BgImg = nullptr;
    Image* BgFillerImg = nullptr;
    Image* CheckmarkImg = nullptr;
    bool timedOut = false;  // the mark's card was lost by time (read by the answer review)

    void Awake() override { BindParts(); }
    void BindParts();
    void RemapReferences(const CloneMap& map) override;

    void ClearFiller(bool animCheckmark);
    void SetCorrect(bool correct, bool timeout);
    void SetAsSpecial();
    void UpdateSpecialIcon(bool correct);
    // The filler of a running card timer, 0..1.
    void SetFill(float amount);

  private:
    void SetIcon(const std::string& sprite, bool nativeSize);
    void RaiseIcon();
    int iconTweenID_ = -1;
    Color fillerColor_ = Color::White();  // the scene's, brought back after a special mark
    // The icon's size at rest, tucked behind the bar; a raised icon takes its picture's size.
    Vector2 iconRestSize_;
    bool bound_ = false;
};

}  // namespace veredicto
