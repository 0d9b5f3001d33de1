#pragma once
// The scene's tweens. Each tween is a record in a flat array: the hot part (times, values, the
// owner) is walked every frame, the cold part (callbacks, accessors, the spline) only when the
// tween has them. Tweens made during the pass wait in a side list and join on the next frame;
// cancelled or finished ones are only marked and swept after the pass, so callbacks may create
// or cancel any tween, their own included. Ids only grow, so the array stays sorted by id and a
// lookup is a binary search. A steady frame allocates nothing.
//
// Time: a tween takes the frame's game delta, or the real delta when it ignores the time scale.
// Its delay is used up first and the rest of the frame goes into the tween; a loop's overshoot
// goes into the next loop; a frame longer than what is left ends the tween exactly at its end
// value and calls back once. A tween on an inactive object waits; on a destroyed object it ends
// without calling back.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/engine/Ease.h"
#include "platform/engine/Spline.h"

namespace veredicto {

class Component;
class SceneObject;

enum class TweenKind : uint8_t {
    Float,         // a bound float
    Value,         // no target: the per-step callback gets the value
    Custom,        // a getter and setter over up to four floats
    MoveWorld,     // transform position
    MoveLocal,     // transform local position
    MoveAnchored,  // rect anchored position
    Scale,         // local scale
    Rotate,        // local Euler angles
    Size,          // rect size delta
    SplineWorld,   // along a spline, world position
    SplineLocal,   // along a spline, local position
};

enum class LoopType : uint8_t { Restart, PingPong };

class TweenManager {
  public:
    static constexpr uint8_t kAxisX = 1, kAxisY = 2, kAxisZ = 4, kAllAxes = 7;

    struct Hot {
        SceneObject* owner = nullptr;
        const Component* part = nullptr;  // the element written to, when it is a component
        float* target = nullptr;
        int id = 0;
        float delay = 0.0f;
        float duration = 0.0f;
        float elapsed = 0.0f;  // in the current leg, after the delay
        int legsLeft = 1;      // including the current one; < 0 endless
        float from[4] = {};
        float to[4] = {};
        TweenKind kind = TweenKind::Value;
        Ease ease = Ease::Linear;
        uint8_t axes = kAllAxes;
        bool started = false;
        bool dead = false;
        bool realTime = false;
        bool reversed = false;  // ping-pong leg running back
        bool pingPong = false;
        bool relative = false;  // `to` holds an offset until the start
        bool fromSet = false;
        bool hasUpdate = false;
        bool hasComplete = false;
    };

    struct Cold {
        std::function<void(float)> onUpdate;
        std::function<void()> onComplete;
        std::function<void(float*)> get;
        std::function<void(const float*)> set;
        std::shared_ptr<const Spline> spline;
    };

    struct Ref {
        Hot* hot = nullptr;
        Cold* cold = nullptr;
        explicit operator bool() const { return hot != nullptr; }
    };

    // Adds a tween and returns it for its options; valid until the next Add or Step.
    Ref Add(TweenKind kind, SceneObject* owner, float duration);
    // The live tween with this id, or nothing.
    Ref Find(int id);

    void Cancel(int id);
    void CancelAll(const SceneObject* owner);
    bool IsRunning(int id) const;
    bool IsRunning(const SceneObject* owner) const;
    size_t RunningCount() const;

    void Step(float gameDelta, float realDelta);
    // Ends, without callbacks, the tweens of objects marked destroyed (still in memory).
    void DropDestroyed();

  private:
    bool Advance(size_t i, float dt);
    void Begin(Hot& t, Cold& c);
    void Apply(Hot& t, Cold& c, float legTime);
    void Read(const Hot& t, const Cold& c, float* out) const;
    void Merge();
    void Sweep();

    std::vector<Hot> hot_;
    std::vector<Cold> cold_;
    std::vector<Hot> addedHot_;
    std::vector<Cold> addedCold_;
    int nextId_ = 1;
    bool stepping_ = false;
    bool dirty_ = false;
};

}  // namespace veredicto
