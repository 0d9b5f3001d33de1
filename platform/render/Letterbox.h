#pragma once
// Where the design canvas (1125 x 2436 screen pixels of the game, origin bottom left, y up) sits in
// the output (window or surface pixels, origin top left, y down): scaled to fit whole and centred,
// with bars on the sides that do not match the portrait aspect.

#include <algorithm>

#include "platform/engine/Vector2.h"
#include "platform/ui/Screen.h"

namespace veredicto {

class Letterbox {
  public:
    Letterbox() : Letterbox(Screen::kDesignWidth, Screen::kDesignHeight) {}
    Letterbox(int outputWidth, int outputHeight)
        : outputWidth_(std::max(outputWidth, 1)), outputHeight_(std::max(outputHeight, 1)) {
        scale_ =
            std::min(static_cast<float>(outputWidth_) / kWidth, static_cast<float>(outputHeight_) / kHeight);
        offsetX_ = (static_cast<float>(outputWidth_) - kWidth * scale_) * 0.5f;
        offsetY_ = (static_cast<float>(outputHeight_) - kHeight * scale_) * 0.5f;
    }

    int outputWidth() const { return outputWidth_; }
    int outputHeight() const { return outputHeight_; }
    // Output pixels per design pixel.
    float scale() const { return scale_; }
    float offsetX() const { return offsetX_; }
    float offsetY() const { return offsetY_; }

    Vector2 ToOutput(Vector2 design) const {
        return {offsetX_ + design.x * scale_, offsetY_ + (kHeight - design.y) * scale_};
    }
    Vector2 ToDesign(Vector2 output) const {
        return {(output.x - offsetX_) / scale_, kHeight - (output.y - offsetY_) / scale_};
    }

    // The canvas area in whole output pixels.
    int viewX() const { return static_cast<int>(offsetX_ + 0.5f); }
    int viewY() const { return static_cast<int>(offsetY_ + 0.5f); }
    int viewWidth() const { return static_cast<int>(kWidth * scale_ + 0.5f); }
    int viewHeight() const { return static_cast<int>(kHeight * scale_ + 0.5f); }

  private:
    static constexpr float kWidth = static_cast<float>(Screen::kDesignWidth);
    static constexpr float kHeight = static_cast<float>(Screen::kDesignHeight);

    int outputWidth_;
    int outputHeight_;
    float scale_ = 1.0f;
    float offsetX_ = 0.0f;
    float offsetY_ = 0.0f;
};

}  // namespace veredicto
