#pragma once
// Keys as held, polled by game code once per frame. The presenter maps Escape (and a phone's
// back key) to KeyCode::Escape; tests press and release keys through the harness.

#include <array>
#include <cstddef>

namespace veredicto {

enum class KeyCode { Escape, LeftArrow, RightArrow, UpArrow, DownArrow, Return, Backspace };

class Input {
  public:
    static bool GetKey(KeyCode key) { return held_[Index(key)]; }
    static void SetKey(KeyCode key, bool held) { held_[Index(key)] = held; }
    static void ReleaseAll() { held_.fill(false); }

  private:
    static constexpr size_t kKeys = static_cast<size_t>(KeyCode::Backspace) + 1;
    static size_t Index(KeyCode key) { return static_cast<size_t>(key); }
    static inline std::array<bool, kKeys> held_{};
};

}  // namespace veredicto
