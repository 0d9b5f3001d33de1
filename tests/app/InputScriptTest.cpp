// The input script of `veredicto --headless --input`: its lines, its errors naming the line, and
// its replay through the event system in stepped time (taps reach a button, waits wait, a swipe
// is a drag, a missing or hidden object stops the run).
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/InputScript.h"
#include "platform/input/EventSystem.h"
#include "platform/input/Input.h"
#include "platform/input/PointerHandlers.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Screen.h"
#include "tests/support/SceneHarness.h"
#include "tests/support/SceneInput.h"

namespace veredicto {
namespace {

using Kind = InputCommand::Kind;

// Ten lines of text give eight commands: the comment line and the blank one yield nothing. The
// last line has no newline and must still be read.
TEST(InputScriptParse, ReadsEveryCommandAndSkipsComments) {
    std::string error;
    const auto script = InputScript::Parse(
        "# a comment line\n"
        "wait 1.5   # trailing comment\n"
        "\n"
        "tap A/B\n"
        "drag A/B -300 12.5\n"
        "swipe left\n"
        "swipe right\n"
        "key back\n"
        "screenshot out.png\n"
        "quit",
        error);
    ASSERT_TRUE(script) << error;
    // The size is asserted, not just expected, because the indexing below would run past the end
    // of a shorter list.
    ASSERT_EQ(script->size(), 8u);
    const auto& c = *script;
    EXPECT_EQ(c[0].kind, Kind::Wait);
    EXPECT_DOUBLE_EQ(c[0].seconds, 1.5);
    EXPECT_EQ(c[0].line, 2);
    EXPECT_EQ(c[1].kind, Kind::Tap);
    EXPECT_EQ(c[1].argument, "A/B");
    EXPECT_EQ(c[1].line, 4);
    EXPECT_EQ(c[2].kind, Kind::Drag);
    EXPECT_FLOAT_EQ(c[2].delta.x, -300.0f);
    EXPECT_FLOAT_EQ(c[2].delta.y, 12.5f);
    // A swipe carries only a sign: -1 for left and +1 for right.
    EXPECT_FLOAT_EQ(c[3].direction, -1.0f);
    EXPECT_FLOAT_EQ(c[4].direction, 1.0f);
    EXPECT_EQ(c[5].kind, Kind::KeyBack);
    EXPECT_EQ(c[6].argument, "out.png");
    EXPECT_EQ(c[7].kind, Kind::Quit);
}

// Each row must make the whole parse fail, with a message holding both the line number and the
// reason. A negative wait and 1e999, which overflows a double, count as bad numbers just like a
// word does.
TEST(InputScriptParse, ABadLineIsRefusedNamingIt) {
    struct Case {
        const char* text;
        const char* why;
    } cases[] = {
        {"wait 1\njump\n", "unknown command"},
        {"wait soon\n", "bad number"},
        {"wait -1\n", "bad number"},
        {"wait 1e999\n", "bad number"},
        {"wait\n", "wait needs"},
        {"drag A 10\n", "drag needs"},
        {"drag A 10 x\n", "bad number"},
        {"swipe up\n", "left or right"},
        {"key home\n", "back and backspace"},
        {"tap\n", "tap needs"},
        {"quit now\n", "quit takes"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::string error;
        EXPECT_FALSE(InputScript::Parse(c.text, error));
        const int line = std::string(c.text).rfind("wait 1\n", 0) == 0 ? 2 : 1;
        EXPECT_NE(error.find("line " + std::to_string(line)), std::string::npos) << error;
        EXPECT_NE(error.find(c.why), std::string::npos) << error;
    }
}

// A program's own commands: one operation, one condition, one value over a little state.
struct ProgramState {
    // Counts the calls of "start", refused ones included.
    int started = 0;
    bool ready = false;
    std::string value = "uno dos";
    std::vector<std::string> lastArgs;
    ScriptCommands commands;
    // The lambdas capture this, so the object has to stay where it is, uncopied, for as long as
    // its commands are in use.
    ProgramState() {
        commands.operations["start"] = [this](const ScriptCommands::Args& a) {
            lastArgs = a;
            ++started;
            // An empty result means success and other text is the reason for failure: "call start
            // bad" ends a run with "start failed: refused".
            return a.empty() || a[0] != "bad" ? std::string() : std::string("refused");
        };
        commands.conditions["ready"] = [this](const ScriptCommands::Args&) { return ready; };
        commands.values["value"] = [this](const ScriptCommands::Args&) { return value; };
    }
};

// Parsing with a command table only checks the names and splits the words; the operations
// themselves are called when the script runs.
TEST(InputScriptParse, ProgramCommandsTakeTheirArgumentsLimitAndExpectedText) {
    ProgramState program;
    std::string error;
    const auto script = InputScript::Parse(
        "call start a b\n"
        "until ready\n"
        "until ready x within 2.5\n"
        "expect value =   uno   dos  # spaces fold\n"
        "expect value k =\n",
        error, &program.commands);
    ASSERT_TRUE(script) << error;
    ASSERT_EQ(script->size(), 5u);
    const auto& c = *script;
    EXPECT_EQ(c[0].kind, Kind::Call);
    EXPECT_EQ(c[0].argument, "start");
    EXPECT_EQ(c[0].words, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(c[1].kind, Kind::Until);
    // Without "within", the condition gets the default limit. With it, the words before it stay
    // arguments: "ready x within 2.5" keeps "x" and takes 2.5 seconds.
    EXPECT_DOUBLE_EQ(c[1].seconds, InputScript::kDefaultUntilSeconds);
    EXPECT_EQ(c[2].words, std::vector<std::string>{"x"});
    EXPECT_DOUBLE_EQ(c[2].seconds, 2.5);
    EXPECT_EQ(c[3].kind, Kind::Expect);
    // Runs of spaces in the expected text fold to one and the ends are trimmed, so "   uno   dos
    // " becomes "uno dos".
    EXPECT_EQ(c[3].expected, "uno dos");
    EXPECT_TRUE(c[3].words.empty());
    EXPECT_EQ(c[4].words, std::vector<std::string>{"k"});
    // Nothing after the equals sign is a valid expectation of empty text, while a line with no
    // equals sign is an error.
    EXPECT_EQ(c[4].expected, "");
}

// Names are resolved while parsing, so a misspelt one is refused before any step runs. The table
// pointer may be null, and then even "start" is unknown.
TEST(InputScriptParse, AnUnknownProgramNameOrABadLimitIsRefused) {
    ProgramState program;
    struct Case {
        const char* text;
        const ScriptCommands* commands;
        const char* why;
    } cases[] = {
        {"call start\n", nullptr, "unknown operation start"},  // the game's scripts have none
        {"call stop\n", &program.commands, "unknown operation stop"},
        {"until done\n", &program.commands, "unknown condition done"},
        {"expect other = 1\n", &program.commands, "unknown value other"},
        {"expect value 1\n", &program.commands, "needs ="},
        {"until ready within soon\n", &program.commands, "bad number"},
        {"call\n", &program.commands, "needs a name"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::string error;
        EXPECT_FALSE(InputScript::Parse(c.text, error, c.commands));
        EXPECT_NE(error.find("line 1"), std::string::npos) << error;
        EXPECT_NE(error.find(c.why), std::string::npos) << error;
    }
}

// Drags and clicks as the game's swipe area and buttons receive them.
class Recorder : public Component, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
  public:
    // Begin and last are overwritten by each new gesture, while moves adds up over all of them and
    // ended stays true once set.
    void OnBeginDrag(const PointerEventData& d) override { begin = d.position; }
    void OnDrag(const PointerEventData& d) override {
        last = d.position;
        ++moves;
    }
    void OnEndDrag(const PointerEventData&) override { ended = true; }
    Vector2 begin, last;
    int moves = 0;
    bool ended = false;
};

// A small scene shared by the run tests: a zone stretched over the whole canvas to receive drags,
// a button that counts its clicks, and an inactive object that exists but cannot be used.
class InputScriptRun : public ::testing::Test {
  protected:
    void SetUp() override {
        input = std::make_unique<SceneInput>(harness);  // design-size screen, keys released
        SceneObject* canvas = harness.Create("UI");
        canvas->AddComponent<Canvas>();
        canvas->transform().SetAnchorMin(Vector2{0, 0});
        canvas->transform().SetAnchorMax(Vector2{1, 1});
        SceneObject* zone = harness.Create("UI/Zone");
        // Anchors from 0 to 1 on both axes stretch the zone over its parent, so its centre is the
        // screen's centre; the drag test computes its end point from that.
        zone->transform().SetAnchorMin(Vector2{0, 0});
        zone->transform().SetAnchorMax(Vector2{1, 1});
        zone->AddComponent<Image>();
        recorder = zone->AddComponent<Recorder>();
        SceneObject* btn = harness.Create("UI/Btn");
        btn->transform().SetSizeDelta(Vector2{200, 200});
        btn->transform().SetAnchoredPosition(Vector2{300, 600});  // clear of the screen centre
        btn->AddComponent<Image>();
        button = btn->AddComponent<Button>();
        button->onClick.Subscribe([this] { ++clicks; });
        SceneObject* hidden = harness.Create("UI/Hidden");
        hidden->transform().SetSizeDelta(Vector2{200, 200});
        hidden->AddComponent<Image>();
        // Inactive rather than absent: scripts must treat it as not shown although its path can be
        // found, and one test activates it later.
        hidden->SetActive(false);
        harness.Start();
    }
    // Runs the script as the headless loop does: the driver before each fixed step.
    double Run(InputScript& script, int maxFrames = 600) {
        // Counts the time of this call alone. A script that waits for something can be run for a
        // few frames, checked, and then passed in again to go on from its current command.
        double stepped = 0.0;
        for (int f = 0; f < maxFrames && !script.Done(); ++f) {
            // The script is given the time already stepped, so its first call sees 0. It acts
            // before the step so that the step processes the input it has just set.
            script.BeforeStep(input->events(), stepped);
            harness.Step();
            stepped += SceneHarness::kFrame;
        }
        return stepped;
    }
    static InputScript Script(const std::string& text, Scene& scene) {
        std::string error;
        auto commands = InputScript::Parse(text, error);
        // ASSERT cannot be used in a function that returns a value. After a failed parse the test
        // is marked as failed and goes on with an empty script.
        EXPECT_TRUE(commands) << error;
        return InputScript(commands.value_or(std::vector<InputCommand>{}), scene);
    }

    // Declared before input because members are destroyed in reverse order, so the input built on
    // the harness goes first.
    SceneHarness harness;
    std::unique_ptr<SceneInput> input;
    Recorder* recorder = nullptr;
    Button* button = nullptr;
    int clicks = 0;
};

// The tap's own frames come on top of the half second of waiting, hence the tolerance of 0.05 s on
// the total.
TEST_F(InputScriptRun, WaitsThenTapsTheButton) {
    InputScript script = Script("wait 0.5\ntap UI/Btn\nquit\n", harness.scene());
    const double stepped = Run(script);
    EXPECT_TRUE(script.Error().empty()) << script.Error();
    EXPECT_EQ(clicks, 1);
    EXPECT_NEAR(stepped, 0.5, 0.05) << "the tap came after the wait in stepped time";
}

// Two gestures in one script, both received by the zone. The swipe's end position is replaced by
// that of the drag.
TEST_F(InputScriptRun, SwipeAndDragAreDragsOverFrames) {
    InputScript script = Script("swipe right\ndrag UI/Zone -200 0\n", harness.scene());
    Run(script);
    EXPECT_TRUE(script.Error().empty()) << script.Error();
    EXPECT_TRUE(recorder->ended);
    EXPECT_GE(recorder->moves, InputScript::kMoveFrames) << "moved frame by frame";
    // The drag starts at the zone's centre, half the design width, and moves 200 to the left, so
    // its last position is known to within a unit.
    EXPECT_NEAR(recorder->last.x, Screen::kDesignWidth / 2.0f - 200.0f, 1.0f) << "the drag's end";
}

// The frames are stepped by hand because the key has to be looked at between them: pressed by the
// first BeforeStep, released by the next one.
TEST_F(InputScriptRun, KeyBackIsHeldForOneFrame) {
    InputScript script = Script("key back\nwait 0.1\n", harness.scene());
    script.BeforeStep(input->events(), 0.0);
    EXPECT_TRUE(Input::GetKey(KeyCode::Escape));
    harness.Step();
    script.BeforeStep(input->events(), SceneHarness::kFrame);
    EXPECT_FALSE(Input::GetKey(KeyCode::Escape));
}

TEST_F(InputScriptRun, AMissingOrHiddenObjectStopsTheRunNamingTheLine) {
    for (const char* text : {"wait 0.1\ntap UI/Nothing\ntap UI/Btn\n", "wait 0.1\ndrag UI/Hidden 10 0\ntap UI/Btn\n"}) {
        SCOPED_TRACE(text);
        clicks = 0;
        InputScript script = Script(text, harness.scene());
        Run(script);
        EXPECT_TRUE(script.Done());
        EXPECT_NE(script.Error().find("line 2"), std::string::npos) << script.Error();
        EXPECT_EQ(clicks, 0) << "nothing after the failed line runs";
    }
}

// Walks one script through call, until, expect and tap, in two runs with the condition changed
// between them.
TEST_F(InputScriptRun, ProgramCommandsCallWaitForTheirConditionAndCompareValues) {
    ProgramState program;
    std::string error;
    auto commands = InputScript::Parse("call start a\nuntil ready\nexpect value = uno dos\ntap UI/Btn\n", error,
                                       &program.commands);
    ASSERT_TRUE(commands) << error;
    // The script gets the address of the program's table and calls into it while running, so
    // program is declared first and outlives it.
    InputScript script(std::move(*commands), harness.scene(), &program.commands);
    // Five frames are enough to make the call and reach the until line, where the script stays
    // because ready is still false.
    Run(script, 5);
    EXPECT_EQ(program.started, 1);
    EXPECT_EQ(program.lastArgs, std::vector<std::string>{"a"});
    EXPECT_FALSE(script.Done()) << "waits while the condition does not hold";
    EXPECT_EQ(clicks, 0);
    program.ready = true;
    // Same script object: it resumes at the until line without repeating the call, then compares
    // the value and taps.
    Run(script);
    EXPECT_TRUE(script.Error().empty()) << script.Error();
    EXPECT_EQ(clicks, 1);
}

TEST_F(InputScriptRun, AFailedCallAnUnreachedConditionOrAnotherValueStopsTheRun) {
    ProgramState program;
    // Differs from the "uno dos" the last row expects, so the message can show both texts.
    program.value = "tres";
    struct Case {
        const char* text;
        const char* why;
    } cases[] = {
        {"wait 0.1\ncall start bad\ntap UI/Btn\n", "start failed: refused"},
        {"wait 0.1\nuntil ready within 0.05\ntap UI/Btn\n", "ready not reached within 0.05 s"},
        {"wait 0.1\nexpect value = uno dos\ntap UI/Btn\n", "value is \"tres\", expected \"uno dos\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        clicks = 0;
        std::string error;
        auto commands = InputScript::Parse(c.text, error, &program.commands);
        ASSERT_TRUE(commands) << error;
        InputScript script(std::move(*commands), harness.scene(), &program.commands);
        // The frame cap is far beyond what these scripts need, so Done comes from the failure and
        // not from running out of frames.
        Run(script, 100000);
        EXPECT_TRUE(script.Done());
        EXPECT_NE(script.Error().find("line 2"), std::string::npos) << script.Error();
        EXPECT_NE(script.Error().find(c.why), std::string::npos) << script.Error();
        EXPECT_EQ(clicks, 0) << "nothing after the failed line runs";
    }
}

// BeforeStep only records the request; the caller that draws the frame collects it. Taking it
// clears it, so the second take in the same frame finds nothing.
TEST_F(InputScriptRun, ScreenshotIsRequestedOnceForItsFrame) {
    InputScript script = Script("screenshot a.png\nwait 0.1\n", harness.scene());
    script.BeforeStep(input->events(), 0.0);
    auto file = script.TakeScreenshotRequest();
    ASSERT_TRUE(file);
    EXPECT_EQ(file->string(), "a.png");
    EXPECT_FALSE(script.TakeScreenshotRequest());
}

}  // namespace
}  // namespace veredicto

namespace veredicto {
namespace {

// The field is added to the running scene. The tap comes first because typed text goes to the
// field that was tapped.
TEST_F(InputScriptRun, TypeEntersTheRestOfTheLineIntoTheTappedFieldAndBackspaceDeletesACharacter) {
    SceneObject* fieldObject = harness.Create("UI/Field");
    fieldObject->transform().SetSizeDelta(Vector2{400, 120});
    fieldObject->transform().SetAnchoredPosition(Vector2{-300, -600});
    fieldObject->AddComponent<Image>();
    auto* field = fieldObject->AddComponent<InputField>();
    InputScript script = Script("tap UI/Field\ntype Más de  dos   # not typed\nkey backspace\ntype ó\n", harness.scene());
    Run(script);
    EXPECT_TRUE(script.Error().empty()) << script.Error();
    // Traced: "Más de  dos" is typed, backspace removes the "s" to leave "Más de  do", and the
    // second type line appends "ó". The double space survives, unlike in an expect line.
    EXPECT_EQ(field->text, "Más de  doó") << "spaces inside kept, the trailing ones and the comment not";

    std::string error;
    // A type line needs text, and enter is not among the accepted keys.
    EXPECT_FALSE(InputScript::Parse("type\n", error));
    EXPECT_NE(error.find("line 1"), std::string::npos) << error;
    EXPECT_FALSE(InputScript::Parse("key enter\n", error));
}

}  // namespace
}  // namespace veredicto

namespace veredicto {
namespace {

// The window's real-time lines: an object awaited by its path, markers between two games.
TEST(InputScriptParse, ObjectWaitsAndMarkersReadTheirPathNameAndLimit) {
    ProgramState program;
    std::string error;
    const auto script = InputScript::Parse(
        "until UI/Btn 60\n"
        "until ready within 2\n"  // no '/': the program's condition
        "signal a-turn_1.done\n"
        "await b-turn 12.5\n",
        error, &program.commands);
    ASSERT_TRUE(script) << error;
    ASSERT_EQ(script->size(), 4u);
    const auto& c = *script;
    // The slash in the path makes this a wait for an object, with a bare number as its limit;
    // "ready" has none and goes to the program's conditions.
    EXPECT_EQ(c[0].kind, Kind::UntilShown);
    EXPECT_EQ(c[0].argument, "UI/Btn");
    EXPECT_DOUBLE_EQ(c[0].seconds, 60.0);
    EXPECT_EQ(c[1].kind, Kind::Until);
    EXPECT_EQ(c[1].argument, "ready");
    EXPECT_EQ(c[2].kind, Kind::Signal);
    EXPECT_EQ(c[2].argument, "a-turn_1.done");
    EXPECT_EQ(c[3].kind, Kind::Await);
    EXPECT_DOUBLE_EQ(c[3].seconds, 12.5);
    // Signal and await need the shared folder. The first two commands, both until lines, do not,
    // so the shortened list must answer false.
    EXPECT_TRUE(InputScript::UsesSync(c));
    EXPECT_FALSE(InputScript::UsesSync(std::vector<InputCommand>(c.begin(), c.begin() + 2)));

    struct Case {
        const char* text;
        const char* why;
    } cases[] = {
        {"until UI/Btn\n", "needs one number"},
        {"until UI/Btn within 5\n", "needs one number"},
        {"until UI/Btn soon\n", "bad number"},
        {"until UI/Btn -1\n", "bad number"},
        {"signal\n", "signal needs"},
        {"signal a b\n", "signal needs"},
        {"signal ../up\n", "bad marker name"},
        {"signal .hidden\n", "bad marker name"},
        {"await a\n", "await needs"},
        {"await a/b 5\n", "bad marker name"},
        {"await a x\n", "bad number"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.text);
        EXPECT_FALSE(InputScript::Parse(std::string("wait 1\n") + k.text, error));
        EXPECT_NE(error.find("line 2"), std::string::npos) << error;
        EXPECT_NE(error.find(k.why), std::string::npos) << error;
    }
}

class InputScriptSync : public InputScriptRun {
  protected:
    void SetUp() override {
        // The scene comes from the base fixture; this one adds a folder in which scripts leave
        // markers for each other.
        InputScriptRun::SetUp();
        folder = std::filesystem::temp_directory_path() /
                 ("veredicto-sync-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // The name is built from the seed and the test's name and may exist from an interrupted
        // run. Old markers would satisfy an await at once, so the folder starts empty.
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
    }
    void TearDown() override { std::filesystem::remove_all(folder); }
    InputScript Synced(const std::string& text) {
        // Each call makes an independent script on the same scene and folder, so two of them can
        // signal each other within one test.
        InputScript script = Script(text, harness.scene());
        script.SetSyncFolder(folder);
        return script;
    }
    std::filesystem::path folder;
};

TEST_F(InputScriptSync, AnObjectOrMarkerNotThereInTimeFailsNamingTheLine) {
    struct Case {
        const char* text;
        const char* why;
    } cases[] = {
        {"wait 0.1\nuntil UI/Hidden 0.05\ntap UI/Btn\n", "UI/Hidden not shown within 0.05 s"},
        {"wait 0.1\nuntil UI/Nothing 0.05\ntap UI/Btn\n", "UI/Nothing not shown within 0.05 s"},
        {"wait 0.1\nawait other 0.05\ntap UI/Btn\n", "no signal other within 0.05 s"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        clicks = 0;
        InputScript script = Synced(c.text);
        Run(script, 100000);
        EXPECT_TRUE(script.Done());
        EXPECT_NE(script.Error().find("line 2"), std::string::npos) << script.Error();
        EXPECT_NE(script.Error().find(c.why), std::string::npos) << script.Error();
        EXPECT_EQ(clicks, 0) << "nothing after the failed line runs";
        const auto shot = script.TakeScreenshotRequest();
        // A failed script asks for a picture in the sync folder, named after the failing line. If
        // there is no request, value_or gives an empty path and the comparison fails.
        EXPECT_EQ(shot.value_or(""), folder / "failed-line-2.png") << "the frame it failed on is kept";
    }
    // Without a folder the markers have nowhere to be.
    InputScript bare = Script("signal x\n", harness.scene());
    Run(bare);
    // The text parses without a folder; the failure comes only when the signal line runs.
    EXPECT_NE(bare.Error().find("line 1: signal needs --sync DIR"), std::string::npos) << bare.Error();
}

// Two scripts take turns: the first waits for the object, taps, then waits for "go", which the
// second one leaves in the folder.
TEST_F(InputScriptSync, WaitsForTheObjectToShowAndForTheOtherScriptsSignal) {
    InputScript script = Synced("until UI/Hidden 30\ntap UI/Btn\nawait go 30\nsignal done\n");
    Run(script, 5);
    EXPECT_FALSE(script.Done()) << "waits while the object is hidden";
    harness.scene().Find("UI/Hidden")->SetActive(true);
    // Once the object is active, five more frames cover the tap and bring the script to its await
    // line, where it stays because the marker does not exist yet.
    Run(script, 5);
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(script.Done()) << "waits for the marker";
    InputScript other = Synced("signal go\n");
    Run(other);
    EXPECT_TRUE(other.Error().empty()) << other.Error();
    Run(script);
    EXPECT_TRUE(script.Done());
    EXPECT_TRUE(script.Error().empty()) << script.Error();
    // A signal is a file in the folder with the marker's name, which is why names with a slash or
    // a leading dot are refused when parsed.
    EXPECT_TRUE(std::filesystem::exists(folder / "done"));
}

}  // namespace
}  // namespace veredicto
