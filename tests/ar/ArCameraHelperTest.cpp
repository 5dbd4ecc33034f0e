// Starting the AR engine late: once, by the first caller, with the camera switched on once.
#include "ArFixture.h"
#include "ar/ArCameraHelper.h"
#include "tutorial/DialogSystem.h"

namespace {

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
    EXPECT_EQ(ArCameraHelper::Instance.get(), nullptr);
}

TEST_F(ArCameraHelperTest, TheEngineAndTheCameraStayOffUntilTheFirstCall) {
    helper->_arCamera = arCamera;
    Frames(3);
    EXPECT_FALSE(tracking::Tracker::HasBegunInit());
    EXPECT_FALSE(arCamera->enabled());
    ArCameraHelper::Instance->InitializeArEngine();
    EXPECT_TRUE(tracking::Tracker::HasBegunInit());
    EXPECT_TRUE(arCamera->enabled());
    Frames(1);
    EXPECT_TRUE(tracking::Tracker::IsStarted());
}

TEST_F(ArCameraHelperTest, StartingTwiceStartsTheEngineOnceAndEnablesTheCameraOnce) {
    helper->_arCamera = arCamera;
    helper->InitializeArEngine();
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
    EXPECT_TRUE(arCamera->enabled());
}

TEST_F(ArCameraHelperTest, WithoutACameraTheEngineStillStartsAndTheGapIsLogged) {
    helper->InitializeArEngine();
    EXPECT_TRUE(tracking::Tracker::HasBegunInit());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "_arCamera"));
}

TEST_F(ArCameraHelperTest, TheGuidedGameStartsTheEngineOnceAndTheMenusDoNot) {
    helper->_arCamera = arCamera;
    MakeScreens();
    engine::SceneObject* dormant = engine::SceneObject::Create("DialogSystem");
    dormant->SetActive(false);  // only its tutorial flag is read
    DialogSystem* dialogs = dormant->AddComponent<DialogSystem>();
    const struct {
        const char* what;
        bool skipTutorial, ingame, started;
    } steps[] = {
        {"the menus", true, false, false},
        {"a game being set up with the tutorial off", true, true, false},
        {"the tutorial flag cleared in the menus", false, false, false},
        {"the guided game", false, true, true},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.what);
        dialogs->m_SkipTutorial = step.skipTutorial;
        gui->m_bIngame = step.ingame;
        Frames(2);
        EXPECT_EQ(tracking::Tracker::HasBegunInit(), step.started);
        EXPECT_EQ(arCamera->enabled(), step.started);
    }
    // Once started it is left alone: a camera switched off later stays off.
    arCamera->enabled(false);
    Frames(2);
    EXPECT_FALSE(arCamera->enabled());
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

TEST_F(ArCameraHelperTest, ButtonsAndDelayedCallsReachItByName) {
    helper->_arCamera = arCamera;
    helper->SendMessage("InitializeArEngine");
    EXPECT_TRUE(tracking::Tracker::HasBegunInit());
    EXPECT_TRUE(arCamera->enabled());
}

}  // namespace
