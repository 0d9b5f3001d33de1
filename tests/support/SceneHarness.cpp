/*
 * Drives a scene in tests through a clock that moves only when told. Each stepping method starts
 * the scene first, then repeats one pair of calls: the clock goes forward, then the scene steps,
 * so a frame sees its new time.
 */
#include "tests/support/SceneHarness.h"

#include <gtest/gtest.h>

#include <string>

namespace veredicto {

SceneObject* SceneHarness::Create(std::string_view path) {
    SceneObject* at = nullptr;
    while (!path.empty()) {
        const size_t slash = path.find('/');
        const std::string name(path.substr(0, slash));
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        SceneObject* next = at ? at->Find(name) : scene_.Find(name);
        // Only the missing links are made, each under the one before it, so paths with a common
        // parent share that object.
        at = next ? next : scene_.CreateObject(name, at);
    }
    return at;
}

SceneObject* SceneHarness::Find(std::string_view path) const {
    SceneObject* found = scene_.Find(path);
    EXPECT_NE(found, nullptr) << "no scene object at \"" << path << "\"";
    return found;
}

void SceneHarness::Start() {
    scene_.Start();
}

void SceneHarness::Step(int frames, float dt) {
    Start();
    for (int i = 0; i < frames; ++i) {
        clock_.Advance(dt);
        scene_.Step();
    }
}

void SceneHarness::StepSeconds(float seconds, float dt) {
    Start();
    double left = seconds;
    // The tolerance drops the rounding left by repeated subtraction, which would otherwise run as
    // one more, nearly empty frame.
    while (left > 1e-7) {
        const double step = left < dt ? left : dt;
        clock_.Advance(step);
        scene_.Step();
        left -= step;
    }
}

bool SceneHarness::StepUntil(const std::function<bool()>& done, float maxSeconds, float dt) {
    Start();
    for (double waited = 0.0; waited < maxSeconds; waited += dt) {
        clock_.Advance(dt);
        scene_.Step();
        if (done()) return true;
    }
    // With maxSeconds at zero no frame runs and this is the only check.
    return done();
}

}  // namespace veredicto
