/*
 * Drives the modal alert from the outside: a test shows an alert, sends taps and keys through the
 * engine's input, then compares what the listeners heard and which named objects the scene holds.
 * The fixture builds a canvas with a UI root and an event system for each test, and its two
 * listeners append to one list, so a single comparison checks order, number and text of the
 * events. Alert is used through static calls, so its state is shared between tests and is reset
 * before and after each one. A frame runs between showing an alert and the first tap on it. The
 * button, text and layout checks run from tables of cases.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EngineFixture.h"
#include "platform/dialog/Alert.h"
#include "platform/dialog/AlertView.h"
#include "platform/engine/Input.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneObject.h"
#include "platform/toolkit/EventSystem.h"
#include "platform/toolkit/Label.h"
#include "platform/toolkit/Panel.h"
#include "platform/toolkit/PointerHandler.h"
#include "platform/toolkit/SlicedSprite.h"
#include "platform/toolkit/Sprite.h"
#include "platform/toolkit/TapArea.h"
#include "platform/toolkit/UiRoot.h"

using dialog::Alert;
using engine::Vector2;

namespace {

// Counts the clicks its object gets.
class ClickCounter : public engine::Component, public toolkit::PointerHandler {
    ENGINE_COMPONENT(ClickCounter)
public:
    void OnClick() override { ++clicks; }
    int clicks = 0;
};

// A scene with a UI root and an event system, and listeners that write down what they hear.
class AlertTest : public EngineFixture {
protected:
    // The base class sets up the engine before scene objects are created. Alert is reset before
    // the listeners are added, so that they start from a fresh state.
    void SetUp() override {
        EngineFixture::SetUp();
        Alert::Reset();
        canvas = engine::SceneObject::Create("Canvas");
        root = canvas->AddComponent<toolkit::UiRoot>();
        canvas->AddComponent<toolkit::EventSystem>();
        // Both lambdas hold a pointer to this fixture, which googletest destroys after the test,
        // so they must not be called later than that.
        Alert::AddClickedListener([this](const std::string& text) { heard.push_back("clicked " + text); });
        Alert::AddCancelledListener([this] { heard.push_back("cancelled"); });
    }
    void TearDown() override {
        Alert::Reset();
        EngineFixture::TearDown();
    }

    // Inactive objects do not count, so a null result means there is no active object of that
    // name, not that it was destroyed.
    static engine::SceneObject* Find(const std::string& name) {
        return engine::Scene::Active().FindByName(name, engine::Inactive::Exclude);
    }
    // A button on the canvas (in a panel of the given depth) that counts its clicks.
    ClickCounter* BackgroundButton(Vector2 at, int panelDepth = 0) {
        auto* panel = engine::SceneObject::Create("Panel", canvas);
        panel->AddComponent<toolkit::Panel>()->depth(panelDepth);
        auto* button = engine::SceneObject::Create("Behind", panel);
        button->transform().localPosition({at.x, at.y, 0});
        button->AddComponent<toolkit::SlicedSprite>()->size({200, 100});
        button->AddComponent<toolkit::TapArea>();
        // The counter has to sit on the object with the tap area, since that is the object a tap
        // hits.
        return button->AddComponent<ClickCounter>();
    }
    // Tests give positions in virtual units, so they need not know the screen's size in pixels.
    void TapVirtual(Vector2 point) { TapScreen(root->VirtualToScreen(point)); }
    // Taps the centre of a control's tap area, as the script runner's `click NAME` does.
    void Click(const std::string& name) {
        engine::SceneObject* control = Find(name);
        // An ASSERT in a helper leaves only the helper. The test goes on, and its later checks run
        // without the click having happened.
        ASSERT_NE(control, nullptr) << name;
        auto point = toolkit::EventSystem::ScreenPointOf(*control);
        ASSERT_TRUE(point.has_value()) << name;
        // A control covered by something else fails here, where the cause is plain, and not later
        // as a missing click.
        ASSERT_EQ(toolkit::EventSystem::HitTest(*point), control) << name;
        TapScreen(*point);
    }
    // The press and the release each get a frame of their own, so code that polls for the key in
    // Update sees the press before it is released.
    void PressKey(engine::KeyCode key) {
        engine::Input::KeyDown(key);
        Frames(1);
        engine::Input::KeyUp(key);
        Frames(1);
    }
    // The object must be active and carry a Widget, as both lookups are used without a check.
    static engine::Rect RectOf(const std::string& name) {
        return Find(name)->GetComponent<toolkit::Widget>()->virtualRect();
    }

    engine::SceneObject* canvas = nullptr;
    toolkit::UiRoot* root = nullptr;
    // Events in the order they came: "clicked " plus the button's text, or "cancelled".
    std::vector<std::string> heard;
};

struct ButtonCase {
    const char* control;
    const char* expected;
};

class AlertButtonTest : public AlertTest, public ::testing::WithParamInterface<ButtonCase> {};

// The event carries the button's text and not its position: a tap on AlertButton2 is heard as
// "clicked No".
TEST_P(AlertButtonTest, AClickedButtonSendsItsTextAndClosesTheAlert) {
    ASSERT_TRUE(Alert::Show("", "Quit the game?", "Yes", "No"));
    Frames(1);
    Click(GetParam().control);
    EXPECT_EQ(heard, std::vector<std::string>{std::string("clicked ") + GetParam().expected});
    EXPECT_FALSE(Alert::IsShowing());
    EXPECT_EQ(Find("Alert"), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Buttons, AlertButtonTest,
                         ::testing::Values(ButtonCase{"AlertButton1", "Yes"}, ButtonCase{"AlertButton2", "No"}));

TEST_F(AlertTest, TheBackKeyClosesTheAlertAsCancelled) {
    Alert::Show("Title", "Back to the main menu?", "Yes", "No");
    Frames(1);
    PressKey(engine::KeyCode::Escape);
    EXPECT_EQ(heard, std::vector<std::string>{"cancelled"});
    EXPECT_FALSE(Alert::IsShowing());
    // With the alert gone, a second press must not be announced again, so the list stays at one
    // entry.
    PressKey(engine::KeyCode::Escape);
    EXPECT_EQ(heard.size(), 1u);
}

// A game screen may read the same key press in its own Update. If the alert closed in Update, a
// reader that runs later in that frame would find no alert and act on the key as well.
TEST_F(AlertTest, CodeReadingTheBackKeyInUpdateStillSeesTheAlertOpen) {
    // What a back-key handler needs to leave the key to the alert.
    struct BackKeyReader : engine::Component {
        ENGINE_COMPONENT(BackKeyReader)
        void Update() override {
            // The pointer is followed only in a frame where the key went down, so it must be set
            // before the test presses Escape.
            if (engine::Input::GetKeyDown(engine::KeyCode::Escape)) *sawOpen = Alert::IsShowing();
        }
        bool* sawOpen = nullptr;
    };
    // Starting from false makes the test fail too when the reader never sees the key.
    bool sawOpen = false;
    Alert::Show("", "Quit?", "Yes", "No");
    // Made after the alert, so its Update runs after anything the alert does in Update.
    engine::SceneObject::Create("Reader")->AddComponent<BackKeyReader>()->sawOpen = &sawOpen;
    Frames(1);
    PressKey(engine::KeyCode::Escape);
    EXPECT_TRUE(sawOpen);
    EXPECT_EQ(heard, std::vector<std::string>{"cancelled"});
}

TEST_F(AlertTest, OtherKeysLeaveTheAlertOpen) {
    Alert::Show("", "Quit?", "Yes", "No");
    // Return does not stand for the first button, and Menu does not count as the back key.
    PressKey(engine::KeyCode::Return);
    PressKey(engine::KeyCode::Menu);
    EXPECT_TRUE(Alert::IsShowing());
    EXPECT_TRUE(heard.empty());
}

// The same point is tapped twice, with the alert open and after it has closed. The second tap
// counts, which proves that the button can be hit there and that the alert was what held back the
// first one.
TEST_F(AlertTest, TheDimmerTakesTapsMeantForAButtonBehindIt) {
    ClickCounter* behind = BackgroundButton({-500, 280});
    Alert::Show("", "Quit?", "Yes", "No");
    Frames(1);
    TapVirtual({-500, 280});
    EXPECT_EQ(behind->clicks, 0);
    // A tap on the dimmer is swallowed, but it neither closes the alert nor counts as cancelling.
    EXPECT_TRUE(Alert::IsShowing());
    EXPECT_TRUE(heard.empty());
    PressKey(engine::KeyCode::Escape);
    TapVirtual({-500, 280});
    EXPECT_EQ(behind->clicks, 1);
}

TEST_F(AlertTest, TheAlertLiesAboveAPanelOfAnyDepth) {
    Alert::Show("", "Quit?", "Yes", "No");
    Frames(1);
    auto point = toolkit::EventSystem::ScreenPointOf(*Find("AlertButton1"));
    // The rival button lies exactly under the alert's button, is made later and has a panel depth
    // of 1048576, so neither age nor depth may lift it above the alert.
    ClickCounter* behind = BackgroundButton(root->ScreenToVirtual(*point), 1 << 20);
    Click("AlertButton1");
    EXPECT_EQ(behind->clicks, 0);
    EXPECT_EQ(heard, std::vector<std::string>{"clicked Yes"});
}

TEST_F(AlertTest, ASecondShowIsRefusedWhileOneIsOpen) {
    ASSERT_TRUE(Alert::Show("", "First?", "Yes", "No"));
    EXPECT_FALSE(Alert::Show("", "Second?", "Ja", "Nein"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "another alert is still open"));
    Frames(1);
    // The refused call must leave the open alert as it was, with its message and its "Yes" button.
    EXPECT_EQ(Alert::current()->message(), "First?");
    Click("AlertButton1");
    EXPECT_EQ(heard, std::vector<std::string>{"clicked Yes"});
}

// Show refuses while an alert is open, so this works only if the old alert no longer counts as
// open when its listeners are called. The second alert sends "Sure", which the listener ignores,
// so the chain ends there.
TEST_F(AlertTest, AListenerMayShowTheNextAlert) {
    Alert::AddClickedListener([](const std::string& text) {
        if (text == "Yes") Alert::Show("", "Really?", "Sure", "");
    });
    Alert::Show("", "Quit?", "Yes", "No");
    Frames(1);
    Click("AlertButton1");
    ASSERT_TRUE(Alert::IsShowing());
    EXPECT_EQ(Alert::current()->message(), "Really?");
    Frames(1);
    Click("AlertButton1");
    EXPECT_EQ(heard, (std::vector<std::string>{"clicked Yes", "clicked Sure"}));
}

TEST_F(AlertTest, ListenersMayUnsubscribeWhileTheEventGoesOut) {
    int second = 0;
    int secondId = 0;
    int firstId = 0;
    // The ids are captured by reference because firstId gets its value only when this call
    // returns, and secondId later still. The lambda reads them when the event goes out.
    firstId = Alert::AddClickedListener([&](const std::string&) {
        Alert::RemoveListener(firstId);
        Alert::RemoveListener(secondId);
    });
    secondId = Alert::AddClickedListener([&](const std::string&) { ++second; });
    Alert::Show("", "Quit?", "Yes", "No");
    Frames(1);
    Click("AlertButton2");
    // The second listener was removed while the event was already on its way, and must be skipped
    // even in that round.
    EXPECT_EQ(second, 0);
    Alert::Show("", "Quit?", "Yes", "No");
    Frames(1);
    Click("AlertButton2");
    EXPECT_EQ(second, 0);
    EXPECT_EQ(heard, (std::vector<std::string>{"clicked No", "clicked No"}));
}

TEST_F(AlertTest, ListenersOfADestroyedOwnerAreDropped) {
    auto* owner = engine::SceneObject::Create("Owner");
    int calls = 0;
    // The listener is tied to the owner by the second argument. The fixture's own listener has no
    // owner and still hears the event, which shows that only the tied one was dropped.
    Alert::AddCancelledListener([&] { ++calls; }, owner);
    engine::DestroyImmediate(owner);
    Alert::Show("", "Quit?", "Yes", "No");
    Frames(1);
    PressKey(engine::KeyCode::Escape);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(heard, std::vector<std::string>{"cancelled"});
}

// One row of texts for Show. The field shown is the result expected from Show, and the two lists
// name objects to be found or missed afterwards.
struct TextsCase {
    const char* name;
    const char* title;
    const char* message;
    const char* button1;
    const char* button2;
    bool shown;
    std::vector<const char*> parts;  // objects expected on screen
    std::vector<const char*> absent;
};
// Googletest calls this to print a parameter in its messages; without it the struct would appear
// as raw bytes.
void PrintTo(const TextsCase& c, std::ostream* os) { *os << c.name; }

class AlertTextsTest : public AlertTest, public ::testing::WithParamInterface<TextsCase> {};

TEST_P(AlertTextsTest, EmptyTextsLeaveTheirPartsOut) {
    const TextsCase& c = GetParam();
    // A missing title or second button only leaves out that part, but with no button text at all
    // Show returns false and no alert appears.
    EXPECT_EQ(Alert::Show(c.title, c.message, c.button1, c.button2), c.shown);
    Frames(1);
    for (const char* part : c.parts) EXPECT_NE(Find(part), nullptr) << part;
    for (const char* part : c.absent) EXPECT_EQ(Find(part), nullptr) << part;
}

// The last argument builds the test names, so each name must be unique here and hold only letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Texts, AlertTextsTest,
    ::testing::Values(
        TextsCase{"Everything", "T", "M", "Yes", "No", true,
                  {"AlertTitle", "AlertMessage", "AlertButton1", "AlertButton2"}, {}},
        TextsCase{"NoTitle", "", "M", "Yes", "No", true, {"AlertMessage", "AlertButton1"}, {"AlertTitle"}},
        TextsCase{"OneButton", "T", "M", "OK", "", true, {"AlertButton1"}, {"AlertButton2"}},
        TextsCase{"NoButtons", "T", "M", "", "", false, {}, {"Alert", "AlertButton1", "AlertButton2"}}),
    [](const auto& info) { return std::string(info.param.name); });

struct LayoutCase {
    const char* name;
    const char* message;
    const char* button1;
    const char* button2;
};
void PrintTo(const LayoutCase& c, std::ostream* os) { *os << c.name; }

class AlertLayoutTest : public AlertTest, public ::testing::WithParamInterface<LayoutCase> {};

// Virtual coordinates have their origin at the screen's centre and y grows upwards. A rectangle's
// x and y are its lower left corner, so "above" means a y at or past the other's y plus height.
TEST_P(AlertLayoutTest, TheCardIsCentredWithItsPartsInOrder) {
    const LayoutCase& c = GetParam();
    Alert::Show("Nyxor", c.message, c.button1, c.button2);
    Frames(1);
    engine::Rect card = RectOf("AlertCard");
    engine::Rect title = RectOf("AlertTitle");
    engine::Rect message = RectOf("AlertMessage");
    engine::Rect primary = RectOf("AlertButton1");
    engine::Rect secondary = RectOf("AlertButton2");

    EXPECT_NEAR(card.center().x, 0, 0.5f);
    EXPECT_NEAR(card.center().y, 0, 0.5f);
    // At most 672 units high, which leaves a centred card at least 24 units free above and below.
    EXPECT_LE(card.height, 720 - 48);
    EXPECT_LE(message.width, dialog::AlertView::kTextWidth + 0.5f);
    EXPECT_GE(title.y, message.y + message.height);           // title above the message
    EXPECT_GE(message.y, primary.y + primary.height);         // message above the buttons
    EXPECT_GE(secondary.x, card.x);                           // both buttons inside the card
    EXPECT_LE(primary.x + primary.width, card.x + card.width);
    EXPECT_GE(primary.x, secondary.x + secondary.width);      // primary on the right
    for (const engine::Rect& b : {primary, secondary}) {
        EXPECT_GE(b.width, dialog::AlertView::kButtonMinWidth);
        EXPECT_GE(b.height, dialog::AlertView::kButtonHeight);
    }
    engine::Rect dimmer = RectOf("AlertDimmer");
    // The virtual screen is 1280 wide, from -640 to 640, and the dimmer must reach both edges.
    EXPECT_LE(dimmer.x, -640);
    EXPECT_GE(dimmer.x + dimmer.width, 640);
}

// The long texts put the layout under strain: the message has to stay within the text width, and
// wide buttons must still fit side by side inside the card.
INSTANTIATE_TEST_SUITE_P(
    Layouts, AlertLayoutTest,
    ::testing::Values(
        LayoutCase{"Short", "Quit?", "Yes", "No"},
        LayoutCase{"LongMessage",
                   "Möchten Sie das laufende Spiel wirklich beenden und zum Hauptmenü zurückkehren? Der "
                   "Spielstand geht dabei verloren, und die Detektive müssen von vorne beginnen.",
                   "Ja", "Nein"},
        LayoutCase{"LongButtons", "Back to the main menu?", "Zurück zum Hauptmenü und neu anfangen",
                   "Weiterspielen und nichts verändern"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AlertTest, EverySpriteOfTheAlertIsInTheAtlas) {
    Alert::Show("Nyxor", "Quit?", "Yes", "No");
    Frames(2);  // the buttons show their state sprites from their first frame
    engine::SceneObject* alert = Find("Alert");
    auto sprites = alert->GetComponentsInChildren<toolkit::Sprite>();
    // The count also guards the loop below, which would pass without checking anything if the list
    // were empty.
    EXPECT_EQ(sprites.size(), 4u);  // dimmer, card, two buttons
    for (toolkit::Sprite* s : sprites) EXPECT_TRUE(s->isValid()) << s->name() << ": " << s->spriteName();
}

// No frame runs here, so the labels must have their texts as soon as Show returns.
TEST_F(AlertTest, TheButtonsShowTheirTexts) {
    Alert::Show("", "Quit?", "Yes", "No");
    EXPECT_EQ(Find("AlertButton1")->FindChild("Label")->GetComponent<toolkit::Label>()->text(), "Yes");
    EXPECT_EQ(Find("AlertButton2")->FindChild("Label")->GetComponent<toolkit::Label>()->text(), "No");
}

TEST_F(AlertTest, AnAlertEndsWithItsSceneAndANewOneCanBeShown) {
    Alert::Show("", "Quit?", "Yes", "No");
    // This ends the scene, and the alert with it, without an event: the list at the end holds only
    // the click on the second alert. The listeners outlive the scene, or that click would not be
    // heard.
    engine::FrameLoop::Reset();
    EXPECT_FALSE(Alert::IsShowing());
    // The old canvas went with its scene, so a new one is built and the fixture's pointers are set
    // again.
    canvas = engine::SceneObject::Create("Canvas");
    root = canvas->AddComponent<toolkit::UiRoot>();
    canvas->AddComponent<toolkit::EventSystem>();
    EXPECT_TRUE(Alert::Show("", "Again?", "Yes", "No"));
    Frames(1);
    Click("AlertButton2");
    EXPECT_EQ(heard, std::vector<std::string>{"clicked No"});
}

}  // namespace
