/*
 * Checks the button widgets by calling their pointer events and setters directly and reading the
 * sprite, label or message that results. Most tests run a table of cases against one shared
 * button, so a case has to set up the state it relies on or follow on from the case before. The
 * location buttons need a board, which their fixture builds on an inactive object. The flyer tests
 * extend that fixture, because the flight hands a location from one location button to another
 * over time.
 */
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "board/Map.h"
#include "platform/engine/MethodTable.h"
#include "platform/engine/Prefs.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Time.h"
#include "platform/toolkit/Label.h"
#include "platform/toolkit/SlicedSprite.h"
#include "platform/toolkit/Sprite.h"
#include "platform/toolkit/TapArea.h"
#include "platform/toolkit/TweenAlpha.h"
#include "ui/NewTP.h"
#include "ui/NyxorLocationButton.h"
#include "ui/UIButtonMessage_tolvy.h"
#include "ui/UIImageButton_SS.h"
#include "ui/UIInputSaved.h"
#include "ui/UIToggleButton_SS.h"

using engine::SceneObject;

// ---- image buttons ----

class ImageButtonTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        SceneObject* object = SceneObject::Create("Button");
        object->AddComponent<toolkit::TapArea>();
        // The sprite sits on a child and is never assigned to the button, so the button has to
        // find it by itself.
        sprite = SceneObject::Create("Look", object)->AddComponent<toolkit::Sprite>();
        button = object->AddComponent<UIImageButton_SS>();
        // Each state has its own sprite name, so the name on the sprite tells which state the
        // button last showed.
        button->normalSprite = "b";
        button->hoverSprite = "b_hover";
        button->pressedSprite = "b_pressed";
        button->disabledSprite = "b_disabled";
        button->activeSprite = "b_active";
        Frames(1);
    }
    // A button that can't be touched has its tap area switched off, so this reads the component's
    // enabled flag.
    bool touchable() const { return button->gameObject()->GetComponent<toolkit::TapArea>()->enabled(); }

    UIImageButton_SS* button = nullptr;
    toolkit::Sprite* sprite = nullptr;
};

// The flags and the look don't move together. SetDisabledState(true) keeps the active sprite of an
// active button, while the plain disabled(true) shows the disabled one. isactive changes the look
// even on a disabled button but leaves its tap area off. Hover and press on a disabled button show
// the disabled sprite, whatever the active flag says.
TEST_F(ImageButtonTest, FlagsAndEventsShowTheirSprites) {
    using Act = std::function<void(UIImageButton_SS&)>;
    struct Case {
        const char* what;
        bool active, disabled;  // before the act
        Act act;
        std::string sprite;
        bool touchable;
    } cases[] = {
        {"disabling an active button keeps its look", true, false, [](auto& b) { b.SetDisabledState(true); },
         "b_active", false},
        {"enabling an inactive button", false, true, [](auto& b) { b.SetDisabledState(false); }, "b", true},
        {"disabling an inactive button", false, false, [](auto& b) { b.SetDisabledState(true); }, "b_disabled", false},
        {"the bare flag ignores the active look", true, false, [](auto& b) { b.disabled(true); }, "b_disabled", false},
        {"activating a disabled button", false, true, [](auto& b) { b.isactive(true); }, "b_active", false},
        {"deactivating a disabled button", true, true, [](auto& b) { b.isactive(false); }, "b", false},
        {"hover over a disabled button", false, true, [](auto& b) { b.OnHover(true); }, "b_disabled", false},
        {"press on a disabled button", true, true, [](auto& b) { b.OnPress(true); }, "b_disabled", false},
        {"hover over", false, false, [](auto& b) { b.OnHover(true); }, "b_hover", true},
        {"hover leaves an active button", true, false, [](auto& b) { b.OnHover(false); }, "b_active", true},
        {"press down", true, false, [](auto& b) { b.OnPress(true); }, "b_pressed", true},
        {"release", false, false, [](auto& b) { b.OnPress(false); }, "b", true},
    };
    for (const Case& c : cases) {
        // Both flags are set again for each case, so nothing carries over from the case before.
        // The disabled flag comes second, so its sprite is the last one shown before the act.
        button->isactive(c.active);
        button->disabled(c.disabled);
        c.act(*button);
        EXPECT_EQ(sprite->spriteName(), c.sprite) << c.what;
        EXPECT_EQ(touchable(), c.touchable) << c.what;
    }
}

// On enabling, disabled wins over active: with both flags set the sprite is b_disabled.
TEST_F(ImageButtonTest, EnablingAgainShowsTheSpriteOfItsFlags) {
    struct Case {
        bool active, disabled;
        std::string sprite;
    } cases[] = {{false, false, "b"}, {true, false, "b_active"}, {true, true, "b_disabled"}};
    for (const Case& c : cases) {
        button->isactive(c.active);
        button->disabled(c.disabled);
        // A wrong name is put on the sprite first, so the right one afterwards proves that
        // enabling writes it and doesn't just leave the old one.
        sprite->spriteName("something else");
        button->gameObject()->SetActive(false);
        button->gameObject()->SetActive(true);
        EXPECT_EQ(sprite->spriteName(), c.sprite);
    }
}

// No frame runs between adding the button and setting its state, so the setter can't count on a
// first update having found the sprite. The object has no tap area either, which the setter must
// accept.
TEST_F(ImageButtonTest, AStateSetBeforeTheFirstFrameShows) {
    SceneObject* object = SceneObject::Create("Fresh");
    auto* look = object->AddComponent<toolkit::Sprite>();
    auto* fresh = object->AddComponent<UIImageButton_SS>();
    fresh->disabledSprite = "d";
    fresh->SetDisabledState(true);
    EXPECT_EQ(look->spriteName(), "d");
}

// Without a sprite on the object the target stays null, and the pointer events must pass over it
// without logging anything.
TEST_F(ImageButtonTest, AButtonWithoutSpriteIgnoresThePointer) {
    auto* bare = SceneObject::Create("Bare")->AddComponent<UIImageButton_SS>();
    Frames(1);
    bare->OnHover(true);
    bare->OnPress(true);
    EXPECT_EQ(bare->target.get(), nullptr);
    EXPECT_TRUE(log.lines().empty());
}

// ---- toggle buttons ----

class ToggleButtonTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        SceneObject* object = SceneObject::Create("Toggle");
        sprite = object->AddComponent<toolkit::Sprite>();
        button = object->AddComponent<UIToggleButton_SS>();
        button->normalSprite = "t";
        button->normalToggleSprite = "t_on";
        Frames(1);
    }
    UIToggleButton_SS* button = nullptr;
    toolkit::Sprite* sprite = nullptr;
};

TEST_F(ToggleButtonTest, TheStateShowsItsSprite) {
    button->toggle(true);
    EXPECT_EQ(sprite->spriteName(), "t_on");
    button->toggle(false);
    EXPECT_EQ(sprite->spriteName(), "t");
}

// Enabling resets the look but not the state: the sprite goes back to t while toggle() is still
// true. Code that switches such a button off and on has to show the state again itself.
TEST_F(ToggleButtonTest, EnablingAgainShowsTheUntoggledSpriteUntilTheStateIsShownAgain) {
    button->toggle(true);
    button->gameObject()->SetActive(false);
    button->gameObject()->SetActive(true);
    EXPECT_EQ(sprite->spriteName(), "t");
    EXPECT_TRUE(button->toggle());
    button->OnClick();  // without AutoToggle a click shows the state again
    EXPECT_EQ(sprite->spriteName(), "t_on");
    EXPECT_TRUE(button->toggle());
}

// Two clicks bring the state back to false. A third click on the disabled component must leave it
// there; as OnClick is called directly, the button itself has to check that it is enabled.
TEST_F(ToggleButtonTest, AutoToggleFlipsTheStateOnEachClick) {
    button->AutoToggle = true;
    button->OnClick();
    EXPECT_TRUE(button->toggle());
    EXPECT_EQ(sprite->spriteName(), "t_on");
    button->OnClick();
    EXPECT_FALSE(button->toggle());
    EXPECT_EQ(sprite->spriteName(), "t");
    button->enabled(false);
    button->OnClick();
    EXPECT_FALSE(button->toggle());
}

// ---- message buttons ----

namespace {

// Records the messages it receives, in order. A sender knows a method just by its name, so the
// component publishes Pick through a method table, and the text sent along becomes the argument.
class MessageLog : public engine::Component {
    ENGINE_COMPONENT(MessageLog)
public:
    std::vector<std::string> got;
    void Pick(std::string location) { got.push_back(location); }
    const engine::MethodTable* Methods() const override {
        // The table is a static local: it is built on the first call, shared by all instances, and
        // outlives them, so the returned pointer stays valid.
        static const engine::MethodTable table = engine::MethodTable::For<MessageLog>().Add("Pick", &MessageLog::Pick);
        return &table;
    }
};

}  // namespace

class MessageButtonTest : public EngineFixture {};

// Runs all 25 pairs of trigger and event. OnHover and OnPress each serve two triggers, told apart
// by their bool, so a button set to OnRelease must answer OnPress(false) and ignore OnPress(true).
TEST_F(MessageButtonTest, EachTriggerSendsOnItsEventOnly) {
    using T = UIButtonMessage_tolvy::Trigger;
    enum Event { Click, HoverIn, HoverOut, Down, Up };
    struct Case {
        T trigger;
        Event fires;
    } cases[] = {{T::OnClick, Click}, {T::OnMouseOver, HoverIn}, {T::OnMouseOut, HoverOut}, {T::OnPress, Down}, {T::OnRelease, Up}};
    auto* receiver = SceneObject::Create("Screen")->AddComponent<MessageLog>();
    auto* button = SceneObject::Create("Option")->AddComponent<UIButtonMessage_tolvy>();
    button->target = receiver->gameObject();
    button->functionName = "Pick";
    button->Message = "117";
    for (const Case& c : cases) {
        button->trigger = c.trigger;
        for (Event e : {Click, HoverIn, HoverOut, Down, Up}) {
            // Emptying the record before each event lets the check see both a missing message and
            // a doubled one.
            receiver->got.clear();
            switch (e) {
                case Click: button->OnClick(); break;
                case HoverIn: button->OnHover(true); break;
                case HoverOut: button->OnHover(false); break;
                case Down: button->OnPress(true); break;
                case Up: button->OnPress(false); break;
            }
            // The expected list holds the message once for the matching event and is empty for the
            // other four.
            EXPECT_EQ(receiver->got, e == c.fires ? std::vector<std::string>{"117"} : std::vector<std::string>{})
                << "trigger " << static_cast<int>(c.trigger) << ", event " << e;
        }
    }
}

// The first two calls of Send must do nothing, one for the missing method name and one for the
// disabled component. This shows later, when each log holds a single "5".
TEST_F(MessageButtonTest, ItSendsNothingWhenOffOrUnnamedAndDefaultsToItsOwnObject) {
    SceneObject* object = SceneObject::Create("Option");
    auto* own = object->AddComponent<MessageLog>();
    auto* button = object->AddComponent<UIButtonMessage_tolvy>();
    button->Message = "5";
    button->Send();  // no method named
    button->functionName = "Pick";
    button->enabled(false);
    button->Send();
    button->enabled(true);
    SceneObject* child = SceneObject::Create("Child", object);
    auto* below = child->AddComponent<MessageLog>();
    button->includeChildren = true;
    // No target was set, so the button takes its own object and keeps it in the field. With
    // includeChildren the child's log receives the same message too.
    button->Send();
    EXPECT_EQ(button->target.get(), object);
    EXPECT_EQ(own->got, std::vector<std::string>{"5"});
    EXPECT_EQ(below->got, std::vector<std::string>{"5"});
    // Here the component is still enabled and just its object is inactive, which must stop the
    // message as well.
    object->SetActive(false);
    button->Send();
    EXPECT_EQ(own->got.size(), 1u);
}

// ---- saved inputs ----

class SavedInputTest : public EngineFixture {};

TEST_F(SavedInputTest, TheTextComesFromTheStoreAndGoesBackAtQuit) {
    // The store is shared by name and not tied to the fixture, so the test empties it before and
    // after to keep other values out of its result and its own out of other tests.
    engine::Prefs::DeleteAll();
    engine::Prefs::SetString("PlayerName", "Ada");
    SceneObject* object = SceneObject::Create("Name");
    object->AddComponent<toolkit::Label>();
    auto* input = object->AddComponent<UIInputSaved>();
    // The key has to be set before the first frame, because the stored text is read then.
    input->storedKeyField = "PlayerName";
    Frames(1);
    EXPECT_EQ(input->value(), "Ada");
    input->value("Grace");
    // Changing the value alone is not what is tested; the shutdown makes the input write its text
    // back under the same key.
    engine::FrameLoop::Shutdown();
    EXPECT_EQ(engine::Prefs::GetString("PlayerName"), "Grace");
    engine::Prefs::DeleteAll();
}

// ---- location buttons ----

// A five-location board: 1 taxi only, 2 with a bus, 3 with bus and underground, 4 with the
// underground but no bus, 5 without links.
class LocationButtonTest : public EngineFixture {
protected:
    // Waypoints are added with ids 1 to 5, and together they cover the combinations of bus and
    // underground that decide the icon.
    void SetUp() override {
        EngineFixture::SetUp();
        SceneObject* board = SceneObject::Create("Board");
        board->SetActive(false);  // the board stays as built here, without importing the files
        Map* map = board->AddComponent<Map>();
        AddWaypoint(*map, 1, {Transportation::Taxi});
        AddWaypoint(*map, 2, {Transportation::Taxi, Transportation::Bus});
        AddWaypoint(*map, 3, {Transportation::Taxi, Transportation::Bus, Transportation::Subway});
        AddWaypoint(*map, 4, {Transportation::Taxi, Transportation::Subway});
        AddWaypoint(*map, 5, {});
        button = MakeButton("Location");
    }

    static void AddWaypoint(Map& map, int32_t id, const std::vector<Transportation>& kinds) {
        auto wp = std::make_shared<Waypoint>(id, false);
        // Makes one connection per kind of transport. The other end is the next id in a ring, so 4
        // leads to 5 and 5 % 5 + 1 leads back to 1; the tests depend on the kinds, not on the
        // ends.
        for (Transportation kind : kinds) wp->m_Connections.push_back(std::make_shared<Connection>(id, id % 5 + 1, kind));
        map.m_Waypoints.push_back(wp);
    }

    // Wires up by hand all the parts a location button refers to. It needs no board, so the flyer
    // tests can use it for further buttons.
    static NyxorLocationButton* MakeButton(const std::string& name) {
        SceneObject* object = SceneObject::Create(name);
        auto* b = object->AddComponent<NyxorLocationButton>();
        b->m_BackGround = SceneObject::Create("Icon", object)->AddComponent<toolkit::SlicedSprite>();
        SceneObject* ring = SceneObject::Create("Ring", object);
        b->m_Selection = ring->AddComponent<toolkit::SlicedSprite>();
        // The tween starts disabled, so the ring doesn't pulse until a selection turns it on.
        ring->AddComponent<toolkit::TweenAlpha>()->enabled(false);
        b->m_CheckBox = SceneObject::Create("Tick", object)->AddComponent<toolkit::Sprite>();
        b->m_Label = SceneObject::Create("Number", object)->AddComponent<toolkit::Label>();
        return b;
    }

    NyxorLocationButton* button = nullptr;
};

// Underground adds red only on top of a bus: location 4 has the underground without a bus and
// keeps the plain yellow icon, as does location 5 without any links. The white number belongs to
// the three-coloured icon, and the cases after it make sure the button goes back to black.
TEST_F(LocationButtonTest, TheIconFollowsTheTransportOfTheLocation) {
    struct Case {
        int32_t location;
        const char* icon;
        engine::Color number;
    } cases[] = {
        {1, "Icon_Location_Yellow", engine::Color::black()},
        {2, "Icon_Location_YellowBlue", engine::Color::black()},
        {3, "Icon_Location_YellowBlueRed", engine::Color::white()},
        {4, "Icon_Location_Yellow", engine::Color::black()},
        {5, "Icon_Location_Yellow", engine::Color::black()},
        {1, "Icon_Location_Yellow", engine::Color::black()},  // white turns back to black
    };
    for (const Case& c : cases) {
        button->Set(c.location, false, false, false);
        EXPECT_EQ(button->m_BackGround->spriteName(), c.icon) << c.location;
        EXPECT_EQ(button->m_Label->text(), std::to_string(c.location));
        EXPECT_EQ(button->m_Label->color(), c.number) << c.location;
    }
}

// The cases build on each other. The third one does not rename, so the object is still called WP2
// from the second. Location -1 means no location: the label is empty and the tick hidden even when
// reached is true, yet both values are stored as given.
TEST_F(LocationButtonTest, SetStoresTheValuesShowsTheTickAndCanRename) {
    struct Case {
        int32_t location;
        bool reached, setName;
        bool tick;
        std::string label, icon, name;
    } cases[] = {
        {2, true, false, true, "2", "Icon_Location_YellowBlue", "Location"},
        {2, false, true, false, "2", "Icon_Location_YellowBlue", "WP2"},
        {-1, true, false, false, "", "Icon_Location", "WP2"},
        {-1, false, true, false, "", "Icon_Location", "WP-1"},
    };
    for (const Case& c : cases) {
        button->Set(c.location, c.reached, false, c.setName);
        EXPECT_EQ(button->m_iWayPoint, c.location);
        EXPECT_EQ(button->m_bReached, c.reached);
        EXPECT_EQ(button->m_CheckBox->enabled(), c.tick) << c.location;
        EXPECT_EQ(button->m_Label->text(), c.label);
        EXPECT_EQ(button->m_BackGround->spriteName(), c.icon);
        EXPECT_EQ(button->gameObject()->name(), c.name);
    }
}

// A location that is not on the board is logged, but the button still shows its number and falls
// back to the taxi icon.
TEST_F(LocationButtonTest, AnUnknownLocationIsReportedAndShowsTheTaxiIcon) {
    button->Set(99, false, false, false);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Could not find Wp99"));
    EXPECT_EQ(button->m_BackGround->spriteName(), "Icon_Location_Yellow");
    EXPECT_EQ(button->m_Label->text(), "99");
}

// The overload taking text does not show that text: 42 appears nowhere. It clears the label and
// the icon and leaves the waypoint, the tick and the ring as the earlier call set them.
TEST_F(LocationButtonTest, SetByTextBlanksTheButtonAndKeepsItsValues) {
    button->Set(3, true, true, false);
    button->Set(std::string("42"));
    EXPECT_EQ(button->m_Label->text(), "");
    EXPECT_EQ(button->m_BackGround->spriteName(), "Icon_Location");
    EXPECT_EQ(button->m_iWayPoint, 3);
    EXPECT_TRUE(button->m_CheckBox->enabled());
    EXPECT_TRUE(button->m_Selection->enabled());
}

// The third argument of Set selects the button, which shows the ring and starts its tween.
TEST_F(LocationButtonTest, TheSelectionRingPulsesBetweenItsAlphasInRealTime) {
    button->Set(1, false, true, false);
    auto* pulse = button->m_Selection->gameObject()->GetComponent<toolkit::TweenAlpha>();
    EXPECT_TRUE(button->m_Selection->enabled());
    EXPECT_TRUE(pulse->enabled());
    EXPECT_EQ(pulse->style, toolkit::TweenStyle::PingPong);
    EXPECT_EQ(pulse->method, toolkit::Easing::EaseInOut);
    EXPECT_TRUE(pulse->ignoreTimeScale);
    EXPECT_FLOAT_EQ(pulse->duration, 1);
    engine::Time::timeScale(0);  // a paused game still pulses
    // The alpha runs from 0.2 to 0.8 in one second, which is 60 frames here. Half way the eased
    // value is the middle, 0.5, then 0.8 at 60 frames and back at 0.2 at 120. The first check is
    // looser because the easing changes fastest in the middle.
    Frames(30);
    EXPECT_NEAR(button->m_Selection->alpha(), 0.5f, 0.05f);
    Frames(30);
    EXPECT_NEAR(button->m_Selection->alpha(), 0.8f, 0.01f);
    Frames(60);
    EXPECT_NEAR(button->m_Selection->alpha(), 0.2f, 0.01f);

    button->AnimateSelection(false);
    EXPECT_FALSE(button->m_Selection->enabled());
    EXPECT_FALSE(pulse->enabled());
}

// Two parts can be absent, the tween and the whole ring. Without the tween the ring must not be
// switched on either, as it would then stand still instead of pulsing.
TEST_F(LocationButtonTest, WithoutRingOrTweenThePulseDoesNothing) {
    NyxorLocationButton* plain = MakeButton("Plain");
    engine::DestroyImmediate(plain->m_Selection->gameObject()->GetComponent<toolkit::TweenAlpha>());
    plain->m_Selection->enabled(false);
    plain->AnimateSelection(true);
    EXPECT_FALSE(plain->m_Selection->enabled());  // left as it was
    plain->m_Selection = nullptr;
    plain->AnimateSelection(true);
    EXPECT_TRUE(log.lines().empty());
}

// ---- the checkpoint flyer ----

class FlyerTest : public LocationButtonTest {
protected:
    static constexpr float kStep = 0.25f;  // exact in binary, so the flight's times are exact

    void SetUp() override {
        // The base goes first because it builds the board that end->Set(2, ...) looks its location
        // up on.
        LocationButtonTest::SetUp();
        start = SceneObject::Create("Start");
        startLook = start->AddComponent<toolkit::Sprite>();
        end = MakeButton("Slot");
        end->gameObject()->transform().localPosition({100, 40, 0});
        // The slot is twice the flyer's size, so the growth during the flight can be measured as
        // well as the movement.
        end->gameObject()->transform().localScale({2, 2, 2});
        end->Set(2, true, false, false);
        flyer = MakeButton("Flyer");
        // An alpha other than 1 shows that the flight leaves the icon's alpha alone until the fade
        // begins.
        flyer->m_BackGround->alpha(0.9f);
        tp = flyer->gameObject()->AddComponent<NewTP>();
        tp->m_v3Start = start;
        tp->m_v3End = end->gameObject();
    }
    engine::Vector3 FlyerPosition() const { return flyer->gameObject()->transform().position(); }

    SceneObject* start = nullptr;
    toolkit::Sprite* startLook = nullptr;
    NyxorLocationButton* end = nullptr;
    NyxorLocationButton* flyer = nullptr;
    NewTP* tp = nullptr;
};

// In its first frame the flyer hides the start's sprite and takes location 2 from the slot, which
// is set to -1 for the time of the flight. The flyer shows no tick although the location was
// reached; the flag is kept in m_bReached to be given back on arrival.
TEST_F(FlyerTest, ItTakesOverTheEndButtonsLocationAndBlanksIt) {
    Frames(1, kStep);
    EXPECT_FALSE(startLook->enabled());
    EXPECT_EQ(end->m_iWayPoint, -1);
    EXPECT_EQ(flyer->m_iWayPoint, 2);
    EXPECT_FALSE(flyer->m_CheckBox->enabled());
    EXPECT_EQ(tp->m_iWaypoint, 2);
    EXPECT_TRUE(tp->m_bReached);
}

TEST_F(FlyerTest, ItFliesThenFadesAndIsGoneOnTheFirstFrameAfterTheFade) {
    struct Step {
        int frame;  // counted from the first; its update sees m_fCurrTime = (frame - 1) * kStep
        float x;
        float iconAlpha;
        bool endShowsLocation;
    } steps[] = {
        // The last move is made in the last frame before the arrival time.
        {1, 0, 0.9f, false},       {3, 33.333f, 0.9f, false},   {4, 50, 0.9f, false},
        {6, 83.333f, 0.9f, false}, {7, 83.333f, 0.25f, true},   {8, 83.333f, 0.125f, true},
        {9, 83.333f, 0, true},
    };
    // The Ref turns false once the object is destroyed. The plain flyer pointer would not tell, so
    // it must not be used after the last frame.
    engine::Ref<SceneObject> alive = flyer->gameObject();
    int frame = 0;
    for (const Step& s : steps) {
        Frames(s.frame - frame, kStep);
        frame = s.frame;
        // At frame 9 the time is exactly 2.0 and the flyer still exists with alpha 0: the end has
        // to be passed, not just reached. The assert stops the test before the lines below would
        // touch a destroyed object.
        ASSERT_TRUE(alive) << "frame " << s.frame;
        EXPECT_NEAR(FlyerPosition().x, s.x, 0.01f) << "frame " << s.frame;
        EXPECT_NEAR(flyer->m_BackGround->alpha(), s.iconAlpha, 1e-5f) << "frame " << s.frame;
        EXPECT_EQ(end->m_iWayPoint == 2, s.endShowsLocation) << "frame " << s.frame;
    }
    EXPECT_TRUE(end->m_bReached);
    // The scale grows with the same share as the position, from 1 towards the slot's 2, and its
    // last value also comes from time 1.25: 1 + 1.25 / 1.5, about 1.833.
    EXPECT_NEAR(flyer->gameObject()->transform().localScale().x, 1 + 1.25f / 1.5f, 1e-5f);
    Frames(1, kStep);  // m_fCurrTime 2.25 passes 1.5 + 0.5
    EXPECT_FALSE(alive);
    EXPECT_TRUE(start->alive());
    EXPECT_TRUE(end->alive());
}

// The flyer has to remember where the start was while it still exists. With the stored -100 the
// half-way point is -100 + 200 * 0.5 = 0; a fallback to the origin would give 50 instead.
TEST_F(FlyerTest, AStartDestroyedInFlightLeavesItsLastPlace) {
    start->transform().localPosition({-100, 0, 0});
    Frames(2, kStep);  // m_fCurrTime 0.25 was flown from x -100
    engine::DestroyImmediate(start);
    Frames(2, kStep);  // 0.75 of 1.5: half way from the stored -100 to 100
    EXPECT_NEAR(FlyerPosition().x, 0, 0.01f);
}
