// The dialog box: the guide speaks on the side whose turn it is.
#include "TutorialFixture.h"

// Checks that spoken text, drawer and buttons land on the side of the current player. ShowDialog
// picks the side from the game's m_iCurrentPlayer, 0 for the fugitive and 1 for the detectives,
// writes the label, opens that side's drawer and switches the two shared buttons. Some tests call
// it directly; others link the dialog into the DialogSystem and let a story's takes drive it,
// which also shows and hides the boxes.
class DialogSide : public TutorialFixture {
protected:
    void SetUp() override {
        TutorialFixture::SetUp();
        nyxorLabel = engine::SceneObject::Create("Bubble", Sub("Nyxor", "PanelRight"))->AddComponent<toolkit::Label>();
        detectiveLabel = engine::SceneObject::Create("Bubble", Sub("Detective", "InfoPanel"))->AddComponent<toolkit::Label>();
        okay = engine::SceneObject::Create("Okay");
        no = engine::SceneObject::Create("No");
        // The buttons belong to the dialog system and not to either side, so the same two objects
        // serve both players.
        dialogs->m_DialogButtonOkay = {okay};
        dialogs->m_DialogButtonNo = {no};
        dialog = dialogs->gameObject()->AddComponent<Dialog>();
        dialog->m_UILabelNyxor = nyxorLabel;
        dialog->m_UILabelDetective = detectiveLabel;
        // Both drawers start closed, so an open one later on must have been opened by the dialog.
        for (auto [panel, sub] : {std::pair{"Nyxor", "PanelRight"}, std::pair{"Detective", "InfoPanel"}})
            panels->GetPanelByName(panel)->GetSubPanelByName(sub)->m_bToggleState = false;
    }
    bool DrawerIn(const char* panel, const char* sub) {
        return panels->GetSubpanelToggleState(panel, sub);
    }

    toolkit::Label* nyxorLabel = nullptr;
    toolkit::Label* detectiveLabel = nullptr;
    engine::SceneObject* okay = nullptr;
    engine::SceneObject* no = nullptr;
    Dialog* dialog = nullptr;
};

TEST_F(DialogSide, SpeaksOnTheSideWhoseTurnItIs) {
    struct Row {
        int player;
        bool okayShown, noShown;
    };
    // The rows cover all four button combinations and change sides each time, so every row also
    // has to undo the button states left by the one before.
    const Row rows[] = {{0, true, false}, {1, false, true}, {0, true, true}, {1, false, false}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.player);
        // Labels and drawers are cleared for each row; otherwise what the previous speaker left
        // behind would look like output on the wrong side.
        nyxorLabel->text("");
        detectiveLabel->text("");
        for (auto [panel, sub] : {std::pair{"Nyxor", "PanelRight"}, std::pair{"Detective", "InfoPanel"}})
            panels->GetPanelByName(panel)->GetSubPanelByName(sub)->m_bToggleState = false;
        game->m_iCurrentPlayer = r.player;
        dialog->ShowDialog("$_Story_HandOver_Take1", r.okayShown, r.noShown, "none");
        const bool fugitive = r.player == 0;
        // The expected text is the key itself, as handed to ShowDialog.
        EXPECT_EQ(nyxorLabel->text(), fugitive ? "$_Story_HandOver_Take1" : "");
        EXPECT_EQ(detectiveLabel->text(), fugitive ? "" : "$_Story_HandOver_Take1");
        EXPECT_EQ(DrawerIn("Nyxor", "PanelRight"), fugitive);
        EXPECT_EQ(DrawerIn("Detective", "InfoPanel"), !fugitive);
        EXPECT_EQ(okay->activeSelf(), r.okayShown);
        EXPECT_EQ(no->activeSelf(), r.noShown);
    }
}

TEST_F(DialogSide, ATakeShowsItsTextAndButtons) {
    Take take;
    take.m_DialogText = "$_Story_Detectives_Take1";
    take.m_bShowDialogNoButton = true;
    dialogs->m_Storys = {MakeStory(1, "Detective", {take})};
    // Without this link the takes would not reach the dialog under test.
    dialogs->m_Dialog = dialog;
    // Set as well as the panel's name, because the dialog goes by the current player when it
    // chooses the side.
    game->m_iCurrentPlayer = 1;
    Show("Detective");
    EXPECT_EQ(detectiveLabel->text(), "$_Story_Detectives_Take1");
    EXPECT_TRUE(okay->activeSelf());
    EXPECT_TRUE(no->activeSelf());
}

TEST_F(DialogSide, AMissingLabelIsReportedAndTheButtonsStillFollow) {
    dialog->m_UILabelNyxor = nullptr;
    game->m_iCurrentPlayer = 0;
    dialog->ShowDialog("$_Story_Welcome_Take1", false, false, "none");
    // The message must name the missing field. The failure stops only the text: the button is
    // still hidden and the drawer still opens.
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "m_UILabelNyxor"));
    EXPECT_FALSE(okay->activeSelf());
    EXPECT_TRUE(DrawerIn("Nyxor", "PanelRight"));
}

TEST_F(DialogSide, TheGuidesBoxIsOnScreenOnlyWhileAStorySpeaks) {
    engine::SceneObject* nyxorBox = nyxorLabel->gameObject();
    engine::SceneObject* detectiveBox = detectiveLabel->gameObject();
    // The other tests leave the boxes unset, and ShowDialog has to work without them too.
    dialog->m_BoxNyxor = nyxorBox;
    dialog->m_BoxDetective = detectiveBox;
    dialogs->m_Dialog = dialog;
    Take speaks;
    speaks.m_DialogText = "$_Story_Welcome_Take1";
    // Two speaking takes in the first story, so that the box can be checked across a change of
    // take as well as at the story's end.
    dialogs->m_Storys = {MakeStory(1, "Nyxor", {speaks, speaks}), MakeStory(2, "Detective", {speaks})};
    dialogs->Start();
    EXPECT_FALSE(nyxorBox->activeSelf());  // a game without a story shows no empty box
    EXPECT_FALSE(detectiveBox->activeSelf());

    game->m_iCurrentPlayer = 0;
    Show("Nyxor");
    EXPECT_TRUE(nyxorBox->activeSelf());
    EXPECT_FALSE(detectiveBox->activeSelf());
    dialogs->NextTake();
    EXPECT_TRUE(nyxorBox->activeSelf());  // still speaking: the second take
    // This steps past the last take, which ends the story and hides the box.
    dialogs->NextTake();
    EXPECT_FALSE(nyxorBox->activeSelf());  // the story is over

    game->m_iCurrentPlayer = 1;
    Show("Detective");
    EXPECT_TRUE(detectiveBox->activeSelf());
    // Ends the story in the middle of its only take; the box must go on this path too, not just
    // when the takes run out.
    dialogs->SkipTutorial();
    EXPECT_FALSE(detectiveBox->activeSelf());
}
