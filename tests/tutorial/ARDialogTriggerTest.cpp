// The AR focus trigger: two seconds without a break in the central circle, over frames, while
// the board is tracked.
#include "TutorialFixture.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Screen.h"
#include "tutorial/ARDialogTrigger.h"

// Moves a beacon about the screen of a real camera and counts frames until the trigger advances
// the story. Entering a take that names a focus object creates the ARFOCUSTRIGGER object, whose
// component counts down m_TimeRemain while the beacon is in the circle and then moves the dialog
// from take 0 to take 1. The tests see the firing only through that take index.
class FocusTrigger : public TutorialFixture {
protected:
    void SetUp() override {
        TutorialFixture::SetUp();
        // Hold relies on this size: its centre is 640, 360, and a fifth of the width gives a
        // radius of 256 pixels.
        engine::Screen::SetSize(1280, 720);
        engine::SceneObject* camObject = engine::SceneObject::Create("ARCamera");
        camObject->tag("MainCamera");
        camera = camObject->AddComponent<engine::Camera>();
        beacon = engine::SceneObject::Create("Beacon");
        Take focus;
        focus.m_NextTakeOnButton = "";
        focus.m_NextTakeOnARFocus = "Beacon";
        // The second take waits for a button that no test presses, so the story stays at take 1
        // after the trigger has fired.
        dialogs->m_Storys = {MakeStory(1, "Nyxor", {focus, WaitFor("Ok")})};
        Show("Nyxor");
        ASSERT_EQ(dialogs->m_CurrentTake, 0);
        trigger = engine::Scene::Active().FindByName("ARFOCUSTRIGGER")->GetComponent<ARDialogTrigger>();
        Hold(0);
    }
    void TearDown() override {
        // The screen size is global and would carry over into later tests.
        engine::Screen::Reset();
        TutorialFixture::TearDown();
    }

    // Puts the beacon `pixels` to the right of the screen's centre, 10 units in front.
    void Hold(float pixels) { beacon->transform().position(camera->ScreenToWorldPoint({640 + pixels, 360, 10})); }
    bool Fired() const { return dialogs->m_CurrentTake == 1; }
    // Counts 60 frames to a second and rounds, since a product such as 1.9 * 60 need not be exact
    // in floating point and a plain cast could lose a frame.
    void Seconds(float s) { Frames(static_cast<int>(std::lround(s * 60))); }

    engine::Camera* camera = nullptr;
    engine::SceneObject* beacon = nullptr;
    ARDialogTrigger* trigger = nullptr;
};

TEST_F(FocusTrigger, FiresAfterTwoSecondsInTheMiddleAndGoesAway) {
    // 1.9 seconds are 114 frames, short of the 120 needed; the 12 frames that follow make 126.
    Seconds(1.9f);
    EXPECT_FALSE(Fired());
    Seconds(0.2f);
    EXPECT_TRUE(Fired());
    EXPECT_EQ(engine::Scene::Active().FindByName("ARFOCUSTRIGGER"), nullptr);
    Seconds(3);
    EXPECT_EQ(dialogs->m_CurrentTake, 1);  // once only
}

TEST_F(FocusTrigger, TheCircleIsAFifthOfTheScreenWidthAroundTheCentre) {
    struct Row {
        float pixels;
        bool counts;
    };
    // 250 and 260 lie on either side of the 256 pixel radius.
    const Row rows[] = {{0, true}, {250, true}, {-250, true}, {260, false}, {600, false}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.pixels);
        Hold(r.pixels);
        // Set afresh for each row, so that one frame shows whether time is counted and no row gets
        // near firing.
        trigger->m_TimeRemain = 2;
        Frames(1);
        EXPECT_EQ(trigger->m_TimeRemain < 2, r.counts);
    }
}

TEST_F(FocusTrigger, LeavingTheCircleForAMomentRestartsTheCount) {
    Hold(250);  // near the edge
    Seconds(1.5f);
    Hold(300);
    Frames(1);
    Hold(250);
    // Added to the earlier 1.5 seconds this would be well over two, so not firing proves that a
    // single frame outside discards the whole count.
    Seconds(1.9f);
    EXPECT_FALSE(Fired());
    Seconds(0.2f);
    EXPECT_TRUE(Fired());
}

TEST_F(FocusTrigger, CountsOnlyWhileTheBoardIsTracked) {
    gui->m_fTimeWithoutMarker = 1;  // lost for a second: taken as not tracked
    Seconds(3);
    EXPECT_FALSE(Fired());
    // Half a second without the marker still passes as tracked.
    gui->m_fTimeWithoutMarker = 0.5f;
    Seconds(2.1f);
    EXPECT_TRUE(Fired());
}

TEST_F(FocusTrigger, AnObjectBehindTheCameraIsNotInThePicture) {
    // The point lies on the camera's axis, so its projected x and y alone could pass for the
    // centre; its depth has to rule it out.
    beacon->transform().position({0, 0, -10});
    Seconds(3);
    EXPECT_FALSE(Fired());
}

TEST_F(FocusTrigger, WaitsForTheNamedObjectWhenItDoesNotExistYet) {
    engine::DestroyImmediate(beacon);
    Frames(1);
    // The old trigger goes at once, so that the lookup below finds the one made by re-entering
    // take 0 while no beacon exists. The beacon pointer is stale until it is created again, so
    // Hold must not be called before then.
    engine::DestroyImmediate(trigger->gameObject());
    dialogs->m_CurrentTake = 0;
    dialogs->TakeEnterOperation();
    trigger = engine::Scene::Active().FindByName("ARFOCUSTRIGGER")->GetComponent<ARDialogTrigger>();
    Seconds(3);
    EXPECT_FALSE(Fired());
    beacon = engine::SceneObject::Create("Beacon");
    Hold(0);
    Seconds(2.1f);
    EXPECT_TRUE(Fired());
}

TEST_F(FocusTrigger, WithoutACameraNothingHappens) {
    // The camera pointer is stale from here on, so Hold can no longer be used in this test.
    engine::DestroyImmediate(camera->gameObject());
    Seconds(3);
    EXPECT_FALSE(Fired());
}
