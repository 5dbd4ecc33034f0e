// Story playback: which story starts when a panel is shown, the entry steps of a take, moving on
// by click, landmark or NextTake, declining with No, and switching tap areas off and on.
#include <string>
#include <vector>

#include "TutorialFixture.h"
#include "tutorial/ARDialogTrigger.h"

using Playback = TutorialFixture;

// ---------------------------------------------------------------- story start

TEST_F(Playback, AStoryStartsWhenItsPanelIsShown) {
    // The story is found by the name of the panel on show. "Code" has no story, yet it still
    // becomes the active panel.
    dialogs->m_Storys = {MakeStory(7, "Nyxor", {WaitFor("Ok"), WaitFor("Ok")})};
    Show("Code");
    EXPECT_EQ(dialogs->m_CurrentStory.m_StoryID, -1);
    EXPECT_EQ(dialogs->m_ActivePanel, "Code");
    // Called on the panel manager without running a frame, so that the check below sees the moment
    // between showing the panel and starting its story.
    panels->ShowPanel("Nyxor", false, false);
    EXPECT_EQ(dialogs->m_CurrentStory.m_StoryID, -1);  // looked up by the next frame's step
    Frames(1);
    EXPECT_EQ(dialogs->m_CurrentStory.m_StoryID, 7);
    EXPECT_EQ(dialogs->m_CurrentTake, 0);
    EXPECT_EQ(dialogs->m_ActivePanel, "Nyxor");
}

// Each row gives the stories on offer, the ids already seen and the id that should run, with -1
// for none. The order in the list decides between stories that could both start.
TEST_F(Playback, WhichStoryStarts) {
    struct Row {
        const char* what;
        std::vector<Story> stories;
        std::vector<int> seen;
        int expected;
    };
    // Zero is a real level here and not "no condition": with it the story is passed over, while
    // stories that keep the default start.
    auto mastered = [] {
        Story s = MakeStory(4, "Nyxor", {WaitFor("Ok")});
        s.m_StartOnLevelMastered = 0;
        return s;
    };
    auto again = [] {
        Story s = MakeStory(5, "Nyxor", {WaitFor("Ok")});
        s.m_bShowAgain = true;
        return s;
    };
    // A seen id blocks its story unless m_bShowAgain is set, and a story that is blocked or has no
    // takes does not stop the search: the one after it starts.
    const Row rows[] = {
        {"the first of two for the panel", {MakeStory(1, "Nyxor", {WaitFor("Ok")}), MakeStory(2, "Nyxor", {WaitFor("Ok")})}, {}, 1},
        {"another panel's story does not", {MakeStory(1, "Detective", {WaitFor("Ok")})}, {}, -1},
        {"a seen story is passed over", {MakeStory(1, "Nyxor", {WaitFor("Ok")}), MakeStory(2, "Nyxor", {WaitFor("Ok")})}, {1}, 2},
        {"a seen story to show again starts", {again()}, {5}, 5},
        {"a level to master keeps it from starting", {mastered(), MakeStory(2, "Nyxor", {WaitFor("Ok")})}, {}, 2},
        {"a story without takes is skipped", {MakeStory(3, "Nyxor", {}), MakeStory(2, "Nyxor", {WaitFor("Ok")})}, {}, 2},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        dialogs->m_Storys = row.stories;
        dialogs->m_ShownStories.clear();
        // A seen entry is a pair with the story id second. The 0 in front is the same one that
        // leads each pair in the stored text.
        for (int id : row.seen) dialogs->m_ShownStories.emplace_back(0, id);
        // Clears what the row before left running, so that no row starts in the middle of a story.
        dialogs->m_CurrentStory = Story{};
        dialogs->m_CurrentTake = -1;
        // Going through "Code" makes showing "Nyxor" a change of panel in each row.
        Show("Code");
        Show("Nyxor");
        EXPECT_EQ(dialogs->m_CurrentStory.m_StoryID, row.expected);
    }
    // Passing over a story without takes leaves a warning with its id.
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Story 3"));
}

TEST_F(Playback, AStoryToShowAgainStartsEachTimeItsPanelIsShownAndPilesUpSeenEntries) {
    Story s = MakeStory(5, "Nyxor", {WaitFor("Ok")});
    s.m_bShowAgain = true;
    dialogs->m_Storys = {s};
    for (int round = 1; round <= 3; ++round) {
        Show("Nyxor");
        ASSERT_EQ(dialogs->m_CurrentStory.m_StoryID, 5);
        // The story has a single take, so one step finishes it and records it as seen.
        dialogs->NextTake();
        Show("Code");
        // Finishing adds an entry without looking for an earlier one, so the same id is there
        // once, twice and then three times.
        EXPECT_EQ(dialogs->m_ShownStories.size(), static_cast<size_t>(round));
    }
}

TEST_F(Playback, FinishingAStoryStartsTheNextUnseenStoryOfTheSamePanelAtOnce) {
    dialogs->m_Storys = {MakeStory(1, "Nyxor", {WaitFor("Ok")}), MakeStory(2, "Nyxor", {WaitFor("Ok")})};
    Show("Nyxor");
    dialogs->NextTake();
    // No frame runs after NextTake, so the next story must have been found and entered within that
    // call.
    EXPECT_EQ(dialogs->m_CurrentStory.m_StoryID, 2);
    EXPECT_EQ(dialogs->m_CurrentTake, 0);
    dialogs->NextTake();
    EXPECT_EQ(dialogs->m_CurrentStory.m_StoryID, -1);
    // The stored text is the list of pairs in the order of finishing, each number followed by a
    // comma: 0 and 1 for the first story, 0 and 2 for the second.
    EXPECT_EQ(Stored(), "0,1,0,2,");
}

TEST_F(Playback, NoPanelManagerOrNoCurrentPanelStartsNothing) {
    // The story's panel name is empty on purpose. It would match the empty name that stands for
    // "no panel", and still must not start.
    dialogs->m_Storys = {MakeStory(1, "", {WaitFor("Ok")})};
    Frames(2);  // no current panel yet: its name is "", as m_ActivePanel
    EXPECT_EQ(dialogs->m_CurrentStory.m_StoryID, -1);
    // Destroyed at once, so the next frames run with no panel manager at all and must come through
    // without one.
    engine::DestroyImmediate(panels->gameObject());
    Frames(2);
    EXPECT_EQ(dialogs->m_CurrentStory.m_StoryID, -1);
}

// ---------------------------------------------------------------- entry steps

TEST_F(Playback, SwitchingEverythingOffAndOneControlOnLeavesExactlyThatOneUsable) {
    toolkit::TapArea* taxi = Control(Sub("Nyxor", "Top"), "Taxi");
    toolkit::TapArea* bus = Control(Sub("Nyxor", "Top"), "Bus");
    // Lies in another sub-panel than the other two, so the switch has to reach the whole panel.
    toolkit::TapArea* menu = Control(Sub("Nyxor", "BackGround"), "Menu");
    Take take = WaitFor("Taxi");
    // The panel is switched off first and the named controls on after that. In the other order
    // "Taxi" would end up off and the story could not go on.
    take.m_bDeaktivateAllButtons = true;
    take.m_ActivateButton = {"Taxi"};
    dialogs->m_Storys = {MakeStory(1, "Nyxor", {take, WaitFor("Bus")})};
    Show("Nyxor");
    EXPECT_TRUE(taxi->enabled());
    EXPECT_FALSE(bus->enabled());
    EXPECT_FALSE(menu->enabled());
    // The click runs the handler that entering the take put on "Taxi". Leaving the take then
    // switches "Bus" and "Menu" on again, and the next take puts its handler on "Bus".
    Click(*taxi->gameObject());
    EXPECT_EQ(dialogs->m_CurrentTake, 1);
    EXPECT_TRUE(bus->enabled());
    EXPECT_TRUE(menu->enabled());
    EXPECT_TRUE(HasHandler(*bus));
}

// Landmarks differ from panel controls: a take switches them off without asking for it, even when
// it names none. The one that moves the story on is switched on without being named in
// m_ActivateLandMark as well.
TEST_F(Playback, EveryTakeSwitchesTheLandmarksOffAndOnlyTheNamedOnesOn) {
    struct Row {
        const char* what;
        std::string activate, nextOn;
        bool towerOn, quayOn, towerHandler;
    };
    const Row rows[] = {
        {"nothing named", "", "", false, false, false},
        {"one switched on", "Tower", "", true, false, false},
        {"one that moves on", "", "Tower", true, false, true},
        {"both", "Quay", "Tower", true, true, true},
        {"an unknown name", "Castle", "Castle", false, false, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        Take take;
        // Leaves the landmark as the only thing the take can wait for.
        take.m_NextTakeOnButton = "";
        take.m_ActivateLandMark = row.activate;
        take.m_NextTakeOnLandMark = row.nextOn;
        // The second take names no landmark. The first NextTake below enters it, and the second
        // ends the story, which brings the landmarks back.
        dialogs->m_Storys = {MakeStory(1, "Nyxor", {take, Take{}})};
        // Without this, story 1 would count as seen after the first row and not start again.
        dialogs->m_ShownStories.clear();
        Show("Code");
        Show("Nyxor");
        EXPECT_EQ(tower->enabled(), row.towerOn);
        EXPECT_EQ(quay->enabled(), row.quayOn);
        EXPECT_EQ(HasHandler(*tower), row.towerHandler);
        dialogs->NextTake();  // the next take switches them off again; the one after that ends it
        EXPECT_FALSE(tower->enabled());
        EXPECT_FALSE(HasHandler(*tower));
        dialogs->NextTake();
        EXPECT_TRUE(tower->enabled());
        EXPECT_TRUE(quay->enabled());
    }
}

TEST_F(Playback, TappingTheLandmarkMovesOnOneTake) {
    Take take;
    take.m_NextTakeOnLandMark = "Quay";
    dialogs->m_Storys = {MakeStory(1, "Nyxor", {take, WaitFor("Ok")})};
    Show("Nyxor");
    // The tap moves one take on and takes the handler off the landmark, so a further tap there
    // cannot skip a take.
    Click(*quay->gameObject());
    EXPECT_EQ(dialogs->m_CurrentTake, 1);
    EXPECT_FALSE(HasHandler(*quay));
}

TEST_F(Playback, TheDialogButtonsStayUsableInATakeThatSwitchesThePanelOff) {
    // The okay button lies in the panel; switching the panel off comes before the dialog is
    // shown, and showing it switches the buttons' tap areas on again.
    toolkit::TapArea* okay = Control(Sub("Nyxor", "PanelRight"), "Dialog");
    toolkit::TapArea* taxi = Control(Sub("Nyxor", "Top"), "Taxi");
    dialogs->m_DialogButtonOkay = {okay->gameObject()};
    auto* label = Control(Sub("Nyxor", "PanelRight"), "Bubble")->gameObject()->AddComponent<toolkit::Label>();
    dialogs->m_Dialog = dialogs->gameObject()->AddComponent<Dialog>();
    dialogs->m_Dialog->m_UILabelNyxor = label;
    Take take;  // moves on by the control named "Dialog"
    take.m_bDeaktivateAllButtons = true;
    take.m_DialogText = "$_Story_Welcome_Take1";
    dialogs->m_Storys = {MakeStory(1, "Nyxor", {take, WaitFor("Taxi")})};
    Show("Nyxor");
    // The label shows the key unchanged in this setup; the check is that the take's text reached
    // the current player's label.
    EXPECT_EQ(label->text(), "$_Story_Welcome_Take1");
    EXPECT_TRUE(okay->enabled());
    EXPECT_TRUE(okay->gameObject()->activeSelf());
    // Shows that the panel really was switched off, so the okay button is usable only because
    // showing the dialog switched it on again.
    EXPECT_FALSE(taxi->enabled());
    Click(*okay->gameObject());
    EXPECT_EQ(dialogs->m_CurrentTake, 1);
    EXPECT_FALSE(okay->gameObject()->activeSelf());  // hidden on leaving the take
    EXPECT_TRUE(taxi->enabled());
}

TEST_F(Playback, ATextWithoutDialogBoxIsLoggedAndTheTakeGoesOn) {
    // No dialog box is set in this test. Showing the text fails with an error in the log, but the
    // later entry step must still put the handler on "Taxi", or the story would be stuck.
    Take take = WaitFor("Taxi");
    take.m_DialogText = "$_Story_Welcome_Take1";
    toolkit::TapArea* taxi = Control(Sub("Nyxor", "Top"), "Taxi");
    dialogs->m_Storys = {MakeStory(1, "Nyxor", {take, WaitFor("Ok")})};
    Show("Nyxor");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Dialog does not exist"));
    EXPECT_TRUE(HasHandler(*taxi));
}

TEST_F(Playback, TheControlThatMovesOnGetsOneHandlerAndIsLogged) {
    // The line checked below is logged at debug level. The switch is a static call and not part of
    // the fixture, so the test turns it off again at the end.
    engine::Log::SetDebug(true);
    toolkit::TapArea* taxi = Control(Sub("Nyxor", "Top"), "Taxi");
    toolkit::TapArea* overlayTaxi = Control(Sub("Overlay", "Box"), "Taxi");
    toolkit::TapArea* hiddenTaxi = Control(Sub("Overlay", "Extra"), "Taxi");
    dialogs->m_Storys = {MakeStory(1, "Nyxor", {WaitFor("Taxi"), WaitFor("Taxi")})};
    Show("Nyxor");
    // Comes after the first take was entered, so the overlay's "Taxi" can get its handler only
    // when the second take is entered.
    panels->ShowPanel("Overlay", true, false);
    dialogs->NextTake();  // enters the second take with the overlay on show
    // Sets the index back and enters the take again without leaving the one before, so both
    // controls still carry a handler when the step looks for them.
    dialogs->m_CurrentTake = 0;
    dialogs->TakeEnterOperation();  // a take entered twice: no second handler
    EXPECT_EQ(taxi->gameObject()->GetComponents<GUI_NextTakeOnButton>().size(), 1u);
    EXPECT_EQ(overlayTaxi->gameObject()->GetComponents<GUI_NextTakeOnButton>().size(), 1u);
    EXPECT_FALSE(HasHandler(*hiddenTaxi));  // only the overlay's first sub-panel counts
    EXPECT_TRUE(log.Contains(engine::LogLevel::Debug, "FoundTaxi"));
    engine::Log::SetDebug(false);
}

// Three cases in a row: a known name sets the character, a take that names none keeps it, and an
// unknown name clears it to null instead of keeping the last one.
TEST_F(Playback, ATakeNamesItsGuideCharacter) {
    Character guide;
    guide.m_CharcterName = "Inspector";
    dialogs->m_Characters = {guide};
    Take named = WaitFor("Ok");
    named.m_Charakter = "Inspector";
    Take unknown = WaitFor("Ok");
    unknown.m_Charakter = "Nobody";
    dialogs->m_Storys = {MakeStory(1, "Nyxor", {named, WaitFor("Ok"), unknown})};
    Show("Nyxor");
    ASSERT_NE(dialogs->currentCharacter(), nullptr);
    EXPECT_EQ(dialogs->currentCharacter()->m_CharcterName, "Inspector");
    dialogs->NextTake();  // "none" keeps the character
    EXPECT_NE(dialogs->currentCharacter(), nullptr);
    dialogs->NextTake();
    EXPECT_EQ(dialogs->currentCharacter(), nullptr);
}

TEST_F(Playback, AnARFocusTakeMakesATriggerForTheNamedObject) {
    engine::SceneObject* beacon = engine::SceneObject::Create("Beacon");
    // A lookup limited to active objects would miss it and leave the trigger without a target.
    beacon->SetActive(false);  // inactive objects count too
    Take take;
    take.m_NextTakeOnButton = "";
    take.m_NextTakeOnARFocus = "Beacon";
    dialogs->m_Storys = {MakeStory(1, "Nyxor", {take, WaitFor("Ok")})};
    Show("Nyxor");
    // The trigger is an object of its own in the scene, found by this fixed name; the test for
    // removing it relies on the same name.
    engine::SceneObject* o = engine::Scene::Active().FindByName("ARFOCUSTRIGGER");
    ASSERT_NE(o, nullptr);
    ASSERT_NE(o->GetComponent<ARDialogTrigger>(), nullptr);
    EXPECT_EQ(o->GetComponent<ARDialogTrigger>()->m_ARObjectToTrack.get(), beacon);
}

// The test makes no "Beacon" itself, and the trigger is expected all the same. The three rows are
// the ways to leave a take, and each has to remove it.
TEST_F(Playback, TheARFocusTriggerGoesWithItsTake) {
    Take focus;
    focus.m_NextTakeOnARFocus = "Beacon";  // and the okay button, "Dialog"
    struct Row {
        const char* how;
        void (*leave)(DialogSystem&);
    };
    const Row rows[] = {
        {"NextTake", [](DialogSystem& d) { d.NextTake(); }},
        {"No", [](DialogSystem& d) { d.No(); }},
        {"SkipTutorial", [](DialogSystem& d) { d.SkipTutorial(); }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.how);
        // SkipTutorial leaves this set, so it is cleared for each row, whatever their order.
        dialogs->m_SkipTutorial = false;
        dialogs->m_ShownStories.clear();
        dialogs->m_CurrentStory = Story{};
        dialogs->m_Storys = {MakeStory(1, "Nyxor", {focus, WaitFor("Ok")})};
        Show("Code");
        Show("Nyxor");
        ASSERT_NE(engine::Scene::Active().FindByName("ARFOCUSTRIGGER"), nullptr);
        row.leave(*dialogs);
        // A frame passes before the lookup, so that a destroy carried out at the end of the frame
        // counts as done.
        Frames(1);
        EXPECT_EQ(engine::Scene::Active().FindByName("ARFOCUSTRIGGER"), nullptr);
    }
}

// ---------------------------------------------------------------- NextTake and No

TEST_F(Playback, AClickMovesOnExactlyOneTake) {
    toolkit::TapArea* taxi = Control(Sub("Nyxor", "Top"), "Taxi");
    // All three takes wait for the same control. The second take's handler is added while the
    // first click is still being handled; if it received that click too, the story would jump to
    // take 2.
    dialogs->m_Storys = {MakeStory(1, "Nyxor", {WaitFor("Taxi"), WaitFor("Taxi"), WaitFor("Taxi")})};
    Show("Nyxor");
    Click(*taxi->gameObject());
    EXPECT_EQ(dialogs->m_CurrentTake, 1);
    Click(*taxi->gameObject());
    EXPECT_EQ(dialogs->m_CurrentTake, 2);
    // Two moves have made three handlers in turn, and just the current take's is still listed.
    EXPECT_EQ(dialogs->m_NextTakeOnButtonScripts.size(), 1u);
}

TEST_F(Playback, LeavingATakeUndoesItAndEntersTheNext) {
    toolkit::TapArea* taxi = Control(Sub("Nyxor", "Top"), "Taxi");
    toolkit::TapArea* bus = Control(Sub("Nyxor", "Top"), "Bus");
    engine::SceneObject* no = engine::SceneObject::Create("No");
    dialogs->m_DialogButtonNo = {no};
    dialogs->m_HightlightsPrefabs = {engine::Template{"Glow", std::make_shared<const engine::Json>(engine::Json{{"name", "Glow"}})}};
    Take first = WaitFor("Taxi");
    first.m_bDeaktivateAllButtons = true;
    first.m_HighLightButton = {HighLight{"Taxi"}};
    dialogs->m_Storys = {MakeStory(1, "Nyxor", {first, WaitFor("Bus")})};
    Show("Nyxor");
    ASSERT_FALSE(bus->enabled());
    // The reference turns false once its object is destroyed, so it shows that the copy itself is
    // gone and not merely dropped from the list.
    engine::Ref<engine::SceneObject> glow = dialogs->m_HighlightInstances.at(0);
    // Called directly and not by a click, so everything below is the work of leaving and entering
    // a take: highlight, handler, tap areas and the No button, then the handler for "Bus".
    dialogs->NextTake();
    Frames(1);
    EXPECT_EQ(dialogs->m_CurrentTake, 1);
    EXPECT_FALSE(glow);
    EXPECT_TRUE(dialogs->m_HighlightInstances.empty());
    EXPECT_FALSE(HasHandler(*taxi));
    EXPECT_TRUE(HasHandler(*bus));
    EXPECT_TRUE(taxi->enabled());
    EXPECT_TRUE(bus->enabled());
    EXPECT_FALSE(no->activeSelf());
}

// With nothing running, the current story is the empty one with id -1. It is recorded like a
// finished story, and the index stays at -1.
TEST_F(Playback, NextTakeWithNoStoryRunningRecordsTheEmptyStory) {
    dialogs->NextTake();
    EXPECT_EQ(dialogs->m_CurrentTake, -1);
    EXPECT_EQ(dialogs->m_CurrentStory.m_StoryID, -1);
    EXPECT_EQ(Stored(), "0,-1,");
}

// Declining marks the story as seen for this run only: nothing is stored, and the take's leaving
// steps do not run. What is changed afterwards comes from looking up and entering the panel's next
// story.
TEST_F(Playback, NoDeclinesTheStoryWithoutStoringItAndKeepsWhatTheTakeChanged) {
    toolkit::TapArea* taxi = Control(Sub("Nyxor", "Top"), "Taxi");
    toolkit::TapArea* bus = Control(Sub("Nyxor", "Top"), "Bus");
    engine::SceneObject* okay = engine::SceneObject::Create("Okay");
    dialogs->m_DialogButtonOkay = {okay};
    dialogs->m_HightlightsPrefabs = {engine::Template{"Glow", std::make_shared<const engine::Json>(engine::Json{{"name", "Glow"}})}};
    Take first = WaitFor("Taxi");
    first.m_bDeaktivateAllButtons = true;
    first.m_HighLightButton = {HighLight{"Taxi"}};
    first.m_ActivateButton = {"Taxi"};
    // Its highlight names "Bus", so entering this take replaces the glow on "Taxi". Without a
    // highlight of its own it would leave that glow in place.
    Take later = WaitFor("Ok");
    later.m_HighLightButton = {HighLight{"Bus"}};
    dialogs->m_Storys = {MakeStory(1, "Nyxor", {first}), MakeStory(2, "Nyxor", {later})};
    Show("Nyxor");
    // Shown by hand so that the last check can tell that declining does not hide it, whereas
    // NextTake does hide the dialog buttons.
    dialogs->SetDialogOkayButtons(true);
    engine::Ref<engine::SceneObject> glow = dialogs->m_HighlightInstances.at(0);

    dialogs->No();
    Frames(1);
    EXPECT_TRUE(dialogs->CheckIfStoryWasShown(1));
    // What the helper returns when nothing has been stored.
    EXPECT_EQ(Stored(), "<none>");
    EXPECT_EQ(dialogs->m_CurrentStory.m_StoryID, 2);  // the panel's next story at once
    EXPECT_FALSE(glow);  // removed by the later take's highlights
    EXPECT_TRUE(HasHandler(*taxi));
    // The record of switched-off tap areas is still filled although "Bus" is on again, so it was
    // not ReactivateCollider that switched it on.
    EXPECT_FALSE(dialogs->m_DeaktivatedCollider.empty());
    EXPECT_TRUE(bus->enabled());  // the lookup for the panel switched its controls on again
    EXPECT_TRUE(okay->activeSelf());
}

TEST_F(Playback, DecliningKeepsTheHighlightsUntilALaterTakeRemovesThem) {
    Control(Sub("Nyxor", "Top"), "Taxi");
    dialogs->m_HightlightsPrefabs = {engine::Template{"Glow", std::make_shared<const engine::Json>(engine::Json{{"name", "Glow"}})}};
    Take first = WaitFor("Taxi");
    first.m_HighLightButton = {HighLight{"Taxi"}};
    // The second story belongs to another panel and its takes have no highlights, so entering it
    // leaves the old glow alone.
    dialogs->m_Storys = {MakeStory(1, "Nyxor", {first}), MakeStory(2, "Code", {WaitFor("Ok"), WaitFor("Ok")})};
    Show("Nyxor");
    engine::Ref<engine::SceneObject> glow = dialogs->m_HighlightInstances.at(0);
    dialogs->No();
    Show("Code");
    Frames(1);
    EXPECT_TRUE(glow);
    // It is the leaving step that clears the list, including a copy made by a story declined
    // earlier.
    dialogs->NextTake();
    Frames(1);
    EXPECT_FALSE(glow);
}

// ---------------------------------------------------------------- switches

TEST_F(Playback, ThePanelWideSwitchRecordsOnlyWhatItChanged) {
    toolkit::TapArea* a = Control(Sub("Nyxor", "Top"), "A");
    toolkit::TapArea* b = Control(Sub("Nyxor", "BackGround"), "B");
    engine::SceneObject* hidden = engine::SceneObject::Create("Hidden", Sub("Nyxor", "Top"));
    // The parent is inactive, so "C" is not on show, but the switch must still find it and record
    // it.
    hidden->SetActive(false);
    toolkit::TapArea* c = Control(hidden, "C");
    toolkit::TapArea* overlayFirst = Control(Sub("Overlay", "Box"), "D");
    toolkit::TapArea* overlaySecond = Control(Sub("Overlay", "Extra"), "E");
    panels->ShowPanel("Overlay", true, false);
    // Already off before the panel-wide switch. It must not be recorded, or undoing the switch
    // would turn on a control that something else had turned off.
    b->enabled(false);
    GUI_MainPanel* nyxor = panels->GetPanelByName("Nyxor");

    dialogs->SetStatusOfPanelCollider(nyxor, false);
    EXPECT_FALSE(a->enabled());
    EXPECT_FALSE(c->enabled());
    EXPECT_FALSE(overlayFirst->enabled());
    // Of the overlay, just the first sub-panel is switched; "E" lies in the second.
    EXPECT_TRUE(overlaySecond->enabled());
    EXPECT_EQ(dialogs->m_DeaktivatedCollider.size(), 3u);  // a, c and the overlay's d; b was off

    // The record still has an entry for this control. Undoing has to pass over the destroyed one
    // and go on to the others.
    engine::DestroyImmediate(c->gameObject());
    dialogs->ReactivateCollider();
    EXPECT_TRUE(a->enabled());
    EXPECT_TRUE(overlayFirst->enabled());
    EXPECT_FALSE(b->enabled());
    EXPECT_TRUE(dialogs->m_DeaktivatedCollider.empty());

    dialogs->SetStatusOfPanelCollider(nullptr, false);  // no panel: nothing
    EXPECT_TRUE(a->enabled());
}

// The switch by name works in both directions on each control of that name, in whichever sub-panel
// it lies. It leaves no record, so ReactivateCollider cannot undo it and the caller has to switch
// the control back by name.
TEST_F(Playback, TheNamedSwitchSetsEveryControlOfThatNameUnrecorded) {
    toolkit::TapArea* a1 = Control(Sub("Nyxor", "Top"), "A");
    toolkit::TapArea* a2 = Control(Sub("Nyxor", "BackGround"), "A");
    toolkit::TapArea* b = Control(Sub("Nyxor", "Top"), "B");
    GUI_MainPanel* nyxor = panels->GetPanelByName("Nyxor");
    dialogs->SetStatusOfElement(nyxor, "A", false);
    EXPECT_FALSE(a1->enabled());
    EXPECT_FALSE(a2->enabled());
    EXPECT_TRUE(b->enabled());
    EXPECT_TRUE(dialogs->m_DeaktivatedCollider.empty());
    dialogs->SetStatusOfElement(nyxor, "A", true);
    EXPECT_TRUE(a1->enabled());
}

TEST_F(Playback, ShowingAnotherPanelSwitchesTheLastPanelsControlsOnAgain) {
    toolkit::TapArea* a = Control(Sub("Nyxor", "Top"), "A");
    Show("Nyxor");
    // Set directly, so there is no record of it. It can come on again only because a change of
    // panel switches on the last panel's controls.
    a->enabled(false);  // e.g. left off by a declined story
    Show("Code");
    EXPECT_TRUE(a->enabled());
}

TEST_F(Playback, TheDialogButtonsShowAndHideWithTheirTapAreasOn) {
    engine::SceneObject* okay = engine::SceneObject::Create("Okay");
    auto* tap = okay->AddComponent<toolkit::TapArea>();
    tap->enabled(false);
    // The empty entry stands for a button that is not set in the scene; it must be passed over.
    dialogs->m_DialogButtonOkay = {okay, nullptr};
    dialogs->SetDialogOkayButtons(false);
    EXPECT_FALSE(okay->activeSelf());
    // The tap area is switched on even while the button is being hidden, so it is ready to use
    // when shown again.
    EXPECT_TRUE(tap->enabled());
    dialogs->SetDialogOkayButtons(true);
    EXPECT_TRUE(okay->activeSelf());
}

// The names are looked up as text when the message is sent, so renaming one of these methods would
// still compile and be noticed only here.
TEST_F(Playback, ScenesAndScriptsReachTheOperationsByName) {
    dialogs->m_Storys = {MakeStory(1, "Nyxor", {WaitFor("Ok"), WaitFor("Ok")})};
    Show("Nyxor");
    EXPECT_TRUE(dialogs->gameObject()->SendMessage("NextTake"));
    EXPECT_EQ(dialogs->m_CurrentTake, 1);
    // The second take is still running at this point, so there is a story to decline, and it
    // counts as seen afterwards.
    EXPECT_TRUE(dialogs->gameObject()->SendMessage("No"));
    EXPECT_TRUE(dialogs->CheckIfStoryWasShown(1));
    EXPECT_TRUE(dialogs->gameObject()->SendMessage("SkipTutorial"));
    EXPECT_TRUE(dialogs->m_SkipTutorial);
}
