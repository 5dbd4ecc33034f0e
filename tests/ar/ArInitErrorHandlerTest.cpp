// The AR engine's start-up errors: every non-zero code is logged and shows "ArInitError" over
// the current panel; success shows nothing.
#include <string>

#include "ArFixture.h"
#include "ar/ArInitErrorHandler.h"

namespace {

class ArInitErrorHandlerTest : public ArFixture {
protected:
    ArInitErrorHandler* MakeHandler() {
        return engine::SceneObject::Create("ArInitErrorHandler")->AddComponent<ArInitErrorHandler>();
    }
};

TEST_F(ArInitErrorHandlerTest, EveryFailureCodeShowsTheErrorPanelOverTheCurrentOne) {
    // Code 0 is the success case. The others include a negative and a large code, so a handler
    // testing for `> 0` or for a short list of known codes would fail.
    const struct {
        int code;
        bool shown;
    } cases[] = {{0, false}, {1, true}, {2, true}, {-1, true}, {4096, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        // The test framework has already run `SetUp` once and will run `TearDown` once more at the
        // end, so each pass tears down first and then sets up. The calls stay paired, and no
        // overlay or log line carries over to the next code.
        TearDown();
        SetUp();
        MakePanels();
        MakeHandler();
        Frames(1);  // the panel manager shows "Main"
        // The simulated result has to be in place before `Init`, and the frame after it lets the
        // result arrive.
        tracking::Tracker::SimulateInitError(c.code);
        tracking::Tracker::Init();
        Frames(1);
        EXPECT_EQ(panels->GetPanelByName("ArInitError")->m_bState, c.shown);
        EXPECT_EQ(panels->OverlayForScripts().value_or(""), c.shown ? "ArInitError" : "");
        EXPECT_EQ(panels->m_CurrentPanel->m_Name, "Main");
        // The error panel is an overlay and not a panel change: "Main" stays current and no last
        // panel is recorded.
        EXPECT_TRUE(panels->m_LastPanel.empty());
        EXPECT_EQ(log.Contains(engine::LogLevel::Error, "result code " + std::to_string(c.code)), c.shown);
    }
}

TEST_F(ArInitErrorHandlerTest, AFailureWithoutAPanelManagerIsLogged) {
    MakeHandler();
    tracking::Tracker::SimulateInitError(2);
    tracking::Tracker::Init();
    Frames(1);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "result code 2"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "no GUI_PanelManager"));
}

TEST_F(ArInitErrorHandlerTest, TheResultReachesItByName) {
    MakePanels();
    ArInitErrorHandler* handler = MakeHandler();
    Frames(1);
    // By name the code travels as text, so the handler has to accept "3" as well as a number.
    handler->SendMessage("OnArInitializationError", "3");
    EXPECT_EQ(panels->OverlayForScripts().value_or(""), "ArInitError");
}

}  // namespace
