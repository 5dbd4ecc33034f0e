/*
 * Checks when an image target counts as seen and what its handlers hear. The tests place the board
 * before the fixture's camera, start tracking, then move the board or force a loss. The status is
 * worked out as frames run, so a change needs a frame before it shows. A handler is called once at
 * registration with the current status as both arguments, and after that once per change.
 */
#include <gtest/gtest.h>

#include "TrackingFixture.h"
#include "platform/engine/Input.h"

using namespace tracking;
using engine::Vector2;
using engine::Vector3;

namespace {

class ImageTargetTest : public TrackingFixture {};

struct ViewCase {
    const char* name;
    Vector3 position;
    Vector2 size;
    Vector3 scale;
    float farClip;
    TargetStatus expected;
};
// GoogleTest finds this by argument-dependent lookup and prints the name of a failing case instead
// of its raw bytes.
void PrintTo(const ViewCase& c, std::ostream* os) { *os << c.name; }

class BoardInViewTest : public TrackingFixture, public ::testing::WithParamInterface<ViewCase> {};

TEST_P(BoardInViewTest, StatusFollowsWhereTheBoardLies) {
    const ViewCase& c = GetParam();
    board->transform().position(c.position);
    board->transform().localScale(c.scale);
    // Board and camera are set before StartTracking, because its two frames settle the status read
    // below.
    target->size = c.size;
    camera->farClipPlane = c.farClip;
    StartTracking();
    EXPECT_EQ(target->status(), c.expected);
    EXPECT_EQ(target->IsInView(), c.expected == TargetStatus::Tracked);
}

// The camera sits at (0, 10, -10) looking down at the origin at 45 degrees.
const Vector3 kOne{1, 1, 1};
// A point 100 along the view axis: at 45 degrees that is 100 × 0.7071 = 70.71 down and as much
// forward from the camera.
const Vector3 kOnAxisAt100{0, 10 - 70.71f, -10 + 70.71f};

// What counts is the board's area, not its centre. At x = 40 a board 10 wide spans 35 to 45 and is
// out of view; scaled by 10 it spans -10 to 90 and reaches in. The 10000 wide board is centred far
// outside but spans -1000 to 9000 in x and z, so it covers the origin the camera looks at.
INSTANTIATE_TEST_SUITE_P(
    Places, BoardInViewTest,
    ::testing::Values(ViewCase{"Centred", {0, 0, 0}, {10, 10}, kOne, 1000, TargetStatus::Tracked},
                      ViewCase{"FarToTheSide", {500, 0, 0}, {10, 10}, kOne, 1000, TargetStatus::NoPose},
                      ViewCase{"BehindTheCamera", {0, 0, -40}, {10, 10}, kOne, 1000, TargetStatus::NoPose},
                      ViewCase{"JustOutsideTheEdge", {40, 0, 0}, {10, 10}, kOne, 1000, TargetStatus::NoPose},
                      ViewCase{"ScaledIntoTheEdge", {40, 0, 0}, {10, 10}, {10, 1, 10}, 1000, TargetStatus::Tracked},
                      ViewCase{"FillsTheViewCentreOutOfSight", {4000, 0, 4000}, {10000, 10000}, kOne, 1000,
                               TargetStatus::Tracked},
                      ViewCase{"SmallAndFarOnTheAxis", kOnAxisAt100, {1, 1}, kOne, 1000, TargetStatus::Tracked},
                      ViewCase{"BeyondTheFarPlane", kOnAxisAt100, {1, 1}, kOne, 50, TargetStatus::NoPose}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ImageTargetTest, WithoutAMainCameraNothingIsInView) {
    // The main camera is known by its tag, so the camera object stays in the scene but no longer
    // counts.
    camera->gameObject()->tag("Untagged");
    StartTracking();
    EXPECT_FALSE(target->IsInView());
    EXPECT_EQ(target->status(), TargetStatus::NoPose);
}

TEST_F(ImageTargetTest, HandlersHearOnlyChangesAfterTheFirstCall) {
    ChangeRecorder recorder;
    target->RegisterHandler(recorder);
    StartTracking();
    Frames(5);
    board->transform().position({500, 0, 0});
    Frames(5);
    board->transform().position({0, 0, 0});
    Frames(5);
    using S = TargetStatus;
    // The first pair is the call at registration. The frames in which the board stays put add
    // nothing.
    EXPECT_EQ(recorder.changes, (std::vector<Change>{{S::NoPose, S::NoPose},
                                                     {S::NoPose, S::Tracked},
                                                     {S::Tracked, S::NoPose},
                                                     {S::NoPose, S::Tracked}}));
}

TEST_F(ImageTargetTest, RegisteringWhileTrackedReportsTrackedAtOnce) {
    StartTracking();
    ChangeRecorder recorder;
    target->RegisterHandler(recorder);
    EXPECT_EQ(recorder.changes, (std::vector<Change>{{TargetStatus::Tracked, TargetStatus::Tracked}}));
}

TEST_F(ImageTargetTest, ForcedLossHidesTheBoardFromTheNextFrameUntilCleared) {
    ChangeRecorder recorder;
    StartTracking();
    target->RegisterHandler(recorder);
    Tracker::SetForcedLost(true);
    // The loss is taken up when the next frame runs, so the status is still the old one here.
    EXPECT_EQ(target->status(), TargetStatus::Tracked);
    Frames(1);
    EXPECT_EQ(target->status(), TargetStatus::NoPose);
    Frames(3);
    Tracker::SetForcedLost(false);
    Frames(1);
    EXPECT_EQ(target->status(), TargetStatus::Tracked);
    // Registration, the loss and the return; the three further frames of loss are no change.
    EXPECT_EQ(recorder.changes.size(), 3u);
}

TEST_F(ImageTargetTest, ForcedFoundDoesNotShowABoardOutOfView) {
    StartTracking();
    Tracker::SetForcedLost(true);
    board->transform().position({500, 0, 0});
    Frames(1);
    // Clearing the loss only lifts the override. The board was moved away meanwhile, so the view
    // test still says no.
    Tracker::SetForcedLost(false);
    Frames(1);
    EXPECT_EQ(target->status(), TargetStatus::NoPose);
}

TEST_F(ImageTargetTest, TheToggleKeyFlipsTheLoss) {
    StartTracking();
    engine::Input::KeyDown(engine::KeyCode::T);
    Frames(1);
    engine::Input::KeyUp(engine::KeyCode::T);
    Frames(1);
    // One press is one flip: had the held key or its release flipped it too, the loss could be off
    // again by now.
    EXPECT_TRUE(Tracker::forcedLost());
    EXPECT_EQ(target->status(), TargetStatus::NoPose);
    engine::Input::KeyDown(engine::KeyCode::T);
    Frames(1);
    engine::Input::KeyUp(engine::KeyCode::T);
    Frames(1);
    EXPECT_FALSE(Tracker::forcedLost());
    EXPECT_EQ(target->status(), TargetStatus::Tracked);
}

TEST_F(ImageTargetTest, AHandlerDestroyedIsNotCalledAgain) {
    struct Handler : engine::Component, TargetStatusHandler {
        ENGINE_COMPONENT(Handler)
        void OnStatusChanged(TargetStatus, TargetStatus) override { ++*calls; }
        // Points at a counter in the test, which can still be read after the component is
        // destroyed.
        int* calls = nullptr;
    };
    int calls = 0;
    auto* handler = engine::SceneObject::Create("Handler")->AddComponent<Handler>();
    handler->calls = &calls;
    target->RegisterHandler(*handler);
    // The handler goes without unregistering, so the target has to drop it by itself.
    engine::DestroyImmediate(handler->gameObject());
    StartTracking();  // a change that would reach it
    EXPECT_EQ(target->status(), TargetStatus::Tracked);
    EXPECT_EQ(calls, 1);  // only the call at registration
}

TEST_F(ImageTargetTest, AHandlerMayUnregisterItselfWhileBeingCalled) {
    struct Once : TargetStatusHandler {
        ImageTarget* target = nullptr;
        int calls = 0;
        void OnStatusChanged(TargetStatus, TargetStatus current) override {
            ++calls;
            if (current == TargetStatus::Tracked) target->UnregisterHandler(*this);
        }
    } once;
    once.target = target;
    ChangeRecorder after;
    // `once` is registered ahead of `after`, so its removal in the middle of a round must not make
    // the target skip the handler behind it.
    target->RegisterHandler(once);
    target->RegisterHandler(after);
    StartTracking();
    board->transform().position({500, 0, 0});
    Frames(1);
    EXPECT_EQ(once.calls, 2);          // registration, then found
    EXPECT_EQ(after.changes.size(), 3u);  // registration, found, lost
}

}  // namespace
