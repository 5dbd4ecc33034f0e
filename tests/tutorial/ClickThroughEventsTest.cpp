// A take's click handler reached through the real event system: a finger down and up on the
// control. The control's own action comes first; when that action hides the control, the event
// system gives the click to no handler after it, and the story must still move on, once.
#include <optional>

#include "TutorialFixture.h"
#include "platform/engine/Input.h"
#include "platform/toolkit/EventSystem.h"
#include "platform/toolkit/UiRoot.h"

namespace {

// A control's own action, as a yes button's that closes its drawer: it notes the take it saw
// and may hide the control.
class ControlAction : public engine::Component, public toolkit::PointerHandler {
    ENGINE_COMPONENT(ControlAction)
public:
    void OnClick() override {
        ++clicks;
        takeSeen = DialogSystem::instance()->m_CurrentTake;
        if (endsTutorial) DialogSystem::instance()->SkipTutorial();
        if (hidesControl) gameObject()->SetActive(false);
    }
    bool hidesControl = false;
    bool endsTutorial = false;  // as the quit to the main menu does
    int clicks = 0;
    std::optional<int> takeSeen;
};

}  // namespace

class ClickThroughEvents : public TutorialFixture {
protected:
    void SetUp() override {
        TutorialFixture::SetUp();
        engine::SceneObject* ui = engine::SceneObject::Create("UI");
        ui->AddComponent<toolkit::UiRoot>();
        ui->AddComponent<toolkit::EventSystem>();
        Sub("Nyxor", "Top")->transform().SetParent(&ui->transform(), engine::KeepWorld::No);
        yes = Control(Sub("Nyxor", "Top"), "Yes", {120, 64}, {0, 0});
        action = yes->gameObject()->AddComponent<ControlAction>();
        dialogs->m_Storys = {MakeStory(1, "Nyxor", {WaitFor("Yes"), WaitFor("Yes"), WaitFor("Yes")})};
        Show("Nyxor");
        ASSERT_EQ(dialogs->m_CurrentTake, 0);
        ASSERT_TRUE(HasHandler(*yes));
    }
    // A finger down on the control and up at `offset` pixels from where it went down.
    void Tap(engine::Vector2 offset = {0, 0}) {
        auto point = toolkit::EventSystem::ScreenPointOf(*yes->gameObject());
        ASSERT_TRUE(point);
        // After the panel was shown taps are ignored for a moment; a person reads the screen first.
        for (int i = 0; i < 60 && toolkit::EventSystem::TapsIgnoredNow(); ++i) Frames(1);
        engine::Input::SetPointerPosition(*point);
        Frames(1);
        engine::Input::PointerDown();
        Frames(1);
        engine::Input::SetPointerPosition(*point + offset);
        Frames(1);
        engine::Input::PointerUp();
        Frames(1);
    }

    toolkit::TapArea* yes = nullptr;
    ControlAction* action = nullptr;
};

TEST_F(ClickThroughEvents, AClickMovesOnOneTakeAfterTheControlsOwnAction) {
    struct Row {
        const char* what;
        bool hidesControl;
    };
    const Row rows[] = {
        {"a control that stays", false},
        {"a control that its own action hides", true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        yes->gameObject()->SetActive(true);
        dialogs->m_CurrentTake = 0;
        dialogs->TakeEnterOperation();
        action->hidesControl = row.hidesControl;
        action->clicks = 0;
        action->takeSeen.reset();
        Tap();
        EXPECT_EQ(action->clicks, 1);
        EXPECT_EQ(action->takeSeen, 0);  // the action ran while its take was still the running one
        EXPECT_EQ(dialogs->m_CurrentTake, 1);
        Frames(2);
        EXPECT_EQ(dialogs->m_CurrentTake, 1);  // once, not again at a later frame's end
    }
}

TEST_F(ClickThroughEvents, APressDraggedOffTheControlMovesNothingOn) {
    action->hidesControl = true;
    Tap({200, 0});
    EXPECT_EQ(action->clicks, 0);
    EXPECT_EQ(dialogs->m_CurrentTake, 0);
    EXPECT_TRUE(HasHandler(*yes));
}

TEST_F(ClickThroughEvents, AClickWhoseActionEndsTheTutorialMovesNothingOn) {
    action->hidesControl = true;
    action->endsTutorial = true;
    Tap();
    EXPECT_EQ(action->clicks, 1);
    EXPECT_TRUE(dialogs->m_SkipTutorial);
    EXPECT_EQ(dialogs->m_CurrentStory.m_StoryID, -1);
    EXPECT_EQ(dialogs->m_CurrentTake, -1);
    EXPECT_TRUE(dialogs->m_ShownStories.empty());  // no stray NextTake recording "story -1"
}
