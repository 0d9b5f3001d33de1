/*
 * Turns script text into a list of commands and plays that list back one frame at a time as
 * pointer, key and text input. Parsing stops at the first bad line, so a malformed script yields
 * no commands. During a run, BeforeStep first finishes what an earlier frame left open, a held
 * back key or a move in progress, and then lets RunCommands go on from next_. Commands that give
 * input end the frame, while checks and finished waits fall through to the next command. A failing
 * line records its error and sets done_, after which BeforeStep does nothing.
 */
#include "app/InputScript.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>

#include "platform/engine/Scene.h"
#include "platform/input/EventSystem.h"
#include "platform/input/Input.h"
#include "platform/ui/Screen.h"
#include "platform/ui/UiSpace.h"

namespace veredicto {

namespace {

// Splits on whitespace, which includes '\r', so a script with CRLF line ends reads the same as one
// with LF. A blank line gives an empty vector.
std::vector<std::string> Words(std::string_view line) {
    std::vector<std::string> words;
    std::istringstream in{std::string(line)};
    for (std::string w; in >> w;) words.push_back(w);
    return words;
}

// Accepts text that is a number from start to end: "1.5" passes, "1.5s" does not. On failure `out`
// keeps its old value.
bool ReadNumber(const std::string& text, double& out) {
    char* end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    // Empty text needs its own test, because strtod then stops at the terminator and looks as if
    // it had read everything. isfinite turns away "inf", "nan" and overflow such as "1e999".
    if (text.empty() || *end != '\0' || !std::isfinite(value)) return false;
    out = value;
    return true;
}

// The program's entry of that name in one of its tables; none when it has none.
template <typename Map>
const typename Map::mapped_type* Lookup(const ScriptCommands* commands, Map ScriptCommands::*table,
                                        const std::string& name) {
    // Without a table every name counts as unknown, so Parse refuses call, expect and the
    // condition form of until.
    if (commands == nullptr) return nullptr;
    const Map& map = commands->*table;
    const auto it = map.find(name);
    return it == map.end() ? nullptr : &it->second;
}

// A marker is a file in the sync folder: its name must stay inside it.
bool PlainName(const std::string& name) {
    // The leading-dot rule shuts out "." and "..", and also keeps names clear of the ".NAME.part"
    // files that signal writes.
    if (name.empty() || name.size() > 100 || name[0] == '.') return false;
    return std::all_of(name.begin(), name.end(), [](char ch) {
        return (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9') || ch == '.' ||
               ch == '-' || ch == '_';
    });
}

std::string LineError(int line, const std::string& why) {
    return "input script line " + std::to_string(line) + ": " + why;
}

}  // namespace

// Reads line by line and checks words, numbers and program names before anything runs. On failure
// the commands already read are dropped and `error` names the line; an empty script gives an empty
// list, not a failure.
std::optional<std::vector<InputCommand>> InputScript::Parse(std::string_view text, std::string& error,
                                                            const ScriptCommands* known) {
    std::vector<InputCommand> commands;
    int lineNo = 0;
    size_t start = 0;
    // `<=` lets empty text, and the empty piece after a final newline, go through the loop once;
    // the tests of `end` against the size then leave it. For "quit\n" the second pass has start 5
    // and size 5, finds no words and breaks.
    while (start <= text.size()) {
        const size_t end = std::min(text.find('\n', start), text.size());
        std::string_view line = text.substr(start, end - start);
        start = end + 1;
        ++lineNo;
        // The cut comes before the words are split, so a '#' inside a path, file name or typed
        // text also ends the line there.
        if (const size_t hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
        const std::vector<std::string> w = Words(line);
        if (w.empty()) {
            if (end == text.size()) break;
            continue;
        }
        InputCommand c;
        c.line = lineNo;
        // Returns nullopt so that a branch can set the error and leave Parse in one `return
        // fail(...)`.
        auto fail = [&](const std::string& why) {
            error = LineError(lineNo, why);
            return std::nullopt;
        };
        auto arity = [&](size_t n) { return w.size() == n; };
        const std::string& cmd = w[0];
        if (cmd == "wait") {
            if (!arity(2)) return fail("wait needs one number of seconds");
            if (!ReadNumber(w[1], c.seconds) || c.seconds < 0.0) return fail("bad number of seconds: " + w[1]);
            c.kind = InputCommand::Kind::Wait;
        } else if (cmd == "tap") {
            if (!arity(2)) return fail("tap needs one object path");
            c.kind = InputCommand::Kind::Tap;
            c.argument = w[1];
        } else if (cmd == "drag") {
            if (!arity(4)) return fail("drag needs an object path and two numbers");
            double dx = 0.0, dy = 0.0;
            if (!ReadNumber(w[2], dx)) return fail("bad number: " + w[2]);
            if (!ReadNumber(w[3], dy)) return fail("bad number: " + w[3]);
            c.kind = InputCommand::Kind::Drag;
            c.argument = w[1];
            c.delta = Vector2{static_cast<float>(dx), static_cast<float>(dy)};
        } else if (cmd == "swipe") {
            if (!arity(2) || (w[1] != "left" && w[1] != "right")) return fail("swipe needs left or right");
            c.kind = InputCommand::Kind::Swipe;
            c.direction = w[1] == "left" ? -1.0f : 1.0f;
        } else if (cmd == "key") {
            if (!arity(2) || (w[1] != "back" && w[1] != "backspace")) return fail("key knows back and backspace");
            c.kind = w[1] == "back" ? InputCommand::Kind::KeyBack : InputCommand::Kind::KeyBackspace;
        } else if (cmd == "type") {
            // The text is the rest of the line after one blank, so it may hold spaces ('#' still
            // starts a comment).
            const size_t at = line.find("type") + 4;
            // One blank after the command is dropped and further ones belong to the text: "type",
            // two spaces and "ab" types " ab".
            if (at >= line.size() || (line[at] != ' ' && line[at] != '\t')) return fail("type needs the text to type");
            c.kind = InputCommand::Kind::Type;
            c.argument = std::string(line.substr(at + 1));
            // Trailing spaces and the '\r' of a CRLF line are removed, so typed text cannot end in
            // a space. This also drops the gap before a comment: "type ab  # note" types "ab".
            while (!c.argument.empty() && (c.argument.back() == ' ' || c.argument.back() == '\r'))
                c.argument.pop_back();
            if (c.argument.empty()) return fail("type needs the text to type");
        } else if (cmd == "screenshot") {
            if (!arity(2)) return fail("screenshot needs one file name");
            c.kind = InputCommand::Kind::Screenshot;
            c.argument = w[1];
        } else if (cmd == "quit") {
            if (!arity(1)) return fail("quit takes nothing after it");
            c.kind = InputCommand::Kind::Quit;
        } else if (cmd == "until" && w.size() >= 2 && w[1].find('/') != std::string::npos) {
            // The object form: a path always holds a '/', a program's condition name never does.
            if (!arity(3)) return fail("until OBJECT/PATH needs one number of seconds after the path");
            if (!ReadNumber(w[2], c.seconds) || c.seconds < 0.0) return fail("bad number of seconds: " + w[2]);
            c.kind = InputCommand::Kind::UntilShown;
            c.argument = w[1];
        } else if (cmd == "signal") {
            if (!arity(2)) return fail("signal needs one marker name");
            if (!PlainName(w[1])) return fail("bad marker name: " + w[1]);
            c.kind = InputCommand::Kind::Signal;
            c.argument = w[1];
        } else if (cmd == "await") {
            if (!arity(3)) return fail("await needs a marker name and a number of seconds");
            if (!PlainName(w[1])) return fail("bad marker name: " + w[1]);
            if (!ReadNumber(w[2], c.seconds) || c.seconds < 0.0) return fail("bad number of seconds: " + w[2]);
            c.kind = InputCommand::Kind::Await;
            c.argument = w[1];
        } else if (cmd == "call" || cmd == "until" || cmd == "expect") {
            // Arguments start at the third word. The name is looked up here, so a misspelt one is
            // refused before the run begins.
            if (w.size() < 2) return fail(cmd + " needs a name");
            c.argument = w[1];
            c.words.assign(w.begin() + 2, w.end());
            bool found = false;
            if (cmd == "call") {
                c.kind = InputCommand::Kind::Call;
                found = Lookup(known, &ScriptCommands::operations, c.argument) != nullptr;
            } else if (cmd == "until") {
                c.kind = InputCommand::Kind::Until;
                c.seconds = kDefaultUntilSeconds;
                const size_t n = c.words.size();
                // The limit is recognised by its place, second from the end. "until ready p1
                // within 5" has words {p1, within, 5}: the limit becomes 5 and the condition is
                // given {p1}. Without it the default of 30 seconds stands.
                if (n >= 2 && c.words[n - 2] == "within") {
                    if (!ReadNumber(c.words[n - 1], c.seconds) || c.seconds < 0.0)
                        return fail("bad number of seconds: " + c.words[n - 1]);
                    c.words.resize(n - 2);
                }
                found = Lookup(known, &ScriptCommands::conditions, c.argument) != nullptr;
            } else {
                c.kind = InputCommand::Kind::Expect;
                // The first lone "=" splits the line and later ones belong to the expected text.
                // "expect score p1 = 10 points" gives words {p1} and expected "10 points". Nothing
                // after "=" means the value must be empty.
                const auto eq = std::find(c.words.begin(), c.words.end(), "=");
                if (eq == c.words.end()) return fail("expect needs = and the expected text");
                for (auto it = eq + 1; it != c.words.end(); ++it) c.expected += (it == eq + 1 ? "" : " ") + *it;
                // Erasing invalidates `eq`, so it has to follow the loop that reads the words
                // behind it.
                c.words.erase(eq, c.words.end());
                found = Lookup(known, &ScriptCommands::values, c.argument) != nullptr;
            }
            const char* what = cmd == "call" ? "operation " : cmd == "until" ? "condition " : "value ";
            if (!found) return fail("unknown " + std::string(what) + c.argument);
        } else {
            return fail("unknown command " + cmd);
        }
        commands.push_back(std::move(c));
        // The last line may lack a newline; stopping here keeps it from being followed by one
        // more, empty, pass.
        if (end == text.size()) break;
    }
    return commands;
}

// Puts the file's path in front of a parse error, so the message names both file and line. The
// binary read leaves '\r' in place for Parse to deal with.
std::optional<std::vector<InputCommand>> InputScript::ReadFile(const std::filesystem::path& file, std::string& error,
                                                               const ScriptCommands* known) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = "cannot read the input script " + file.string();
        return std::nullopt;
    }
    std::stringstream text;
    text << in.rdbuf();
    auto script = Parse(text.str(), error, known);
    if (!script) error = file.string() + ": " + error;
    return script;
}

// Lets a caller learn before the run whether a sync folder is needed; without one, a signal or
// await line fails when it is reached.
bool InputScript::UsesSync(const std::vector<InputCommand>& commands) {
    return std::any_of(commands.begin(), commands.end(), [](const InputCommand& c) {
        return c.kind == InputCommand::Kind::Signal || c.kind == InputCommand::Kind::Await;
    });
}

// Keeps plain pointers to the scene and the program's tables, so both must outlive the script.
InputScript::InputScript(std::vector<InputCommand> commands, Scene& scene, const ScriptCommands* programCommands)
    : commands_(std::move(commands)), scene_(&scene), programCommands_(programCommands) {}

// Ends the run at this line: next_ stays where it is and no later command is played. With a sync
// folder the failure picture replaces a screenshot request that has not been taken yet.
void InputScript::Fail(const InputCommand& c, const std::string& why) {
    error_ = LineError(c.line, why);
    done_ = true;
    // Two games side by side fail far from the person reading the log: keep what this one showed.
    if (!syncFolder_.empty()) screenshot_ = syncFolder_ / ("failed-line-" + std::to_string(c.line) + ".png");
}

// Works out both ends of the move and presses at the first. When it returns false the line has
// already failed and no pointer is down, so the caller must not start counting frames.
bool InputScript::StartMove(EventSystem& events, const InputCommand& c) {
    if (c.kind == InputCommand::Kind::Swipe) {
        const float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
        moveFrom_ = Vector2{w * 0.5f, h * 0.5f};
        // On a 1280 by 720 screen, a right swipe runs from (640, 360) to (1280, 360) and a left
        // one to (0, 360).
        moveTo_ = Vector2{c.direction > 0.0f ? w : 0.0f, h * 0.5f};
    } else {
        const SceneObject* object = scene_->Find(c.argument);
        if (object == nullptr || !object->activeInHierarchy()) {
            Fail(c, "no active object at " + c.argument);
            return false;
        }
        const auto centre = UiSpace::ScreenCenter(*object);
        if (!centre) {
            Fail(c, c.argument + " is not on screen");
            return false;
        }
        moveFrom_ = *centre;
        moveTo_ = *centre + (c.kind == InputCommand::Kind::Drag ? c.delta : Vector2{});
    }
    events.PointerDown(kPointer, moveFrom_);
    return true;
}

// Must be called once a frame, since moves and the held key count calls rather than time.
void InputScript::BeforeStep(EventSystem& events, double stepped) {
    if (done_) return;
    // Released on the call after the press, before new commands run, so the key stays down for one
    // frame. The script then goes on within this same frame.
    if (backHeld_) {
        Input::SetKey(KeyCode::Escape, false);
        backHeld_ = false;
    }
    // The press was step 0. Steps 1 to 7 move by eighths and step 8 releases: a drag of 80 to the
    // right passes 10, 20 and so on to 70, then lets go at 80.
    if (moveStep_ >= 0) {
        ++moveStep_;
        if (moveStep_ < kMoveFrames) {
            const float t = static_cast<float>(moveStep_) / static_cast<float>(kMoveFrames);
            events.PointerMove(kPointer, Vector2::Lerp(moveFrom_, moveTo_, t));
            return;
        }
        // The pointer is brought to the exact end before the release, since the last interpolated
        // point was only seven eighths of the way.
        events.PointerMove(kPointer, moveTo_);
        events.PointerUp(kPointer, moveTo_);
        moveStep_ = -1;
        return;  // the release is this frame's input; the script goes on next frame
    }
    RunCommands(events, stepped);
}

// `break` goes on to the next command in the same frame, while `return` leaves the rest for a
// later one. A command that has to wait returns without advancing next_, so it is tried again next
// frame.
void InputScript::RunCommands(EventSystem& events, double stepped) {
    while (next_ < commands_.size() && !done_) {
        const InputCommand& c = commands_[next_];
        switch (c.kind) {
            case InputCommand::Kind::Wait:
                // The end time is fixed on the first visit and kept over later frames. With
                // stepped at 2.0, "wait 0.5" ends on the first frame that reaches 2.5.
                if (waitUntil_ < 0.0) waitUntil_ = stepped + c.seconds;
                // The small tolerance keeps rounding in the summed frame times from costing an
                // extra frame.
                if (stepped + 1e-9 < waitUntil_) return;
                waitUntil_ = -1.0;
                ++next_;
                break;
            case InputCommand::Kind::Tap: {
                const SceneObject* object = scene_->Find(c.argument);
                if (object == nullptr || !object->activeInHierarchy()) return Fail(c, "no active object at " + c.argument);
                const auto centre = UiSpace::ScreenCenter(*object);
                if (!centre) return Fail(c, c.argument + " is not on screen");
                events.PointerDown(kPointer, *centre);
                events.PointerUp(kPointer, *centre);
                ++next_;
                return;  // one input a frame, as a finger gives
            }
            case InputCommand::Kind::Drag:
            case InputCommand::Kind::Swipe:
                if (!StartMove(events, c)) return;
                moveStep_ = 0;
                ++next_;
                return;
            case InputCommand::Kind::KeyBack:
                Input::SetKey(KeyCode::Escape, true);
                backHeld_ = true;
                ++next_;
                return;
            case InputCommand::Kind::KeyBackspace:
                events.Backspace();
                ++next_;
                return;
            case InputCommand::Kind::Type:
                events.TypeText(c.argument);
                ++next_;
                return;  // one keyboard entry a frame
            case InputCommand::Kind::Screenshot:
                screenshot_ = c.argument;
                ++next_;
                return;  // taken after this frame is drawn
            case InputCommand::Kind::Quit:
                done_ = true;
                return;
            case InputCommand::Kind::Call: {
                const auto* op = Lookup(programCommands_, &ScriptCommands::operations, c.argument);
                // Checked again here because the tables given to the constructor need not be those
                // Parse was given.
                if (op == nullptr) return Fail(c, "unknown operation " + c.argument);
                // An operation reports success with an empty string; other text is the reason it
                // failed.
                if (std::string why = (*op)(c.words); !why.empty()) return Fail(c, c.argument + " failed: " + why);
                ++next_;
                return;  // what it started gets this frame
            }
            case InputCommand::Kind::Until:
                if (!Until(c)) return;
                ++next_;
                break;
            case InputCommand::Kind::UntilShown: {
                if (!WaitInRealTime(c, Shown(c.argument), c.argument + " not shown")) return;
                ++next_;
                break;
            }
            case InputCommand::Kind::Signal: {
                if (syncFolder_.empty()) return Fail(c, "signal needs --sync DIR");
                const std::filesystem::path file = syncFolder_ / c.argument;
                // Written aside and renamed, so an await never sees a half-made marker.
                const std::filesystem::path part = syncFolder_ / ("." + c.argument + ".part");
                // The inner scope closes the file before the rename. The error code makes a failed
                // rename end the script with a message instead of an exception.
                std::error_code ec;
                { std::ofstream out(part, std::ios::binary | std::ios::trunc); }
                std::filesystem::rename(part, file, ec);
                if (ec) return Fail(c, "cannot create the marker " + file.string() + ": " + ec.message());
                ++next_;
                break;
            }
            case InputCommand::Kind::Await: {
                if (syncFolder_.empty()) return Fail(c, "await needs --sync DIR");
                std::error_code ec;
                // An error while looking counts as "not there yet", so the wait goes on until its
                // limit. The marker is left in place, and a later await of the same name finds it
                // at once.
                const bool there = std::filesystem::exists(syncFolder_ / c.argument, ec);
                if (!WaitInRealTime(c, there, "no signal " + c.argument)) return;
                ++next_;
                break;
            }
            case InputCommand::Kind::Expect: {
                const auto* value = Lookup(programCommands_, &ScriptCommands::values, c.argument);
                if (value == nullptr) return Fail(c, "unknown value " + c.argument);
                // Read once and compared exactly, without waiting. A value that takes time to
                // settle needs an until line before it.
                const std::string actual = (*value)(c.words);
                if (actual != c.expected)
                    return Fail(c, c.argument + " is \"" + actual + "\", expected \"" + c.expected + "\"");
                ++next_;
                break;
            }
        }
    }
    // Reached when the loop runs out of commands, not after a `return`. A script ending in a tap,
    // back key or screenshot is therefore done one call later, which leaves time for the key's
    // release.
    if (next_ >= commands_.size()) done_ = true;
}

// Asks the condition afresh on each frame; the time limit is left to WaitInRealTime.
bool InputScript::Until(const InputCommand& c) {
    const auto* condition = Lookup(programCommands_, &ScriptCommands::conditions, c.argument);
    if (condition == nullptr) {
        Fail(c, "unknown condition " + c.argument);
        return false;
    }
    return WaitInRealTime(c, (*condition)(c.words), c.argument + " not reached");
}

// The screen's edges count as inside: at a width of 1280, a centre at x = 1280 is shown and one at
// 1281 is not.
bool InputScript::Shown(const std::string& path) const {
    const SceneObject* object = scene_->Find(path);
    if (object == nullptr || !object->activeInHierarchy()) return false;
    const auto centre = UiSpace::ScreenCenter(*object);
    return centre && centre->x >= 0.0f && centre->y >= 0.0f && centre->x <= static_cast<float>(Screen::width()) &&
           centre->y <= static_cast<float>(Screen::height());
}

bool InputScript::WaitInRealTime(const InputCommand& c, bool reached, const std::string& what) {
    const auto now = std::chrono::steady_clock::now();
    // The clock starts on the line's first frame. One limit serves until and await alike, as a
    // single line waits at a time, so both ways out must clear it or the next wait would inherit
    // an old deadline.
    if (!untilLimit_)
        untilLimit_ = now + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                std::chrono::duration<double>(c.seconds));
    // Tested before the limit, so a condition that holds on a late frame still passes, and a limit
    // of 0 seconds still gets one check.
    if (reached) {
        untilLimit_.reset();
        return true;
    }
    if (now >= *untilLimit_) {
        untilLimit_.reset();
        std::ostringstream why;
        why << what << " within " << c.seconds << " s";
        Fail(c, why.str());
        return false;
    }
    // A headless frame does not wait for anything: let the replies come in without spinning.
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
    return false;
}

std::optional<std::filesystem::path> InputScript::TakeScreenshotRequest() {
    auto file = std::move(screenshot_);
    // A moved-from optional still holds a value, so without the reset the same request would be
    // handed out again on the next call.
    screenshot_.reset();
    return file;
}

}  // namespace veredicto
