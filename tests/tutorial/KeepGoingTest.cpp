// A running story can always go on: leaving its screen another way ends it, an awaited control out
// of reach frees the screen until it is back, a control made again (a list rebuilt) moves the story
// on as the old one would, a tap on the board's point of the awaited name counts as the list's
// button, and a take without words hides the last take's box.
#include <memory>

#include "TutorialFixture.h"
#include "board/Waypoint.h"
#include "platform/engine/Time.h"
#include "ui/UIImageButton_SS.h"

class KeepGoing : public TutorialFixture {
protected:
    // The image button on a control, made on first use.
    static UIImageButton_SS& Button(toolkit::TapArea& t) {
        auto* b = t.gameObject()->GetComponent<UIImageButton_SS>();
        return b ? *b : *t.gameObject()->AddComponent<UIImageButton_SS>();
    }
    // Runs game time past the grace an out-of-reach control gets.
    void PastTheGrace() { Frames(static_cast<int>(DialogSystem::kOutOfReachSeconds * 60) + 5); }
    // A location point on the board with a collider, as the board's scene builds them.
    engine::BoxCollider* AddPoint(int id) {
        auto w = std::make_shared<Waypoint>(id, false);
        engine::SceneObject* point = engine::SceneObject::Create("WP" + std::to_string(id));
        w->m_Instance = point;
        map->m_Waypoints.push_back(w);
        return point->AddComponent<engine::BoxCollider>();
    }
};

TEST_F(KeepGoing, LeavingTheStorysScreenAnotherWayEndsItAndTheNewScreensStoryStarts) {
    toolkit::TapArea* taxi = Control(Sub("Nyxor", "Top"), "Taxi");
    toolkit::TapArea* handOver = Control(Sub("Nyxor", "Top"), "HandOver");
    Control(Sub("Detective", "InfoPanel"), "Done");
    Take welcome = WaitFor("Dialog");  // a take that asks for nothing on the screen
    Take pressTaxi = WaitFor("Taxi");
    pressTaxi.m_bDeaktivateAllButtons = true;
    pressTaxi.m_ActivateButton = {"Taxi"};
    dialogs->m_Storys = {MakeStory(2, "Nyxor", {pressTaxi, welcome}), MakeStory(4, "Detective", {WaitFor("Done")})};
    Show("Nyxor");
    ASSERT_FALSE(handOver->enabled());
    Show("Detective");  // e.g. the hand-over pressed by the board, or the game ended
    EXPECT_TRUE(dialogs->CheckIfStoryWasShown(2));
    EXPECT_EQ(Stored(), "0,2,");
    EXPECT_EQ(dialogs->m_CurrentStory.m_StoryID, 4);
    EXPECT_TRUE(handOver->enabled());
    EXPECT_FALSE(HasHandler(*taxi));
    Show("Nyxor");  // the next turn: the story left before does not come back
    EXPECT_EQ(dialogs->m_CurrentStory.m_StoryID, -1);
}

TEST_F(KeepGoing, AnAwaitedControlOutOfReachFreesTheScreenUntilItIsBack) {
    struct Case {
        const char* what;
        void (*takeAway)(toolkit::TapArea&);
        void (*giveBack)(toolkit::TapArea&);
    };
    const Case cases[] = {
        {"hidden (a keypad closed)", [](toolkit::TapArea& t) { t.gameObject()->SetActive(false); },
         [](toolkit::TapArea& t) { t.gameObject()->SetActive(true); }},
        {"disabled by its screen (a hand-over with no move chosen)",
         [](toolkit::TapArea& t) { Button(t).SetDisabledState(true); },
         [](toolkit::TapArea& t) { Button(t).SetDisabledState(false); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        toolkit::TapArea* confirm = Control(Sub("Nyxor", "PanelRight"), "Confirm");
        toolkit::TapArea* capture = Control(Sub("Nyxor", "Top"), "Capture");
        Take keypad = WaitFor("Confirm");
        keypad.m_bDeaktivateAllButtons = true;
        keypad.m_ActivateButton = {"Confirm"};
        dialogs->m_Storys = {MakeStory(6, "Nyxor", {keypad, WaitFor("Capture")})};
        dialogs->ClearShownStorys();
        Show("Nyxor");
        ASSERT_FALSE(capture->enabled());
        c.takeAway(*confirm);
        Frames(10);  // a drawer's slide: the take still holds the screen
        EXPECT_FALSE(capture->enabled());
        PastTheGrace();
        EXPECT_TRUE(capture->enabled()) << "the screen stays locked with its awaited control gone";
        EXPECT_TRUE(dialogs->takeReleased());
        EXPECT_FALSE(DialogSystem::Reachable(*confirm)) << "the screen's own off state was overridden";
        c.giveBack(*confirm);
        Frames(1);
        EXPECT_FALSE(capture->enabled()) << "the take holds the screen again";
        EXPECT_FALSE(dialogs->takeReleased());
        Click(*confirm->gameObject());
        EXPECT_EQ(dialogs->m_CurrentTake, 1);
        Show("Code");
        engine::Destroy(confirm->gameObject());
        engine::Destroy(capture->gameObject());
        Frames(1);
    }
}

TEST_F(KeepGoing, AControlMadeAgainMovesTheStoryOnAsTheOldOneWould) {
    engine::SceneObject* list = Sub("Nyxor", "PanelRight");
    toolkit::TapArea* old = Control(list, "WP107");
    dialogs->m_Storys = {MakeStory(2, "Nyxor", {WaitFor("WP107"), WaitFor("HandOver")})};
    Show("Nyxor");
    ASSERT_TRUE(HasHandler(*old));
    engine::Destroy(old->gameObject());  // the list is built anew
    toolkit::TapArea* rebuilt = Control(list, "WP107");
    Frames(2);
    EXPECT_TRUE(HasHandler(*rebuilt));
    Click(*rebuilt->gameObject());
    EXPECT_EQ(dialogs->m_CurrentTake, 1);
}

TEST_F(KeepGoing, TheBoardsPointOfTheAwaitedNameMovesOnAndTheOthersAreOffWhileTheTakeHoldsTheScreen) {
    engine::BoxCollider* p107 = AddPoint(107);
    engine::BoxCollider* p120 = AddPoint(120);
    Control(Sub("Nyxor", "PanelRight"), "WP107");
    Take choose = WaitFor("WP107");
    choose.m_bDeaktivateAllButtons = true;
    choose.m_ActivateButton = {"WP107"};
    dialogs->m_Storys = {MakeStory(2, "Nyxor", {choose, WaitFor("HandOver")})};
    Show("Nyxor");
    EXPECT_TRUE(HasHandler(*p107));
    EXPECT_TRUE(p107->enabled());
    EXPECT_FALSE(p120->enabled());
    Click(*p107->gameObject());
    EXPECT_EQ(dialogs->m_CurrentTake, 1);
    EXPECT_TRUE(p120->enabled());
    EXPECT_FALSE(HasHandler(*p107));
}

TEST_F(KeepGoing, ATakeWithoutWordsHidesTheLastTakesBox) {
    engine::SceneObject* box = engine::SceneObject::Create("Box", Sub("Nyxor", "Top"));
    auto* label = engine::SceneObject::Create("Text", box)->AddComponent<toolkit::Label>();
    toolkit::TapArea* okay = Control(box, "Dialog");
    dialogs->m_Dialog = dialogs->gameObject()->AddComponent<Dialog>();
    dialogs->m_Dialog->m_UILabelNyxor = label;
    dialogs->m_Dialog->m_BoxNyxor = box;
    dialogs->m_DialogButtonOkay = {okay->gameObject()};
    Take talk;
    talk.m_DialogText = "$_Story_SecondMove_Take1";
    dialogs->m_Storys = {MakeStory(5, "Nyxor", {talk, WaitFor("HandOver")})};
    Show("Nyxor");
    ASSERT_TRUE(box->activeSelf());
    Click(*okay->gameObject());
    EXPECT_EQ(dialogs->m_CurrentTake, 1);
    EXPECT_FALSE(box->activeSelf());
}
