#pragma once
// The screen in pixels, as the presenter last reported it. Screen positions of pointer events are
// in these pixels with the origin at the bottom left and y up, as on the phone engine. The
// default is the design size, so headless runs lay out as the real portrait phone.

namespace veredicto {

class Screen {
  public:
    static constexpr int kDesignWidth = 1125;
    static constexpr int kDesignHeight = 2436;

    static int width() { return width_; }
    static int height() { return height_; }
    static float aspect() { return static_cast<float>(width_) / static_cast<float>(height_); }
    // Sizes below one pixel are taken as one, so nothing divides by zero.
    static void SetSize(int width, int height) {
        width_ = width > 0 ? width : 1;
        height_ = height > 0 ? height : 1;
    }
    static void ResetToDesignSize() { SetSize(kDesignWidth, kDesignHeight); }

  private:
    static inline int width_ = kDesignWidth;
    static inline int height_ = kDesignHeight;
};

}  // namespace veredicto
