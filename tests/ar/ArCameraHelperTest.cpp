// Starting the AR engine late: once, by the first caller, with the camera switched on once.
#include "ArFixture.h"
#include "ar/ArCameraHelper.h"

namespace {

// Each test gets a fresh helper whose `_arCamera` is unset. Tests that need the camera assign it
// themselves, and the one about the missing camera relies on the gap.
class ArCameraHelperTest : public ArFixture {
protected:
    void SetUp() override {
        ArFixture::SetUp();
        helper = engine::SceneObject::Create("ArCameraHelper")->AddComponent<ArCameraHelper>();
    }
    ArCameraHelper* helper = nullptr;
};

TEST_F(ArCameraHelperTest, TheHelperIsTheInstanceFromItsCreationUntilItIsDestroyed) {
    EXPECT_EQ(ArCameraHelper::Instance.get(), helper);
    engine::DestroyImmediate(helper->gameObject());
    // Asked through `Instance`, because `helper` still holds the address of the destroyed
    // component and must not be used here.
    EXPECT_EQ(ArCameraHelper::Instance.get(), nullptr);
}

TEST_F(ArCameraHelperTest, TheEngineAndTheCameraStayOffUntilTheFirstCall) {
    helper->_arCamera = arCamera;
    // Three frames pass without a call, so a start hidden in the helper's own start-up or
    // per-frame work would show in the next two checks.
    Frames(3);
    EXPECT_FALSE(tracking::Tracker::HasBegunInit());
    EXPECT_FALSE(arCamera->enabled());
    ArCameraHelper::Instance->InitializeArEngine();
    EXPECT_TRUE(tracking::Tracker::HasBegunInit());
    EXPECT_TRUE(arCamera->enabled());
    // `HasBegunInit` is already true when the call returns, whereas `IsStarted` is checked after a
    // further frame.
    Frames(1);
    EXPECT_TRUE(tracking::Tracker::IsStarted());
}

TEST_F(ArCameraHelperTest, StartingTwiceStartsTheEngineOnceAndEnablesTheCameraOnce) {
    helper->_arCamera = arCamera;
    helper->InitializeArEngine();
    // The helper drops its reference once it has enabled the camera, which is why the second call
    // below cannot switch it on again.
    EXPECT_EQ(helper->_arCamera.get(), nullptr);
    // Whoever switches the camera off later keeps it off: the helper no longer holds it.
    arCamera->enabled(false);
    helper->InitializeArEngine();
    EXPECT_FALSE(arCamera->enabled());
    EXPECT_FALSE(log.Contains("Init was called again"));
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

TEST_F(ArCameraHelperTest, AnEngineStartedElsewhereIsNotStartedAgain) {
    tracking::Tracker::Init();
    helper->_arCamera = arCamera;
    helper->InitializeArEngine();
    EXPECT_FALSE(log.Contains("Init was called again"));
    // The camera step does not depend on who started the engine: `Init` is skipped, but the camera
    // still comes on.
    EXPECT_TRUE(arCamera->enabled());
}

TEST_F(ArCameraHelperTest, WithoutACameraTheEngineStillStartsAndTheGapIsLogged) {
    helper->InitializeArEngine();
    EXPECT_TRUE(tracking::Tracker::HasBegunInit());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "_arCamera"));
}

TEST_F(ArCameraHelperTest, ButtonsAndDelayedCallsReachItByName) {
    helper->_arCamera = arCamera;
    helper->SendMessage("InitializeArEngine");
    EXPECT_TRUE(tracking::Tracker::HasBegunInit());
    EXPECT_TRUE(arCamera->enabled());
}

}  // namespace
