/*
 * Checks the button components that operate panels: which events fire which trigger, which rule a
 * panel switcher follows, and what disabling does to a button. The first tests call the handlers
 * directly on bare objects, while the last two build a small UI under a UiRoot and feed it
 * touches. Either way the outcome is read from the manager of the PanelTableTest fixture, so a
 * button counts as having fired when the panel state has changed.
 */
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "PanelTable.h"
#include "platform/engine/Input.h"
#include "platform/toolkit/ButtonMessage.h"
#include "platform/toolkit/EventSystem.h"
#include "platform/toolkit/Sprite.h"
#include "platform/toolkit/TapArea.h"
#include "platform/toolkit/UiRoot.h"
#include "ui/DEV_PanelSwitch.h"
#include "ui/GUI_PanelSwitcher.h"
#include "ui/GUI_SubPanelToggle.h"

using Strings = std::vector<std::string>;
using Trigger = PanelButton::Trigger;

namespace {

// Handlers that take a bool appear as two events each, so that a trigger for one direction can be
// told from a trigger for both.
enum class Event { Click, DoubleClick, HoverIn, HoverOut, PressDown, PressUp, ActivateOn, ActivateOff, SelectOn, SelectOff };

void Send(PanelButton& b, Event e) {
    switch (e) {
        case Event::Click: b.OnClick(); break;
        case Event::DoubleClick: b.OnDoubleClick(); break;
        case Event::HoverIn: b.OnHover(true); break;
        case Event::HoverOut: b.OnHover(false); break;
        case Event::PressDown: b.OnPress(true); break;
        case Event::PressUp: b.OnPress(false); break;
        case Event::ActivateOn: b.OnActivate(true); break;
        case Event::ActivateOff: b.OnActivate(false); break;
        case Event::SelectOn: b.OnSelect(true); break;
        case Event::SelectOff: b.OnSelect(false); break;
    }
}

// Written out by hand, so a value added to Event has to be added here too, or the trigger test
// would pass over it.
const Event kAllEvents[] = {Event::Click,      Event::DoubleClick, Event::HoverIn,  Event::HoverOut,  Event::PressDown,
                            Event::PressUp,    Event::ActivateOn,  Event::ActivateOff, Event::SelectOn, Event::SelectOff};

}  // namespace

class PanelButtonsTest : public PanelTableTest {
protected:
    // The object carries nothing but the button, with no sprite, tap area or UiRoot, so tests
    // reach it by calling its handlers.
    template <class T>
    T* MakeButton() {
        return engine::SceneObject::Create("Button")->AddComponent<T>();
    }
};

TEST_F(PanelButtonsTest, EachTriggerFiresOnItsEventsOnly) {
    struct Case {
        Trigger trigger;
        std::set<Event> fires;
    } cases[] = {
        {Trigger::OnClick, {Event::Click}},
        {Trigger::OnHover, {Event::HoverIn, Event::HoverOut}},
        {Trigger::OnPress, {Event::PressDown, Event::PressUp}},
        {Trigger::OnHoverTrue, {Event::HoverIn}},
        {Trigger::OnHoverFalse, {Event::HoverOut}},
        {Trigger::OnPressTrue, {Event::PressDown}},
        {Trigger::OnPressFalse, {Event::PressUp}},
        {Trigger::OnActivate, {Event::ActivateOn, Event::ActivateOff}},
        {Trigger::OnActivateTrue, {Event::ActivateOn}},
        {Trigger::OnActivateFalse, {Event::ActivateOff}},
        {Trigger::OnDoubleClick, {Event::DoubleClick}},
        {Trigger::OnSelect, {Event::SelectOn, Event::SelectOff}},
        {Trigger::OnSelectTrue, {Event::SelectOn}},
        {Trigger::OnSelectFalse, {Event::SelectOff}},
    };
    StartAndSettle();
    // A sub-panel toggle suits this test because each firing flips a state that can be read back,
    // whichever way it stood before.
    auto* toggle = MakeButton<GUI_SubPanelToggle>();
    toggle->m_PanelName = "Game";
    toggle->m_SubPanelName = "PanelRight";
    for (const Case& c : cases) {
        toggle->trigger = c.trigger;
        for (Event e : kAllEvents) {
            // Read afresh for each event, since earlier ones have flipped it: with OnHover,
            // HoverIn turns true to false and HoverOut turns it back, and both count as fired.
            bool before = manager->GetSubpanelToggleState("Game", "PanelRight");
            Send(*toggle, e);
            bool fired = manager->GetSubpanelToggleState("Game", "PanelRight") != before;
            EXPECT_EQ(fired, c.fires.count(e) == 1) << "trigger " << static_cast<int>(c.trigger) << ", event "
                                                    << static_cast<int>(e);
        }
    }
}

// A disabled button does not even record the hover: mHighlighted stays false as well as the panel
// state staying put.
TEST_F(PanelButtonsTest, ADisabledButtonIgnoresEveryEvent) {
    StartAndSettle();
    auto* toggle = MakeButton<GUI_SubPanelToggle>();
    toggle->m_PanelName = "Game";
    toggle->m_SubPanelName = "PanelRight";
    toggle->trigger = Trigger::OnHover;
    toggle->enabled(false);
    Send(*toggle, Event::HoverIn);
    EXPECT_TRUE(manager->GetSubpanelToggleState("Game", "PanelRight"));
    EXPECT_FALSE(toggle->mHighlighted);
}

TEST_F(PanelButtonsTest, TheSwitcherTakesTheFirstRuleThatApplies) {
    // The order is back, hide, toggle, then plain show. Rows leave lower flags set to prove it:
    // "back" also has hide and toggle on, yet only pops Game and leaves the stack empty.
    struct Case {
        const char* what;
        bool showLast, hide, toggle, additionally;
        std::string current;
        Strings stack;
        Strings overlays;
    } cases[] = {
        // Before each press: Main is current, Game was pushed before it, Options is the overlay.
        {"back", true, true, true, false, "Game", {}, {}},
        {"hide", false, true, true, false, "Main", {"Game"}, {}},
        {"toggle a shown panel", false, false, true, true, "Main", {"Game", "Options"}, {}},
        {"show", false, false, false, false, "Options", {"Game", "Main"}, {}},
        {"show as overlay", false, false, false, true, "Main", {"Game"}, {"Options"}},
    };
    for (const Case& c : cases) {
        Rebuild();
        StartAndSettle();
        // Shown without saving, so Main is not pushed; the next call then pushes Game. That gives
        // the stack {Game} each row starts from.
        manager->ShowPanel("Game", false, false);
        manager->ShowPanel("Main", false, true);
        manager->ShowPanel("Options", true, false);
        auto* switcher = MakeButton<GUI_PanelSwitcher>();
        switcher->m_PanelName = "Options";
        switcher->m_ShowLastPanel = c.showLast;
        switcher->m_HideThis = c.hide;
        switcher->m_Toggle = c.toggle;
        switcher->m_Additionally = c.additionally;
        // In the "show" row this makes the overlay Options the current panel and pushes Main,
        // giving {Game, Main}. The "hide" row only drops the overlay and leaves the stack alone.
        switcher->OnClick();
        EXPECT_EQ(Current(), c.current) << c.what;
        EXPECT_EQ(Stack(), c.stack) << c.what;
        EXPECT_EQ(Overlays(), c.overlays) << c.what;
    }
}

TEST_F(PanelButtonsTest, AButtonEnabledAgainHandlesTheHoverItMissed) {
    StartAndSettle();
    auto* toggle = MakeButton<GUI_SubPanelToggle>();
    toggle->m_PanelName = "Game";
    toggle->m_SubPanelName = "PanelRight";
    toggle->trigger = Trigger::OnHoverFalse;
    // The button needs a frame to start, and the assertion below holds the test to that.
    Frames(1);
    ASSERT_TRUE(toggle->mStarted);
    // Only marks the button as highlighted; the trigger waits for the hover to end, so the
    // sub-panel is still in.
    toggle->OnHover(true);
    ASSERT_TRUE(toggle->mHighlighted);
    toggle->enabled(false);
    // Enabling compares the remembered highlight with the pointer and delivers the missing
    // hover-out at once. That fires the trigger and toggles PanelRight out before any frame has
    // run.
    toggle->enabled(true);  // the pointer is not over it any more
    EXPECT_FALSE(manager->GetSubpanelToggleState("Game", "PanelRight"));
    EXPECT_FALSE(toggle->mHighlighted);
}

TEST_F(PanelButtonsTest, AClickThroughTheEventSystemShowsThePanel) {
    StartAndSettle();
    engine::SceneObject* ui = engine::SceneObject::Create("UI");
    ui->AddComponent<toolkit::UiRoot>();
    ui->AddComponent<toolkit::EventSystem>();
    engine::SceneObject* button = engine::SceneObject::Create("OpenOptions", ui);
    // The sprite's size gives the button an area on screen for the tap to land in.
    button->AddComponent<toolkit::Sprite>()->size({96, 64});
    button->AddComponent<toolkit::TapArea>();
    auto* switcher = button->AddComponent<GUI_PanelSwitcher>();
    switcher->m_PanelName = "Options";
    switcher->m_Additionally = true;
    Frames(1);

    auto point = toolkit::EventSystem::ScreenPointOf(*button);
    // The point is optional and is dereferenced next, so the test has to stop here if there is
    // none.
    ASSERT_TRUE(point);
    TapScreen(*point);
    EXPECT_EQ(Overlays(), Strings{"Options"});
    EXPECT_EQ(Current(), "Main");
}

TEST_F(PanelButtonsTest, TheDeveloperListHasOneButtonPerPanelAndShowsItsPanel) {
    if (!engine::Log::IsDebugBuild()) GTEST_SKIP() << "the list exists in debug builds only";
    StartAndSettle();
    engine::SceneObject* ui = engine::SceneObject::Create("UI");
    ui->AddComponent<toolkit::UiRoot>();
    auto* dev = engine::SceneObject::Create("Dev", ui)->AddComponent<DEV_PanelSwitch>();
    // Five touches held at once, with ids 0 to 4, bring up the list. They are lifted again and
    // another frame is run before the list is examined.
    engine::Input::SetTouches({{0, {10, 10}}, {1, {20, 10}}, {2, {30, 10}}, {3, {40, 10}}, {4, {50, 10}}});
    Frames(1);
    engine::Input::SetTouches({});
    Frames(1);
    ASSERT_TRUE(dev->Show);
    engine::SceneObject* list = dev->gameObject()->FindChild("PanelList");
    ASSERT_NE(list, nullptr);
    Strings names;
    for (auto& child : list->children()) names.push_back(child->name());
    // Compared as an ordered list: the buttons carry the panel names and follow the order of the
    // table.
    EXPECT_EQ(names, (Strings{"Main", "Game", "Options", "Sticky", "Quiet"}));

    list->FindChild("Options")->GetComponent<toolkit::ButtonMessage>()->OnClick();
    EXPECT_EQ(Current(), "Options");
    // Options replaced Main as the current panel, not as an overlay, and nothing was saved for
    // going back.
    EXPECT_TRUE(Stack().empty());
}
