#pragma once
// A small input script for `veredicto --input FILE`, replayed through the loop's event system (the
// mouse's path), so what it plays is what a person plays: headless in the loop's stepped time, in
// a window in real time. One command a line; '#' starts a comment:
//
//   wait SECONDS              let the game run
//   tap OBJECT/PATH           press and release at the object's centre on screen
//   drag OBJECT/PATH DX DY    press there, move by (DX, DY) design pixels (y up), release
//   swipe left|right          the arrow keys' swipe: from the screen's centre to its edge
//   key back                  the back key, held for one frame
//   key backspace             deletes one character of the focused text field
//   type TEXT                 types TEXT (the rest of the line, spaces kept) into the focused
//                             text field, as a keyboard does; tap the field first
//   screenshot FILE           write this frame to FILE (PNG)
//   until OBJECT/PATH SECONDS wait until the object at that path is shown (active, its centre on
//                             the screen); fails after SECONDS of real time. A path always holds
//                             a '/', which tells it from a program's condition below
//   signal NAME               with --sync DIR: create the marker file DIR/NAME
//   await NAME SECONDS        with --sync DIR: wait until DIR/NAME exists; fails after SECONDS
//                             of real time (another game's script signals it). With --sync, a
//                             line that fails also leaves DIR/failed-line-N.png, its last frame
//   quit                      end the run
//
// A program that adds script commands (app/ScriptCommands.h; the game adds none) also takes:
//
//   call NAME [ARG...]                   run its operation NAME
//   until NAME [ARG...] [within SECONDS] wait, frame after frame, until its condition holds;
//                                        fails after SECONDS of real time (default 30), since
//                                        what it waits for (a reply) runs on the wall clock
//   expect NAME [ARG...] = [TEXT...]     its value must read TEXT (words joined by one space)
//
// Marker names are plain file names (letters, digits, '.', '-', '_'; no leading '.').
// Arguments are single words. An unknown command, name or a bad number is refused when the
// script is read; a path that names no active object, a failed operation, a condition not
// reached or a value that differs is an error when its line runs. Both name the line, and the
// run exits non-zero.

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/ScriptCommands.h"
#include "platform/engine/Vector2.h"
#include "platform/render/FrameLoop.h"

namespace veredicto {

class Scene;

struct InputCommand {
    enum class Kind { Wait, Tap, Drag, Swipe, KeyBack, KeyBackspace, Type, Screenshot, Quit, Call, Until, Expect,
                      UntilShown, Signal, Await };
    Kind kind = Kind::Wait;
    int line = 0;
    double seconds = 0.0;   // Wait; Until, UntilShown, Await: the real-time limit
    // Tap, Drag, UntilShown: the path; Screenshot: the file; Type: the text; Call, Until, Expect:
    // the name; Signal, Await: the marker's name
    std::string argument;
    std::vector<std::string> words;  // Call, Until, Expect: the name's arguments
    std::string expected;   // Expect
    Vector2 delta;          // Drag
    float direction = 0.0f; // Swipe: -1 left, +1 right
};

class InputScript : public FrameDriver {
  public:
    // Frames a drag or swipe takes from press to release, as the arrow keys' swipe does.
    static constexpr int kMoveFrames = 8;
    static constexpr double kDefaultUntilSeconds = 30.0;

    // Reads a script; nothing and the reason ("line 3: ...") when a line is wrong. The names of
    // call, until and expect are checked against `known` (none known without it).
    static std::optional<std::vector<InputCommand>> Parse(std::string_view text, std::string& error,
                                                          const ScriptCommands* known = nullptr);
    static std::optional<std::vector<InputCommand>> ReadFile(const std::filesystem::path& file, std::string& error,
                                                             const ScriptCommands* known = nullptr);

    // Whether the script signals or awaits markers (it then needs a sync folder).
    static bool UsesSync(const std::vector<InputCommand>& commands);

    // `programCommands` outlives the script (none: it has no call, until or expect lines).
    InputScript(std::vector<InputCommand> commands, Scene& scene, const ScriptCommands* programCommands = nullptr);
    // The folder the markers of signal and await are in.
    void SetSyncFolder(std::filesystem::path folder) { syncFolder_ = std::move(folder); }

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
    // One frame of an until line: true once its condition holds.
    bool Until(const InputCommand& c);
    // One frame of a real-time wait (until, await): true once `reached`; fails the line with
    // `what` once its limit has passed.
    bool WaitInRealTime(const InputCommand& c, bool reached, const std::string& what);
    bool Shown(const std::string& path) const;

    std::vector<InputCommand> commands_;
    Scene* scene_;
    const ScriptCommands* programCommands_;
    std::optional<std::chrono::steady_clock::time_point> untilLimit_;
    std::filesystem::path syncFolder_;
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
