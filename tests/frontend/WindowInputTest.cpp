// SDL's events as the engine and the toolkit see them.
#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "frontend/WindowInput.h"
#include "platform/engine/Input.h"
#include "platform/engine/SceneObject.h"
#include "platform/toolkit/Label.h"
#include "platform/toolkit/TextInput.h"
#include "platform/toolkit/UiRoot.h"

using engine::Input;
using engine::KeyCode;
using engine::Vector2;
using frontend::WindowInput;

namespace {

// Input's state is static and outlives a test, so it is reset on both sides of each one; otherwise
// a key left down by one test would still be held in the next.
class WindowInputTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        engine::Input::Reset();
    }
    void TearDown() override {
        engine::Input::Reset();
        EngineFixture::TearDown();
    }
    // SDL_Event is a union whose motion and button members each have their own coordinates, so the
    // type decides which pair is filled. The button argument is ignored for motion.
    static SDL_Event Mouse(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT) {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) {
            e.motion.x = x;
            e.motion.y = y;
        } else {
            e.button.x = x;
            e.button.y = y;
            e.button.button = button;
        }
        return e;
    }
    // Only the key symbol is set; the zeroed event leaves repeat at 0, which makes this a fresh
    // press.
    static SDL_Event Key(Uint32 type, SDL_Keycode key) {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.sym = key;
        return e;
    }
    // SDL gives finger positions as fractions of the window, 0 to 1 from the top-left, not in
    // window units.
    static SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        return e;
    }
    // Both the static Input and this WindowInput have to be told that the frame is over. Call it
    // between events that should fall in different frames, as presses and releases are reported
    // only for the frame they happen in.
    void EndFrame() {
        Input::EndFrame();
        input.FrameDone();
    }
    // GoogleTest builds a new fixture object for each test, so sizes set in one test do not carry
    // over to another.
    WindowInput input;
};

// Window units and pixels are given apart because on a high-density display one window unit covers
// several pixels.
struct PointCase {
    const char* name;
    int windowW, windowH, pixelW, pixelH;
    float x, y;         // window units, from the top-left
    Vector2 expected;   // screen pixels, from the bottom-left
};

// Built on TestWithParam alone, as ToScreen is called on a local WindowInput and needs no engine
// set up.
class PointMappingTest : public ::testing::TestWithParam<PointCase> {};

TEST_P(PointMappingTest, WindowPointsBecomeScreenPixelsFromTheBottomLeft) {
    const PointCase& c = GetParam();
    WindowInput in;
    in.SetSizes(c.windowW, c.windowH, c.pixelW, c.pixelH);
    Vector2 p = in.ToScreen(c.x, c.y);
    EXPECT_FLOAT_EQ(p.x, c.expected.x);
    EXPECT_FLOAT_EQ(p.y, c.expected.y);
}

// The expected points are the middles of window units, with y turned over. For HighDensityCentre,
// x is (320 + 0.5) * 2 = 641 and y is (360 - 180.5) * 2 = 359. The case names become part of the
// test names, so they must be unique and hold only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Windows, PointMappingTest,
    ::testing::Values(PointCase{"TopLeft", 1280, 720, 1280, 720, 0, 0, {0.5f, 719.5f}},
                      PointCase{"BottomRight", 1280, 720, 1280, 720, 1279, 719, {1279.5f, 0.5f}},
                      PointCase{"HighDensityTopLeft", 640, 360, 1280, 720, 0, 0, {1, 719}},
                      PointCase{"HighDensityCentre", 640, 360, 1280, 720, 320, 180, {641, 359}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(WindowInputTest, TheLeftButtonIsFire1AndMovesThePointer) {
    input.SetSizes(800, 600, 800, 600);
    input.Handle(Mouse(SDL_MOUSEBUTTONDOWN, 100, 100));
    EXPECT_TRUE(Input::GetButtonDown("Fire1"));
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_FLOAT_EQ(Input::mousePosition().x, 100.5f);
    // Row 100 from the top has its middle at 100.5, which is 600 - 100.5 = 499.5 from the bottom.
    EXPECT_FLOAT_EQ(Input::mousePosition().y, 499.5f);
    EndFrame();
    // In the next frame the button is still held but no longer counts as just pressed.
    EXPECT_TRUE(Input::GetButton("Fire1"));
    EXPECT_FALSE(Input::GetButtonDown("Fire1"));
    input.Handle(Mouse(SDL_MOUSEMOTION, 300, 50));
    EXPECT_FLOAT_EQ(Input::mousePosition().x, 300.5f);
    input.Handle(Mouse(SDL_MOUSEBUTTONUP, 300, 50));
    EXPECT_TRUE(Input::GetButtonUp("Fire1"));
}

TEST_F(WindowInputTest, TheRightAndMiddleButtonsAreTheOtherPointerButtons) {
    input.Handle(Mouse(SDL_MOUSEBUTTONDOWN, 1, 1, SDL_BUTTON_RIGHT));
    input.Handle(Mouse(SDL_MOUSEBUTTONDOWN, 1, 1, SDL_BUTTON_MIDDLE));
    EXPECT_TRUE(Input::GetMouseButtonDown(1));
    EXPECT_TRUE(Input::GetMouseButtonDown(2));
    // Fire1 belongs to the left button alone, so pressing the other two must not set it off.
    EXPECT_FALSE(Input::GetButtonDown("Fire1"));
}

struct KeyCase {
    SDL_Keycode key;
    KeyCode code;
    // Whether the key must report KeyCode::Menu as well as its own code.
    bool menu;
};

// WithParamInterface adds the parameter to the existing fixture; TestWithParam would bring in a
// second ::testing::Test base.
class KeyMappingTest : public WindowInputTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(KeyMappingTest, KeysArriveAsTheirCodesAndTheMenuKeysAsMenuToo) {
    input.Handle(Key(SDL_KEYDOWN, GetParam().key));
    EXPECT_TRUE(Input::GetKeyDown(GetParam().code));
    // Comparing with the flag also proves that keys without a menu role do not raise Menu. For
    // SDLK_MENU the code is Menu itself, so both checks look at the same key.
    EXPECT_EQ(Input::GetKeyDown(KeyCode::Menu), GetParam().menu);
    EndFrame();
    input.Handle(Key(SDL_KEYUP, GetParam().key));
    EXPECT_TRUE(Input::GetKeyUp(GetParam().code));
}

// Several SDL keys share one code: Back arrives as Escape, keypad Enter as Return, and keypad
// digits as the digits of the main row.
INSTANTIATE_TEST_SUITE_P(Keys, KeyMappingTest,
                         ::testing::Values(KeyCase{SDLK_ESCAPE, KeyCode::Escape, false},
                                           KeyCase{SDLK_AC_BACK, KeyCode::Escape, false},
                                           KeyCase{SDLK_F1, KeyCode::F1, true}, KeyCase{SDLK_m, KeyCode::M, true},
                                           KeyCase{SDLK_MENU, KeyCode::Menu, true},
                                           KeyCase{SDLK_RETURN, KeyCode::Return, false},
                                           KeyCase{SDLK_KP_ENTER, KeyCode::Return, false},
                                           KeyCase{SDLK_7, KeyCode::Alpha7, false},
                                           KeyCase{SDLK_KP_3, KeyCode::Alpha3, false},
                                           KeyCase{SDLK_KP_0, KeyCode::Alpha0, false},
                                           KeyCase{SDLK_q, KeyCode::Q, false},
                                           KeyCase{SDLK_F12, KeyCode::F12, false},
                                           KeyCase{SDLK_BACKSPACE, KeyCode::Backspace, false},
                                           KeyCase{SDLK_LEFT, KeyCode::LeftArrow, false}));

TEST_F(WindowInputTest, KeysTheAppDoesNotReadAreIgnored) {
    // An empty optional marks a key with no code; Handle must then leave Input untouched, so that
    // it does not count as any key.
    EXPECT_FALSE(WindowInput::KeyOf(SDLK_CAPSLOCK).has_value());
    input.Handle(Key(SDL_KEYDOWN, SDLK_CAPSLOCK));
    EXPECT_FALSE(Input::anyKeyDown());
}

TEST_F(WindowInputTest, AHeldKeysRepeatsDoNotPressItAgain) {
    input.Handle(Key(SDL_KEYDOWN, SDLK_ESCAPE));
    EndFrame();
    SDL_Event repeat = Key(SDL_KEYDOWN, SDLK_ESCAPE);
    // SDL sends further key-down events while a key is held, marked by a non-zero repeat. The key
    // must stay held without a second press being reported.
    repeat.key.repeat = 1;
    input.Handle(repeat);
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Escape));
    EXPECT_TRUE(Input::GetKey(KeyCode::Escape));
}

TEST_F(WindowInputTest, TypingIntoAFieldGoesToItAndMIsThenJustALetter) {
    auto* canvas = engine::SceneObject::Create("Canvas");
    canvas->AddComponent<toolkit::UiRoot>();
    auto* field = engine::SceneObject::Create("Field", canvas);
    field->AddComponent<toolkit::Label>();
    auto* text = field->AddComponent<toolkit::TextInput>();
    // Selecting the field makes it the focused one, which is where typed text should go; the
    // assertion below confirms this before anything is typed.
    text->OnSelect(true);
    ASSERT_EQ(toolkit::TextInput::focused(), text);
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    // The é takes two bytes in UTF-8, so the check on the value also shows that a character of
    // several bytes arrives whole.
    std::strcpy(e.text.text, "Mé");
    input.Handle(e);
    EXPECT_EQ(text->value(), "Mé");
    input.Handle(Key(SDL_KEYDOWN, SDLK_m));
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::M));
    // With no field focused, M raises Menu too, as KeyMappingTest checks; here the focus is what
    // holds Menu back while M itself still arrives.
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Menu));
    // The focus is reached through a static function, so it is given up here rather than left
    // behind for later tests.
    text->OnSelect(false);
}

TEST_F(WindowInputTest, FingersAreTouchesAtScreenPixelsUntilLifted) {
    input.SetSizes(640, 360, 1280, 720);
    input.Handle(Finger(SDL_FINGERDOWN, 42, 0.25f, 0.25f));
    input.Handle(Finger(SDL_FINGERDOWN, 43, 0.75f, 0.5f));
    ASSERT_EQ(Input::touchCount(), 2);
    engine::Touch first = Input::GetTouch(0);
    EXPECT_EQ(first.phase, engine::Touch::Phase::Began);
    // The fractions apply to the pixel size, not the window size: 0.25 * 1280 = 320, and (1 -
    // 0.25) * 720 = 540 from the bottom. Unlike the mouse, no half unit is added.
    EXPECT_FLOAT_EQ(first.position.x, 320);
    EXPECT_FLOAT_EQ(first.position.y, 540);
    // The ids need only differ; they are not required to equal SDL's 42 and 43.
    EXPECT_NE(Input::GetTouch(0).fingerId, Input::GetTouch(1).fingerId);
    EndFrame();
    input.Handle(Finger(SDL_FINGERMOTION, 43, 0.8f, 0.5f));
    ASSERT_EQ(Input::touchCount(), 2);
    int moved = 0, still = 0;
    // Phases are counted so that the order of the touches does not matter. Finger 42 sent nothing
    // this frame and must still be listed, as Stationary.
    for (int i = 0; i < 2; ++i) {
        auto phase = Input::GetTouch(i).phase;
        moved += phase == engine::Touch::Phase::Moved;
        still += phase == engine::Touch::Phase::Stationary;
    }
    EXPECT_EQ(moved, 1);
    EXPECT_EQ(still, 1);
    input.Handle(Finger(SDL_FINGERUP, 42, 0.25f, 0.25f));
    EndFrame();
    // The count is read after the frame has ended, when the lifted finger is gone and finger 43,
    // still down, remains.
    EXPECT_EQ(Input::touchCount(), 1);
}

TEST_F(WindowInputTest, TheWheelScrollsUpPositiveEvenWhenTheSystemFlipsIt) {
    SDL_Event e{};
    e.type = SDL_MOUSEWHEEL;
    // Only preciseY is set and the whole-number y stays 0, so the scroll has to come from the
    // precise value.
    e.wheel.preciseY = 1;
    input.Handle(e);
    EXPECT_FLOAT_EQ(Input::mouseScrollDelta().y, 1);
    EndFrame();
    // A flipped wheel reports the opposite sign, so -2 must come out as 2. The EndFrame before it
    // keeps the first scroll of 1 out of this frame's delta.
    e.wheel.direction = SDL_MOUSEWHEEL_FLIPPED;
    e.wheel.preciseY = -2;
    input.Handle(e);
    EXPECT_FLOAT_EQ(Input::mouseScrollDelta().y, 2);
}

}  // namespace
