#pragma once
// What the F3 overlay shows: frame, logic and draw times (smoothed, in milliseconds), the objects
// in the scene and the tweens running. The lines are rebuilt a few times a second only, so the
// overlay does not render new text textures every frame.

#include <string>
#include <vector>

namespace veredicto {

class Scene;

class FrameStats {
  public:
    static constexpr int kRefreshFrames = 15;

    // Seconds each part of the last frame took.
    void Add(double frame, double logic, double draw);
    // Refreshed every kRefreshFrames frames from the running averages and the scene's counts.
    const std::vector<std::string>& Lines(const Scene& scene);

    static size_t CountObjects(const Scene& scene, size_t* active = nullptr);

  private:
    double frame_ = 0.0, logic_ = 0.0, draw_ = 0.0;
    int sinceRefresh_ = kRefreshFrames;
    bool primed_ = false;
    std::vector<std::string> lines_;
};

}  // namespace veredicto
