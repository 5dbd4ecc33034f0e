/*
 * Feeds presses, releases, pointer moves, scroll and touches into Input and checks what components
 * read from it in their Update. Input is shared by the whole program, so the table tests call
 * FrameLoop::Reset before each case to drop what the last one left held or waiting. The usual path
 * is to feed events, run one frame with Frames(1), and compare what the component noted in that
 * frame with a list. Where several changes of one control come between two frames, the lists
 * expect them spread over the following frames in their order. The remaining tests cover key
 * names, unknown buttons, touches and the reset.
 */
#include <functional>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "platform/engine/Input.h"
#include "platform/engine/SceneObject.h"

using namespace engine;

namespace {

// What one control read during one frame's Update: went down, held, went up.
struct Reading {
    bool down, held, up;
    // Lets EXPECT_EQ compare whole lists of readings at once.
    bool operator==(const Reading&) const = default;
};

// Used by the test framework to print readings when a comparison fails; without it they would show
// as raw bytes.
std::ostream& operator<<(std::ostream& os, const Reading& r) {
    return os << "{down " << r.down << ", held " << r.held << ", up " << r.up << "}";
}

// The controls fed and read the same way: each knows how to press, release and read itself.
struct Control {
    const char* name;
    // Plain function pointers are enough, because the lambdas in the table capture nothing.
    void (*press)();
    void (*release)();
    Reading (*read)();
};

// Escape appears twice on purpose of coverage: the same key is fed both times, but read once as a
// key and once as the button "Cancel", and both views have to agree. Fire1 is fed by PointerDown
// with no button given.
const Control kControls[] = {
    {"Fire1", [] { Input::PointerDown(); }, [] { Input::PointerUp(); },
     [] { return Reading{Input::GetButtonDown("Fire1"), Input::GetButton("Fire1"), Input::GetButtonUp("Fire1")}; }},
    {"mouse button 1", [] { Input::PointerDown(1); }, [] { Input::PointerUp(1); },
     [] { return Reading{Input::GetMouseButtonDown(1), Input::GetMouseButton(1), Input::GetMouseButtonUp(1)}; }},
    {"Escape", [] { Input::KeyDown(KeyCode::Escape); }, [] { Input::KeyUp(KeyCode::Escape); },
     [] { return Reading{Input::GetKeyDown(KeyCode::Escape), Input::GetKey(KeyCode::Escape), Input::GetKeyUp(KeyCode::Escape)}; }},
    {"Cancel (Escape)", [] { Input::KeyDown(KeyCode::Escape); }, [] { Input::KeyUp(KeyCode::Escape); },
     [] { return Reading{Input::GetButtonDown("Cancel"), Input::GetButton("Cancel"), Input::GetButtonUp("Cancel")}; }},
};

// Reads the control under test in every Update.
class InputReader : public Component {
    ENGINE_COMPONENT(InputReader)
public:
    // Has to be set before the first frame runs, since Update follows it without a check.
    const Control* control = nullptr;
    std::vector<Reading> readings;
    void Update() override { readings.push_back(control->read()); }
};

// Per frame, what the front end feeds before the step: 'D' press, 'U' release.
struct Sequence {
    const char* what;
    // One string for each frame, empty when nothing is fed before it. The expected list has one
    // reading for each of these frames.
    std::vector<std::string> feeds;
    std::vector<Reading> expected;
};

// A control goes through one change in a frame and the rest wait. With "DUDU" fed before frame 1,
// the frames read down, up, down, up and then nothing. With "D", "UD", "U" the second frame takes
// the release, the third the waiting press, and the last release moves on to the fourth. A release
// without a press and a second press while held leave no trace.
const Sequence kSequences[] = {
    {"press, hold, release", {"D", "", "U", ""},
     {{true, true, false}, {false, true, false}, {false, false, true}, {false, false, false}}},
    {"press and release in one frame", {"DU", "", ""},
     {{true, true, false}, {false, false, true}, {false, false, false}}},
    {"release without a press", {"U", ""}, {{false, false, false}, {false, false, false}}},
    {"a second press while held", {"D", "D", "U"}, {{true, true, false}, {false, true, false}, {false, false, true}}},
    {"release then press again in one frame", {"D", "UD", "U", ""},
     {{true, true, false}, {false, false, true}, {true, true, false}, {false, false, true}}},
    {"two presses and releases in one frame", {"DUDU", "", "", "", ""},
     {{true, true, false}, {false, false, true}, {true, true, false}, {false, false, true}, {false, false, false}}},
    {"a tap fed while the last one's release waits", {"DU", "DU", "", "", ""},
     {{true, true, false}, {false, false, true}, {true, true, false}, {false, false, true}, {false, false, false}}},
};

class InputTest : public EngineFixture {};

TEST_F(InputTest, DownHeldAndUpFollowTheFramesForEveryControl) {
    for (const Control& control : kControls) {
        for (const Sequence& seq : kSequences) {
            // Each pair of control and sequence starts with nothing held and an empty queue, and
            // with a single reader in the scene.
            FrameLoop::Reset();
            auto* reader = SceneObject::Create("reader")->AddComponent<InputReader>();
            reader->control = &control;
            Frames(1);  // Start runs; from now on every frame reads once
            // Removes the reading of the frame that ran Start, so the first entry belongs to the
            // first feed.
            reader->readings.clear();
            for (const std::string& feed : seq.feeds) {
                // Any letter other than 'D' counts as a release.
                for (char c : feed) (c == 'D' ? control.press : control.release)();
                Frames(1);
            }
            // Comparing the whole list also checks that Update ran once in each frame.
            EXPECT_EQ(reader->readings, seq.expected) << control.name << ": " << seq.what;
        }
    }
}

// What the pointer, Fire1, Escape and the first finger read in one frame's Update.
class FrameRecorder : public Component {
    ENGINE_COMPONENT(FrameRecorder)
public:
    std::vector<std::string> frames;
    void Update() override {
        std::string f;
        // Joins the parts of one frame with single spaces, in the order of the checks below; the
        // expected strings depend on that order.
        auto add = [&f](const std::string& s) { f += (f.empty() ? "" : " ") + s; };
        const Vector3 p = Input::mousePosition();
        // Only x is written, since the cases feed the same y throughout.
        if (Input::GetButtonDown("Fire1")) add("down@" + std::to_string(int(p.x)));
        if (Input::GetButtonUp("Fire1")) add("up@" + std::to_string(int(p.x)));
        if (Input::GetKeyDown(KeyCode::Escape)) add("esc-down");
        if (Input::GetKeyUp(KeyCode::Escape)) add("esc-up");
        if (Input::touchCount() > 0) {
            const Touch t = Input::GetTouch(0);
            // Indexed by the number of the phase, so the words have to stand in the order of
            // Touch::Phase.
            const char* phases[] = {"began", "moved", "still", "ended", "cancelled"};
            add(std::string("touch-") + phases[static_cast<int>(t.phase)] + "@" + std::to_string(int(t.position.x)));
        }
        if (Input::mouseScrollDelta().y != 0) add("scroll " + std::to_string(int(Input::mouseScrollDelta().y)));
        // A quiet frame still gets an entry, which keeps the position in the list equal to the
        // frame's number.
        frames.push_back(f.empty() ? "-" : f);
    }
};

// Everything fed between two frames of a slow program is handled, in the order it came: each
// press and release in a frame of its own, the pointer where it was at each of them.
TEST_F(InputTest, EventsFedWithinOneFrameAreHandledInOrderOverTheNextFrames) {
    struct Case {
        const char* what;
        std::function<void()> feed;
        std::vector<std::string> frames;
    };
    // Position first, then the press: each press and release is expected to report the pointer as
    // it stood when that event was fed.
    const auto tapAt = [](float x) {
        Input::SetPointerPosition({x, 5});
        Input::PointerDown();
        Input::PointerUp();
    };
    // As the browser's and the window's touch screens feed a finger: the touches, and the first
    // finger as the pointer.
    const auto fingerTap = [](float x) {
        // Touches and pointer are fed side by side, and the expected lists want them to stay
        // together: touch-began in the frame of the press and touch-ended in the frame of the
        // release.
        Input::SetTouches({{0, {x, 5}, Touch::Phase::Began}});
        Input::SetPointerPosition({x, 5});
        Input::PointerDown();
        Input::SetTouches({{0, {x, 5}, Touch::Phase::Ended}});
        Input::PointerUp();
    };
    // Only changes that would hide each other need separate frames. Moves to 150 and 200 before a
    // release collapse into the last, so the release reads up@200 and 150 is never seen. Escape
    // going down shares the frame of the pointer's release, but its own release needs one more.
    // Scroll waits behind the tap and adds up, 2 + 1 = 3.
    const Case cases[] = {
        {"two taps at two points", [&] { tapAt(100); tapAt(300); },
         {"down@100", "up@100", "down@300", "up@300", "-"}},
        {"a press, a move and a release", [] {
             Input::SetPointerPosition({100, 5});
             Input::PointerDown();
             Input::SetPointerPosition({150, 5});
             Input::SetPointerPosition({200, 5});
             Input::PointerUp();
         },
         {"down@100", "up@200", "-"}},
        {"a tap, then the back key", [&] {
             tapAt(100);
             Input::KeyDown(KeyCode::Escape);
             Input::KeyUp(KeyCode::Escape);
         },
         {"down@100", "up@100 esc-down", "esc-up", "-"}},
        {"scroll behind a tap", [&] { tapAt(100); Input::AddScroll({0, 2}); Input::AddScroll({0, 1}); },
         {"down@100", "up@100 scroll 3", "-"}},
        {"two finger taps", [&] { fingerTap(100); fingerTap(300); },
         {"down@100 touch-began@100", "up@100 touch-ended@100", "down@300 touch-began@300", "up@300 touch-ended@300", "-"}},
    };
    for (const Case& c : cases) {
        FrameLoop::Reset();
        auto* recorder = SceneObject::Create("recorder")->AddComponent<FrameRecorder>();
        Frames(1);
        recorder->frames.clear();
        c.feed();
        // The last entry is the quiet frame, so after frame i something still waits as long as i +
        // 2 is below the size. For two taps with five entries that is after frames 0, 1 and 2;
        // after frame 3 the last release has been read.
        for (size_t i = 0; i < c.frames.size(); ++i) {
            Frames(1);
            // A frame is asked for at once while anything waits, so that a still screen takes it.
            if (i + 2 < c.frames.size()) EXPECT_EQ(FrameLoop::SecondsToNextFrame(), 0) << c.what << ", frame " << i;
        }
        EXPECT_EQ(recorder->frames, c.frames) << c.what;
    }
}

// A program whose frames stopped (a hidden page) while taps came keeps a bounded queue and,
// once its frames run again, still ends with nothing held.
TEST_F(InputTest, AFloodOfTapsIsBoundedAndEndsReleased) {
    // No frame runs in this loop. It feeds 200000 presses and releases, which at one change in a
    // frame would take as many frames to play back.
    for (int i = 0; i < 100000; ++i) {
        Input::SetPointerPosition({float(i % 640), 5});
        Input::PointerDown();
        Input::PointerUp();
    }
    int frames = 0;
    // A due time of 0 means events still wait. The second condition makes sure at least one frame
    // runs.
    while (FrameLoop::SecondsToNextFrame() == 0 || frames == 0) {
        Frames(1);
        // Asserts inside the loop, so a queue that never empties ends the test instead of hanging
        // it. The limit also shows that most of the flood was dropped.
        ASSERT_LT(++frames, 2000) << "the queue does not drain";
    }
    // Whatever was dropped, the last release has to get through, or the button would stay held
    // with no event left to free it.
    EXPECT_FALSE(Input::GetButton("Fire1"));
    EXPECT_FALSE(Input::GetButtonDown("Fire1"));
}

TEST_F(InputTest, UnknownButtonReadsFalseAndIsReportedOnce) {
    // With the pointer down, an unknown name that fell back to Fire1 would read true below.
    Input::PointerDown();
    EXPECT_FALSE(Input::GetButtonDown("Jump"));
    EXPECT_FALSE(Input::GetButton("Jump"));
    EXPECT_FALSE(Input::GetButtonUp("Jump"));
    // Three reads of the same unknown name log a single error, so a component asking in each frame
    // does not flood the log.
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains("\"Jump\""));
}

TEST_F(InputTest, KeysAreFoundByNameWithoutRegardToCase) {
    struct Case {
        const char* name;
        // Empty when the name belongs to no key.
        std::optional<KeyCode> key;
    };
    // Some keys answer to several names, as "escape", "ESC" and "back" do, and digits work with or
    // without "alpha". The whole name has to match: "10", "aa" and "escape " with its trailing
    // space find nothing, and "none" is not a key.
    const Case cases[] = {
        {"escape", KeyCode::Escape}, {"ESC", KeyCode::Escape},    {"back", KeyCode::Escape},
        {"menu", KeyCode::Menu},     {"Return", KeyCode::Return}, {"enter", KeyCode::Return},
        {"a", KeyCode::A},           {"Z", KeyCode::Z},           {"1", KeyCode::Alpha1},
        {"0", KeyCode::Alpha0},      {"alpha7", KeyCode::Alpha7}, {"f12", KeyCode::F12},
        {"space", KeyCode::Space},   {"up", KeyCode::UpArrow},    {"LeftArrow", KeyCode::LeftArrow},
        {"", std::nullopt},          {"none", std::nullopt},      {"f13", std::nullopt},
        {"10", std::nullopt},        {"aa", std::nullopt},        {"escape ", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(Input::KeyFromName(c.name), c.key) << '"' << c.name << '"';
}

TEST_F(InputTest, EveryKeyNameLeadsBackToItsKey) {
    // Walks the numbers from Escape to F12, so each value between them must be a key with a name.
    // A gap in the enum or a key without a name fails here with its number.
    for (int i = static_cast<int>(KeyCode::Escape); i <= static_cast<int>(KeyCode::F12); ++i) {
        auto key = static_cast<KeyCode>(i);
        std::string_view name = Input::KeyName(key);
        EXPECT_NE(name, "None") << i;
        EXPECT_EQ(Input::KeyFromName(name), key) << name;
    }
    // A number outside the enum gets the fallback name instead of reading past the names.
    EXPECT_EQ(Input::KeyName(static_cast<KeyCode>(999)), "None");
}

TEST_F(InputTest, PointerStaysAndScrollLastsOneFrame) {
    Input::SetPointerPosition({640, 100});
    // Scroll adds up within a frame, 1 + 2 = 3, and is readable before any frame runs because
    // nothing waits ahead of it. The step clears it but leaves the position alone.
    Input::AddScroll({0, 1});
    Input::AddScroll({0, 2});
    EXPECT_EQ(Input::mousePosition(), (Vector3{640, 100, 0}));
    EXPECT_EQ(Input::mouseScrollDelta(), (Vector2{0, 3}));
    Frames(1);
    EXPECT_EQ(Input::mousePosition(), (Vector3{640, 100, 0}));
    EXPECT_EQ(Input::mouseScrollDelta(), (Vector2{0, 0}));
}

TEST_F(InputTest, TouchesRestAfterTheirFrameAndEndedOnesGo) {
    // Nothing is fed after this. The step alone turns the first finger from Began to Stationary
    // and removes the one that ended.
    Input::SetTouches({{1, {10, 20}, Touch::Phase::Began}, {2, {30, 40}, Touch::Phase::Ended}});
    ASSERT_EQ(Input::touchCount(), 2);
    // GetTouch takes a place in the list, not a finger's id: place 1 holds finger 2.
    EXPECT_EQ(Input::GetTouch(1).fingerId, 2);
    Frames(1);
    ASSERT_EQ(Input::touchCount(), 1);
    Touch t = Input::GetTouch(0);
    EXPECT_EQ(t.fingerId, 1);
    EXPECT_EQ(t.position, (Vector2{10, 20}));
    EXPECT_EQ(t.phase, Touch::Phase::Stationary);

    // A place past the end gives an empty touch with id 0 and logs an error instead of failing.
    EXPECT_EQ(Input::GetTouch(3).fingerId, 0);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "GetTouch(3)"));
}

TEST_F(InputTest, AnyKeyDownSeesKeysAndButtonsOnlyInTheirFrame) {
    EXPECT_FALSE(Input::anyKeyDown());
    Input::KeyDown(KeyCode::Q);
    EXPECT_TRUE(Input::anyKeyDown());
    // Q is never released, so it is still held after this frame; only the moment of going down
    // counts.
    Frames(1);
    EXPECT_FALSE(Input::anyKeyDown());
    // Buttons of the pointer count as well as keys.
    Input::PointerDown(2);
    EXPECT_TRUE(Input::anyKeyDown());
}

TEST_F(InputTest, ResetLetsGoOfEverything) {
    Input::KeyDown(KeyCode::Space);
    Input::PointerDown();
    // One thing is held of each kind, a key, a button and a finger, and the reset has to clear all
    // three without any release being fed.
    Input::SetTouches({{0, {1, 1}, Touch::Phase::Moved}});
    FrameLoop::Reset();
    EXPECT_FALSE(Input::GetKey(KeyCode::Space));
    EXPECT_FALSE(Input::GetButton("Fire1"));
    EXPECT_EQ(Input::touchCount(), 0);
}

}  // namespace
