#pragma once
// Serves the frame's screen-capture requests: the scene is drawn once more off-screen at the
// design size (1125 x 2436, the phone's full screen whatever the window is) and written as PNG
// with alpha. The off-screen target is made on the first capture and kept.

#include <memory>
#include <string>

#include "platform/render/Presenter.h"
#include "platform/services/Picture.h"

namespace veredicto {

class RenderTarget;
class Resources;
class Scene;
class ScreenCapture;

class SceneCapture {
  public:
    SceneCapture(Resources* resources, Presenter::Options options);
    ~SceneCapture();

    // The scene as drawn now, at the design size; empty (with the reason) when it cannot draw.
    Picture Draw(const Scene& scene, std::string* error = nullptr);
    // Answers every pending request of `requests` with the picture of the scene as it is now.
    void Serve(ScreenCapture& requests, const Scene& scene);

  private:
    Resources* resources_;
    Presenter::Options options_;
    std::unique_ptr<RenderTarget> target_;
    std::unique_ptr<Presenter> presenter_;
};

}  // namespace veredicto
