/*
 * Add folds each frame's timings into running averages, and Lines turns these and the scene's
 * counts into text that it caches. The two are independent: averages keep moving on every Add,
 * while the text changes only when Lines decides to rebuild it.
 */
#include "platform/render/FrameStats.h"

#include <cstdio>

#include "platform/engine/Scene.h"

namespace veredicto {

namespace {

// Goes into inactive objects too, so the total covers the whole tree below each root.
void Count(const SceneObject& object, size_t& all, size_t& active) {
    ++all;
    if (object.activeInHierarchy()) ++active;
    for (size_t i = 0; i < object.childCount(); ++i) Count(*object.child(i), all, active);
}

std::string Millis(const char* label, double seconds) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%-6s %6.2f ms", label, seconds * 1000.0);
    return buffer;
}

}  // namespace

// The first sample is taken as it is, so the averages do not climb slowly from zero. After that
// each sample moves them a tenth of the way: 10 ms followed by 20 ms reads 11 ms.
void FrameStats::Add(double frame, double logic, double draw) {
    // An exponential average steadies the numbers enough to read.
    constexpr double k = 0.1;
    if (!primed_) {
        frame_ = frame, logic_ = logic, draw_ = draw;
        primed_ = true;
        return;
    }
    frame_ += (frame - frame_) * k;
    logic_ += (logic - logic_) * k;
    draw_ += (draw - draw_) * k;
}

size_t FrameStats::CountObjects(const Scene& scene, size_t* active) {
    size_t all = 0, live = 0;
    for (size_t i = 0; i < scene.rootCount(); ++i) Count(*scene.root(i), all, live);
    if (active) *active = live;
    return all;
}

const std::vector<std::string>& FrameStats::Lines(const Scene& scene) {
    // The counter starts at kRefreshFrames, so the first call builds the lines; the next 14 return
    // them unchanged and the 15th rebuilds. It counts calls, so it stands still while nobody asks
    // for lines.
    if (++sinceRefresh_ < kRefreshFrames && !lines_.empty()) return lines_;
    sinceRefresh_ = 0;
    size_t active = 0;
    const size_t all = CountObjects(scene, &active);
    Scene& mutableScene = const_cast<Scene&>(scene);  // the count of tweens is a read
    lines_.clear();
    lines_.push_back(Millis("frame", frame_));
    lines_.push_back(Millis("logic", logic_));
    lines_.push_back(Millis("draw", draw_));
    lines_.push_back("objects " + std::to_string(all) + " (" + std::to_string(active) + " active)");
    lines_.push_back("tweens " + std::to_string(mutableScene.tweens().RunningCount()));
    return lines_;
}

}  // namespace veredicto
