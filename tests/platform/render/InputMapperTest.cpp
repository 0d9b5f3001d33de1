// The window's input as the game sees it: the mouse as pointer 0 in design pixels, the arrow keys
// as a swipe over several frames, the back key, focus, pause and the loop's requests.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/input/EventSystem.h"
#include "platform/input/Input.h"
#include "platform/input/PointerHandlers.h"
#include "platform/render/InputMapper.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"
#include "tests/support/SceneHarness.h"

namespace veredicto {
namespace {

// A copy of the parts of an event that the tests check, so they can be read after the event is
// over.
struct Seen {
    std::string kind;
    Vector2 position;
    int pointer;
};

// Keeps pointer events and application events in two lists, since the window test compares the
// second one as a whole.
class Recorder : public Component,
                 public IPointerDownHandler,
                 public IPointerUpHandler,
                 public IBeginDragHandler,
                 public IDragHandler,
                 public IEndDragHandler {
  public:
    std::vector<Seen> seen;
    std::vector<std::string> app;

    void OnPointerDown(const PointerEventData& d) override {
        seen.push_back({"down", d.position, d.pointerId});
    }
    void OnPointerUp(const PointerEventData& d) override { seen.push_back({"up", d.position, d.pointerId}); }
    void OnBeginDrag(const PointerEventData& d) override {
        seen.push_back({"begin", d.position, d.pointerId});
    }
    void OnDrag(const PointerEventData& d) override { seen.push_back({"drag", d.position, d.pointerId}); }
    void OnEndDrag(const PointerEventData& d) override { seen.push_back({"end", d.position, d.pointerId}); }
    void OnApplicationFocus(bool focused) override { app.push_back(focused ? "focus" : "blur"); }
    void OnApplicationPause(bool paused) override { app.push_back(paused ? "pause" : "resume"); }

    int Count(const std::string& kind) const {
        int n = 0;
        for (const Seen& s : seen) n += s.kind == kind;
        return n;
    }
    // Returns a pointer into the vector, or null if there is no such event. It is valid only until
    // the next event is recorded or the list is cleared.
    const Seen* First(const std::string& kind) const {
        for (const Seen& s : seen)
            if (s.kind == kind) return &s;
        return nullptr;
    }
};

// Builds a mouse event in window pixels. Motion events carry the left button in their state mask
// even when no press was sent, so a test that wants a plain hover relies on the missing
// button-down event.
SDL_Event Mouse(Uint32 type, int x, int y) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
        e.motion.x = x, e.motion.y = y;
        e.motion.state = SDL_BUTTON_LMASK;
    } else {
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = x, e.button.y = y;
    }
    return e;
}

// The repeat flag marks the events SDL sends while a key is held down, which several tests expect
// to be treated differently from the first press.
SDL_Event Key(Uint32 type, SDL_Keycode key, bool repeat = false) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = key;
    e.key.repeat = repeat ? 1 : 0;
    return e;
}

SDL_Event Window(Uint8 what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    return e;
}

class InputMapperTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Key state is reached through static calls and is not tied to this scene, so keys left
        // down elsewhere are let go before and after each test.
        Input::ReleaseAll();
        SceneObject* canvas = h.Create("Canvas");
        canvas->AddComponent<Canvas>();
        SceneObject* pad = h.Create("Canvas/Pad");
        // Anchors from corner to corner with no extra size stretch the pad over the whole canvas,
        // so a press anywhere on it is recorded.
        pad->transform().SetAnchors(Vector2::Zero(), Vector2::One());
        pad->transform().SetSizeDelta(Vector2::Zero());
        pad->AddComponent<Image>();
        recorder = pad->AddComponent<Recorder>();
        h.Start();
        // A window wider than the portrait canvas: bars left and right.
        mapper.SetView(Letterbox(600, 900));
    }
    void TearDown() override { Input::ReleaseAll(); }

    SceneHarness h;
    // The event system and the mapper refer to the harness's scene, and the mapper to the event
    // system, so this order of declaration must stay.
    EventSystem events{h.scene()};
    InputMapper mapper{h.scene(), events};
    Recorder* recorder = nullptr;
};

TEST_F(InputMapperTest, MouseIsPointerZeroInDesignPixels) {
    // The same size as the view given to the mapper in the setup, so its conversion can serve as
    // the expected value.
    const Letterbox box(600, 900);
    mapper.Handle(Mouse(SDL_MOUSEMOTION, 100, 100));  // no button: a touch screen has no hover
    EXPECT_TRUE(recorder->seen.empty());

    mapper.Handle(Mouse(SDL_MOUSEBUTTONDOWN, 300, 450));
    // Five moves of 20 window pixels, with a frame after each, as a real drag would be spread out.
    for (int x = 320; x <= 400; x += 20) {
        mapper.Handle(Mouse(SDL_MOUSEMOTION, x, 450));
        h.Step();
    }
    mapper.Handle(Mouse(SDL_MOUSEBUTTONUP, 400, 450));

    const Seen* down = recorder->First("down");
    ASSERT_NE(down, nullptr);
    EXPECT_EQ(down->pointer, 0);
    // The window's centre is the canvas's centre, whatever the bars.
    EXPECT_NEAR(down->position.x, 562.5f, 1.5f);
    EXPECT_NEAR(down->position.y, 1218.0f, 1.5f);
    EXPECT_EQ(recorder->Count("begin"), 1);
    EXPECT_GE(recorder->Count("drag"), 1);
    const Seen* end = recorder->First("end");
    ASSERT_NE(end, nullptr);
    EXPECT_NEAR(end->position.x, box.ToDesign({400, 450}).x, 0.01f);
    // The window is 900 high for 2436 design pixels, a scale of about 2.71. The mouse ends 100
    // pixels right of the centre, so x is about 562.5 + 271 = 833.
    EXPECT_GT(end->position.x, 800.0f) << "window pixels must be scaled up to design pixels";
    EXPECT_EQ(recorder->Count("up"), 1);
}

TEST_F(InputMapperTest, ArrowKeysSwipeFromTheCentreToTheEdgeOverSeveralFrames) {
    struct Case {
        SDL_Keycode key;
        float edgeX;
    };
    for (const Case c : {Case{SDLK_RIGHT, 1125.0f}, Case{SDLK_LEFT, 0.0f}}) {
        SCOPED_TRACE(c.key == SDLK_RIGHT ? "right" : "left");
        // Both directions use the same recorder, and the counts below are for one swipe.
        recorder->seen.clear();
        mapper.Handle(Key(SDL_KEYDOWN, c.key));
        mapper.Handle(Key(SDL_KEYDOWN, c.key, true));  // a held key's repeats start nothing more
        int frames = 0;
        // The limit of 100 keeps a swipe that never finishes from hanging the test; the frame
        // count check then fails.
        while (mapper.swiping() && frames < 100) {
            EXPECT_EQ(recorder->Count("end"), 0) << "the swipe lifted before its last frame";
            // Each call moves the swipe on by one frame and comes before the scene's step, so the
            // step sees the new position.
            mapper.BeginFrame();
            h.Step();
            ++frames;
        }
        mapper.Handle(Key(SDL_KEYUP, c.key));
        EXPECT_EQ(frames, InputMapper::kSwipeFrames);

        const Seen* down = recorder->First("down");
        ASSERT_NE(down, nullptr);
        EXPECT_FLOAT_EQ(down->position.x, 562.5f);
        EXPECT_FLOAT_EQ(down->position.y, 1218.0f);
        EXPECT_EQ(recorder->Count("down"), 1);
        EXPECT_EQ(recorder->Count("begin"), 1);
        // At least one drag for each frame but one, so the swipe has to travel in steps and not
        // jump to the edge.
        EXPECT_GE(recorder->Count("drag"), InputMapper::kSwipeFrames - 1);
        const Seen* end = recorder->First("end");
        ASSERT_NE(end, nullptr);
        EXPECT_FLOAT_EQ(end->position.x, c.edgeX);
        EXPECT_FLOAT_EQ(end->position.y, 1218.0f);
    }
}

TEST_F(InputMapperTest, MouseWaitsWhileAKeySwipeHoldsThePointer) {
    mapper.Handle(Key(SDL_KEYDOWN, SDLK_RIGHT));
    mapper.Handle(Mouse(SDL_MOUSEBUTTONDOWN, 300, 100));
    // The mouse release must be ignored as well: passing it on would lift pointer 0 in the middle
    // of the swipe.
    mapper.Handle(Mouse(SDL_MOUSEBUTTONUP, 300, 100));
    while (mapper.swiping()) mapper.BeginFrame();
    EXPECT_EQ(recorder->Count("down"), 1);
    EXPECT_EQ(recorder->Count("up"), 1);
    // The mouse was at the window's middle, 562.5 in design pixels, so an up at 1125 can only be
    // the swipe's own.
    EXPECT_FLOAT_EQ(recorder->First("up")->position.x, 1125.0f);
}

TEST_F(InputMapperTest, AnArrowKeyTappedWithinOneFrameReadsAsHeldUntilItsSwipeLifts) {
    // Down and up in the same batch of events, as a quick tap (or a test tool) delivers them.
    mapper.Handle(Key(SDL_KEYDOWN, SDLK_LEFT));
    mapper.Handle(Key(SDL_KEYUP, SDLK_LEFT));
    int heldFrames = 0;
    while (mapper.swiping()) {
        // Read before the frame begins, so the count covers the swipe's last frame too; the key is
        // let go in the call that lifts the swipe.
        heldFrames += Input::GetKey(KeyCode::LeftArrow) ? 1 : 0;
        mapper.BeginFrame();
        h.Step();
    }
    EXPECT_EQ(heldFrames, InputMapper::kSwipeFrames) << "the key reads as held through its whole swipe";
    EXPECT_FALSE(Input::GetKey(KeyCode::LeftArrow)) << "and as released once the swipe has lifted";
    EXPECT_EQ(recorder->Count("end"), 1);

    // A key still held after its swipe stays held until it goes up.
    mapper.Handle(Key(SDL_KEYDOWN, SDLK_RIGHT));
    while (mapper.swiping()) mapper.BeginFrame();
    // No key-up has come this time, so the end of the swipe alone must not release the key.
    EXPECT_TRUE(Input::GetKey(KeyCode::RightArrow));
    mapper.Handle(Key(SDL_KEYUP, SDLK_RIGHT));
    EXPECT_FALSE(Input::GetKey(KeyCode::RightArrow));
}

TEST_F(InputMapperTest, EscapeAndBackspaceAreTheBackKeyWhilePressed) {
    for (SDL_Keycode key : {SDLK_ESCAPE, SDLK_BACKSPACE}) {
        SCOPED_TRACE(SDL_GetKeyName(key));
        mapper.Handle(Key(SDL_KEYDOWN, key));
        EXPECT_TRUE(Input::GetKey(KeyCode::Escape));
        for (int frame = 0; frame < 3; ++frame) {
            mapper.BeginFrame();
            h.Step();
        }
        EXPECT_TRUE(Input::GetKey(KeyCode::Escape)) << "held across frames";
        mapper.Handle(Key(SDL_KEYUP, key));
        // Frames have passed since the press, so the release takes effect at once. A release in
        // the same batch as its press is held back, as the next test shows.
        EXPECT_FALSE(Input::GetKey(KeyCode::Escape));
    }
}

TEST_F(InputMapperTest, AKeyTappedBetweenTwoFramesReadsAsHeldForTheNextFrame) {
    // Down and up in one batch of events: the frame after them sees the key, the one after that
    // sees it released, so a press is never lost to a slow frame.
    for (auto [sdl, key] : {std::pair{SDLK_ESCAPE, KeyCode::Escape}, {SDLK_RETURN, KeyCode::Return},
                            {SDLK_UP, KeyCode::UpArrow}}) {
        SCOPED_TRACE(SDL_GetKeyName(sdl));
        mapper.Handle(Key(SDL_KEYDOWN, sdl));
        mapper.Handle(Key(SDL_KEYUP, sdl));
        mapper.BeginFrame();
        EXPECT_TRUE(Input::GetKey(key)) << "the coming step sees the tap";
        h.Step();
        // No further event is sent: the release that was held back takes effect at the start of
        // this second frame.
        mapper.BeginFrame();
        EXPECT_FALSE(Input::GetKey(key)) << "and the next one sees it let go";
    }
}

TEST_F(InputMapperTest, BackspaceEditsAFocusedFieldInsteadOfGoingBack) {
    SceneObject* fieldObject = h.Create("Canvas/Field");
    // 800 below the canvas's centre. The field is created after the pad, so it lies in front of it
    // and takes the press.
    fieldObject->transform().SetAnchoredPosition({0, -800});
    fieldObject->transform().SetSizeDelta({400, 100});
    fieldObject->AddComponent<Image>();
    auto* field = fieldObject->AddComponent<InputField>();
    field->text = "Más";
    const Letterbox box(600, 900);
    // Goes from design to window pixels, where y runs down: 450 + 800 / 2.71 is about 745. The
    // field is some 37 window pixels high, so cutting the fraction off still hits it.
    const Vector2 at = box.ToOutput({562.5f, 1218.0f - 800.0f});
    mapper.Handle(Mouse(SDL_MOUSEBUTTONDOWN, static_cast<int>(at.x), static_cast<int>(at.y)));
    mapper.Handle(Mouse(SDL_MOUSEBUTTONUP, static_cast<int>(at.x), static_cast<int>(at.y)));
    ASSERT_TRUE(field->isFocused());

    // Text arrives as its own kind of event, apart from key presses; the rest of the struct is
    // zeroed.
    SDL_Event typed{};
    typed.type = SDL_TEXTINPUT;
    std::snprintf(typed.text.text, sizeof typed.text.text, "%s", "!");
    mapper.Handle(typed);
    mapper.Handle(Key(SDL_KEYDOWN, SDLK_BACKSPACE));
    mapper.Handle(Key(SDL_KEYDOWN, SDLK_BACKSPACE, true));
    EXPECT_FALSE(Input::GetKey(KeyCode::Escape));
    // "Más!" loses two characters, the "!" and the "s". The repeated key event deletes as well,
    // unlike the arrow keys, where repeats do nothing.
    EXPECT_EQ(field->text, "Má");
}

TEST_F(InputMapperTest, WindowEventsBecomeFocusPauseAndRequests) {
    mapper.Handle(Key(SDL_KEYDOWN, SDLK_ESCAPE));
    mapper.Handle(Window(SDL_WINDOWEVENT_FOCUS_LOST));
    EXPECT_FALSE(Input::GetKey(KeyCode::Escape)) << "a key released in another window must not stay held";
    mapper.Handle(Window(SDL_WINDOWEVENT_FOCUS_GAINED));
    mapper.Handle(Window(SDL_WINDOWEVENT_MINIMIZED));
    EXPECT_TRUE(mapper.paused());
    // A second minimise, and a second restore below, must not report the same state twice; the
    // list at the end holds one pause and one resume.
    mapper.Handle(Window(SDL_WINDOWEVENT_MINIMIZED));
    mapper.Handle(Window(SDL_WINDOWEVENT_RESTORED));
    EXPECT_FALSE(mapper.paused());
    mapper.Handle(Window(SDL_WINDOWEVENT_RESTORED));
    EXPECT_EQ(recorder->app, (std::vector<std::string>{"blur", "focus", "pause", "resume"}));

    SDL_Event quit{};
    quit.type = SDL_QUIT;
    // The mapper does not carry out these requests itself but returns them to its caller.
    EXPECT_EQ(mapper.Handle(quit), InputMapper::Request::Quit);
    EXPECT_EQ(mapper.Handle(Key(SDL_KEYDOWN, SDLK_F3)), InputMapper::Request::ToggleOverlay);
    // Without this a held key would switch the overlay on and off with every repeat.
    EXPECT_EQ(mapper.Handle(Key(SDL_KEYDOWN, SDLK_F3, true)), InputMapper::Request::None);
    EXPECT_EQ(mapper.Handle(Key(SDL_KEYDOWN, SDLK_F2)), InputMapper::Request::ToggleNames);
}

}  // namespace
}  // namespace veredicto
