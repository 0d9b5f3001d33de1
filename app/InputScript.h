#pragma once
// A small input script for `veredicto --headless --input FILE`, replayed in the headless loop's
// stepped time through the loop's event system (the mouse's path), so what it plays is what a
// person plays. One command a line; '#' starts a comment:
//
//   wait SECONDS              let the game run
//   tap OBJECT/PATH           press and release at the object's centre on screen
//   drag OBJECT/PATH DX DY    press there, move by (DX, DY) design pixels (y up), release
//   swipe left|right          the arrow keys' swipe: from the screen's centre to its edge
//   key back                  the back key, held for one frame
//   screenshot FILE           write this frame to FILE (PNG)
//   quit                      end the run
//
// An unknown command or a bad number is refused when the script is read; a path that names no
// active object is an error when its line runs. Both name the line, and the run exits non-zero.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Vector2.h"
#include "platform/render/FrameLoop.h"

namespace veredicto {

class Scene;

struct InputCommand {
    enum class Kind { Wait, Tap, Drag, Swipe, KeyBack, Screenshot, Quit };
    Kind kind = Kind::Wait;
    int line = 0;
    double seconds = 0.0;   // Wait
    std::string argument;   // Tap and Drag: the path; Screenshot: the file
    Vector2 delta;          // Drag
    float direction = 0.0f; // Swipe: -1 left, +1 right
};

class InputScript : public FrameDriver {
  public:
    // Frames a drag or swipe takes from press to release, as the arrow keys' swipe does.
    static constexpr int kMoveFrames = 8;

    // Reads a script; nothing and the reason ("line 3: ...") when a line is wrong.
    static std::optional<std::vector<InputCommand>> Parse(std::string_view text, std::string& error);
    static std::optional<std::vector<InputCommand>> ReadFile(const std::filesystem::path& file, std::string& error);

    InputScript(std::vector<InputCommand> commands, Scene& scene);

    void BeforeStep(EventSystem& events, double stepped) override;
    std::optional<std::filesystem::path> TakeScreenshotRequest() override;
    bool Done() const override { return done_; }
    const std::string& Error() const override { return error_; }

  private:
    static constexpr int kPointer = 0;
    // Runs commands from next_ until one has to wait for later frames.
    void RunCommands(EventSystem& events, double stepped);
    bool StartMove(EventSystem& events, const InputCommand& c);
    void Fail(const InputCommand& c, const std::string& why);

    std::vector<InputCommand> commands_;
    Scene* scene_;
    size_t next_ = 0;
    double waitUntil_ = -1.0;  // stepped time a wait ends; < 0: no wait running
    int moveStep_ = -1;        // -1: no drag or swipe in progress
    Vector2 moveFrom_, moveTo_;
    bool backHeld_ = false;
    std::optional<std::filesystem::path> screenshot_;
    bool done_ = false;
    std::string error_;
};

}  // namespace veredicto
